/*
 * Handles a company's news items: listing, reading, creating, publishing, deleting and attaching
 * an image. It also covers a development route that marks an item as read for an employee, and the
 * run of due items. Reading goes through news::find_visible_news via visible_item, while changes
 * are allowed only on items the company wrote, through own_item. Changes notify the companies an
 * item addresses with news-changed events. This happens either directly or through the emitter
 * callback handed to news::publish and news::run_due_news.
 */
#include "handlers/news.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/form_body.hpp"
#include "auth/memberships.hpp"
#include "common/ids.hpp"
#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "http/api_error.hpp"
#include "news/news.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxId = 100;
// 64 KiB of headroom added to the image cap for the rest of the multipart body.
constexpr std::size_t kFormRoom = std::size_t{64} * 1024;
constexpr std::string_view kImageTooLarge = "Il file “Immagine” supera il limite di 2 MB.";

constexpr std::array kFieldLabels{
    app::FieldLabel{"title", "Titolo"},
    app::FieldLabel{"body", "Testo"},
    app::FieldLabel{"scope", "Destinatari"},
    app::FieldLabel{"publishAt", "Pubblicazione programmata"},
    app::FieldLabel{"expiresAt", "Scadenza"},
    app::FieldLabel{"image", "Immagine"},
};

// The list form of an item, with a body preview. An item for all companies shows null for
// companyId and companyName.
nlohmann::json news_json(const news::NewsItem& item) {
  return {
      {"id", item.id},
      {"title", item.title},
      {"bodyPreview", news::preview(item.body)},
      {"status", item.status},
      {"companyId", item.for_all() ? nlohmann::json(nullptr) : nlohmann::json(item.company_id)},
      {"companyName", item.for_all() ? nlohmann::json(nullptr) : nlohmann::json(item.company_name)},
      {"hasImage", item.has_image},
      {"createdAt", format_instant(item.created_at)},
      {"publishAt", instant_or_null(item.publish_at)},
      {"publishedAt", instant_or_null(item.published_at)},
      {"expiresAt", instant_or_null(item.expires_at)},
      {"readCount", item.read_count},
      {"recipientCount", item.recipient_count}};
}

// The callback captures the context by reference, so it is only valid while that context lives.
news::Emit emitter(app::RequestContext& context) {
  return [&context](realtime::Event event) { context.emit(std::move(event)); };
}

// An absent or blank value means no instant. Any other text must parse as an instant, and the
// error names the field by its dialog label.
std::optional<Millis> take_instant(const app::JsonBody& body, std::string_view key) {
  const auto text = body.optional_text(key, kMaxId);
  if (!text || text->empty()) return std::nullopt;
  const auto instant = parse_instant(*text);
  if (!instant) {
    throw http::unprocessable("Il campo “" + std::string(body.name_of(key)) +
                              "” deve essere una data e ora con fuso (ISO 8601).");
  }
  return instant;
}

// The item as the company may see it (404 otherwise).
news::NewsItem visible_item(app::RequestContext& context) {
  auto item = news::find_visible_news(context.db(), context.company().id, context.param("newsId"));
  if (!item) throw http::not_found("Comunicazione non trovata.");
  return *item;
}

// An item the company wrote: others' items for all companies are read-only.
news::NewsItem own_item(app::RequestContext& context) {
  auto item = visible_item(context);
  if (item.company_id != context.company().id) {
    throw http::forbidden("Questa comunicazione è di un’altra società: qui si può solo leggere.");
  }
  return item;
}

// Refuses an expiry at or before the publication instant. An equal instant counts as expired:
// expiry 10:00 with publication 10:00 fails.
void refuse_expired(const std::optional<Millis>& expires_at, Millis publication) {
  if (expires_at && *expires_at <= publication) {
    throw http::unprocessable("La scadenza deve essere successiva alla pubblicazione.");
  }
}

}  // namespace

