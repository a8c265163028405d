#pragma once

#include <vector>

#include "jobs/job_runner.hpp"
#include "storage/connection.hpp"

namespace mirtel::jobs {

// The background jobs of the server on this kind of database.
std::vector<Job> server_jobs(storage::Engine engine);

}  // namespace mirtel::jobs
