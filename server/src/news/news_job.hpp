#pragma once

#include "jobs/job_runner.hpp"

namespace mirtel::news {

// Publishes scheduled news when their time comes and archives expired ones
// (run_due_news), raising their events.
jobs::Job news_schedule_job();

}  // namespace mirtel::news
