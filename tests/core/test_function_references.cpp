// Keeping constructions and the elements they name consistent: back
// references of the elements they made, retiring a construction, losing an
// argument element, and packing the construction table.
#include "test_constructions_fixture.h"

using namespace CGraphModule;

namespace {
using FunctionReferences = ConstructionsFixture;
using Ref = std::pair<uint64_t, int32_t>;

// A complete intersection of segment s and circle c that has made the
// calculated points r1 and r2, as its first evaluation leaves it.
struct Made {
  int32_t f, s, c, r1, r2;
};
}  // namespace

TEST_F(FunctionReferences, BackReferencesFollowAMovedConstruction) {
  TLayer& L = layer();
  const int32_t p = Pt({1, 1}), other = Pt({2, 2}), deleted = Pt({3, 3});
  const int32_t s = Seg(p, other), c = Circ(other, other, p), b = CurveOn(p, other, p, other);
  const int32_t e = Ell(Pt({10, 10}), Pt({14, 10}), Pt({12, 12}), Pt({12, 12}));
  ASSERT_GE(e, 0);
  auto mark = [](auto& element, int32_t from, int32_t token) {
    element.FromFunction = from;
    element.FunctionToken = token;
  };
  mark(point(p), 5, 2);
  mark(point(other), 5, 18);  // another token: not this construction's
  mark(point(deleted), 5, 2);
  Delete(point(deleted).Kind);
  mark(segment(s), 5, 2);
  mark(circle(c), 5, 2);
  mark(curve(b), 5, 2);
  mark(ellipse(e), 5, 2);  // ellipses are never results and are not visited
  L.ReplaceFunctionBy(2, 5, 1);
  EXPECT_EQ(point(p).FromFunction, 1);
  EXPECT_EQ(point(deleted).FromFunction, 1);
  EXPECT_EQ(point(other).FromFunction, 5);
  EXPECT_EQ(segment(s).FromFunction, 1);
  EXPECT_EQ(circle(c).FromFunction, 1);
  EXPECT_EQ(curve(b).FromFunction, 1);
  EXPECT_EQ(ellipse(e).FromFunction, 5);
  EXPECT_EQ(point(p).FunctionToken, 2);
}

class LostArguments : public ConstructionsFixture {
protected:
  Made MakeIntersection() {
    Made m;
    m.s = Seg(Pt({0, 10}), Pt({40, 10}));
    // A full circle (one point as both ends), which the segment crosses
    // twice: the redraws that evaluate the construction keep its results.
    const int32_t top = Pt({20, 15});
    m.c = Circ(top, top, Pt({20, 10}));
    m.f = layer().AddFunction(3, static_cast<int32_t>(Func));
    m.r1 = layer().AddPoint(15.0, 10.0, Point | Standard | Calculated);
    m.r2 = layer().AddPoint(25.0, 10.0, Point | Standard | Calculated);
    TFunction& f = function(m.f);
    f.ArgumentElementsIndex = {m.s, m.c};
    f.ResultatsIndex = {m.r1, m.r2};
    f.Wait = false;
    f.Creation = false;
    for (int32_t r : {m.r1, m.r2}) {
      point(r).FromFunction = m.f;
      point(r).FunctionToken = 3;
    }
    return m;
  }
};

// An element a construction takes is deleted: the construction is retired
// with its results, rather than stay frozen or follow whatever element takes
// the freed slot next.
TEST_F(LostArguments, DeletingAnArgumentRetiresTheConstructionWithItsResults) {
  TLayer& L = layer();
  const Made m = MakeIntersection();
  const Made untouched = MakeIntersection();
  const int32_t waiting = Start(18, Point, Pt({1, 1}));
  const int32_t onResult = Seg(m.r1, Pt({30, 30}));
  L.DeleteCircle(m.c, false);
  EXPECT_TRUE(Deleted(function(m.f).Kind));
  for (int32_t r : {m.r1, m.r2}) EXPECT_TRUE(PointDeleted(r)) << r;
  EXPECT_TRUE(SegmentDeleted(onResult));  // what stands on a result goes with it
  EXPECT_FALSE(Deleted(function(untouched.f).Kind));
  EXPECT_TRUE(function(untouched.f).IsEvaluated());
  EXPECT_FALSE(PointDeleted(untouched.r1));
  EXPECT_FALSE(Deleted(function(waiting).Kind));  // still picking

  // The freed slot taken again changes nothing for the retired construction.
  EXPECT_EQ(Circ(Pt({5, 5}), Pt({5, 5}), Pt({3, 3})), m.c);
  EXPECT_TRUE(Deleted(function(m.f).Kind));
  L.Statistics();
  EXPECT_EQ(L.NBrFunctions, 2);
}

