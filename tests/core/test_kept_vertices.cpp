// The conics' vertices kept from a layer's evaluation for its drawing: every
// run is found as it was added, wherever the blocks that hold them are cut
// (runs across a block's end, one longer than a block), a run dropped or
// asked with other numbers is not found, and a store holds about the room
// its own vertices take, whatever the stores before it held.
#include "model/KeptVertices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
KeptVertices::Key KeptRunKey(int32_t k) { return {double(k), 1.5, -2.0, 0.25, 3.0, 4.0, 5.0, double(k) * 0.5}; }
TPtDbl KeptRunVertex(int32_t run, int32_t i) { return TPtDbl(run * 1000.5 + i, run - i * 0.25); }

struct KeptRunAdded {
  KeptVertices::Ticket ticket;
  int32_t n;
};

// Adds runs of the lengths `lengths` (n + 1 vertices each) to `kept`.
std::vector<KeptRunAdded> AddKeptRuns(KeptVertices& kept, const std::vector<int32_t>& lengths) {
  std::vector<KeptRunAdded> out;
  for (size_t r = 0; r < lengths.size(); ++r) {
    const int32_t n = lengths[r] - 1;
    kept.Begin();
    for (int32_t i = 0; i <= n; ++i) kept.Add(KeptRunVertex(int32_t(r), i));
    out.push_back({kept.Keep(n, KeptRunKey(int32_t(r)), KeptRunKey(int32_t(r))), n});
  }
  return out;
}

TEST(KeptVertices, EveryRunIsFoundAsItWasAddedAcrossTheBlocks) {
  const int32_t block = static_cast<int32_t>(KeptVertices::kBlockVertices);
  // Many short runs that fill several blocks, one that ends a block
  // exactly, one longer than a block, and short ones after it.
  std::vector<int32_t> lengths;
  for (int k = 0; k < 3000; ++k) lengths.push_back(37 + k % 50);
  lengths.push_back(block);
  lengths.push_back(3 * block + 11);
  for (int k = 0; k < 100; ++k) lengths.push_back(5 + k);
  KeptVertices kept;
  const std::vector<KeptRunAdded> runs = AddKeptRuns(kept, lengths);
  ASSERT_EQ(kept.Runs(), lengths.size());
  for (size_t r = 0; r < runs.size(); ++r) {
    const TPtDbl* v = kept.Find(runs[r].ticket, runs[r].n, KeptRunKey(int32_t(r)));
    ASSERT_NE(v, nullptr) << "run " << r;
    for (int32_t i = 0; i <= runs[r].n; ++i) {
      ASSERT_EQ(v[i].xx, KeptRunVertex(int32_t(r), i).xx) << "run " << r << " vertex " << i;
      ASSERT_EQ(v[i].yy, KeptRunVertex(int32_t(r), i).yy) << "run " << r << " vertex " << i;
    }
    EXPECT_EQ(kept.Find(runs[r].ticket, runs[r].n + 1, KeptRunKey(int32_t(r))), nullptr);
    EXPECT_EQ(kept.Find(runs[r].ticket, runs[r].n, KeptRunKey(int32_t(r) + 1)), nullptr);
  }
  // A run whose numbers changed while it was worked out is dropped, and the
  // next one takes its place.
  kept.Begin();
  for (int32_t i = 0; i < 10; ++i) kept.Add(TPtDbl(i, i));
  EXPECT_EQ(kept.Keep(9, KeptRunKey(1), KeptRunKey(2)).store, 0u);
  const std::vector<KeptRunAdded> after = AddKeptRuns(kept, {12});
  const TPtDbl* v = kept.Find(after[0].ticket, 11, KeptRunKey(0));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[0].xx, KeptRunVertex(0, 0).xx);
  // Once cleared, nothing handed out before is found.
  kept.Clear();
  EXPECT_EQ(kept.Find(runs[0].ticket, runs[0].n, KeptRunKey(0)), nullptr);
}

TEST(KeptVertices, AStoreHoldsTheRoomOfItsOwnVerticesWhateverOneBeforeHeld) {
  // A large layer's store first, as a zoom into a drawing of large circles
  // makes it, then the store of a layer of a few conics.
  {
    KeptVertices large;
    AddKeptRuns(large, std::vector<int32_t>(4000, 500));
    EXPECT_LE(large.ReservedBytes(), large.UsedBytes() + large.UsedBytes() / 4 + KeptVertices::kBlockVertices * sizeof(TPtDbl))
        << "the room grew past what the vertices take";
    large.Clear();
  }
  KeptVertices small;
  AddKeptRuns(small, std::vector<int32_t>(10, 64));
  EXPECT_LE(small.ReservedBytes(), 2 * KeptVertices::kBlockVertices * sizeof(TPtDbl))
      << "the store made room for what the one before it held";
}
}  // namespace
