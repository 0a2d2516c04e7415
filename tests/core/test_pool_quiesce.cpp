// The pool's threads at the application's end: what was handed to them has
// ended before the application (and its fonts) goes.
#include "platform/ParallelFor.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(PoolQuiesce, ReturnsOnceEveryStretchHandedToThePoolHasEnded) {
  std::atomic<size_t> ended{0};
  {
    // Not waited for by its caller: as a picture handed over and left to
    // be painted while the loop goes on.
    Parallel::Later later(
        6, 6,
        [&](size_t begin, size_t end) {
          std::this_thread::sleep_for(std::chrono::milliseconds(60));
          ended += end - begin;
        },
        6, Parallel::Later::Threads::Pool);
    Parallel::Quiesce();
    EXPECT_EQ(ended.load(), 6u);
    EXPECT_TRUE(later.Done());
  }
  // And the threads take work again after it.
  std::atomic<size_t> again{0};
  Parallel::For(8, 4, [&](size_t begin, size_t end) { again += end - begin; });
  EXPECT_EQ(again.load(), 8u);
  Parallel::Quiesce();
}