// A construction that has not made its results yet names none of them; an
// alignment's result is its own point, which stays as the user placed it.
TEST_F(LostArguments, OnlyTheResultsMadeGo) {
  TLayer& L = layer();
  Made m = MakeIntersection();
  function(m.f).Creation = true;
  function(m.f).ResultatsIndex = {0, 0};
  const int32_t held = Pt({1, 1}), a = Pt({2, 2}), b = Pt({3, 3});
  const int32_t align = L.AddFunction(0, static_cast<int32_t>(Func));
  function(align).ArgumentElementsIndex = {held, a, b};
  function(align).ResultatsIndex = {held};
  function(align).Wait = false;
  function(align).Creation = false;
  point(held).Kind |= Calculated;
  point(held).FromFunction = align;
  point(held).FunctionToken = 0;
  L.DeleteSegment(m.s, false);
  L.DeletePoint(b);
  EXPECT_TRUE(Deleted(function(m.f).Kind));
  EXPECT_FALSE(PointDeleted(0));
  EXPECT_TRUE(Deleted(function(align).Kind));
  EXPECT_FALSE(PointDeleted(held));
  // The held point is freed as a release of the alignment frees it.
  EXPECT_FALSE(IsOfKind(point(held).Kind, Calculated));
  EXPECT_EQ(point(held).FromFunction, -1);
}

// Deleting a result point retires its construction with its other result;
// that one keeps naming the freed slot, and must not retire the next
// construction there.
TEST_F(LostArguments, AStaleBackReferenceRetiresNothing) {
  TLayer& L = layer();
  const Made m = MakeIntersection();
  L.DeletePoint(m.r1);
  EXPECT_TRUE(Deleted(function(m.f).Kind));
  EXPECT_TRUE(PointDeleted(m.r2));
  const int32_t next = L.AddFunction(18, static_cast<int32_t>(Func));
  ASSERT_EQ(next, m.f);
  L.DeletePoint(m.r2);
  EXPECT_FALSE(Deleted(function(next).Kind));
  L.DeleteFunction(next, 18);
  L.DeleteFunction(next, 18);  // once more: still deleted, nothing else
  EXPECT_TRUE(Deleted(function(next).Kind));
}

// Packing moves live constructions below the deleted ones; the points they
// made, stale ones included, keep naming their own construction.
TEST_F(LostArguments, PackingMovesConstructionsWithTheirBackReferences) {
  TLayer& L = layer();
  const Made gone = MakeIntersection();
  const Made live = MakeIntersection();
  L.DeletePoint(gone.r1);
  ASSERT_TRUE(Deleted(function(gone.f).Kind));
  const TFunction* moved = L.Functions[live.f].get();
  const TFunction* retired = L.Functions[gone.f].get();
  L.LastCreatedFunction = live.f;
  L.CollectAll();
  ASSERT_EQ(L.Functions[0].get(), moved);
  EXPECT_EQ(L.Functions[1].get(), retired);
  EXPECT_EQ(L.FunctionsIndex, 4);
  EXPECT_EQ(L.LastCreatedFunction, 0);
  // Points were packed too: find them by their construction.
  int namingLive = 0, namingGone = 0;
  for (const auto& p : L.Points) {
    if (!IsOfKind(p->Kind, Calculated)) continue;
    if (!Deleted(p->Kind)) namingLive += p->FromFunction == 0;
    else namingGone += p->FromFunction == 1;
  }
  EXPECT_EQ(namingLive, 2);
  // Both results went with their construction; the stale references
  // follow it.
  EXPECT_EQ(namingGone, 2);
  for (int32_t r : L.Functions[0]->ResultatsIndex) EXPECT_EQ(point(r).FromFunction, 0);
}

// Deleting a result segment retires its construction, as deleting a result
// point does: the segment that takes the freed slot next is the user's, not
// the construction's to move.
TEST_F(FunctionReferences, DeletingAResultSegmentRetiresItsConstruction) {
  TLayer& L = layer();
  const int32_t a = Pt({0, 0}), b = Pt({10, 0}), p = Pt({4, 6});
  const int32_t base = Seg(a, b);
  const int32_t f = L.AddFunction(18, static_cast<int32_t>(Func));
  const int32_t r1 = L.AddPoint(4.0, 0.0, Point | Standard | Calculated);
  const int32_t r2 = L.AddPoint(4.0, 6.0, Point | Standard | Calculated);
  const int32_t line = Seg(r1, r2);
  TFunction& F = function(f);
  F.ArgumentElementsIndex = {p, base};
  F.ArgumentElementsNbr = 2;
  F.ArgumentElementsType = {static_cast<uint64_t>(Point), static_cast<uint64_t>(Segment)};
  F.ResultatsNbr = 3;
  F.ResultatsIndex = {r1, r2, line};
  F.ResultatsType = {static_cast<int32_t>(Point), static_cast<int32_t>(Point), static_cast<int32_t>(Segment)};
  F.Wait = false;
  F.Creation = false;
  // Another construction on the same segment, with point results only.
  const int32_t other = L.AddFunction(21, static_cast<int32_t>(Func));
  function(other).ArgumentElementsIndex = {base};
  function(other).ArgumentElementsNbr = 1;
  function(other).Wait = false;
  function(other).Creation = false;
  L.DeleteSegment(line, false);
  EXPECT_TRUE(Deleted(function(f).Kind));
  EXPECT_FALSE(Deleted(function(other).Kind));
  // Its result points go with it.
  EXPECT_TRUE(PointDeleted(r1));
  EXPECT_TRUE(PointDeleted(r2));
  // The slot taken again by a segment of the user's, which a later
  // deletion leaves alone, with the other construction.
  EXPECT_EQ(Seg(Pt({20, 20}), Pt({30, 30})), line);
  L.DeletePoint(Pt({1, 1}));
  EXPECT_FALSE(Deleted(segment(line).Kind));
  EXPECT_FALSE(Deleted(function(other).Kind));
}
