/*
 * Seeds the notification feed. For each row of memberships, which is one (user, company) pair, it
 * inserts every entry of kNotifications as a new row with a fresh id. Each row is dated its age
 * before context.now. Read entries get read_at one minute after that time, and the rest leave it
 * empty.
 */
#include <array>
#include <optional>
#include <string_view>

#include "common/ids.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

struct DemoNotification {
  std::string_view title;
  std::optional<std::string_view> body;
  std::optional<std::string_view> link_path;
  // Subtracted from context.now to give created_at: 3 * kHour dates the row three hours before the
  // seeding moment.
  Millis age;
  bool read;
};

// Every member of every demo company gets these, two of them unread.
constexpr std::array<DemoNotification, 4> kNotifications{{
    {"Nuova richiesta di ferie", "Giulia Bianchi chiede ferie dal 12 al 16 del mese prossimo.",
     "/staff-requests", 20 * kMinute, false},
    {"Notizia pubblicata", "«Nuovi orari estivi» è visibile allo staff.", "/news", 3 * kHour,
     false},
    {"Timbratura da approvare", "Una sessione corretta attende l’approvazione.", "/time-clock",
     26 * kHour, true},
    {"Benvenuto in Mirtel Work", std::nullopt, std::nullopt, 3 * kDay, true},
}};

}  // namespace

void seed_notifications(DemoContext& context) {
  auto members = context.db.prepare(
      "SELECT user_id, company_id FROM memberships ORDER BY user_id, company_id");
  // Members come ordered by user and then company, so the rows are written in a fixed order.
  while (members.step()) {
    const auto user_id = members.text(0);
    const auto company_id = members.text(1);
    for (const auto& notification : kNotifications) {
      const Millis created_at = context.now - notification.age;
      // A statement is prepared for each row. Absent body and link_path values of the welcome
      // entry are bound as empty optionals.
      context.db
          .prepare(
              "INSERT INTO notifications (id, user_id, company_id, title, body, link_path, "
              "created_at, read_at) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
          .bind(1, new_id())
          .bind(2, user_id)
          .bind(3, company_id)
          .bind(4, notification.title)
          .bind(5, notification.body)
          .bind(6, notification.link_path)
          .bind(7, created_at)
          .bind(8, notification.read ? std::optional<Millis>(created_at + kMinute) : std::nullopt)
          .execute();
    }
  }
}

}  // namespace mirtel::demo
