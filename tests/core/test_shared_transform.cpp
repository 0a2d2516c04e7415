// A transform the band painters share is read by several threads at the
// same moment: reading it must write nothing.
#include "platform/PaintOps.h"

#include <QTransform>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {
// A turned transform made as a label's is (translated, then turned), which
// leaves Qt its kind to work out on the first reading.
QTransform TurnedAt(int r) {
  QTransform t;
  t.translate(10 + r % 7, 20);
  t.rotateRadians(-0.4636);
  return t;
}

// The threads start together on each of many transforms kept for the bands,
// as the bands of one label do, and each places it as a band does (times a
// translation): every product keeps the turn. A fresh transform read so
// gave a level product now and then (tens in 80,000 here): the label
// was painted level, elsewhere.
TEST(SharedTransform, ATurnedTransformKeptForTheBandsStaysTurnedOnEveryThread) {
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 4);
  constexpr int kRounds = 20000;
  std::vector<QTransform> kept;
  kept.reserve(kRounds);
  for (int r = 0; r < kRounds; ++r) kept.push_back(PaintOps::Shareable(TurnedAt(r)));
  std::atomic<int> go{-1}, done{0}, level{0};
  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k)
    pool.emplace_back([&] {
      for (int r = 0; r < kRounds; ++r) {
        while (go.load(std::memory_order_acquire) < r) std::this_thread::yield();
        if ((kept[static_cast<size_t>(r)] * QTransform::fromTranslate(5, -7)).m12() == 0) ++level;
        done.fetch_add(1, std::memory_order_acq_rel);
      }
    });
  for (int r = 0; r < kRounds; ++r) {
    go.store(r, std::memory_order_release);
    while (done.load(std::memory_order_acquire) < (r + 1) * threads) std::this_thread::yield();
  }
  for (std::thread& t : pool) t.join();
  EXPECT_EQ(level.load(), 0) << "products that lost the turn";
}

// The copy is the transform: the same matrix, the same kind.
TEST(SharedTransform, TheShareableCopyIsTheSameTransform) {
  for (const QTransform& t : {TurnedAt(3), QTransform::fromScale(2, 3), QTransform(), QTransform(1, 0.5, 0, 1, 4, 5)}) {
    const QTransform copy = PaintOps::Shareable(t);
    EXPECT_TRUE(copy == t);
    EXPECT_EQ(copy.type(), t.type());
  }
}
}  // namespace