// The body limit for image uploads: the image cap plus kFormRoom, with a message that states the
// image limit.
app::BodyLimit news_image_body_limit() {
  return {.bytes = news::kMaxImageBytes + kFormRoom, .too_large = kImageTooLarge};
}

http::Response list_news(app::RequestContext& context) {
  return http::json_response(
      200, json_list(news::list_news(context.db(), context.company().id), news_json));
}

http::Response get_news(app::RequestContext& context) {
  const auto item = visible_item(context);
  auto answer = news_json(item);
  // Only the single-item answer carries the full body, on top of the preview.
  answer["body"] = item.body;
  return http::json_response(200, answer);
}

http::Response create_news(app::RequestContext& context) {
  const auto& body = context.body(kFieldLabels);
  news::NewsItem item;
  item.id = new_id();
  item.company_id = context.company().id;
  item.created_at = context.now();
  item.title = app::trim(body.text("title", true, news::kMaxTitle));
  item.body = body.text("body", false, news::kMaxBody, app::Lines::kMultiple);
  // The body is kept untrimmed but must contain more than whitespace.
  if (app::trim(item.body).empty()) throw http::unprocessable("Il campo “Testo” è obbligatorio.");
  // When absent, the scope defaults to the own company.
  item.scope = body.optional_text("scope", kMaxId).value_or("company");
  if (item.scope != "company" && item.scope != "all") {
    throw http::unprocessable("Il campo “Destinatari” deve essere “company” o “all”.");
  }
  // Writing to all companies needs the company row flagged as platform owner and the caller's role
  // to be owner or admin. A missing company row counts as not owner.
  if (item.for_all()) {
    auto owner = context.db().prepare("SELECT is_platform_owner FROM companies WHERE id = ?1");
    owner.bind(1, item.company_id);
    const bool platform_owner = owner.step() && owner.boolean(0);
    const auto role = context.company().role;
    if (!platform_owner || (role != "owner" && role != "admin")) {
      throw http::forbidden(
          "Solo un amministratore della società che gestisce la piattaforma può scrivere a tutte "
          "le società.");
    }
  }
  // In the scheduled case the expiry is judged against the later of the schedule and now. Example:
  // scheduled 09:00, now 10:00, expiry 09:30 is refused because 09:30 <= 10:00. In the other two
  // cases the expiry is judged against now.
  const bool publish_now = body.flag("publishNow", false);
  const auto publish_at = take_instant(body, "publishAt");
  item.expires_at = take_instant(body, "expiresAt");
  if (publish_now) {
    refuse_expired(item.expires_at, context.now());
  } else if (publish_at) {
    item.publish_at = publish_at;
    item.status = "scheduled";
    refuse_expired(item.expires_at, std::max(*publish_at, context.now()));
  } else {
    refuse_expired(item.expires_at, context.now());
  }
  // Inserted before publishing. An item not published now is announced directly to each addressed
  // company.
  news::insert_news(context.db(), item, context.user().id);
  if (publish_now) {
    news::publish(context.db(), item, context.now(), emitter(context));
  } else {
    for (const auto& company_id : news::addressed_companies(context.db(), item)) {
      context.emit(
          {.kind = realtime::kinds::kNewsChanged, .company_id = company_id, .entity_id = item.id});
    }
  }
  // Read back, so the answer carries what find_visible_news returns for the stored row.
  const auto saved = news::find_visible_news(context.db(), item.company_id, item.id);
  return http::json_response(201, news_json(*saved));
}

http::Response publish_news(app::RequestContext& context) {
  (void)context.body();
  auto item = own_item(context);
  if (item.status == "published") {
    throw http::conflict("La comunicazione è già pubblicata.");
  }
  // An item whose expiry has already passed cannot be published, and publishing now clears any
  // schedule.
  refuse_expired(item.expires_at, context.now());
  item.publish_at = std::nullopt;
  news::publish(context.db(), item, context.now(), emitter(context));
  return http::json_response(200, news_json(item));
}

