#pragma once

#include "app/request_context.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// Development mode only: the bank and the administrator in its app, and
// answers lost on purpose.

// PUT /dev/bank/{companyId} {configured?, mode?, apiBase?, sourceAccountConfigured?,
// webhookConfigured?, issues?} — the company's bank connection (an
// administrator of the company); keys absent stay as they were.
http::Response dev_configure_bank(app::RequestContext& context);
// POST /dev/bank/batches/{batchId}/authorise — the draft authorised in the
// bank's app.
http::Response dev_authorise_bank_batch(app::RequestContext& context);
// POST /dev/bank/batches/{batchId}/execute {failedItemIds?} — the bank
// executes an authorised draft; the listed transfers fail.
// Both reach the server at once when the connection has its webhook, else at
// the next poll or refresh. Answer {batch, message}.
http::Response dev_execute_bank_batch(app::RequestContext& context);
// POST /dev/faults {method?, path} — the next answer of the path is lost
// after its change was committed (a 500 instead). No session: loopback only.
http::Response dev_add_fault(app::RequestContext& context);

// Runs the bank poll when the development clock moves, announcing what
// changed.
void run_due_payment_jobs(app::RequestContext& context, Millis now);

}  // namespace mirtel::handlers
