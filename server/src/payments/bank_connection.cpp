/*
 * Stores and explains a company's bank connection settings, one row per company.
 * find_bank_connection answers the struct's defaults when no row exists, so callers never handle
 * an absence. save_bank_connection inserts or overwrites that row and writes issues as JSON array
 * text, which read_issues turns back into strings. bank_not_ready_message is the single test
 * behind bank_ready, and bank_connection_json shapes the stored fields for the status answer.
 */
#include "payments/bank_connection.hpp"

#include <nlohmann/json.hpp>

#include "common/instant.hpp"

namespace mirtel::payments {
namespace {

// Parses without exceptions. Text that is not valid JSON, or is valid but not an array, gives no
// issues. Array entries that are not strings are dropped, so ["a", 3] yields just "a".
std::vector<std::string> read_issues(const std::string& text) {
  std::vector<std::string> issues;
  const auto value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_array()) return issues;
  for (const auto& issue : value) {
    if (issue.is_string()) issues.push_back(issue.get<std::string>());
  }
  return issues;
}

}  // namespace

BankConnection find_bank_connection(storage::Connection& db, const std::string& company_id) {
  auto query = db.prepare(
      "SELECT configured, mode, api_base, source_account_configured, webhook_configured, issues, "
      "last_webhook_at, last_poll_at FROM bank_connections WHERE company_id = ?1");
  query.bind(1, company_id);
  BankConnection connection{.company_id = company_id};
  // With no row, the answer is the company id plus the defaults: not configured and mode off.
  // bank_not_ready_message reports that as not configured.
  if (!query.step()) return connection;
  connection.configured = query.boolean(0);
  connection.mode = query.text(1);
  connection.api_base = query.text(2);
  connection.source_account_configured = query.boolean(3);
  connection.webhook_configured = query.boolean(4);
  connection.issues = read_issues(query.text(5));
  connection.last_webhook_at = query.optional_integer(6);
  connection.last_poll_at = query.optional_integer(7);
  return connection;
}

void save_bank_connection(storage::Connection& db, const BankConnection& connection, Millis now) {
  // Upsert keyed on company_id: every other column is replaced and updated_at takes now. Issues
  // are stored as JSON text, e.g. a list holding "no webhook" becomes ["no webhook"].
  db.prepare(
        "INSERT INTO bank_connections (company_id, configured, mode, api_base, "
        "source_account_configured, webhook_configured, issues, last_webhook_at, last_poll_at, "
        "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
        "ON CONFLICT (company_id) DO UPDATE SET configured = excluded.configured, "
        "mode = excluded.mode, api_base = excluded.api_base, "
        "source_account_configured = excluded.source_account_configured, "
        "webhook_configured = excluded.webhook_configured, issues = excluded.issues, "
        "last_webhook_at = excluded.last_webhook_at, last_poll_at = excluded.last_poll_at, "
        "updated_at = excluded.updated_at")
      .bind(1, connection.company_id)
      .bind(2, connection.configured)
      .bind(3, connection.mode)
      .bind(4, connection.api_base)
      .bind(5, connection.source_account_configured)
      .bind(6, connection.webhook_configured)
      .bind(7, nlohmann::json(connection.issues).dump())
      .bind(8, connection.last_webhook_at)
      .bind(9, connection.last_poll_at)
      .bind(10, now)
      .execute();
}

bool bank_ready(const BankConnection& connection) {
  // Ready exactly when bank_not_ready_message finds no reason, so the two can never disagree.
  return !bank_not_ready_message(connection).has_value();
}

// Checks run in a fixed order and only the first failure is reported: not configured, then a mode
// other than live or sandbox, then the first listed issue. A configured connection with mode off
// and two issues therefore gets the switched-off message, not the issues. Each message says the
// batch stays a draft and was not sent to the bank.
std::optional<std::string> bank_not_ready_message(const BankConnection& connection) {
  if (!connection.configured) {
    return "Il collegamento con Revolut Business non è configurato: il lotto resta in bozza e "
           "non è stato inviato alla banca.";
  }
  if (connection.mode != "live" && connection.mode != "sandbox") {
    return "Il collegamento con Revolut Business è disattivato: il lotto resta in bozza e non è "
           "stato inviato alla banca.";
  }
  if (!connection.issues.empty()) {
    return "Il collegamento con Revolut Business va completato (" + connection.issues.front() +
           "): il lotto resta in bozza e non è stato inviato alla banca.";
  }
  return std::nullopt;
}

// company_id and last_poll_at are left out of the answer. lastWebhookAt goes through
// instant_or_null.
nlohmann::json bank_connection_json(const BankConnection& connection) {
  return {{"configured", connection.configured},
          {"issues", connection.issues},
          {"mode", connection.mode},
          {"apiBase", connection.api_base},
          {"sourceAccountConfigured", connection.source_account_configured},
          {"webhookConfigured", connection.webhook_configured},
          {"lastWebhookAt", instant_or_null(connection.last_webhook_at)}};
}

}  // namespace mirtel::payments
