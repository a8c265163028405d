/*
 * Builds the JSON answers of the employee payment ledger: a page of entries with totals, and the
 * detail of one entry. LedgerConditions turns the filters into a WHERE clause plus an ordered list
 * of values. ledger_page_json runs that clause twice: once for the count and sum of every match,
 * once for the page, with LIMIT and OFFSET numbered after the filter values. entry_json maps the
 * kEntryColumns prefix of a row to the fields both answers share. The detail query appends its
 * extra columns after that prefix.
 */
#include "payments/ledger_listing.hpp"

#include <string_view>
#include <vector>

#include "common/instant.hpp"
#include "common/json_values.hpp"
#include "payments/iban.hpp"
#include "storage/like_pattern.hpp"

namespace mirtel::payments {
namespace {

// The WHERE clause of a ledger query, built from fixed fragments: each filter
// that is set adds its condition with the next placeholder, so that the
// database sees only the conditions in use (and its indexes on company and
// period or day serve them) and every placeholder is used. ?1 is the company.
class LedgerConditions {
 public:
  // Filters are added in a fixed order. With period and from set, the clause is "l.company_id = ?1
  // AND l.period = ?2 AND l.paid_on >= ?3" and the values are [company, period, from].
  LedgerConditions(const std::string& company_id, const LedgerQuery& query) {
    values_.push_back(company_id);
    if (query.period) add("l.period = ", *query.period);
    if (query.payment_type) add("l.payment_type = ", *query.payment_type);
    if (query.employee_id) add("l.employee_id = ", *query.employee_id);
    if (query.from) add("l.paid_on >= ", *query.from);
    if (query.to) add("l.paid_on <= ", *query.to);
    if (query.search) {
      // One placeholder is reused four times. It matches the employee's name in either order, the
      // employee's code, or the entry's reference, and the subquery stays within company ?1.
      const auto n = next(storage::like_containing(*query.search));
      const std::string like = " LIKE " + n + " ESCAPE '!'";
      sql_ += " AND (l.employee_id IN (SELECT s.id FROM employees s WHERE s.company_id = ?1 AND (";
      sql_ += "lower(s.first_name || ' ' || s.last_name)" + like;
      sql_ += " OR lower(s.last_name || ' ' || s.first_name)" + like;
      sql_ += " OR lower(s.employee_code)" + like + "))";
      sql_ += " OR lower(l.reference)" + like + ")";
    }
  }

  const std::string& sql() const { return sql_; }
  // The number of values already bound, so count() + 1 is the next free placeholder.
  int count() const { return static_cast<int>(values_.size()); }

  // Value i goes to ?(i+1), the same numbering next() handed out.
  void bind(storage::Statement& statement) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      statement.bind(static_cast<int>(i + 1), values_[i]);
    }
  }

 private:
  std::string next(std::string value) {
    values_.push_back(std::move(value));
    return "?" + std::to_string(values_.size());
  }
  void add(std::string_view condition, const std::string& value) {
    const auto n = next(value);
    sql_ += " AND ";
    sql_ += condition;
    sql_ += n;
  }

  std::string sql_ = "l.company_id = ?1";
  std::vector<std::string> values_;
};

// A space is added only when both parts are present; an entry whose employee row is missing from
// the LEFT JOIN gets "".
std::string employee_name(const storage::Statement& row, int first, int last) {
  auto name = row.optional_text(first).value_or("");
  const auto last_name = row.optional_text(last).value_or("");
  if (!name.empty() && !last_name.empty()) name += ' ';
  return name + last_name;
}

// The columns every ledger answer shows, in the order entry_json reads them.
constexpr const char* kEntryColumns =
    "l.source, l.id, l.paid_on, e.first_name, e.last_name, e.employee_code, l.payment_type, "
    "l.method, l.period, l.amount_cents, l.reference, l.batch_id";

nlohmann::json entry_json(const storage::Statement& row) {
  return {
      {"source", row.text(0)},
      {"id", row.text(1)},
      {"paidAt", row.text(2)},
      {"employeeName", employee_name(row, 3, 4)},
      {"employeeCode", row.optional_text(5).value_or("")},
      {"paymentType", row.text(6)},
      {"paymentMethod", row.text(7)},
      {"period", text_or_null(row.optional_text(8))},
      {"amountCents", row.integer(9)},
      {"reference", text_or_null(row.optional_text(10))},
      {"batchId", text_or_null(row.optional_text(11))},
  };
}

}  // namespace

