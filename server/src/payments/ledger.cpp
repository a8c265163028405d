/*
 * Writes and reads rows of the employee payment ledger and turns instants into a company's
 * calendar day. insert_ledger_entry binds every LedgerEntry field to its column, giving it an id
 * if needed. find_ledger_entry reads one row back by company, source and id. company_day fetches
 * the company's time zone from settings and hands it to local_day.
 */
#include "payments/ledger.hpp"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <exception>

#include "common/ids.hpp"
#include "settings/company_settings.hpp"

namespace mirtel::payments {
// The instant is milliseconds since the epoch in UTC. The day is taken from local time, so 23:30
// UTC in a zone one hour ahead gives the following date as YYYY-MM-DD.
std::string local_day(Millis instant, const std::string& zone) {
  const date::sys_time<std::chrono::milliseconds> utc{std::chrono::milliseconds{instant}};
  try {
    const auto local = date::make_zoned(zone, utc).get_local_time();
    return date::format("%F", date::floor<date::days>(local));
  } catch (const std::exception&) {
    return date::format("%F", date::floor<date::days>(utc));
  }
}

std::string insert_ledger_entry(storage::Connection& db, LedgerEntry entry) {
  // An id set by the caller is kept, so the returned id is always the one written.
  if (entry.id.empty()) entry.id = new_id();
  db.prepare(
        "INSERT INTO payment_ledger (id, company_id, employee_id, source, source_kind, method, "
        "payment_type, period, amount_cents, reference, batch_id, item_id, paid_on, executed_at, "
        "payment_reference, provider_transaction_id, notes, created_by, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
        "?19)")
      .bind(1, entry.id)
      .bind(2, entry.company_id)
      .bind(3, entry.employee_id)
      .bind(4, entry.source)
      .bind(5, entry.source_kind)
      .bind(6, entry.method)
      .bind(7, entry.payment_type)
      .bind(8, entry.period)
      .bind(9, entry.amount_cents)
      .bind(10, entry.reference)
      .bind(11, entry.batch_id)
      .bind(12, entry.item_id)
      .bind(13, entry.paid_on)
      .bind(14, entry.executed_at)
      .bind(15, entry.payment_reference)
      .bind(16, entry.provider_transaction_id)
      .bind(17, entry.notes)
      .bind(18, entry.created_by)
      .bind(19, entry.created_at)
      .execute();
  return entry.id;
}

std::optional<LedgerEntry> find_ledger_entry(storage::Connection& db, const std::string& company_id,
                                             const std::string& source, const std::string& id) {
  auto query = db.prepare(
      "SELECT employee_id, source_kind, method, payment_type, period, amount_cents, reference, "
      "batch_id, item_id, paid_on, executed_at, payment_reference, provider_transaction_id, "
      "notes, created_by, created_at FROM payment_ledger "
      "WHERE id = ?1 AND company_id = ?2 AND source = ?3");
  query.bind(1, id).bind(2, company_id).bind(3, source);
  // The match also requires company and source, so an id belonging to another company or source
  // gives nullopt.
  if (!query.step()) return std::nullopt;
  // Columns are read in the SELECT's order. Plain text is used for the fields the struct requires
  // and optional_text for those it allows to be absent.
  return LedgerEntry{.id = id,
                     .company_id = company_id,
                     .employee_id = query.text(0),
                     .source = source,
                     .source_kind = query.text(1),
                     .method = query.text(2),
                     .payment_type = query.text(3),
                     .period = query.optional_text(4),
                     .amount_cents = query.integer(5),
                     .reference = query.optional_text(6),
                     .batch_id = query.optional_text(7),
                     .item_id = query.optional_text(8),
                     .paid_on = query.text(9),
                     .executed_at = query.integer(10),
                     .payment_reference = query.optional_text(11),
                     .provider_transaction_id = query.optional_text(12),
                     .notes = query.optional_text(13),
                     .created_by = query.optional_text(14),
                     .created_at = query.integer(15)};
}

std::string company_day(storage::Connection& db, const std::string& company_id, Millis instant) {
  return local_day(instant, settings::company_time_zone(db, company_id));
}

}  // namespace mirtel::payments
