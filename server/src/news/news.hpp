#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "realtime/event.hpp"
#include "storage/connection.hpp"

namespace mirtel::news {

inline constexpr std::size_t kMaxTitle = 160;
inline constexpr std::size_t kMaxBody = 20000;
inline constexpr std::size_t kPreviewLength = 240;
inline constexpr std::size_t kMaxImageBytes = std::size_t{2} * 1024 * 1024;

// One item as stored. company_id is the company that wrote it; scope is
// "company" (that company only) or "all" (every company).
struct NewsItem {
  std::string id;
  std::string company_id;
  std::string company_name;
  std::string scope = "company";
  std::string title;
  std::string body;
  std::string status = "draft";
  Millis created_at = 0;
  std::optional<Millis> publish_at;
  std::optional<Millis> published_at;
  std::optional<Millis> expires_at;
  bool has_image = false;
  std::int64_t read_count = 0;
  std::int64_t recipient_count = 0;

  bool for_all() const { return scope == "all"; }
};

// The items a company's list holds: its own, in any status, and the
// published ones for all companies written by another; newest first.
std::vector<NewsItem> list_news(storage::Connection& db, const std::string& company_id);
// An item the company may see (as in its list), or nullopt.
std::optional<NewsItem> find_visible_news(storage::Connection& db, const std::string& company_id,
                                          const std::string& news_id);

void insert_news(storage::Connection& db, const NewsItem& item, const std::string& created_by);
void delete_news(storage::Connection& db, const std::string& news_id);

// "image/png", "image/jpeg" or "image/webp" from the bytes' signature;
// nullopt for anything else, whatever its name or declared type.
std::optional<std::string> image_type(std::string_view bytes);
void save_image(storage::Connection& db, const std::string& news_id, std::string_view content_type,
                std::string_view bytes, Millis now);
struct Image {
  std::string content_type;
  std::string bytes;
};
std::optional<Image> load_image(storage::Connection& db, const std::string& news_id);

// The first characters of the text, cut at a character boundary.
std::string preview(std::string_view body, std::size_t characters = kPreviewLength);

// Where a change to the item is announced: the company that wrote it and,
// once an item for all companies is published, every company.
std::vector<std::string> addressed_companies(storage::Connection& db, const NewsItem& item);

using Emit = std::function<void(realtime::Event)>;

// Publishes the item now: status, publication time, recipient count (the
// addressed companies' active employees), a notification to every member of
// the addressed companies (link /news/{id}), and the events.
void publish(storage::Connection& db, NewsItem& item, Millis now, const Emit& emit);

// The server's own work on news that falls due at `now`: scheduled items
// whose time came are published, published items past their expiry are
// archived. Answers how many items changed.
int run_due_news(storage::Connection& db, Millis now, const Emit& emit);

}  // namespace mirtel::news
