#pragma once

#include <array>
#include <string_view>

// The words payments are stored and answered with: batch domains and
// channels, the one status table of batches and their items, payment types
// and methods, ledger sources.
namespace mirtel::payments {

// Batch domains
inline constexpr std::string_view kSupplier = "supplier";
inline constexpr std::string_view kMisc = "misc";
inline constexpr std::string_view kEmployee = "employee";

// Channels of a batch and methods of a ledger entry
inline constexpr std::string_view kBank = "bank";
inline constexpr std::string_view kCash = "cash";

// Statuses of batches and items
inline constexpr std::string_view kDraft = "draft";
inline constexpr std::string_view kAwaitingBankAction = "awaiting_bank_action";
inline constexpr std::string_view kAwaitingApproval = "awaiting_approval";
inline constexpr std::string_view kProcessing = "processing";
inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kPaid = "paid";
inline constexpr std::string_view kPartiallyPaid = "partially_paid";
inline constexpr std::string_view kFailed = "failed";
inline constexpr std::string_view kRejected = "rejected";
inline constexpr std::string_view kCancelled = "cancelled";

// Sent to the bank and waiting for its outcome.
constexpr bool is_in_flight(std::string_view status) {
  return status == kAwaitingBankAction || status == kAwaitingApproval || status == kProcessing ||
         status == kUnknown;
}
// Nothing more will happen to it.
constexpr bool is_final(std::string_view status) {
  return status == kPaid || status == kPartiallyPaid || status == kFailed || status == kRejected ||
         status == kCancelled;
}

// Payment types, in the order the screens list them.
inline constexpr std::array<std::string_view, 7> kPaymentTypes{
    "salary", "advance", "reimbursement", "bonus", "gettone", "holiday", "fixed"};
inline constexpr std::string_view kSalary = "salary";

constexpr bool is_payment_type(std::string_view text) {
  for (const auto type : kPaymentTypes) {
    if (type == text) return true;
  }
  return false;
}

// Ledger sources and their kinds. An entry is known by (source, id).
inline constexpr std::string_view kSourceEmployeePayment = "employee_payment";
inline constexpr std::string_view kSourcePayrollItem = "payroll_item";
inline constexpr std::string_view kSourceLegacyImport = "legacy_import";
inline constexpr std::string_view kKindManual = "manual";
inline constexpr std::string_view kKindAuto = "auto";
inline constexpr std::string_view kKindLegacy = "legacy";

}  // namespace mirtel::payments
