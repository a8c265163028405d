/*
 * Seeds payment setup and history. people_of reads a company's employees with their pay profile
 * and bank account. seed_pay_data uses it, through seed_profiles, to write profiles and accounts
 * chosen by each person's index. seed_payments reads them back, so it finds nobody to pay unless
 * profiles were seeded first. Bank batches go through the engine's create, submit, authorise,
 * execute and apply steps in executed_bank_batch, cash batches go through record_cash_batch, and
 * legacy and generated entries go straight into the ledger. All times derive from context.now, and
 * moment keeps payment times at least six hours before it.
 */
#include <date/date.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "demo/demo_context.hpp"
#include "payments/bank_accounts.hpp"
#include "payments/bank_connection.hpp"
#include "payments/engine.hpp"
#include "payments/iban.hpp"
#include "payments/ledger.hpp"
#include "payments/pay_profiles.hpp"
#include "payments/payment_codes.hpp"
#include "payments/simulated_bank.hpp"
#include "settings/company_settings.hpp"

namespace mirtel::demo {
namespace {

using payments::kPaymentTypes;

// One employee row as people_of reads it. Missing profile or account columns fall back to zero,
// false or empty text, while iban stays an empty optional.
struct Person {
  std::string id;
  std::string code;
  std::string name;
  std::string status;
  std::int64_t monthly_cents = 0;  // 0 without a fixed part
  // True when the account row has a verification time. Only such people are paid by transfer in
  // seed_payments.
  bool verified_iban = false;
  std::optional<std::string> iban;
  std::string city;
  std::string postal_code;
  std::string country;
};

// The employees of a company as the payment steps need them, by code.
std::vector<Person> people_of(DemoContext& context, const std::string& company_id, bool generated) {
  // The LEFT JOINs keep employees without a profile or account. The CASE splits codes starting
  // with GEN- from the rest, so generated selects one group or the other, never both. Ordering by
  // code fixes the index each person gets in seed_profiles.
  auto query = context.db.prepare(
      "SELECT e.id, e.employee_code, e.first_name || ' ' || e.last_name, e.status, "
      "p.monthly_amount_cents, a.iban, a.iban_verified_at, a.city, a.postal_code, a.country "
      "FROM employees e LEFT JOIN pay_profiles p ON p.employee_id = e.id "
      "LEFT JOIN employee_bank_accounts a ON a.employee_id = e.id "
      "WHERE e.company_id = ?1 AND CASE WHEN e.employee_code LIKE 'GEN-%' THEN 1 ELSE 0 END = ?2 "
      "ORDER BY e.employee_code");
  query.bind(1, company_id).bind(2, generated);
  std::vector<Person> people;
  while (query.step()) {
    people.push_back({.id = query.text(0),
                      .code = query.text(1),
                      .name = query.text(2),
                      .status = query.text(3),
                      .monthly_cents = query.optional_integer(4).value_or(0),
                      .verified_iban = query.optional_integer(6).has_value(),
                      .iban = query.optional_text(5),
                      .city = query.optional_text(7).value_or(""),
                      .postal_code = query.optional_text(8).value_or(""),
                      .country = query.optional_text(9).value_or("")});
  }
  return people;
}

// The scheme of the i-th employee: every scheme, and some without a profile.
struct SchemePattern {
  std::string_view scheme;  // empty: no profile
  std::int64_t monthly_cents;
  std::int64_t daily_bonus_cents;
};
// Cycled by index modulo seven: index 3 gets the daily scheme with a 6000-cent bonus, and indexes
// 6 and 13 get no profile.
constexpr std::array<SchemePattern, 7> kSchemes{{
    {"fixed", 165000, 0},
    {"mixed", 120000, 1500},
    {"fixed", 190000, 0},
    {"daily", 0, 6000},
    {"mixed", 95000, 2000},
    {"manual", 0, 0},
    {"", 0, 0},
}};

// The i-th employee's IBAN state: mostly verified, some waiting, some none.
enum class IbanState { kVerified, kPending, kMissing };
// Missing is tested first. Indexes 5 and 11 are missing, indexes 3 and 8 are pending (remainder 3
// by five), and index 23 is missing although 23 % 5 is 3.
IbanState iban_state_of(std::size_t index) {
  if (index % 6 == 5) return IbanState::kMissing;
  if (index % 5 == 3) return IbanState::kPending;
  return IbanState::kVerified;
}

struct Place {
  std::string_view street;
  std::string_view city;
  std::string_view postal_code;
  std::string_view country;
};

// Writes a pay profile and a bank account for each employee of one group, with values picked from
// the person's index in code order. The index restarts at zero on each call, so generated and
// hand-made employees each run through every pattern.
void seed_profiles(DemoContext& context, const std::string& company_id, const Place& place,
                   bool generated) {
  const auto people = people_of(context, company_id, generated);
  for (std::size_t i = 0; i < people.size(); ++i) {
    const auto& person = people[i];
    // The administrator's own employee record is paid by transfer like most.
    const bool admin_record = person.code == "BC-018";
    // The record coded BC-018 always takes the first fixed pattern, and below a verified account,
    // whatever its index.
    const auto& pattern = admin_record ? kSchemes[0] : kSchemes[i % kSchemes.size()];
    if (!pattern.scheme.empty()) {
      // Monthly amounts grow by 5000 cents per index % 4: index 9 takes the fixed 190000 pattern
      // plus 5000, giving 195000. Schemes without a monthly part stay 0. Index 4 pays weekly,
      // every third index from 0 has pay day 27, and index % 4 == 1 carries a note.
      payments::save_pay_profile(
          context.db,
          {.employee_id = person.id,
           .company_id = company_id,
           .scheme = std::string(pattern.scheme),
           .monthly_amount_cents =
               pattern.monthly_cents > 0
                   ? pattern.monthly_cents + static_cast<std::int64_t>(i % 4) * 5000
                   : 0,
           .daily_bonus_cents = pattern.daily_bonus_cents,
           .pay_frequency = i % 9 == 4 ? "weekly" : "monthly",
           .pay_day = i % 3 == 0 ? std::optional<std::int64_t>(27) : std::nullopt,
           .valid_from = "2024-01-01",
           .notes =
               i % 4 == 1 ? std::optional<std::string>("Da rivedere a fine anno.") : std::nullopt},
          context.now);
    }
    const auto state = admin_record ? IbanState::kVerified : iban_state_of(i);
    // Employees in the missing state get no account row, so people_of later reads their iban as
    // empty.
    if (state == IbanState::kMissing) continue;
    // Twelve zero-padded digits, so index 7 gives 000000400007. This is appended to a fixed prefix
    // per country, so each IBAN differs by index.
    const auto account = fmt::format("{:012}", 400000 + i);
    // The place's country picks the IBAN country, BIC and bank name. Pending accounts are saved
    // without a verification time, and verified ones as verified 200 days before now. The street
    // number is index + 1.
    payments::save_bank_account(
        context.db,
        {.employee_id = person.id,
         .company_id = company_id,
         .iban = place.country == "CH" ? payments::make_iban("CH", "00762" + account)
                                       : payments::make_iban("IT", "X0306912345" + account),
         .bic = place.country == "CH" ? "UBSWCHZH80A" : "BCITITMM",
         .bank_name = place.country == "CH" ? "UBS Switzerland" : "Intesa Sanpaolo",
         .address_line1 = fmt::format("{} {}", place.street, 1 + i),
         .city = std::string(place.city),
         .postal_code = std::string(place.postal_code),
         .country = std::string(place.country),
         .iban_verified_at = state == IbanState::kVerified
                                 ? std::optional<Millis>(context.now - 200 * kDay)
                                 : std::nullopt},
        context.now);
  }
}

struct Month {
  int year;
  unsigned month;
};

// The calendar month `back` months before the one of `now` (UTC).
Month month_before(Millis now, int back) {
  // Floors now to its UTC day, then subtracts whole months from its year and month, carrying
  // across years. With now in March, back 3 gives December of the year before and back 0 the
  // current month.
  const auto day = date::floor<date::days>(
      date::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(now)));
  const date::year_month_day ymd{day};
  const auto shifted = date::year_month{ymd.year(), ymd.month()} - date::months(back);
  return {static_cast<int>(shifted.year()), static_cast<unsigned>(shifted.month())};
}

// A four-digit year, a dash and a two-digit month, so month 3 ends in "03".
std::string period_of(Month month) { return fmt::format("{:04}-{:02}", month.year, month.month); }

// A time on a day of a month (UTC), never later than six hours before now
// (a batch made then is executed within three hours).
Millis moment(Month month, unsigned day, int hour, Millis now) {
  // The day must exist in the month; the callers pass the 5th and the 6th.
  const date::sys_days days{date::year{month.year} / date::month{month.month} / date::day{day}};
  const Millis at =
      std::chrono::duration_cast<std::chrono::milliseconds>(days.time_since_epoch()).count() +
      hour * kHour;
  // For the latest month the 5th may still lie ahead. If now is the 3rd, such a time becomes now
  // minus six hours.
  return std::min(at, now - 6 * kHour);
}

// The payee fields come from the person; iban is empty for someone without an account.
payments::NewItem item_for(const Person& person, std::string_view type, std::int64_t cents,
                           std::optional<std::string> reference) {
  return {.beneficiary_name = person.name,
          .iban = person.iban,
          .city = person.city,
          .postal_code = person.postal_code,
          .country = person.country,
          .amount_cents = cents,
          .reference = std::move(reference),
          .employee_id = person.id,
          .payment_type = std::string(type)};
}

// A bank batch sent, authorised and executed at `at` (the listed positions
// failing); answers its id.
std::string executed_bank_batch(DemoContext& context, const std::string& company_id,
                                payments::NewBatch request, Millis at,
                                const std::vector<std::int64_t>& failing = {}) {
  // Runs the engine's steps in order: create and submit at at, authorise the draft two hours
  // later, execute it after three, then apply the authorised and executed outcomes to the batch at
  // the same times. request.created_by must be set, since it is dereferenced for the actor, and
  // find_draft and find_batch must find rows after submitting.
  const auto batch = payments::create_batch(context.db, company_id, request, at);
  const auto actor = payments::Actor::user(*request.created_by);
  payments::submit_batch(context.db, company_id, batch.id, actor, at);
  auto draft = *payments::find_draft(context.db, batch.id);
  payments::authorise_draft(context.db, draft, at + 2 * kHour);
  std::vector<std::string> failed_ids;
  // Items whose position is listed in failing are passed to execute_draft as failed. A listed
  // position with no item is ignored.
  for (const auto& item : payments::batch_items(context.db, batch.id)) {
    if (std::ranges::find(failing, item.position) != failing.end()) failed_ids.push_back(item.id);
  }
  payments::execute_draft(context.db, draft, failed_ids, at + 3 * kHour);
  auto sent = *payments::find_batch(context.db, company_id, batch.id);
  sent = payments::apply_authorised(context.db, sent, at + 2 * kHour).batch;
  // Outcomes are read from the draft against the stored items, so the failures chosen above are
  // applied to the batch.
  payments::apply_executed(
      context.db, sent,
      payments::draft_outcomes(draft, payments::batch_items(context.db, batch.id)), at + 3 * kHour);
  return batch.id;
}

void mark_source(DemoContext& context, const std::string& batch_id, std::string_view source,
                 std::string_view kind) {
  // Overwrites source and source kind on every ledger row of the batch, so it must run after the
  // batch has written its rows.
  context.db.prepare("UPDATE payment_ledger SET source = ?2, source_kind = ?3 WHERE batch_id = ?1")
      .bind(1, batch_id)
      .bind(2, source)
      .bind(3, kind)
      .execute();
}

void legacy_entry(DemoContext& context, const std::string& company_id, const Person& person,
                  std::string_view type, std::string_view method, Month period, std::int64_t cents,
                  Millis at) {
  // Writes a ledger row directly, without a batch, as a legacy import dated at. The period text
  // also forms the reference, and paid_on is the company's day of at.
  payments::insert_ledger_entry(context.db,
                                {.company_id = company_id,
                                 .employee_id = person.id,
                                 .source = std::string(payments::kSourceLegacyImport),
                                 .source_kind = std::string(payments::kKindLegacy),
                                 .method = std::string(method),
                                 .payment_type = std::string(type),
                                 .period = period_of(period),
                                 .amount_cents = cents,
                                 .reference = "Import gestionale " + period_of(period),
                                 .paid_on = payments::company_day(context.db, company_id, at),
                                 .executed_at = at,
                                 .notes = "Importato dal gestionale precedente.",
                                 .created_at = at});
}

}  // namespace

