/*
 * Turns an employee payment request into one bank transfer batch and submits it. Inside
 * run_idempotent the request is read, its second approver checked and every employee's verified
 * account looked up; only when all of them have one is the batch built from the request lines and
 * accounts, created, and submitted as the calling user. A payment-changed event is emitted and the
 * 201 answer carries the batch total, plus the submission's message when it has one.
 */
#include "handlers/employee_bank_payments.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "app/idempotency.hpp"
#include "http/api_error.hpp"
#include "payments/bank_accounts.hpp"
#include "payments/employee_payment_request.hpp"
#include "payments/engine.hpp"
#include "payments/payment_codes.hpp"
#include "payments/second_approver.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxKey = 200;

// The verified account of every employee the request pays; refuses naming
// each employee without one, so that nothing is sent until all can be paid.
std::map<std::string, payments::EmployeeBankAccount> verified_accounts(
    app::RequestContext& context, const payments::EmployeePaymentRequest& request) {
  std::map<std::string, payments::EmployeeBankAccount> accounts;
  std::vector<std::string> missing;
  // An employee on several lines is looked up once, and a name that is missing twice is listed
  // once.
  for (const auto& line : request.lines) {
    const auto& employee = line.employee;
    if (accounts.contains(employee.id)) continue;
    auto account = payments::find_bank_account(context.db(), context.company().id, employee.id);
    // Anything but "verified", no account included, counts as missing; all lines are checked
    // before refusing, so the message names every such employee, e.g. "A, B".
    if (payments::iban_state(account) != "verified") {
      if (std::ranges::find(missing, employee.name) == missing.end()) {
        missing.push_back(employee.name);
      }
      continue;
    }
    accounts.emplace(employee.id, std::move(*account));
  }
  if (!missing.empty()) {
    std::string names;
    // Names are joined with ", " in the order first met.
    for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw http::unprocessable("Questi dipendenti non hanno un IBAN verificato: " + names +
                              ". Verifica l’IBAN o paga in cash.");
  }
  return accounts;
}

payments::NewBatch bank_batch(const payments::EmployeePaymentRequest& request,
                              const std::map<std::string, payments::EmployeeBankAccount>& accounts,
                              const std::string& user_id,
                              const std::optional<std::string>& approver_user_id) {
  // Unlike the cash batch, this one carries the second approver's email and resolved user id.
  payments::NewBatch batch{.domain = std::string(payments::kEmployee),
                           .channel = std::string(payments::kBank),
                           .title = request.title,
                           .period = request.period,
                           .created_by = user_id,
                           .second_approver_email = request.second_approver_email,
                           .second_approver_user_id = approver_user_id};
  batch.items.reserve(request.lines.size());
  for (const auto& line : request.lines) {
    // at() cannot miss here, because verified_accounts throws unless every line's employee has an
    // entry.
    const auto& account = accounts.at(line.employee.id);
    // The beneficiary details are copied from the account as it is stored now into each item.
    batch.items.push_back({.beneficiary_name = line.employee.name,
                           .iban = account.iban,
                           .bic = account.bic,
                           .address_line1 = account.address_line1,
                           .address_line2 = account.address_line2,
                           .city = account.city,
                           .postal_code = account.postal_code,
                           .country = account.country,
                           .amount_cents = line.amount_cents,
                           .reference = line.reference,
                           .employee_id = line.employee.id,
                           .payment_type = line.payment_type});
  }
  return batch;
}

}  // namespace

// Transfers to employees go to the bank at once as one draft, which an
// administrator authorises in the bank's app; the ledger shows them once the
// bank executed them. Without a ready bank connection the batch stays a draft
// and the answer's message says why.
http::Response create_employee_bank_payments(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto& body = context.body();
  const auto key = body.text("idempotencyKey", true, kMaxKey);
  // The key is passed with the whole body value under the "employee-bank-payments" scope, so a
  // repeat with the same key gets the first answer.
  return app::run_idempotent(context, "employee-bank-payments", key, body.value(), [&] {
    auto& db = context.db();
    const auto request = payments::read_employee_payment_request(db, company_id, body);
    const auto& user_id = context.user().id;
    // The approver is checked before the accounts, so an invalid approver is reported even when
    // IBANs are missing too.
    const auto approver = payments::checked_second_approver(db, company_id, user_id, request);
    const auto accounts = verified_accounts(context, request);
    const auto created = payments::create_batch(
        db, company_id, bank_batch(request, accounts, user_id, approver), context.now());
    const auto outcome = payments::submit_batch(db, company_id, created.id,
                                                payments::Actor::user(user_id), context.now());
    context.emit({.kind = realtime::kinds::kPaymentChanged,
                  .company_id = company_id,
                  .entity_id = created.id});
    // The total comes from the submitted batch in the outcome, not from summing the request.
    nlohmann::json answer{{"totalCents", outcome.batch.total_cents}};
    if (outcome.message) answer["message"] = *outcome.message;
    return http::json_response(201, answer);
  });
}

}  // namespace mirtel::handlers
