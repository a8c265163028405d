/*
 * Reads an employee payment request body and checks all of it before any write. The period must be
 * a month. A blank title is replaced with a default. Each item becomes a line whose employee must
 * exist in the company; the company's employees are loaded once into a map for these lookups. A
 * malformed body throws bad_request. Input that is well formed but cannot be paid throws
 * unprocessable, and most of these messages name the line, counted from one. The request's total
 * is the sum of its line amounts.
 */
#include "payments/employee_payment_request.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/body_fields.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "payments/payment_codes.hpp"

namespace mirtel::payments {
namespace {

// Upper limits for the number of lines and the lengths of texts and ids.
constexpr std::size_t kMaxLines = 5000;
constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxReference = 200;
constexpr std::size_t kMaxEmail = 320;
constexpr std::size_t kMaxId = 100;

// Lines are numbered from one in messages, so index 0 becomes "Riga 1".
std::string line_name(std::size_t index) { return "Riga " + std::to_string(index + 1); }

// Declared noreturn so callers can use it as a branch that never falls through.
[[noreturn]] void malformed(std::size_t index, const std::string& what) {
  throw http::bad_request("Richiesta non valida: " + line_name(index) + ", " + what + ".");
}

// The company's employees by id, read once for the whole request.
std::unordered_map<std::string, PayableEmployee> company_employees(storage::Connection& db,
                                                                   const std::string& company_id) {
  // One query reads all of the company's employees, so checking each line is a map lookup rather
  // than a database query. A name is the first name, a space, then the last name.
  auto query =
      db.prepare("SELECT id, first_name, last_name, user_id FROM employees WHERE company_id = ?1");
  query.bind(1, company_id);
  std::unordered_map<std::string, PayableEmployee> employees;
  while (query.step()) {
    auto id = query.text(0);
    employees.emplace(id, PayableEmployee{.id = id,
                                          .name = query.text(1) + ' ' + query.text(2),
                                          .user_id = query.optional_text(3)});
  }
  return employees;
}

// A text that is missing or blank after trimming counts as absent.
std::optional<std::string> trimmed_or_none(std::optional<std::string> text) {
  if (!text) return std::nullopt;
  auto trimmed = app::trim(*text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

EmployeePaymentLine read_line(const nlohmann::json& item, std::size_t index,
                              const std::unordered_map<std::string, PayableEmployee>& employees) {
  if (!item.is_object()) malformed(index, "ogni pagamento deve essere un oggetto");
  // A key that is missing or JSON null reads as nullopt. A present value that is not a string is
  // malformed and gives 400.
  const auto text_of = [&](const char* key) -> std::optional<std::string> {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) return std::nullopt;
    if (!found->is_string())
      malformed(index, std::string("il campo “") + key + "” deve essere un testo");
    return found->get<std::string>();
  };

  const auto employee_id = trimmed_or_none(text_of("employeeId"));
  if (!employee_id) throw http::unprocessable("Seleziona un dipendente per ogni pagamento.");
  // An id longer than kMaxId is not looked up at all. It gets the same "not found" refusal as an
  // unknown id.
  const auto employee =
      employee_id->size() <= kMaxId ? employees.find(*employee_id) : employees.end();
  if (employee == employees.end()) {
    throw http::unprocessable(line_name(index) + ": dipendente non trovato in questa società.");
  }

  // A missing type becomes the empty string, which is then passed to is_payment_type for the
  // check.
  const auto type = text_of("paymentType").value_or("");
  if (!is_payment_type(type)) {
    throw http::unprocessable(line_name(index) + ": tipo di pagamento non valido.");
  }

  // A missing or null amount is refused with the same 422 message as zero. A value that is not an
  // integer, such as 12.5, is malformed and gives 400.
  const auto amount = item.find("amountCents");
  if (amount == item.end() || amount->is_null()) {
    throw http::unprocessable("Tutti gli importi devono essere maggiori di zero.");
  }
  if (!amount->is_number_integer())
    malformed(index, "l’importo deve essere un numero intero di centesimi");
  const auto cents = amount->get<std::int64_t>();
  if (cents <= 0) throw http::unprocessable("Tutti gli importi devono essere maggiori di zero.");
  // Amounts above app::kMaxMoneyCents are refused per line.
  if (cents > app::kMaxMoneyCents) {
    throw http::unprocessable(line_name(index) + ": importo troppo alto.");
  }

  auto reference = trimmed_or_none(text_of("reference"));
  if (reference)
    app::check_text(line_name(index) + ", riferimento", *reference, kMaxReference,
                    app::Lines::kSingle);

  return {.employee = employee->second,
          .payment_type = type,
          .amount_cents = cents,
          .reference = std::move(reference)};
}

}  // namespace

EmployeePaymentRequest read_employee_payment_request(storage::Connection& db,
                                                     const std::string& company_id,
                                                     const app::JsonBody& body) {
  EmployeePaymentRequest request;
  request.period = body.text("period", true, 7);
  if (!is_month(request.period)) {
    throw http::unprocessable("Il mese di competenza non è valido: usa il formato AAAA-MM.");
  }
  request.title = body.optional_text("title", kMaxTitle).value_or("");
  request.title = app::trim(request.title);
  // An empty or blank title defaults to "Pagamento dipendenti " followed by the period.
  if (request.title.empty()) request.title = "Pagamento dipendenti " + request.period;
  request.second_approver_email =
      trimmed_or_none(body.optional_text("secondApproverEmail", kMaxEmail));

  const auto& value = body.value();
  const auto items = value.find("items");
  // A missing or null items field gives 422, a value that is not an array gives 400, and an empty
  // array gives 422.
  if (items == value.end() || items->is_null()) {
    throw http::unprocessable("Inserisci almeno un pagamento.");
  }
  if (!items->is_array()) {
    throw http::bad_request(
        "Richiesta non valida: il campo “items” deve essere un elenco di pagamenti.");
  }
  if (items->empty()) throw http::unprocessable("Inserisci almeno un pagamento.");
  if (items->size() > kMaxLines) {
    throw http::unprocessable("Troppi pagamenti in una richiesta (al massimo " +
                              std::to_string(kMaxLines) + ").");
  }
  // Employees are read only after the items array has passed its shape and size checks.
  const auto employees = company_employees(db, company_id);
  request.lines.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    request.lines.push_back(read_line((*items)[i], i, employees));
    request.total_cents += request.lines.back().amount_cents;
  }
  return request;
}

}  // namespace mirtel::payments
