/*
 * Builds one employee's payment history as JSON from three queries. The first finds items of bank
 * batches still under way that have no ledger entry yet. The second reads executed payments from
 * the ledger. The third reads pay items. Each row is kept only if its day falls in the requested
 * range. For the first query this is checked in code, because its day is derived; the other two
 * check it in SQL. Under-way items add to the pending total and ledger rows add to the paid total.
 * Pay items add to one or the other by their status.
 */
#include "payments/employee_history.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"
#include "common/json_values.hpp"

namespace mirtel::payments {
namespace {

// Statuses after which an item or batch is no longer under way.
constexpr const char* kSettled = "('paid', 'failed', 'cancelled', 'rejected')";

// Days are compared as text, which matches date order because both sides are zero-padded
// YYYY-MM-DD strings. A side that is nullopt accepts every day.
bool within(const std::string& day, const DayRange& days) {
  return (!days.from || day >= *days.from) && (!days.to || day <= *days.to);
}

// The day of the month a payment belongs to: the first of its YYYY-MM period,
// else the given day.
std::string period_day(const std::optional<std::string>& period, const std::string& fallback) {
  // A period "YYYY-MM" becomes "YYYY-MM-01", so a monthly payment falls on its month's first day
  // for the range check.
  return period ? *period + "-01" : fallback;
}

}  // namespace

nlohmann::json employee_payment_history(storage::Connection& db, const std::string& company_id,
                                        const std::string& employee_id, const DayRange& days) {
  auto payroll = nlohmann::json::array();
  auto extras = nlohmann::json::array();
  std::int64_t paid = 0;
  std::int64_t pending = 0;

  // An item is left out once either it or its batch has a settled status, or once a ledger row
  // points at it. This keeps a payment from counting as both pending and paid. kSettled is a fixed
  // literal joined into the SQL text.
  auto under_way = db.prepare(
      std::string("SELECT b.period, b.created_at, i.payment_type, i.reference, b.status, "
                  "i.amount_cents, i.status FROM payment_items i "
                  "JOIN payment_batches b ON b.id = i.batch_id "
                  "WHERE i.company_id = ?1 AND i.employee_id = ?2 AND i.status NOT IN ") +
      kSettled + " AND b.status NOT IN " + kSettled +
      " AND NOT EXISTS (SELECT 1 FROM payment_ledger l WHERE l.item_id = i.id) "
      "ORDER BY b.created_at DESC, b.id, i.position");
  under_way.bind(1, company_id).bind(2, employee_id);
  while (under_way.step()) {
    // Without a period, the day is the first ten characters of the batch's formatted creation
    // instant.
    const auto day =
        period_day(under_way.optional_text(0), format_instant(under_way.integer(1)).substr(0, 10));
    // The range check runs here rather than in SQL because the day is derived from either the
    // period or the creation time.
    if (!within(day, days)) continue;
    const auto amount = under_way.integer(5);
    pending += amount;
    // paymentStatus and status both carry the item's own status for rows still under way.
    payroll.push_back({{"period", day},
                       {"paymentType", text_or_null(under_way.optional_text(2))},
                       {"reference", text_or_null(under_way.optional_text(3))},
                       {"batchStatus", under_way.text(4)},
                       {"netCents", amount},
                       {"paymentStatus", under_way.text(6)},
                       {"status", under_way.text(6)}});
  }

  // The LEFT JOINs keep ledger rows whose batch or item is absent; for those rows, batchStatus and
  // paymentStatus come out null. When a range side is bound as null, the "?N IS NULL" test leaves
  // that side open.
  auto ledger = db.prepare(
      "SELECT l.period, l.paid_on, l.payment_type, l.reference, b.status, l.amount_cents, "
      "i.status FROM payment_ledger l "
      "LEFT JOIN payment_batches b ON b.id = l.batch_id "
      "LEFT JOIN payment_items i ON i.id = l.item_id "
      "WHERE l.company_id = ?1 AND l.employee_id = ?2 AND (l.paid_on >= ?3 OR ?3 IS NULL) "
      "AND (l.paid_on <= ?4 OR ?4 IS NULL) ORDER BY l.paid_on DESC, l.executed_at DESC, l.id");
  ledger.bind(1, company_id).bind(2, employee_id).bind(3, days.from).bind(4, days.to);
  while (ledger.step()) {
    const auto amount = ledger.integer(5);
    paid += amount;
    // Every ledger row reports status "paid". Its period is the first day of its month when set,
    // otherwise its paid_on day.
    payroll.push_back({{"period", period_day(ledger.optional_text(0), ledger.text(1))},
                       {"paymentType", ledger.text(2)},
                       {"reference", text_or_null(ledger.optional_text(3))},
                       {"batchStatus", text_or_null(ledger.optional_text(4))},
                       {"netCents", amount},
                       {"paymentStatus", text_or_null(ledger.optional_text(6))},
                       {"status", "paid"}});
  }

  auto items = db.prepare(
      "SELECT item_date, kind, note, amount_cents, status FROM pay_items "
      "WHERE company_id = ?1 AND employee_id = ?2 AND (item_date >= ?3 OR ?3 IS NULL) "
      "AND (item_date <= ?4 OR ?4 IS NULL) ORDER BY item_date DESC, created_at DESC, id");
  items.bind(1, company_id).bind(2, employee_id).bind(3, days.from).bind(4, days.to);
  while (items.step()) {
    const auto amount = items.integer(3);
    const auto status = items.text(4);
    (status == "paid" ? paid : pending) += amount;
    extras.push_back({{"itemDate", items.text(0)},
                      {"kind", items.text(1)},
                      {"note", text_or_null(items.optional_text(2))},
                      {"amountCents", amount},
                      {"status", status}});
  }

  return {{"payroll", std::move(payroll)},
          {"extras", std::move(extras)},
          {"totals", {{"paidCents", paid}, {"pendingCents", pending}}}};
}

}  // namespace mirtel::payments
