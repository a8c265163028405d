/*
 * Answers the employee payment ledger as a page filtered by query values, and one ledger entry by
 * its source and id. read_query turns the query string into a LedgerQuery and treats an empty
 * value like an absent one, validating each filter and refusing the request with a specific
 * message at the first bad value; listing and detail JSON come from the payments ledger functions.
 */
#include "handlers/employee_ledger.hpp"

#include <charconv>

#include "app/json_body.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/ledger_listing.hpp"
#include "payments/payment_codes.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::int64_t kMaxPageSize = 100;
constexpr std::size_t kMaxSearch = 200;
constexpr std::size_t kMaxId = 100;

// A query value that is set: absent and empty are the same.
std::optional<std::string> filled(const app::RequestContext& context, std::string_view name) {
  auto value = context.query(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::int64_t positive_number(const app::RequestContext& context, std::string_view name,
                             std::int64_t fallback, std::int64_t max, const char* refusal) {
  const auto value = filled(context, name);
  if (!value) return fallback;
  std::int64_t number = 0;
  const auto* end = value->data() + value->size();
  // from_chars must consume the whole text: "12abc", "-3", "0", "+3" and "1e2" are all refused
  // with the caller's message.
  const auto [stop, error] = std::from_chars(value->data(), end, number);
  if (error != std::errc() || stop != end || number < 1 || number > max) {
    throw http::unprocessable(refusal);
  }
  return number;
}

// Absent or empty gives null; any other value must be an AAAA-MM-GG calendar date.
std::optional<std::string> day(const app::RequestContext& context, std::string_view name) {
  auto value = filled(context, name);
  if (value && !is_calendar_date(*value)) {
    throw http::unprocessable("Il periodo non è valido: usa date nel formato AAAA-MM-GG.");
  }
  return value;
}

payments::LedgerQuery read_query(const app::RequestContext& context) {
  payments::LedgerQuery query;
  // page defaults to 1 and may go up to one billion; pageSize defaults to 25 and may go up to 100.
  query.page = positive_number(context, "page", 1, 1'000'000'000,
                               "Il numero di pagina deve essere un intero da 1 in su.");
  query.page_size =
      positive_number(context, "pageSize", 25, kMaxPageSize,
                      "Le righe per pagina devono essere un numero intero da 1 a 100.");
  query.period = filled(context, "period");
  // The period is a month, AAAA-MM, unlike the from and to days.
  if (query.period && !is_month(*query.period)) {
    throw http::unprocessable("Il mese di competenza non è valido: usa il formato AAAA-MM.");
  }
  query.payment_type = filled(context, "type");
  if (query.payment_type && !payments::is_payment_type(*query.payment_type)) {
    throw http::unprocessable("Tipo di pagamento non valido.");
  }
  query.employee_id = filled(context, "employeeId");
  if (query.employee_id && query.employee_id->size() > kMaxId) {
    throw http::unprocessable("Dipendente non valido.");
  }
  // q is trimmed and checked as a single line of at most 200 characters; a q made only of spaces
  // sets no search.
  if (auto search = filled(context, "q")) {
    auto trimmed = app::trim(*search);
    app::check_text("q", trimmed, kMaxSearch, app::Lines::kSingle);
    if (!trimmed.empty()) query.search = std::move(trimmed);
  }
  query.from = day(context, "from");
  query.to = day(context, "to");
  return query;
}

}  // namespace

http::Response list_employee_ledger(app::RequestContext& context) {
  return http::json_response(
      200, payments::ledger_page_json(context.db(), context.company().id, read_query(context)));
}

http::Response get_employee_ledger_entry(app::RequestContext& context) {
  auto detail = payments::ledger_entry_detail_json(
      context.db(), context.company().id, context.param("source"), context.param("entryId"));
  // A source or entry id that matches nothing in this company gives 404.
  if (!detail) throw http::not_found("Pagamento non trovato.");
  return http::json_response(200, *detail);
}

}  // namespace mirtel::handlers