// Company "bar" gets a configured sandbox connection with a source account and a webhook. Company
// "lake" gets one switched off, with two listed issues.
void seed_bank_connections(DemoContext& context) {
  payments::save_bank_connection(context.db,
                                 {.company_id = context.company("bar"),
                                  .configured = true,
                                  .mode = "sandbox",
                                  .api_base = "https://sandbox-b2b.revolut.com/api/1.0",
                                  .source_account_configured = true,
                                  .webhook_configured = true},
                                 context.now);
  payments::save_bank_connection(context.db,
                                 {.company_id = context.company("lake"),
                                  .configured = false,
                                  .mode = "off",
                                  .issues = {"Chiave API di Revolut Business non impostata.",
                                             "Conto di addebito non scelto."}},
                                 context.now);
}

// Links the admin user to employee BC-018 of "bar", then seeds profiles and accounts. Employees of
// "bar" get Italian addresses, with hand-made and generated ones in separate calls, and employees
// of "lake" get Swiss ones.
void seed_pay_data(DemoContext& context) {
  // The administrator is also an employee of Bar Centrale: paying their own
  // salary by transfer needs a second approver.
  context.db
      .prepare("UPDATE employees SET user_id = ?1 WHERE company_id = ?2 AND employee_code = ?3")
      .bind(1, context.user("admin"))
      .bind(2, context.company("bar"))
      .bind(3, "BC-018")
      .execute();
  const Place bologna{"Via dell’Indipendenza", "Bologna", "40121", "IT"};
  seed_profiles(context, context.company("bar"), bologna, false);
  seed_profiles(context, context.company("bar"), bologna, true);
  seed_profiles(context, context.company("lake"), {"Via Nassa", "Lugano", "6900", "CH"}, false);
}

