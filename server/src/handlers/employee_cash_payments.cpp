/*
 * Records cash handed to employees as one batch, built from an employee payment request inside
 * run_idempotent, and answers 201 with the batch total and a receipt listing the request lines. A
 * payment-changed event is emitted for the new batch.
 */
#include "handlers/employee_cash_payments.hpp"

#include <nlohmann/json.hpp>

#include "app/idempotency.hpp"
#include "common/json_values.hpp"
#include "payments/employee_payment_request.hpp"
#include "payments/engine.hpp"
#include "payments/payment_codes.hpp"
#include "realtime/kinds.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxKey = 200;

// Items carry only name, amount, reference, employee and type: no bank details and no second
// approver, unlike the bank batch.
payments::NewBatch cash_batch(const payments::EmployeePaymentRequest& request,
                              const std::string& user_id) {
  payments::NewBatch batch{.domain = std::string(payments::kEmployee),
                           .channel = std::string(payments::kCash),
                           .title = request.title,
                           .period = request.period,
                           .created_by = user_id};
  batch.items.reserve(request.lines.size());
  for (const auto& line : request.lines) {
    batch.items.push_back({.beneficiary_name = line.employee.name,
                           .amount_cents = line.amount_cents,
                           .reference = line.reference,
                           .employee_id = line.employee.id,
                           .payment_type = line.payment_type});
  }
  return batch;
}

// One receipt row per request line in request order, with a null reference when none was given.
nlohmann::json receipt_json(const payments::EmployeePaymentRequest& request) {
  auto receipt = nlohmann::json::array();
  for (const auto& line : request.lines) {
    receipt.push_back({{"employeeId", line.employee.id},
                       {"employeeName", line.employee.name},
                       {"paymentType", line.payment_type},
                       {"reference", text_or_null(line.reference)},
                       {"amountCents", line.amount_cents}});
  }
  return receipt;
}

}  // namespace

// Cash is handed over now: the batch is recorded as paid with a ledger entry
// per line, and the answer carries the receipt to print. A repeated request
// with the same key gets the same answer and pays nothing more.
http::Response create_employee_cash_payments(app::RequestContext& context) {
  const auto& company_id = context.company().id;
  const auto& body = context.body();
  const auto key = body.text("idempotencyKey", true, kMaxKey);
  // The scope "employee-cash-payments" is separate from the bank one, so the same key may be used
  // once in each.
  return app::run_idempotent(context, "employee-cash-payments", key, body.value(), [&] {
    const auto request = payments::read_employee_payment_request(context.db(), company_id, body);
    // record_cash_batch stores the batch as paid in one step, with no draft or submission.
    const auto batch = payments::record_cash_batch(
        context.db(), company_id, cash_batch(request, context.user().id), context.now());
    context.emit({.kind = realtime::kinds::kPaymentChanged,
                  .company_id = company_id,
                  .entity_id = batch.id});
    return http::json_response(
        201, {{"totalCents", batch.total_cents}, {"receipt", receipt_json(request)}});
  });
}

}  // namespace mirtel::handlers
