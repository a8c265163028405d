/*
 * Stores and reads news items and their images, and moves items through publication. Every read
 * uses kSelect, whose column order read_item relies on, filtered by kVisible for one company.
 * publish marks an item published, writes a notification for each member of each addressed
 * company, and emits realtime events through Emit. run_due_news publishes scheduled items that are
 * due and archives published ones past their expiry.
 */
#include "news/news.hpp"

#include <sodium.h>

#include <stdexcept>

#include "auth/memberships.hpp"
#include "common/ids.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::news {
namespace {

// Columns 12 and 13 count reads and images per item. read_item takes every column by position, so
// adding a column here shifts the indexes there.
constexpr std::string_view kSelect =
    "SELECT n.id, n.company_id, c.name, n.scope, n.title, n.body, n.status, n.created_at, "
    "n.publish_at, n.published_at, n.expires_at, n.recipient_count, "
    "(SELECT COUNT(*) FROM news_reads r WHERE r.news_id = n.id), "
    "(SELECT COUNT(*) FROM news_images i WHERE i.news_id = n.id) "
    "FROM news n JOIN companies c ON c.id = n.company_id ";

// What a company sees: its own items, and the published ones for all.
constexpr std::string_view kVisible =
    "(n.company_id = ?1 OR (n.scope = 'all' AND n.status = 'published'))";

NewsItem read_item(const storage::Statement& row) {
  return {.id = row.text(0),
          .company_id = row.text(1),
          .company_name = row.text(2),
          .scope = row.text(3),
          .title = row.text(4),
          .body = row.text(5),
          .status = row.text(6),
          .created_at = row.integer(7),
          .publish_at = row.optional_integer(8),
          .published_at = row.optional_integer(9),
          .expires_at = row.optional_integer(10),
          .has_image = row.integer(13) > 0,
          .read_count = row.integer(12),
          .recipient_count = row.integer(11)};
}

std::vector<std::string> all_company_ids(storage::Connection& db) {
  auto query = db.prepare("SELECT id FROM companies ORDER BY id");
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.text(0));
  return ids;
}

// For an all-scope item the count covers active employees of every company; otherwise it covers
// only the item's own company.
std::int64_t active_employees(storage::Connection& db, const NewsItem& item) {
  auto query = item.for_all()
                   ? db.prepare("SELECT COUNT(*) FROM employees WHERE status = 'active'")
                   : db.prepare(
                         "SELECT COUNT(*) FROM employees WHERE company_id = ?1 AND status = "
                         "'active'");
  if (!item.for_all()) query.bind(1, item.company_id);
  query.step();
  return query.integer(0);
}

// The image bytes are kept as base64 text, the one form both databases
// store alike.
std::string to_base64(std::string_view bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  // encoded_len includes the terminating NUL that sodium writes, hence the resize below.
  std::string text(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), kVariant);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

std::string from_base64(std::string_view text) {
  // Leaves room for the largest result: 8 characters decode to at most 6 bytes and get 9. Any
  // non-base64 character makes the call fail.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw std::runtime_error("stored news image is not base64");
  }
  bytes.resize(length);
  return bytes;
}

// Emits one news-changed event per company that addressed_companies names for the item's current
// status.
void announce(storage::Connection& db, const NewsItem& item, const Emit& emit) {
  for (const auto& company_id : addressed_companies(db, item)) {
    emit({.kind = realtime::kinds::kNewsChanged, .company_id = company_id, .entity_id = item.id});
  }
}

}  // namespace

std::vector<NewsItem> list_news(storage::Connection& db, const std::string& company_id) {
  // kVisible binds ?1 to the viewer's company, and ties on created_at are ordered by id so the
  // list order is stable.
  auto query = db.prepare(std::string(kSelect) + "WHERE " + std::string(kVisible) +
                          " ORDER BY n.created_at DESC, n.id DESC");
  query.bind(1, company_id);
  std::vector<NewsItem> items;
  while (query.step()) items.push_back(read_item(query));
  return items;
}

std::optional<NewsItem> find_visible_news(storage::Connection& db, const std::string& company_id,
                                          const std::string& news_id) {
  auto query =
      db.prepare(std::string(kSelect) + "WHERE " + std::string(kVisible) + " AND n.id = ?2");
  query.bind(1, company_id).bind(2, news_id);
  // Another company's item that is not published for all is answered with nullopt, just like a
  // missing one.
  if (!query.step()) return std::nullopt;
  return read_item(query);
}

