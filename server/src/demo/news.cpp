/*
 * Seeds six news items across the three companies, with times relative to the seeding clock. It
 * adds one image, a recipient count for the published items, and read receipts for the first few
 * active employees. Because it queries employees, it runs after the employee steps. Each item is
 * inserted before its image and its reads, which refer to its id.
 */
#include "news/news.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ids.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

// A 1×1 PNG: the demo item with an image.
constexpr std::array<unsigned char, 67> kPixel{
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// One news item; every time field is an offset from now, with the ago fields subtracted and the in
// fields added.
struct DemoNews {
  std::string_view company;
  std::string_view scope;
  std::string_view status;
  std::string_view title;
  std::string_view body;
  Millis created_ago;
  // From now, for scheduled items: far enough that tests moving the server's
  // clock do not publish it (and notify everybody) by the way.
  std::optional<Millis> publish_in;
  // Unset for the draft and the scheduled item.
  std::optional<Millis> published_ago;
  std::optional<Millis> expires_in;  // from now; negative: already past
  bool image;
  // How many active employees get a read receipt, taken in order of id.
  int reads;
};

// Each status appears once except published, which appears three times. The archived item's
// expires_in of minus twenty days puts its expiry twenty days before now.
constexpr std::array<DemoNews, 6> kNews{{
    {"platform", "all", "published", "Nuova app per i dipendenti",
     "Da lunedì l’app Mirtel Work si aggiorna: turni, richieste e comunicazioni in un’unica "
     "schermata.\nAggiornate l’app dallo store del telefono.",
     5 * kDay, std::nullopt, 5 * kDay, std::nullopt, false, 2},
    {"bar", "company", "published", "Orario estivo dal 1° giugno",
     "Dal 1° giugno le sedi di Bologna aprono alle 6:30.\nI turni della prima settimana sono già "
     "nell’app.\nPer cambi rivolgetevi al responsabile di sede.",
     3 * kDay, std::nullopt, 3 * kDay, 30 * kDay, true, 4},
    {"bar", "company", "scheduled", "Inventario di fine mese",
     "Il 30 alle 15:00 inventario in tutte le sedi: presenza richiesta per chi è di turno.", kDay,
     60 * kDay, std::nullopt, 90 * kDay, false, 0},
    {"bar", "company", "draft", "Corso HACCP",
     "Bozza: date e iscrizioni al corso di aggiornamento HACCP.", 2 * kHour, std::nullopt,
     std::nullopt, std::nullopt, false, 0},
    {"bar", "company", "archived", "Chiusura per ferie di agosto",
     "Le sedi restano chiuse dal 12 al 18 agosto.", 60 * kDay, std::nullopt, 59 * kDay, -20 * kDay,
     false, 6},
    {"lake", "company", "published", "Nuove divise",
     "Le nuove divise sono arrivate: ritiratele in ufficio entro venerdì.", 2 * kDay, std::nullopt,
     2 * kDay, std::nullopt, false, 1},
}};

}  // namespace

void seed_news(DemoContext& context) {
  for (const auto& demo : kNews) {
    news::NewsItem item;
    item.id = new_id();
    item.company_id = context.company(std::string(demo.company));
    item.scope = std::string(demo.scope);
    item.title = std::string(demo.title);
    item.body = std::string(demo.body);
    item.status = std::string(demo.status);
    item.created_at = context.now - demo.created_ago;
    if (demo.publish_in) item.publish_at = context.now + *demo.publish_in;
    if (demo.published_ago) item.published_at = context.now - *demo.published_ago;
    if (demo.expires_in) item.expires_at = context.now + *demo.expires_in;
    // Chooses between the count over all companies and the count for one company; only the second
    // statement has a parameter, bound just below.
    auto count = item.for_all()
                     ? context.db.prepare("SELECT COUNT(*) FROM employees WHERE status = 'active'")
                     : context.db.prepare(
                           "SELECT COUNT(*) FROM employees WHERE company_id = ?1 AND "
                           "status = 'active'");
    if (!item.for_all()) count.bind(1, item.company_id);
    count.step();
    // The count is stepped for every item but stored only when published_at is set, so the draft
    // and the scheduled item keep no recipient count.
    if (item.published_at) item.recipient_count = count.integer(0);
    news::insert_news(context.db, item, context.user("owner"));
    if (demo.image) {
      // Views the byte array as chars without copying and stores it with the item's creation time.
      const std::string_view bytes(reinterpret_cast<const char*>(kPixel.data()), kPixel.size());
      news::save_image(context.db, item.id, "image/png", bytes, item.created_at);
    }
    auto readers =
        item.for_all()
            ? context.db.prepare(
                  "SELECT id FROM employees WHERE status = 'active' ORDER BY id LIMIT ?1")
            : context.db.prepare(
                  "SELECT id FROM employees WHERE company_id = ?2 AND status = 'active' "
                  "ORDER BY id LIMIT ?1");
    // ?1 is the LIMIT in both statements, so this bind is shared; only the company filter differs.
    readers.bind(1, demo.reads);
    if (!item.for_all()) readers.bind(2, item.company_id);
    // The ids are gathered first, so the reader query is fully stepped before the inserts run on
    // the same connection.
    std::vector<std::string> ids;
    while (readers.step()) ids.push_back(readers.text(0));
    for (const auto& employee_id : ids) {
      // Each read lands one hour after publication, or after creation when the item is
      // unpublished; an item published three days ago is read three days minus one hour before
      // now.
      context.db
          .prepare("INSERT INTO news_reads (news_id, employee_id, read_at) VALUES (?1, ?2, ?3)")
          .bind(1, item.id)
          .bind(2, employee_id)
          .bind(3, item.published_at.value_or(item.created_at) + kHour)
          .execute();
    }
  }
}

}  // namespace mirtel::demo
