// The short lists an element carries (its owners) are held compactly: they
// must hold what a std::vector holds after the same calls, an empty one no
// block, and a copy must be its own, so that changing one element's owners
// never changes another's.
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "platform/CompactVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
struct CompactVectorStep {
  std::string name;
  std::function<void(CompactVector<int32_t>&)> compact;
  std::function<void(std::vector<int32_t>&)> plain;
};

template <typename F>
CompactVectorStep CompactVectorBoth(std::string name, F f) {
  return {std::move(name), [f](CompactVector<int32_t>& v) { f(v); }, [f](std::vector<int32_t>& v) { f(v); }};
}

std::vector<CompactVectorStep> CompactVectorSteps() {
  return {
      CompactVectorBoth("push one", [](auto& v) { v.push_back(7); }),
      CompactVectorBoth("push many", [](auto& v) {
        for (int32_t i = 0; i < 40; ++i) v.push_back(i * 3);
      }),
      CompactVectorBoth("push its own first", [](auto& v) {
        if (!v.empty()) v.push_back(v[0]);
      }),
      CompactVectorBoth("insert at the front", [](auto& v) { v.insert(v.begin(), -1); }),
      CompactVectorBoth("insert in the middle", [](auto& v) { v.insert(v.begin() + static_cast<long>(v.size() / 2), 99); }),
      CompactVectorBoth("erase the front", [](auto& v) {
        if (!v.empty()) v.erase(v.begin());
      }),
      CompactVectorBoth("erase the last", [](auto& v) {
        if (!v.empty()) v.erase(v.end() - 1);
      }),
      CompactVectorBoth("erase a stretch", [](auto& v) {
        if (v.size() > 4) v.erase(v.begin() + 1, v.begin() + 4);
      }),
      CompactVectorBoth("grow with zeros", [](auto& v) { v.resize(v.size() + 5); }),
      CompactVectorBoth("grow with a value", [](auto& v) { v.resize(v.size() + 3, 42); }),
      CompactVectorBoth("shrink", [](auto& v) { v.resize(v.size() / 2); }),
      CompactVectorBoth("change in place", [](auto& v) {
        for (auto& x : v) x += 1;
      }),
      CompactVectorBoth("clear", [](auto& v) { v.clear(); }),
      CompactVectorBoth("resize to none", [](auto& v) { v.resize(0); }),
  };
}
}  // namespace

TEST(CompactVector, HoldsWhatAStdVectorHoldsAfterTheSameCalls) {
  const std::vector<CompactVectorStep> steps = CompactVectorSteps();
  // Every pair of steps, in turn, from an empty list and from a filled one.
  for (bool filled : {false, true}) {
    for (const CompactVectorStep& first : steps) {
      for (const CompactVectorStep& second : steps) {
        CompactVector<int32_t> compact;
        std::vector<int32_t> plain;
        if (filled) {
          compact = {5, 6, 7, 8, 9, 10};
          plain = {5, 6, 7, 8, 9, 10};
        }
        for (const CompactVectorStep* step : {&first, &second, &first}) {
          step->compact(compact);
          step->plain(plain);
          ASSERT_EQ(compact, plain) << first.name << ", then " << second.name << (filled ? " (filled)" : "");
          ASSERT_EQ(compact.size(), plain.size());
          ASSERT_EQ(compact.empty(), plain.empty());
          // An empty list holds no block.
          if (compact.empty()) EXPECT_EQ(compact.capacity(), 0u);
        }
      }
    }
  }
}

TEST(CompactVector, ACopyIsItsOwnAndAMoveLeavesTheSourceEmpty) {
  CompactVector<uint64_t> a = {1, 2, 3};
  CompactVector<uint64_t> b = a;
  b[0] = 10;
  b.push_back(4);
  EXPECT_EQ(a, (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_EQ(b, (std::vector<uint64_t>{10, 2, 3, 4}));
  a = a;  // NOLINT: a list given itself stays as it is
  EXPECT_EQ(a, (std::vector<uint64_t>{1, 2, 3}));
  CompactVector<uint64_t> c = std::move(b);
  EXPECT_TRUE(b.empty());  // NOLINT: the moved-from list is empty
  EXPECT_EQ(c.size(), 4u);
  c = std::vector<uint64_t>{};
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.capacity(), 0u);
  EXPECT_EQ(sizeof(c), sizeof(void*));
}

// Two elements' owners lists: one made from the other is the other's copy,
// and changing either leaves the other as it was.
TEST(CompactVector, AnOwnersListCopiedIsChangedAlone) {
  TBelong first;
  first.SetBelonging(Polygone, 2, Segment);
  first.SetBelonging(Group, 0, Segment);
  TBelong second;
  second.Set(first);
  second.SetBelonging(Group, 4, Segment);
  second.Remplace(Polygone, 8, Segment);
  EXPECT_EQ(first.ObjectsIndex, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(first.BelongsToNbrObjects, 2);
  EXPECT_EQ(second.ObjectsIndex, (std::vector<int32_t>{8, 0, 4}));
  first.RemoveBelonging(Polygone, 2, Segment);
  first.RemoveBelonging(Group, 0, Segment);
  EXPECT_TRUE(first.ObjectsKind.empty());
  EXPECT_EQ(first.ObjectsKind.capacity(), 0u);
  EXPECT_EQ(second.ObjectsKind, (std::vector<uint64_t>{Polygone, Group, Group}));
  TBelong third = second;
  third.ObjectsIndex[0] = 1;
  EXPECT_EQ(second.ObjectsIndex[0], 8);
}