void insert_news(storage::Connection& db, const NewsItem& item, const std::string& created_by) {
  db.prepare(
        "INSERT INTO news (id, company_id, scope, title, body, status, created_by, created_at, "
        "publish_at, published_at, expires_at, recipient_count) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
      .bind(1, item.id)
      .bind(2, item.company_id)
      .bind(3, item.scope)
      .bind(4, item.title)
      .bind(5, item.body)
      .bind(6, item.status)
      .bind(7, created_by)
      .bind(8, item.created_at)
      .bind(9, item.publish_at)
      .bind(10, item.published_at)
      .bind(11, item.expires_at)
      .bind(12, item.recipient_count)
      .execute();
}

void delete_news(storage::Connection& db, const std::string& news_id) {
  db.prepare("DELETE FROM news WHERE id = ?1").bind(1, news_id).execute();
}

std::optional<std::string> image_type(std::string_view bytes) {
  // Types are recognised only by their leading signature bytes; anything else gets nullopt.
  if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return "image/png";
  if (bytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
  // WebP needs twelve bytes: "RIFF", four size bytes, then "WEBP" at offset 8.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP")
    return "image/webp";
  return std::nullopt;
}

void save_image(storage::Connection& db, const std::string& news_id, std::string_view content_type,
                std::string_view bytes, Millis now) {
  // Deleting first keeps at most one image per item, so an upload replaces the previous one.
  db.prepare("DELETE FROM news_images WHERE news_id = ?1").bind(1, news_id).execute();
  db.prepare(
        "INSERT INTO news_images (news_id, content_type, data, uploaded_at) VALUES (?1, ?2, ?3, "
        "?4)")
      .bind(1, news_id)
      .bind(2, content_type)
      .bind(3, to_base64(bytes))
      .bind(4, now)
      .execute();
}

std::optional<Image> load_image(storage::Connection& db, const std::string& news_id) {
  auto query = db.prepare("SELECT content_type, data FROM news_images WHERE news_id = ?1");
  query.bind(1, news_id);
  if (!query.step()) return std::nullopt;
  return Image{.content_type = query.text(0), .bytes = from_base64(query.text(1))};
}

// Counts characters by UTF-8 lead bytes (continuation bytes match 10xxxxxx) and cuts just before
// the first one past the limit. For example, "héllo" with a limit of 2 gives "hé", cut at byte 3.
// A shorter body is returned whole.
std::string preview(std::string_view body, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    // count++ runs only for lead bytes, because && skips it on continuation bytes.
    if ((static_cast<unsigned char>(body[i]) & 0xC0U) != 0x80U && count++ == characters) {
      return std::string(body.substr(0, i));
    }
  }
  return std::string(body);
}

std::vector<std::string> addressed_companies(storage::Connection& db, const NewsItem& item) {
  // A shared item reaches every company only once it is past draft and scheduled; before that,
  // only its own company is addressed.
  if (item.for_all() && item.status != "draft" && item.status != "scheduled")
    return all_company_ids(db);
  return {item.company_id};
}

void publish(storage::Connection& db, NewsItem& item, Millis now, const Emit& emit) {
  // The in-memory status changes first so that addressed_companies below sees a published item
  // and, for scope all, returns every company.
  item.status = "published";
  item.published_at = now;
  item.recipient_count = active_employees(db, item);
  db.prepare(
        "UPDATE news SET status = 'published', published_at = ?2, recipient_count = ?3 WHERE id = "
        "?1")
      .bind(1, item.id)
      .bind(2, now)
      .bind(3, item.recipient_count)
      .execute();
  const std::string link = "/news/" + item.id;
  for (const auto& company_id : addressed_companies(db, item)) {
    // Writes one notification row and emits one event per member: 3 companies with 4 members each
    // give 12 of each.
    for (const auto& user_id : auth::company_member_ids(db, company_id)) {
      db.prepare(
            "INSERT INTO notifications (id, user_id, company_id, title, body, link_path, "
            "created_at, read_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, NULL)")
          .bind(1, new_id())
          .bind(2, user_id)
          .bind(3, company_id)
          .bind(4, "Nuova comunicazione: " + item.title)
          .bind(5, preview(item.body, 160))
          .bind(6, link)
          .bind(7, now)
          .execute();
      emit({.kind = realtime::kinds::kNotificationChanged,
            .company_id = company_id,
            .recipient_user_id = user_id,
            .entity_id = item.id});
    }
  }
  announce(db, item, emit);
}

int run_due_news(storage::Connection& db, Millis now, const Emit& emit) {
  std::vector<std::string> due;
  {
    auto query = db.prepare(
        "SELECT id FROM news WHERE status = 'scheduled' AND publish_at <= ?1 ORDER BY publish_at, "
        "id");
    query.bind(1, now);
    while (query.step()) due.push_back(query.text(0));
  }
  int changed = 0;
  for (const auto& id : due) {
    auto query = db.prepare(std::string(kSelect) + "WHERE n.id = ?1");
    query.bind(1, id);
    // An id whose row is no longer found is skipped and not counted.
    if (!query.step()) continue;
    auto item = read_item(query);
    publish(db, item, now, emit);
    ++changed;
  }
  std::vector<NewsItem> expired;
  {
    auto query = db.prepare(std::string(kSelect) +
                            "WHERE n.status = 'published' AND n.expires_at <= ?1 ORDER BY n.id");
    query.bind(1, now);
    while (query.step()) expired.push_back(read_item(query));
  }
  for (auto& item : expired) {
    // Announced to the companies that saw it published, before it leaves them.
    announce(db, item, emit);
    db.prepare("UPDATE news SET status = 'archived' WHERE id = ?1").bind(1, item.id).execute();
    item.status = "archived";
    ++changed;
  }
  // The count includes both published and archived items.
  return changed;
}

}  // namespace mirtel::news