nlohmann::json ledger_page_json(storage::Connection& db, const std::string& company_id,
                                const LedgerQuery& query) {
  const LedgerConditions conditions(company_id, query);

  // COALESCE makes the sum 0 rather than null when nothing matches; the totals cover every match,
  // not just the page.
  auto totals = db.prepare(
      "SELECT COUNT(*), CAST(COALESCE(SUM(l.amount_cents), 0) AS BIGINT) "
      "FROM payment_ledger l WHERE " +
      conditions.sql());
  conditions.bind(totals);
  totals.step();
  const auto total = totals.integer(0);
  const auto total_cents = totals.integer(1);

  auto items = nlohmann::json::array();
  // Page 3 of size 25 gives offset 50. If that is at or past the total, the page query is skipped,
  // and empty items come back with the totals.
  const auto offset = (query.page - 1) * query.page_size;
  if (offset < total) {
    // With three filter values bound, this gives LIMIT ?4 OFFSET ?5.
    const auto limit_n = conditions.count() + 1;
    auto page = db.prepare(std::string("SELECT ") + kEntryColumns +
                           " FROM payment_ledger l LEFT JOIN employees e ON e.id = l.employee_id"
                           " WHERE " +
                           conditions.sql() +
                           " ORDER BY l.paid_on DESC, l.executed_at DESC, l.id DESC"
                           " LIMIT ?" +
                           std::to_string(limit_n) + " OFFSET ?" + std::to_string(limit_n + 1));
    conditions.bind(page);
    page.bind(limit_n, query.page_size);
    page.bind(limit_n + 1, offset);
    while (page.step()) items.push_back(entry_json(page));
  }
  return {{"items", std::move(items)}, {"total", total}, {"totalCents", total_cents}};
}

std::optional<nlohmann::json> ledger_entry_detail_json(storage::Connection& db,
                                                       const std::string& company_id,
                                                       const std::string& source,
                                                       const std::string& id) {
  // LEFT JOINs keep entries that have no employee, batch or item. Extra columns 12–25 follow the
  // shared prefix, in the order read below.
  auto row = db.prepare(std::string("SELECT ") + kEntryColumns +
                        ", l.employee_id, e.email, e.phone, l.created_at, l.source_kind, i.iban,"
                        " b.channel, b.status, i.status, l.payment_reference,"
                        " l.provider_transaction_id, b.executed_at, b.notes, l.notes"
                        " FROM payment_ledger l"
                        " LEFT JOIN employees e ON e.id = l.employee_id"
                        " LEFT JOIN payment_batches b ON b.id = l.batch_id"
                        " LEFT JOIN payment_items i ON i.id = l.item_id"
                        " WHERE l.company_id = ?1 AND l.source = ?2 AND l.id = ?3");
  row.bind(1, company_id).bind(2, source).bind(3, id);
  if (!row.step()) return std::nullopt;
  auto detail = entry_json(row);
  const auto iban = row.optional_text(17);
  const auto channel = row.optional_text(18);
  // A missing channel compares unequal to "bank", so entries without a bank batch get a null item
  // status.
  const bool by_bank = channel == "bank";
  auto notes = row.optional_text(24);
  // The batch's notes come first; the entry's own notes are used only when the batch has none.
  if (!notes) notes = row.optional_text(25);
  detail["employeeId"] = row.text(12);
  detail["employeeEmail"] = text_or_null(row.optional_text(13));
  detail["employeePhone"] = text_or_null(row.optional_text(14));
  detail["createdAt"] = format_instant(row.integer(15));
  detail["sourceKind"] = row.text(16);
  // Only the masked form is answered; a null or empty IBAN becomes null.
  detail["ibanMasked"] = iban && !iban->empty() ? nlohmann::json(mask_iban(*iban)) : nullptr;
  detail["batchChannel"] = text_or_null(channel);
  detail["batchStatus"] = text_or_null(row.optional_text(19));
  detail["paymentItemStatus"] = by_bank ? text_or_null(row.optional_text(20)) : nullptr;
  detail["paymentReference"] = text_or_null(row.optional_text(21));
  detail["providerTransactionId"] = text_or_null(row.optional_text(22));
  detail["batchPaidAt"] = instant_or_null(row.optional_integer(23));
  detail["runStatus"] = nullptr;
  detail["batchNotes"] = text_or_null(notes);
  return detail;
}

}  // namespace mirtel::payments
