/*
 * Seeds demo activities from a fixed table. Each entry names its company by key and sets its due
 * day either as an offset from that company's today or as a month and day of the previous year.
 * The seeder turns both into a date through company_today and date_text, then inserts the rows
 * with creation times one minute apart.
 */
#include "records/activities.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/ids.hpp"
#include "demo/calendar.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

// A demo activity falls `days` from today or, with `last_year`, on the given
// month and day of the previous year.
struct DemoActivity {
  std::string_view company;
  // Offset in days from the company's today, used only when last_year is false.
  int days;
  bool last_year;
  // month and day are read only with last_year, and on() leaves them at 0.
  unsigned month;
  unsigned day;
  std::string_view title;
  std::string_view priority;
  std::string_view assignee;  // empty: nobody in charge
  bool is_done;
  std::string_view description;
};

// Builds an entry relative to today, with month and day set to 0 and never read.
constexpr DemoActivity on(std::string_view company, int days, std::string_view title,
                          std::string_view priority, std::string_view assignee, bool done,
                          std::string_view description = {}) {
  return {company, days, false, 0, 0, title, priority, assignee, done, description};
}

// Builds an entry in the previous year with a zero offset and no description.
constexpr DemoActivity last_year(std::string_view company, unsigned month, unsigned day,
                                 std::string_view title, std::string_view priority,
                                 std::string_view assignee, bool done) {
  return {company, 0, true, month, day, title, priority, assignee, done, {}};
}

// Every priority, open and done, this year and the last; today Bar Centrale
// has five (more than a calendar day shows).
constexpr std::array kActivities{
    on("bar", 0, "Ordine caffè in grani", "medium", "Marco Galli", false,
       "Confermare le quantità con il fornitore.\nConsegna entro venerdì."),
    on("bar", 0, "Controllo cassa serale", "medium", "", false),
    on("bar", 0, "Richiamare il tecnico della macchina", "low", "Giulia Conti", false),
    on("bar", 0, "Rinnovo licenza musica", "high", "Anna Ricci", false),
    on("bar", 0, "Pagamento affitto locale", "high", "Anna Ricci", true),
    on("bar", -1, "Inventario magazzino", "medium", "Marco Galli", true),
    on("bar", 1, "Manutenzione frigoriferi", "high", "", false),
    on("bar", 3, "Riunione di staff", "low", "Marco Galli", false, "Turni delle feste e ferie."),
    on("bar", -12, "Aggiornare il listino", "low", "", true),
    on("bar", 9, "Scadenza HACCP", "high", "Anna Ricci", false),
    on("bar", 20, "Preventivo insegna nuova", "medium", "", false),
    last_year("bar", 3, 10, "Revisione estintori", "high", "Marco Galli", true),
    last_year("bar", 6, 18, "Festa d’estate", "medium", "", true),
    last_year("bar", 11, 5, "Ordine panettoni", "low", "Giulia Conti", false),
    on("lake", 0, "Ordine latte fresco", "medium", "Luca Bernasconi", false),
    on("lake", 2, "Pulizia vetrine", "low", "", false),
    on("lake", -3, "Versamento in banca", "high", "Sara Keller", true),
    last_year("lake", 9, 14, "Rinnovo assicurazione", "high", "Sara Keller", true),
};

}  // namespace

void seed_activities(DemoContext& context) {
  // Created in order a minute apart, so that the list keeps the table's order within a day.
  Millis created = context.now - std::int64_t{kActivities.size()} * 60'000;
  for (const auto& demo : kActivities) {
    const auto& company_id = context.company(std::string(demo.company));
    // Looked up for each entry, since each company's today comes from company_today for that
    // company at the same instant.
    const auto today = company_today(context.db, company_id, context.now);
    const std::chrono::year_month_day this_day{today};
    // For last_year, the year is today's minus one, so an entry for 11-05 falls on that date of
    // the previous calendar year whatever today is.
    const auto due = demo.last_year
                         ? std::chrono::sys_days{std::chrono::year_month_day{
                               this_day.year() - std::chrono::years(1),
                               std::chrono::month{demo.month}, std::chrono::day{demo.day}}}
                         : today + std::chrono::days(demo.days);
    created += 60'000;
    // An empty description or assignee is stored as absent rather than as empty text. A done
    // activity counts as completed at its own creation time.
    records::insert_activity(
        context.db,
        {.id = new_id(),
         .company_id = company_id,
         .title = std::string(demo.title),
         .description =
             demo.description.empty() ? std::nullopt : std::optional<std::string>(demo.description),
         .due_date = date_text(due),
         .priority = std::string(demo.priority),
         .assignee =
             demo.assignee.empty() ? std::nullopt : std::optional<std::string>(demo.assignee),
         .is_done = demo.is_done,
         .completed_at = demo.is_done ? std::optional<Millis>(created) : std::nullopt,
         .created_at = created,
         .updated_at = created});
  }
}

}  // namespace mirtel::demo
