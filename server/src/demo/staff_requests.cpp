/*
 * Seeds staff requests with their chats and reviews. add_request resolves the employee by code,
 * inserts the request at its sent time and posts each scripted message at an offset from it. It
 * then settles the status: approved and rejected through save_review, and any other non-pending
 * state through set_status. seed_staff_requests feeds it the table plus two requests of last year.
 * seed_generated_requests writes extra rows with SQL alone, without messages or reviews.
 */
#include "requests/staff_requests.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "demo/demo_context.hpp"
#include "timeclock/local_days.hpp"

namespace mirtel::demo {
namespace {

struct DemoMessage {
  bool from_company;
  std::string_view body;
  // Added to the request's sent time. A company message at 3 * kHour on a request six days old is
  // dated six days less three hours before now.
  Millis after;  // since the request was sent
};

// One scripted request. Day offsets are whole days from now and become dates through day_from, and
// an empty offset leaves the date unset. review_note is used only for approved and rejected
// requests.
struct DemoRequest {
  std::string_view company;  // demo key
  std::string_view employee_code;
  std::string_view type;
  std::string_view status;
  std::string_view reason;
  Millis age;                        // how long ago it was sent
  std::optional<int> start_in_days;  // from today
  std::optional<int> end_in_days;
  std::optional<std::int64_t> amount_cents;
  std::optional<std::int64_t> overtime_minutes;
  std::optional<std::string_view> review_note;
  std::vector<DemoMessage> messages;
};

// Every kind in every state, with chats; a few of last year.
const std::vector<DemoRequest> kRequests{
    {"bar",
     "BC-001",
     "vacation",
     "pending",
     "Ferie per il matrimonio di mia sorella.",
     2 * kDay,
     20,
     24,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {{false, "Ciao, riuscite a confermarmi entro venerdì?", kHour}}},
    {"bar",
     "BC-003",
     "advance",
     "pending",
     "Acconto sullo stipendio per una spesa medica.",
     kDay,
     std::nullopt,
     std::nullopt,
     30000,
     std::nullopt,
     std::nullopt,
     {}},
    {"bar",
     "BC-004",
     "overtime",
     "pending",
     "Inventario di fine mese al magazzino.",
     3 * kHour,
     -1,
     std::nullopt,
     std::nullopt,
     125,
     std::nullopt,
     {{false, "Sono rimasto fino alle 23:05 per chiudere l’inventario.", 10 * kMinute}}},
    {"bar",
     "BC-006",
     "illness",
     "pending",
     "Febbre, certificato medico in arrivo.",
     5 * kHour,
     0,
     2,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
    {"bar",
     "BC-009",
     "other",
     "pending",
     "Vorrei passare al turno del mattino da lunedì.",
     6 * kDay,
     7,
     std::nullopt,
     0,
     0,
     std::nullopt,
     {{false, "Posso spiegare meglio di persona.", kHour},
      {true, "Ne parliamo giovedì in sede.", 3 * kHour},
      {false, "Perfetto, grazie!", 4 * kHour}}},
    {"bar",
     "BC-002",
     "illness",
     "approved",
     "Influenza, certificato medico inviato.",
     10 * kDay,
     -10,
     -7,
     std::nullopt,
     std::nullopt,
     "Guarisci presto, turni coperti.",
     {{false, "Il certificato è nella mail di stamattina.", 2 * kHour}}},
    {"bar",
     "BC-005",
     "overtime",
     "approved",
     "Chiusura serale per evento privato.",
     12 * kDay,
     -12,
     std::nullopt,
     std::nullopt,
     45,
     std::nullopt,
     {}},
    {"bar",
     "BC-010",
     "advance",
     "rejected",
     "Acconto per l’affitto.",
     15 * kDay,
     std::nullopt,
     std::nullopt,
     80000,
     std::nullopt,
     "Questo mese non è possibile, riparliamone il 10.",
     {{false, "Va bene, grazie lo stesso.", kDay}}},
    {"bar",
     "BC-011",
     "vacation",
     "cancelled",
     "Ponte del primo maggio.",
     20 * kDay,
     30,
     32,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {{false, "Annullo: ho cambiato programma.", 2 * kDay}}},
    {"bar",
     "BC-012",
     "other",
     "rejected",
     "Cambio di sede a Stazione.",
     25 * kDay,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     "Al momento a Stazione non ci sono posti liberi.",
     {}},
    {"lake",
     "LG-001",
     "vacation",
     "pending",
     "Settimana bianca a febbraio.",
     3 * kDay,
     40,
     46,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
    {"lake",
     "LG-002",
     "illness",
     "approved",
     "Visita specialistica.",
     8 * kDay,
     -6,
     -6,
     std::nullopt,
     std::nullopt,
     "Ok, buona visita.",
     {}},
};

// Empty when the code is not found at that company, which makes add_request skip the request.
std::optional<std::string> employee_by_code(storage::Connection& db, const std::string& company,
                                            std::string_view code) {
  auto query = db.prepare("SELECT id FROM employees WHERE company_id = ?1 AND employee_code = ?2");
  query.bind(1, company).bind(2, code);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

std::string display_name(storage::Connection& db, const std::string& user_id) {
  auto query = db.prepare("SELECT display_name FROM users WHERE id = ?1");
  query.bind(1, user_id);
  // A missing user yields empty text.
  return query.step() ? query.text(0) : std::string();
}

// Shifts now by whole days and keeps the first ten characters of the formatted instant, so -1
// gives the day before now and 0 gives today.
std::optional<std::string> day_from(Millis now, std::optional<int> days) {
  if (!days) return std::nullopt;
  return format_instant(now + *days * kDay).substr(0, 10);
}

void add_request(DemoContext& context, const DemoRequest& demo, Millis sent_at,
                 std::optional<std::string> start_date, std::optional<std::string> end_date) {
  const auto& company = context.company(std::string(demo.company));
  const auto employee = employee_by_code(context.db, company, demo.employee_code);
  if (!employee) return;
  // The id is not set here. After insert_request, request.id is read both to look up the stored
  // request and to attach messages.
  requests::StaffRequest request{.company_id = company,
                                 .employee_id = *employee,
                                 .request_type = std::string(demo.type),
                                 .reason = std::string(demo.reason),
                                 .start_date = std::move(start_date),
                                 .end_date = std::move(end_date),
                                 .amount_cents = demo.amount_cents,
                                 .overtime_minutes = demo.overtime_minutes};
  requests::insert_request(context.db, request, sent_at);
  // The employee name comes back from the stored request. The lookup must succeed, since its
  // result is dereferenced.
  const auto employee_name = requests::find_request(context.db, company, request.id)->employee_name;
  // Company "bar" is reviewed by the admin user and every other company by the owner.
  const auto& reviewer_id = context.user(demo.company == "bar" ? "admin" : "owner");
  const auto reviewer_name = display_name(context.db, reviewer_id);
  for (const auto& demo_message : demo.messages) {
    requests::StaffRequestMessage message{
        .sender_role = demo_message.from_company ? "admin" : "employee",
        .sender_name = demo_message.from_company ? reviewer_name : employee_name,
        .body = std::string(demo_message.body)};
    // Company messages carry the reviewer's user id; employee messages carry none.
    requests::add_message(
        context.db, request.id, message,
        demo_message.from_company ? std::optional<std::string>(reviewer_id) : std::nullopt,
        sent_at + demo_message.after);
  }
  // Approved and rejected requests are reviewed five hours after sending. A review note is also
  // posted to the chat at that moment as the reviewer's message.
  if (demo.status == "approved" || demo.status == "rejected") {
    const Millis reviewed_at = sent_at + 5 * kHour;
    std::optional<std::string> note;
    if (demo.review_note) note = std::string(*demo.review_note);
    requests::save_review(context.db, request.id,
                          {.status = std::string(demo.status),
                           .note = note,
                           .reviewer_id = reviewer_id,
                           .reviewer_name = reviewer_name},
                          reviewed_at);
    if (note) {
      requests::StaffRequestMessage message{
          .sender_role = "admin", .sender_name = reviewer_name, .body = *note};
      requests::add_message(context.db, request.id, message, reviewer_id, reviewed_at);
    }
  } else if (demo.status != "pending") {
    // Here this means cancelled, set two days after sending. The request sent 20 days ago is
    // cancelled 18 days ago, at the same moment as its chat message.
    requests::set_status(context.db, request.id, demo.status, sent_at + 2 * kDay);
  }
}

}  // namespace

void seed_staff_requests(DemoContext& context) {
  // age sets the sent time, while the day offsets count from now, not from the sent time.
  for (const auto& demo : kRequests) {
    add_request(context, demo, context.now - demo.age, day_from(context.now, demo.start_in_days),
                day_from(context.now, demo.end_in_days));
  }
  // Last year's: one answered in the summer, one still pending from December.
  const auto last_year = std::stoi(format_instant(context.now).substr(0, 4)) - 1;
  // Built from the year before now's. The summer request is sent at 09:00 Rome time on the first
  // of July, with holiday dates in August, and the zero age fields go unused since sent times are
  // passed in.
  const auto summer = fmt::format("{}-07-01", last_year);
  add_request(context,
              {"bar",
               "BC-001",
               "vacation",
               "approved",
               "Ferie estive.",
               0,
               std::nullopt,
               std::nullopt,
               std::nullopt,
               std::nullopt,
               "Buone vacanze!",
               {}},
              timeclock::start_of_local_day(summer, "Europe/Rome") + 9 * kHour,
              fmt::format("{}-08-10", last_year), fmt::format("{}-08-24", last_year));
  // Sent at 23:30 Rome time on the last day of last year and left pending, with a start date but
  // no end.
  add_request(context,
              {"bar",
               "BC-002",
               "overtime",
               "pending",
               "Straordinario di Capodanno.",
               0,
               std::nullopt,
               std::nullopt,
               std::nullopt,
               240,
               std::nullopt,
               {}},
              timeclock::start_of_local_day(fmt::format("{}-12-31", last_year), "Europe/Rome") +
                  23 * kHour + 30 * kMinute,
              fmt::format("{}-12-31", last_year), std::nullopt);
}

// --demo-requests N: more requests of Bar Centrale spread over this year, for
// load tests, in every state.
void seed_generated_requests(DemoContext& context) {
  // Zero or a negative count seeds nothing.
  const int count = context.options.requests;
  if (count <= 0) return;
  const auto& bar = context.company("bar");
  // All employees of "bar" whatever their status, in code order; request i goes to employee i
  // modulo their count.
  std::vector<std::string> staff;
  {
    auto query =
        context.db.prepare("SELECT id FROM employees WHERE company_id = ?1 ORDER BY employee_code");
    query.bind(1, bar);
    while (query.step()) staff.push_back(query.text(0));
  }
  static constexpr std::array<std::string_view, 5> kTypes{"illness", "vacation", "advance",
                                                          "overtime", "other"};
  static constexpr std::array<std::string_view, 4> kStatuses{"pending", "approved", "rejected",
                                                             "cancelled"};
  const auto year = format_instant(context.now).substr(0, 4);
  // Requests are spread from the start of the year's first local day in Rome. span is at least one
  // day, so a run early on that first day still spreads them.
  const Millis first = timeclock::start_of_local_day(year + "-01-01", "Europe/Rome");
  const Millis span = std::max<Millis>(context.now - first, kDay);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // span / count is integer division: with count 10 and a span of 100 days, request i is created
    // 10 times i days after the year began.
    const Millis created = first + span / count * i;
    const auto type = kTypes.at(index % kTypes.size());
    const auto day = format_instant(created).substr(0, 10);
    // Written straight into staff_requests with message_count 0 and updated_at equal to
    // created_at, without going through insert_request.
    auto insert = context.db.prepare(
        "INSERT INTO staff_requests (id, company_id, employee_id, request_type, status, reason, "
        "start_date, end_date, amount_cents, overtime_minutes, message_count, created_at, "
        "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0, ?11, ?11)");
    // Types cycle with every request and statuses every five. Requests 0 to 4 are pending with
    // each type once, 5 to 9 are approved, and from 20 the cycle repeats, so each type meets each
    // status. Advances get no dates and 10000 cents plus 1000 per i % 50 (request 2 gets 12000).
    // Vacations end on their start day, and overtime gets 15 + i % 180 minutes.
    insert.bind(1, new_id())
        .bind(2, bar)
        .bind(3, staff.at(index % staff.size()))
        .bind(4, type)
        .bind(5, kStatuses.at(index / kTypes.size() % kStatuses.size()))
        .bind(6, fmt::format("Richiesta generata numero {}", i + 1))
        .bind(7, type == "advance" ? std::optional<std::string>() : std::optional(day))
        .bind(8, type == "vacation" ? std::optional(day) : std::optional<std::string>())
        .bind(9,
              type == "advance" ? std::optional<std::int64_t>(10000 + i % 50 * 1000) : std::nullopt)
        .bind(10, type == "overtime" ? std::optional<std::int64_t>(15 + i % 180) : std::nullopt)
        .bind(11, created);
    insert.execute();
  }
}

}  // namespace mirtel::demo
