#pragma once

#include <string>
#include <vector>

#include "common/clock.hpp"
#include "jobs/job_runner.hpp"
#include "payments/engine.hpp"
#include "storage/connection.hpp"

// Reconciliation: the server reads what the bank knows of its drafts and
// applies it through the engine. A webhook does it at once for one batch,
// refresh on request, and the poll job every minute for every batch in flight.
namespace mirtel::payments {

// Brings a batch in flight up to its bank draft: authorised → processing,
// executed → paid, partially paid or failed (both steps when the bank did
// both since the last look). Answers whether the batch changed.
bool reconcile_batch(storage::Connection& db, Batch& batch, Millis now);

// Reconciles one batch of the company now; the message says when the bank
// has nothing new yet.
Outcome refresh_batch(storage::Connection& db, const std::string& company_id,
                      const std::string& batch_id, Millis now);

// Every batch in flight of every company; answers the batches that changed.
std::vector<Batch> reconcile_in_flight(storage::Connection& db, Millis now);

// The poll: reconcile_in_flight every 60 s, announcing each batch that changed.
jobs::Job bank_poll_job();

}  // namespace mirtel::payments
