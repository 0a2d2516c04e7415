// The conics' vertices kept from a layer's evaluation for its drawing: every
// run is found as it was added, wherever the blocks that hold them are cut
// (runs across a block's end, one longer than a block), a run dropped or
// asked with other numbers is not found, and a store holds about the room
// its own vertices take, whatever the stores before it held; the blocks of
// the entries a drawing has passed are given back as it goes.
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

TEST(KeptVertices, TheBlocksOfTheEntriesDrawnGoAndTheRunsStillToComeAreFound) {
  // Entries in drawing order, each with a run of 500 vertices (about 130 a
  // block), then the entry 40 worked out again at the end (an arc's end
  // moved), and one kept without its place.
  KeptVertices kept;
  std::vector<KeptRunAdded> runs;
  std::vector<size_t> entryOf;
  for (size_t e = 0; e < 1000; ++e) {
    kept.SetEntry(e);
    runs.push_back(AddKeptRuns(kept, {500})[0]);
    entryOf.push_back(e);
  }
  kept.SetEntry(40);
  runs.push_back(AddKeptRuns(kept, {500})[0]);
  entryOf.push_back(40);
  const std::vector<KeptRunAdded> noPlace = [&] {
    KeptVertices::Key key = KeptRunKey(0);
    kept.SetEntry(~size_t{0});
    kept.Begin();
    for (int32_t i = 0; i < 500; ++i) kept.Add(KeptRunVertex(0, i));
    return std::vector<KeptRunAdded>{{kept.Keep(499, key, key), 499}};
  }();
  const size_t whole = kept.ReservedBytes();
  struct Case {
    size_t passed;
    bool gaveBack;
  };
  const Case cases[] = {{0, false}, {100, false}, {600, true}, {1000, true}, {2000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    const size_t before = kept.ReservedBytes();
    kept.Passed(c.passed);
    if (c.gaveBack)
      EXPECT_LT(kept.ReservedBytes(), before);
    // Every run of an entry still to come is found as it was added; one of
    // an entry passed is found only while its block is held.
    for (size_t r = 0; r < runs.size(); ++r) {
      const TPtDbl* v = kept.Find(runs[r].ticket, runs[r].n, KeptRunKey(0));
      if (entryOf[r] >= c.passed) ASSERT_NE(v, nullptr) << "run " << r;
      if (v) {
        ASSERT_EQ(v[0].xx, KeptRunVertex(0, 0).xx) << "run " << r;
        ASSERT_EQ(v[499].yy, KeptRunVertex(0, 499).yy) << "run " << r;
      }
    }
    // The run kept without its place stays until the store is cleared.
    EXPECT_NE(kept.Find(noPlace[0].ticket, 499, KeptRunKey(0)), nullptr);
  }
  // All but the block the last runs went to are given back once every
  // entry is passed.
  EXPECT_LE(kept.ReservedBytes(), whole / 4);
  // Cleared, the store takes runs again from its first block.
  kept.Clear();
  kept.SetEntry(0);
  const std::vector<KeptRunAdded> again = AddKeptRuns(kept, std::vector<int32_t>(300, 500));
  kept.Passed(0);
  for (size_t r = 0; r < again.size(); ++r)
    ASSERT_NE(kept.Find(again[r].ticket, again[r].n, KeptRunKey(int32_t(r))), nullptr) << r;
}
}  // namespace
