#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::payments {

// A company's connection to its bank, as configured. A company that never
// configured one has these defaults: not configured, switched off.
struct BankConnection {
  std::string company_id;
  bool configured = false;
  std::string mode = "off";  // live, sandbox or off
  std::string api_base;
  bool source_account_configured = false;
  bool webhook_configured = false;
  std::vector<std::string> issues;  // configuration problems in words
  std::optional<Millis> last_webhook_at;
  std::optional<Millis> last_poll_at;
};

BankConnection find_bank_connection(storage::Connection& db, const std::string& company_id);
void save_bank_connection(storage::Connection& db, const BankConnection& connection, Millis now);
// Transfers can be sent: configured, switched on and without issues.
bool bank_ready(const BankConnection& connection);
// Why a batch cannot be sent now, in words, or nullopt when it can.
std::optional<std::string> bank_not_ready_message(const BankConnection& connection);
// The configuration fields of the connection status answer (configured,
// issues, mode, apiBase, sourceAccountConfigured, webhookConfigured,
// lastWebhookAt).
nlohmann::json bank_connection_json(const BankConnection& connection);

}  // namespace mirtel::payments
