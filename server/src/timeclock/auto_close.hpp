#pragma once

#include <set>
#include <string>

#include "common/clock.hpp"
#include "jobs/job_runner.hpp"
#include "storage/connection.hpp"

namespace mirtel::timeclock {

// Closes every session left open longer than its company's auto-close hours,
// at start + those hours, waiting for approval. Answers the companies whose
// sessions changed.
std::set<std::string> close_forgotten_sessions(storage::Connection& db, Millis now);

// The job that runs it every minute.
jobs::Job close_forgotten_sessions_job();

}  // namespace mirtel::timeclock
