#include "jobs/server_jobs.hpp"

#include "jobs/purge_expired.hpp"
#include "news/news_job.hpp"
#include "payments/reconcile.hpp"
#include "realtime/outbox.hpp"
#include "timeclock/auto_close.hpp"

namespace mirtel::jobs {
namespace {

// Outbox rows are read by every instance within a second or so of their
// commit; ten minutes leaves room for a slow one.
constexpr Millis kOutboxRetention = 10 * 60 * kSecond;

}  // namespace

std::vector<Job> server_jobs(storage::Engine engine) {
  std::vector<Job> jobs{purge_expired_job(), timeclock::close_forgotten_sessions_job(),
                        news::news_schedule_job(), payments::bank_poll_job()};
  if (engine == storage::Engine::kPostgres) {
    jobs.push_back({.name = "realtime-outbox-purge",
                    .interval = std::chrono::minutes(1),
                    .run = [](storage::Connection& db, Millis now, JobEvents&) {
                      realtime::purge_outbox(db, now - kOutboxRetention);
                    }});
  }
  return jobs;
}

}  // namespace mirtel::jobs
