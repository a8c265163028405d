#include "common/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace mirtel {
namespace {

TEST(WorkerPool, RefusesAtOnceWhenTheQueueIsFull) {
  WorkerPool pool(1, 1);
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> started;
  std::atomic<int> done{0};

  ASSERT_TRUE(pool.try_submit([&, released] {
    started.set_value();
    released.wait();
    ++done;
  }));
  started.get_future().wait();                     // the only thread is busy
  EXPECT_TRUE(pool.try_submit([&] { ++done; }));   // waits in the queue
  EXPECT_FALSE(pool.try_submit([&] { ++done; }));  // no room: refused, not queued

  release.set_value();
  pool.stop();
  EXPECT_GE(done.load(), 1);
  EXPECT_LE(done.load(), 2);
  EXPECT_FALSE(pool.try_submit([] {}));  // stopped
}

}  // namespace
}  // namespace mirtel
