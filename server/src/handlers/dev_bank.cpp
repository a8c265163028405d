/*
 * Development endpoints that drive a simulated bank, plus a hook that reconciles batches still in
 * flight. The configure endpoint overwrites a connection's flags and text from the body. The batch
 * endpoints find the path's batch, require its company's administrator and a matching draft, act
 * on that draft, then hand the batch to deliver. deliver reconciles at once when a webhook is
 * configured, otherwise it only returns a message about the next poll. The fault endpoint answers
 * only on loopback hosts and registers a fault by path and optional method.
 */
#include "handlers/dev_bank.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "auth/memberships.hpp"
#include "common/json_values.hpp"
#include "http/api_error.hpp"
#include "http/host_check.hpp"
#include "payments/bank_connection.hpp"
#include "payments/payment_events.hpp"
#include "payments/reconcile.hpp"
#include "payments/simulated_bank.hpp"

namespace mirtel::handlers {
namespace {

// Limits on the issues list, the failed-items list and the lengths of their entries.
constexpr std::size_t kMaxIssues = 20;
constexpr std::size_t kMaxIssueLength = 300;
constexpr std::size_t kMaxItems = 10000;
constexpr std::size_t kMaxId = 100;

// Two separate refusals: 403 for no membership, and 403 with another message for a role below
// administrator.
void require_admin_of(app::RequestContext& context, const std::string& company_id) {
  const auto role = auth::membership_role(context.db(), context.user().id, company_id);
  if (!role) throw http::forbidden("Non hai accesso a questa società.");
  if (auth::rank_of(*role) < auth::RoleRank::kAdmin) {
    throw http::forbidden("Non hai i permessi per questa operazione.");
  }
}

// The batch of the path, for an administrator of its company.
payments::Batch batch_of_path(app::RequestContext& context) {
  auto batch = payments::find_batch_by_id(context.db(), context.param("batchId"));
  if (!batch) throw http::not_found("Lotto non trovato.");
  require_admin_of(context, batch->company_id);
  return std::move(*batch);
}

payments::BankDraft draft_of(app::RequestContext& context, const payments::Batch& batch) {
  auto draft = payments::find_draft(context.db(), batch.id);
  // The draft must exist and its id must equal the batch's provider draft id; otherwise it is a
  // 409 conflict.
  if (!draft || draft->id != batch.provider_draft_id.value_or("")) {
    throw http::conflict("Il lotto non ha una bozza in banca: prima va inviato.");
  }
  return std::move(*draft);
}

// What the bank just did reaches the server: at once by webhook when the
// connection has one, else at the next poll.
http::Response deliver(app::RequestContext& context, payments::Batch batch) {
  auto connection = payments::find_bank_connection(context.db(), batch.company_id);
  std::optional<std::string> message;
  if (connection.webhook_configured) {
    // Reconcile, record the webhook time, save, then notify, so listeners see the reconciled
    // batch.
    payments::reconcile_batch(context.db(), batch, context.now());
    connection.last_webhook_at = context.now();
    payments::save_bank_connection(context.db(), connection, context.now());
    payments::emit_payment_changed(context, batch.company_id, batch.id);
  } else {
    message = "Senza webhook il server lo saprà al prossimo controllo (ogni 60 secondi).";
  }
  return http::json_response(
      200, {{"batch", payments::batch_json(batch)}, {"message", text_or_null(message)}});
}

}  // namespace

http::Response dev_configure_bank(app::RequestContext& context) {
  const auto& company_id = context.param("companyId");
  require_admin_of(context, company_id);
  const auto& body = context.body();
  auto connection = payments::find_bank_connection(context.db(), company_id);
  // Each flag passes the stored value as its fallback, and each text field is assigned only when
  // the body has it, so omitted keys keep their values.
  connection.configured = body.flag("configured", connection.configured);
  if (auto mode = body.optional_text("mode", 20)) connection.mode = *mode;
  if (auto base = body.optional_text("apiBase", 300)) connection.api_base = *base;
  connection.source_account_configured =
      body.flag("sourceAccountConfigured", connection.source_account_configured);
  connection.webhook_configured = body.flag("webhookConfigured", connection.webhook_configured);
  // A present issues array replaces the whole list: at most 20 entries of at most 300 characters.
  if (auto issues = body.optional_text_array("issues", kMaxIssues, kMaxIssueLength)) {
    connection.issues = std::move(*issues);
  }
  payments::save_bank_connection(context.db(), connection, context.now());
  // Emitted with the company only, since no batch is involved.
  payments::emit_payment_changed(context, company_id);
  return http::json_response(200, payments::bank_connection_json(connection));
}

http::Response dev_authorise_bank_batch(app::RequestContext& context) {
  auto batch = batch_of_path(context);
  auto draft = draft_of(context, batch);
  // The draft is authorised first, so delivery reconciles a batch whose draft is already
  // authorised.
  payments::authorise_draft(context.db(), draft, context.now());
  return deliver(context, std::move(batch));
}

http::Response dev_execute_bank_batch(app::RequestContext& context) {
  auto batch = batch_of_path(context);
  auto draft = draft_of(context, batch);
  // A missing failedItemIds means no item fails.
  const auto failed = context.body()
                          .optional_text_array("failedItemIds", kMaxItems, kMaxId)
                          .value_or(std::vector<std::string>{});
  payments::execute_draft(context.db(), draft, failed, context.now());
  return deliver(context, std::move(batch));
}

http::Response dev_add_fault(app::RequestContext& context) {
  // Refused with 421 on any host other than a loopback one, before the body is read.
  if (!http::is_loopback_host(context.request())) {
    throw http::ApiError(
        421, "Gli strumenti di sviluppo rispondono solo su localhost, 127.0.0.1 o [::1].");
  }
  const auto& body = context.body();
  const auto path = body.text("path", true, 2000);
  if (!path.starts_with('/')) throw http::unprocessable("Il campo “path” deve iniziare con /.");
  std::optional<http::Method> method;
  if (auto name = body.optional_text("method", 10)) {
    // Upper-casing lets "get" and "GET" name the same method; an unknown name is refused with 422.
    std::ranges::transform(*name, name->begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    method = http::method_from_string(*name);
    if (*method == http::Method::kOther) {
      throw http::unprocessable("Il campo “method” non è un metodo HTTP noto.");
    }
  }
  auto* faults = context.services().dev_faults();
  // With no fault registry, the answer is the same 404 as for an unknown resource.
  if (faults == nullptr) throw http::not_found("Risorsa non trovata.");
  faults->add(method, path);
  return http::no_content();
}

// Notifies once for each batch that reconcile_in_flight returns for this instant.
void run_due_payment_jobs(app::RequestContext& context, Millis now) {
  for (const auto& batch : payments::reconcile_in_flight(context.db(), now)) {
    payments::emit_payment_changed(context, batch.company_id, batch.id);
  }
}

}  // namespace mirtel::handlers