http::Response delete_news(app::RequestContext& context) {
  const auto item = own_item(context);
  // Announced first: the companies that saw it are known only while it exists.
  for (const auto& company_id : news::addressed_companies(context.db(), item)) {
    context.emit(
        {.kind = realtime::kinds::kNewsChanged, .company_id = company_id, .entity_id = item.id});
  }
  news::delete_news(context.db(), item.id);
  return http::no_content();
}

http::Response upload_news_image(app::RequestContext& context) {
  // Only the author company may change the image. Its type is judged from the file's bytes by
  // news::image_type.
  auto item = own_item(context);
  auto form = app::FormBody::of(context.request());
  form.name_fields(kFieldLabels);
  const auto& image = form.file("image", news::kMaxImageBytes);
  const auto type = news::image_type(image.data);
  if (!type) {
    throw http::unprocessable("L’immagine deve essere un file PNG, JPEG o WebP.");
  }
  news::save_image(context.db(), item.id, *type, image.data, context.now());
  for (const auto& company_id : news::addressed_companies(context.db(), item)) {
    context.emit(
        {.kind = realtime::kinds::kNewsChanged, .company_id = company_id, .entity_id = item.id});
  }
  // Set on the in-memory copy, so the answer shows hasImage without reading the item again.
  item.has_image = true;
  return http::json_response(200, news_json(item));
}

http::Response get_news_image(app::RequestContext& context) {
  const auto item = visible_item(context);
  auto image = news::load_image(context.db(), item.id);
  if (!image) throw http::not_found("La comunicazione non ha un’immagine.");
  // Served inline with the stored content type and a fixed filename.
  http::Response response;
  response.headers.set("Content-Type", image->content_type);
  response.headers.set("Content-Disposition", "inline; filename=\"immagine\"");
  response.body = std::move(image->bytes);
  return response;
}

// The employee's company comes from the employee row, and the caller must be a member of it. The
// item must be visible to that company and already published.
http::Response dev_read_news(app::RequestContext& context) {
  const auto& body = context.body();
  const auto employee_id = body.text("employeeId", true, kMaxId);
  auto employee = context.db().prepare("SELECT company_id FROM employees WHERE id = ?1");
  employee.bind(1, employee_id);
  if (!employee.step()) throw http::not_found("Dipendente non trovato.");
  const auto company_id = employee.text(0);
  if (!auth::membership_role(context.db(), context.user().id, company_id)) {
    throw http::forbidden("Non hai accesso a questa società.");
  }
  const auto item = news::find_visible_news(context.db(), company_id, context.param("newsId"));
  if (!item || item->status != "published") {
    throw http::not_found("Comunicazione non trovata tra quelle pubblicate per il dipendente.");
  }
  // ON CONFLICT turns a repeated read into a no-op that counts 0 rows, so events go out only on an
  // employee's first read.
  const int added = context.db()
                        .prepare(
                            "INSERT INTO news_reads (news_id, employee_id, read_at) VALUES (?1, "
                            "?2, ?3) ON CONFLICT (news_id, employee_id) DO NOTHING")
                        .bind(1, item->id)
                        .bind(2, employee_id)
                        .bind(3, context.now())
                        .execute();
  if (added > 0) {
    for (const auto& addressed : news::addressed_companies(context.db(), *item)) {
      context.emit(
          {.kind = realtime::kinds::kNewsChanged, .company_id = addressed, .entity_id = item->id});
    }
  }
  // Read back so the answer carries the count after this read.
  const auto updated = news::find_visible_news(context.db(), company_id, item->id);
  return http::json_response(200, {{"readCount", updated->read_count}});
}

void run_due_news_jobs(app::RequestContext& context, Millis now) {
  // Runs the items due at the given instant, passing their events through this context's emitter.
  news::run_due_news(context.db(), now, emitter(context));
}

}  // namespace mirtel::handlers