// A year of payments at Bar Centrale: legacy imports first, then payroll runs,
// then the payments made by hand (cash and transfers), with extras of every
// type by both methods; a bonus transfer of this month waits at the bank.
// Caffè del Lago, without a bank, pays in cash and has a batch left in draft.
void seed_payments(DemoContext& context) {
  const auto& bar = context.company("bar");
  const auto owner = context.user("owner");
  std::vector<Person> paid;
  // Only active employees with a monthly amount are paid, so daily, manual and profile-less
  // schemes drop out.
  for (auto& person : people_of(context, bar, false)) {
    if (person.status == "active" && person.monthly_cents > 0) paid.push_back(std::move(person));
  }
  // With no paid employee at "bar", nothing is seeded for either company.
  if (paid.empty()) return;
  // The next paid employee from `index` on who has a verified IBAN.
  const auto by_transfer = [&paid](std::size_t index) -> const Person& {
    for (std::size_t step = 0; step < paid.size(); ++step) {
      const auto& person = paid[(index + step) % paid.size()];
      if (person.verified_iban) return person;
    }
    // With no verified IBAN anywhere, it falls back to the plain index, so callers must still
    // check verified_iban.
    return paid[index % paid.size()];
  };
  // back runs from twelve months before now down to last month. Each period is paid on the 5th at
  // 09:00 of the following month, and its extras on the 6th at 10:00.
  for (int back = 12; back >= 1; --back) {
    const auto period = month_before(context.now, back);
    const auto at = moment(month_before(context.now, back - 1), 5, 9, context.now);
    const auto extras_at = moment(month_before(context.now, back - 1), 6, 10, context.now);
    // kPaymentTypes needs at least seven entries, since only indexes 1 to 6 are picked. Back 12
    // takes index 1 for the cash extra and 1 + 15 % 6 = 4 for the bank extra.
    const auto extra_cash = kPaymentTypes[1 + static_cast<std::size_t>(back) % 6];
    const auto extra_bank = kPaymentTypes[1 + static_cast<std::size_t>(back + 3) % 6];
    const auto& first = paid[static_cast<std::size_t>(back) % paid.size()];
    const auto& second = by_transfer(static_cast<std::size_t>(back + 5));
    // The three oldest months, back 12 to 10, are legacy imports. Each paid person's salary goes
    // by bank if verified and by cash otherwise, plus two extras.
    if (back >= 10) {
      for (const auto& person : paid) {
        legacy_entry(context, bar, person, payments::kSalary,
                     person.verified_iban ? payments::kBank : payments::kCash, period,
                     person.monthly_cents, at);
      }
      legacy_entry(context, bar, first, extra_cash, payments::kCash, period, 8000, at);
      legacy_entry(context, bar, second, extra_bank, payments::kBank, period, 12000, at);
      continue;
    }
    // Months back 9 to 4 are payroll runs, later marked as automatic payroll entries. Months 3 to
    // 1 are plain monthly pay with the reference "Stipendio".
    const bool payroll_run = back >= 4;
    payments::NewBatch bank{
        .domain = "employee",
        .channel = "bank",
        .title = (payroll_run ? "Corsa stipendi " : "Busta paga mensile ") + period_of(period),
        .period = period_of(period),
        .notes = payroll_run ? std::optional<std::string>("Corsa mensile") : std::nullopt,
        .created_by = owner};
    // The cash batch copies the bank one before any item is added, so both start empty and each
    // salary lands in exactly one.
    payments::NewBatch cash = bank;
    cash.channel = "cash";
    for (const auto& person : paid) {
      auto& batch = person.verified_iban ? bank : cash;
      batch.items.push_back(
          item_for(person, payments::kSalary, person.monthly_cents,
                   payroll_run ? std::nullopt : std::optional<std::string>("Stipendio")));
    }
    // One month a transfer bounced.
    const auto bank_id =
        executed_bank_batch(context, bar, bank, at,
                            back == 5 ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
    if (payroll_run)
      mark_source(context, bank_id, payments::kSourcePayrollItem, payments::kKindAuto);
    // A cash batch is recorded only when someone lacks a verified IBAN, while the bank batch above
    // is executed even without items.
    if (!cash.items.empty()) {
      const auto cash_id = payments::record_cash_batch(context.db, bar, cash, at).id;
      if (payroll_run)
        mark_source(context, cash_id, payments::kSourcePayrollItem, payments::kKindAuto);
    }
    // The cash extra goes to first. The same request is then reused for the bank extra by
    // switching channel and items, and that only runs if second has a verified IBAN.
    payments::NewBatch extra{
        .domain = "employee",
        .channel = "cash",
        .title = "Pagamento singolo " + period_of(period),
        .period = period_of(period),
        .created_by = owner,
        .items = {item_for(first, extra_cash, 8000, "Ricevuta n. " + std::to_string(back))}};
    payments::record_cash_batch(context.db, bar, extra, extras_at);
    if (second.verified_iban) {
      extra.channel = "bank";
      extra.items = {item_for(second, extra_bank, 12000, std::nullopt)};
      executed_bank_batch(context, bar, extra, extras_at);
    }
  }
  // A bonus transfer of this month, waiting for authorisation at the bank.
  const auto this_month = month_before(context.now, 0);
  // Holds at most two bonus items of 5000 cents, for the first paid people with verified IBANs.
  // The batch is created and submitted an hour before now but is never authorised.
  payments::NewBatch waiting{.domain = "employee",
                             .channel = "bank",
                             .title = "Pagamento singolo " + period_of(this_month),
                             .period = period_of(this_month),
                             .created_by = owner};
  for (const auto& person : paid) {
    if (person.verified_iban && waiting.items.size() < 2) {
      waiting.items.push_back(item_for(person, "bonus", 5000, "Bonus di fine mese"));
    }
  }
  const auto waiting_batch = payments::create_batch(context.db, bar, waiting, context.now - kHour);
  payments::submit_batch(context.db, bar, waiting_batch.id, payments::Actor::user(owner),
                         context.now - kHour);

  // Company "lake" pays salaries in cash for the last three months, on the 5th of the following
  // month, and gets no batches if it has no paid employee.
  const auto& lake = context.company("lake");
  std::vector<Person> lake_paid;
  for (auto& person : people_of(context, lake, false)) {
    if (person.status == "active" && person.monthly_cents > 0)
      lake_paid.push_back(std::move(person));
  }
  for (int back = 3; back >= 1 && !lake_paid.empty(); --back) {
    const auto period = month_before(context.now, back);
    payments::NewBatch cash{.domain = "employee",
                            .channel = "cash",
                            .title = "Busta paga mensile " + period_of(period),
                            .period = period_of(period),
                            .created_by = owner};
    for (const auto& person : lake_paid) {
      cash.items.push_back(item_for(person, payments::kSalary, person.monthly_cents, std::nullopt));
    }
    payments::record_cash_batch(context.db, lake, cash,
                                moment(month_before(context.now, back - 1), 5, 9, context.now));
  }
  // The 4550-cent reimbursement needs the first paid person to have an IBAN, whether verified or
  // not.
  if (!lake_paid.empty() && lake_paid.front().iban) {
    payments::NewBatch draft{
        .domain = "employee",
        .channel = "bank",
        .title = "Rimborsi " + period_of(this_month),
        .period = period_of(this_month),
        .created_by = owner,
        .items = {item_for(lake_paid.front(), "reimbursement", 4550, "Spese di trasferta")}};
    const auto batch = payments::create_batch(context.db, lake, draft, context.now - kHour);
    // Without a bank connection it stays a draft.
    payments::submit_batch(context.db, lake, batch.id, payments::Actor::user(owner),
                           context.now - kHour);
  }
}

// --demo-payments N: N more ledger entries of Bar Centrale over the last
// year, for load tests, on the generated employees when there are some.
void seed_generated_payments(DemoContext& context) {
  // Zero or a negative count seeds nothing.
  const int count = context.options.payments;
  if (count <= 0) return;
  const auto& bar = context.company("bar");
  auto people = people_of(context, bar, true);
  // Falls back to hand-made employees when there are no generated ones.
  if (people.empty()) people = people_of(context, bar, false);
  // Sources and kinds share index % 3, so each source keeps its matching kind.
  constexpr std::array<std::string_view, 3> kSources{payments::kSourceEmployeePayment,
                                                     payments::kSourcePayrollItem,
                                                     payments::kSourceLegacyImport};
  constexpr std::array<std::string_view, 3> kKinds{payments::kKindManual, payments::kKindAuto,
                                                   payments::kKindLegacy};
  const Millis year = 365 * kDay;
  const auto zone = settings::company_time_zone(context.db, bar);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const auto& person = people[index % people.size()];
    // Entries are spaced evenly back from an hour before now. With count 365, year / count is one
    // day, so entry i lies i days earlier.
    const Millis at = context.now - kHour - (year / count) * i;
    // The company's time zone picks the local day, whose first seven characters form the period.
    const auto day = payments::local_day(at, zone);
    // The method alternates by parity. The amount is 1000 cents plus 100 per index modulo 2000, so
    // entry 3 pays 1300.
    payments::insert_ledger_entry(
        context.db, {.company_id = bar,
                     .employee_id = person.id,
                     .source = std::string(kSources[index % 3]),
                     .source_kind = std::string(kKinds[index % 3]),
                     .method = index % 2 == 0 ? "bank" : "cash",
                     .payment_type = std::string(kPaymentTypes[index % kPaymentTypes.size()]),
                     .period = day.substr(0, 7),
                     .amount_cents = 1000 + static_cast<std::int64_t>(index % 2000) * 100,
                     .reference = fmt::format("Rif. {}", i + 1),
                     .paid_on = day,
                     .executed_at = at,
                     .created_at = at});
  }
}

}  // namespace mirtel::demo
