/*
 * Registers a job that runs run_due_news every 15 seconds with the runner's clock, passing each
 * event it raises on to the runner's events.
 */
#include "news/news_job.hpp"

#include <utility>

#include "news/news.hpp"

namespace mirtel::news {

jobs::Job news_schedule_job() {
  return {.name = "publish scheduled news",
          .interval = std::chrono::seconds(15),
          .run = [](storage::Connection& db, Millis now, jobs::JobEvents& events) {
            run_due_news(db, now, [&](realtime::Event event) { events.emit(std::move(event)); });
          }};
}

}  // namespace mirtel::news
