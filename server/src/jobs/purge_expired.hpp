#pragma once

#include "common/clock.hpp"
#include "jobs/job_runner.hpp"
#include "storage/connection.hpp"

namespace mirtel::jobs {

// Deletes what can no longer be used: sign-in attempts, reset links,
// sessions and realtime tickets past their lifetime, and sign-in counts older
// than their window.
void purge_expired(storage::Connection& db, Millis now);

Job purge_expired_job();

}  // namespace mirtel::jobs
