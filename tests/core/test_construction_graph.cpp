// The constructions evaluated downstream of what changed: after a point is
// moved and marked, the evaluation of what it reaches leaves the layer byte
// for byte as a full evaluation does, over every construction token and
// chains of them; what it does not reach is not evaluated; a stored cycle
// stays bounded; the graph follows constructions added and deleted.
#include <algorithm>
#include <bit>
#include <functional>

#include "model/constructions/ConstructionGraph.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/Dependencies.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_evaluation_fixture.h"

using namespace CGraphModule;

namespace {
class ConstructionGraphTest : public EvaluationFixture {
 protected:
  // These cases are about the evaluation that follows the journal.
  IncrementalRedraw::Scope incremental_{true};
  TLayer& L() { return layer(); }
  const ConstructionGraph& graph() { return ConstructionGraph::Of(layer()); }

  // The journal as a redraw leaves it, then a move of point p marked as the
  // drag marks it, then the constructions' pass.
  void MoveAndEvaluate(TLayer& in, int32_t p, const TPtDbl& to) {
    in.Changes.Clear();
    in.PointAt(p).PP.Set(to);
    in.Changes.MarkPoint(p);
    in.RunConstructions();
  }
  static QByteArray Bytes(TLayer& in) {
    return WriteRecordToBytes([&](RecordWriter& w) { in.Write(w); });
  }
  static bool Ran(const ConstructionGraph& g, int32_t k) {
    const std::vector<int32_t>& ran = g.LastEvaluated();
    return std::find(ran.begin(), ran.end(), k) != ran.end();
  }
};

// A drawing with every construction token, on elements of every kind, and
// chains of constructions reading the results of others: built twice, in
// two layers, the same slots in each.
class EveryToken : public ConstructionGraphTest {
 protected:
  void SetUp() override {
    ConstructionGraphTest::SetUp();
    Window(0, 40, 0, 30);
    full_ = &layer();
    const int32_t k = LayerModule::AddLayer("Twin");
    ASSERT_GT(k, 0);
    twin_ = LayerModule::Layers[static_cast<size_t>(k)].get();
    // The chains read results, which exist after a first redraw.
    ForBoth([&] { Base(); });
    Redraw();
    ForBoth([&] { Chains(); });
    for (int n = 0; n < 3; ++n) Redraw();
  }

  void ForBoth(const std::function<void()>& build) {
    for (TLayer* in : {full_, twin_}) {
      LayerModule::CurrentLayer = in;
      build();
    }
    LayerModule::CurrentLayer = full_;
  }

  void Base() {
    const int32_t s[2] = {SegAt({2, 2}, {30, 20}), SegAt({2, 20}, {30, 4})};
    const int32_t c[2] = {CircleAt({15, 12}, 6), CircleAt({22, 12}, 5)};
    const int32_t e[2] = {EllipseAt({10, 10}, {20, 10}, {15, 15}), EllipseAt({18, 8}, {26, 14}, {22, 16})};
    const int32_t b[2] = {Curve({4, 8}, {12, 24}, {20, 0}, {34, 14}), Curve({6, 22}, {14, 2}, {24, 26}, {32, 6})};
    const int32_t arc = Circ(P(30, 12), P(25, 17), P(25, 12));
    // Every intersection token on the kinds its row takes, in kind order.
    const auto of = [&](uint64_t kind, int which) {
      if (kind == Segment) return s[which];
      if (kind == Circle) return c[which];
      if (kind == Ellipse) return e[which];
      return b[which];
    };
    for (int32_t token = 2; token <= 17; ++token) {
      const ConstructionTokens::Row& row = ConstructionTokens::RowOf(token);
      const bool same = row.arguments[0] == row.arguments[1];
      Make(token, {of(row.arguments[0], 0), of(row.arguments[1], same ? 1 : token % 2)});
    }
    Make(0, {P(12, 3), P(3, 5), P(36, 9)});
    Make(18, {P(5, 25), s[0]});
    Make(19, {P(35, 5), s[1]});
    const int32_t v = P(8, 14);
    Make(20, {Seg(v, P(20, 26)), Seg(v, P(24, 14))}, 3);
    Make(21, {s[0]}, 4, Segment);
    Make(21, {c[0]}, 5, Circle);
    Make(21, {e[0]}, 3, Ellipse);
    Make(21, {b[0]}, 4, Bezier);
    Make(21, {arc}, 3, Circle);
    Make(22, {P(33, 25), s[1]});
    Make(23, {P(2, 28), c[0]});
    Make(24, {P(38, 2), e[0]});
    Make(25, {P(36, 28), b[1]});
    // A union of two free points: the segment on the one that goes is drawn
    // on the one kept.
    const int32_t kept = P(3, 27), gone = P(3.5, 27.5);
    union_ = Seg(gone, P(9, 26));
    Make(1, {kept, gone});
    crossing_ = Make(2, {s[0], s[1]});
    circle_ = c[1];
  }

  // Constructions on the results of others, three deep.
  void Chains() {
    const int32_t x = function(crossing_).ResultatsIndex[0];
    const int32_t t = Seg(x, P(38, 28));
    const int32_t perpendicular = Make(18, {P(20, 28), t});
    Make(23, {x, circle_});
    Make(21, {t}, 3, Segment);
    Make(0, {P(30, 27), x, P(36, 2)});
    // Around the crossing: a circle centred on it, crossed by a segment.
    const int32_t o = P(24, 14);
    const int32_t around = Circ(o, o, x);
    Make(3, {union_, around});
    Make(7, {around, circle_});
    chainHead_ = perpendicular;
  }

  TLayer* full_ = nullptr;
  TLayer* twin_ = nullptr;
  int32_t crossing_ = -1, circle_ = -1, union_ = -1, chainHead_ = -1;
};
}  // namespace

TEST_F(EveryToken, MovingAnyPointGivesTheBytesOfAFullEvaluation) {
  // The perpendicular's line becomes an argument once it is made.
  const int32_t line = SlotTable::Slot(full_->Functions, chainHead_).ResultatsIndex.at(2);
  ForBoth([&] { Make(3, {line, circle_}); });
  for (int n = 0; n < 2; ++n) Redraw();
  ASSERT_TRUE(SameBytes(Bytes(*full_), Bytes(*twin_)));

  // Every live point in turn, the twin's graph kept from one move to the
  // next as a drag keeps it.
  int moved = 0;
  for (int32_t p = 0; p <= full_->PointsIndex; ++p) {
    if (!LayerWalks::IsLive(full_->Points, p)) continue;
    SCOPED_TRACE(testing::Message() << "point " << p);
    const TPtDbl to = full_->PointAt(p).PP + TPtDbl(0.37, -0.21);
    full_->PointAt(p).PP.Set(to);
    full_->Changes.MarkEverything();
    full_->RunConstructions();
    const ConstructionGraph& graph = ConstructionGraph::Of(*twin_);
    // A move alone does not have the graph worked out again.
    twin_->Changes.Clear();
    if (moved > 0) EXPECT_FALSE(graph.Stale(*twin_));
    MoveAndEvaluate(*twin_, p, to);
    EXPECT_FALSE(graph.LastWasFull());
    EXPECT_LE(graph.LastEvaluated().size(), ConstructionGraph::Of(*full_).LastEvaluated().size());
    ASSERT_TRUE(SameBytes(Bytes(*full_), Bytes(*twin_)));
    ++moved;
  }
  EXPECT_GT(moved, 100);
}

TEST_F(ConstructionGraphTest, OnlyWhatTheMovedPointReachesIsEvaluated) {
  const int32_t a = P(0, 0);
  const int32_t s1 = Seg(a, P(10, 10)), s2 = SegAt({0, 10}, {10, 0});
  const int32_t near = Make(2, {s1, s2});
  const int32_t far = Make(2, {SegAt({20, 0}, {30, 10}), SegAt({20, 10}, {30, 0})});
  Redraw();
  // A chain on the first crossing: a segment from it, and the crossing of
  // that segment with another, made after it.
  const int32_t x = function(near).ResultatsIndex[0];
  const int32_t next = Make(2, {Seg(x, P(6, 0)), SegAt({0, 2}, {10, 2})});
  Redraw();
  const int32_t y = function(next).ResultatsIndex[0];

  MoveAndEvaluate(L(), a, {1, 0});
  EXPECT_EQ(graph().LastEvaluated(), (std::vector<int32_t>{near, next}));
  const TPtDbl crossed(100.0 / 19, 90.0 / 19);
  EXPECT_TRUE(Near(point(x).PP, crossed, 1e-12));
  // What it moved is marked; what did not move is not.
  const std::vector<int32_t>& marked = L().Changes.Points();
  EXPECT_NE(std::find(marked.begin(), marked.end(), x), marked.end());
  EXPECT_NE(std::find(marked.begin(), marked.end(), y), marked.end());
  EXPECT_EQ(std::find(marked.begin(), marked.end(), function(far).ResultatsIndex[0]), marked.end());

  // A point of the far crossing alone reaches it alone; a point no
  // construction reads reaches none, and the graph is not worked out again.
  MoveAndEvaluate(L(), segment(function(far).ArgumentElementsIndex[0]).Org, {21, 0});
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{far});
  const int32_t lone = P(5, 25);
  L().Changes.Clear();
  EXPECT_FALSE(graph().Stale(L()));
  MoveAndEvaluate(L(), lone, {6, 25});
  EXPECT_TRUE(graph().LastEvaluated().empty());
  EXPECT_TRUE(L().Changes.Points() == std::vector<int32_t>{lone});

  // A result moved by something else is put back by its construction, and
  // what reads it follows.
  MoveAndEvaluate(L(), x, {0, 0});
  EXPECT_EQ(graph().LastEvaluated(), (std::vector<int32_t>{near, next}));
  EXPECT_TRUE(Near(point(x).PP, crossed, 1e-12));

  // Everything marked: all of them, in order.
  L().Changes.MarkEverything();
  L().RunConstructions();
  EXPECT_TRUE(graph().LastWasFull());
  EXPECT_EQ(graph().LastEvaluated(), (std::vector<int32_t>{near, far, next}));
}

TEST_F(ConstructionGraphTest, AMarkedElementOrConstructionIsEvaluated) {
  const int32_t c = CircleAt({10, 10}, 5);
  const int32_t s = SegAt({0, 10}, {20, 10});
  const int32_t f = Make(3, {s, c});
  const int32_t other = Make(21, {s}, 2, Segment);
  Redraw();
  L().Changes.Clear();
  L().Changes.MarkElement(Circle, c);
  L().RunConstructions();
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{f});
  L().Changes.Clear();
  L().Changes.MarkConstruction(other);
  L().RunConstructions();
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{other});

  // The segment drawn anew from another point, as an edit marks it: from
  // then on, that point's moves reach what reads the segment.
  const int32_t q = P(0, 12);
  L().Changes.Clear();
  segment(s).Org = q;
  L().Changes.MarkElement(Segment, s);
  L().RunConstructions();
  EXPECT_EQ(graph().LastEvaluated(), (std::vector<int32_t>{f, other}));
  MoveAndEvaluate(L(), q, {0, 11});
  EXPECT_EQ(graph().LastEvaluated(), (std::vector<int32_t>{f, other}));
  EXPECT_TRUE(graph().ReadersOfPoint(q) == (std::vector<int32_t>{f, other}));
}

TEST_F(ConstructionGraphTest, AMovedCircleIsDerivedAnewBeforeItIsRead) {
  const int32_t c = CircleAt({10, 10}, 5);
  const int32_t f = Make(3, {SegAt({0, 10}, {20, 10}), c});
  Redraw();
  // The centre moves: the crossings follow the circle where it now stands,
  // not the radius it kept from the last draw.
  MoveAndEvaluate(L(), circle(c).Center, {12, 10});
  MoveAndEvaluate(L(), circle(c).Org, {19, 10});
  const double xs[] = {Result(f, 0).PP.xx, Result(f, 1).PP.xx};
  EXPECT_NEAR(std::min(xs[0], xs[1]), 5, 0.1);
  EXPECT_NEAR(std::max(xs[0], xs[1]), 19, 0.1);
}

TEST_F(ConstructionGraphTest, AnAlignedPointStaysPutWhileNothingMoves) {
  // Projected once, the point lies on the line: evaluating the alignment
  // again, as a full evaluation does at every redraw, leaves it to the bit,
  // as an evaluation that does not reach it does.
  const int32_t p = P(12, 3);
  Make(0, {p, P(3, 5), P(36, 9)});
  Redraw();
  const TPtDbl at = point(p).PP;
  for (int n = 0; n < 10; ++n) {
    L().Changes.MarkEverything();
    L().RunConstructions();
    ASSERT_EQ(std::bit_cast<uint64_t>(point(p).PP.xx), std::bit_cast<uint64_t>(at.xx)) << n;
    ASSERT_EQ(std::bit_cast<uint64_t>(point(p).PP.yy), std::bit_cast<uint64_t>(at.yy)) << n;
  }
}

TEST_F(ConstructionGraphTest, AStoredCycleEvaluatesEachOnceAPass) {
  // The alignment moves p onto the line through the crossing x, and the
  // crossing is worked out from a segment drawn on p: a document made
  // before such a join was refused.
  const int32_t p = P(2, 2);
  const int32_t crossing = Make(2, {Seg(p, P(10, 10)), SegAt({0, 10}, {10, 0})});
  Redraw();
  const int32_t x = function(crossing).ResultatsIndex[0];
  const int32_t align = Make(0, {p, x, P(0, 8)});
  Redraw();
  ASSERT_TRUE(Dependencies::DependsOnPoint(L(), Point, x, p));
  for (int n = 0; n < 3; ++n) {
    // Nothing it reads or places moved since its last run: a full pass
    // leaves it, and its bytes, as they are.
    const QByteArray before = Bytes(L());
    L().Changes.MarkEverything();
    L().RunConstructions();
    EXPECT_TRUE(graph().LastEvaluated().empty());
    EXPECT_EQ(Bytes(L()), before);
    MoveAndEvaluate(L(), p, {2.5 + n, 2});
    std::vector<int32_t> ran = graph().LastEvaluated();
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<int32_t>{crossing, align}));
    // Its own result's move marked, the next pass starts from it alone.
    MoveAndEvaluate(L(), x, point(x).PP);
    EXPECT_LE(graph().LastEvaluated().size(), 2u);
  }
}

TEST_F(ConstructionGraphTest, TheGraphFollowsConstructionsAddedAndDeleted) {
  const int32_t a = P(0, 0);
  const int32_t s1 = Seg(a, P(10, 10)), s2 = SegAt({0, 10}, {10, 0});
  Redraw();
  EXPECT_TRUE(graph().ReadersOfPoint(a).empty());

  // Added, as the construction tool marks it: made at once, and read from
  // then on.
  L().Changes.Clear();
  const int32_t f = Make(2, {s1, s2});
  L().Changes.MarkConstruction(f);
  L().Changes.MarkStructure();
  L().RunConstructions();
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{f});
  ASSERT_FALSE(function(f).Creation);
  const int32_t x = function(f).ResultatsIndex[0];
  const std::vector<int32_t>& made = L().Changes.Points();
  // Listed, or within everything (making a construction takes an undo
  // step, which marks everything).
  EXPECT_TRUE(L().Changes.Everything() || std::find(made.begin(), made.end(), x) != made.end());
  MoveAndEvaluate(L(), a, {1, 0});
  EXPECT_EQ(graph().ReadersOfPoint(a), std::vector<int32_t>{f});
  EXPECT_EQ(graph().ReadersOfElement(Segment, s1), std::vector<int32_t>{f});
  EXPECT_EQ(graph().ProducerOfPoint(x), f);
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{f});

  // One still waiting for its arguments when the graph was worked out joins
  // it once they are picked, marked or not.
  const int32_t g = Make(21, {s2}, 2, Segment);
  function(g).Wait = true;
  L().Changes.MarkStructure();
  L().RunConstructions();
  EXPECT_FALSE(Ran(graph(), g));
  L().Changes.Clear();
  L().RunConstructions();
  EXPECT_FALSE(graph().Stale(L()));
  function(g).Wait = false;
  EXPECT_TRUE(graph().Stale(L()));
  L().RunConstructions();
  EXPECT_EQ(graph().LastEvaluated(), std::vector<int32_t>{g});

  // Deleted: no longer read, no longer evaluated.
  L().Changes.Clear();
  L().DeleteFunction(f, 2);
  L().Changes.MarkConstruction(f);
  L().Changes.MarkStructure();
  L().RunConstructions();
  EXPECT_FALSE(Ran(graph(), f));
  EXPECT_TRUE(graph().ReadersOfPoint(a).empty());
  EXPECT_EQ(graph().ProducerOfPoint(x), -1);
  MoveAndEvaluate(L(), a, {2, 0});
  EXPECT_TRUE(graph().LastEvaluated().empty());
}

TEST_F(ConstructionGraphTest, AUnionIsFollowedInTheSameEvaluationByWhatItRenumbered) {
  // The crossing reads a segment drawn on the free point g, and comes first
  // in the order. The union then hands the segment to the computed point k:
  // within the same evaluation the crossing follows it, as the next one
  // would leave it.
  const int32_t g = P(0, 0);
  const int32_t s = Seg(g, P(10, 10));
  const int32_t crossing = Make(2, {s, SegAt({0, 10}, {10, 0})});
  const int32_t division = Make(21, {SegAt({0, 6}, {8, 6})}, 2, Segment);
  Redraw();
  const int32_t k = function(division).ResultatsIndex[1];
  ASSERT_TRUE(Near(point(k).PP, {4, 6}, 1e-12));
  ASSERT_TRUE(IsOfKind(point(k).Kind, Calculated));
  L().Changes.Clear();
  const int32_t unite = Make(1, {g, k});
  L().Changes.MarkConstruction(unite);
  L().Changes.MarkStructure();
  L().RunConstructions();
  ASSERT_EQ(segment(s).Org, k);
  const QByteArray once = Bytes(L());
  L().Changes.MarkEverything();
  L().RunConstructions();
  EXPECT_EQ(once, Bytes(L()));
  // The segment now starts at (4, 6), on the other one.
  EXPECT_TRUE(Near(Result(crossing, 0).PP, {4, 6}, 1e-9));
}

TEST_F(ConstructionGraphTest, AnArcsConnectionPointIsPlacedBeforeTheConstructionsThatReadIt) {
  // An alignment on the line through an arc's connection point and a free
  // point, in both kinds of arc: moving the arc's end moves the connection
  // point, and the aligned point follows within the same evaluation, where
  // a second full one leaves it.
  for (const bool elliptic : {false, true}) {
    SCOPED_TRACE(elliptic);
    const int32_t end = P(10, 20);
    const int32_t arc = elliptic ? Ell(P(6, 10), P(14, 10), P(10, 14), end) : Circ(P(16, 10), end, P(10, 10));
    const int32_t connection = elliptic ? ellipse(arc).PtConnect : circle(arc).PtConnect;
    ASSERT_GE(connection, 0);
    const int32_t aligned = P(20, 5);
    Make(0, {aligned, connection, P(30, 0)});
    Redraw();
    const TPtDbl was = point(connection).PP;
    L().Changes.Clear();
    MoveTo(end, 4, 18);
    Redraw();
    ASSERT_FALSE(point(connection).PP == was);
    const QByteArray once = Bytes(L());
    L().Changes.MarkEverything();
    Redraw();
    EXPECT_EQ(once, Bytes(L()));
  }
}

TEST_F(ConstructionGraphTest, AnAlignmentOfAConstructionsResultRunsAfterIt) {
  // The division places its point, the alignment then moves it onto its
  // line, at every evaluation in that order: an alignment just made, or a
  // point of its line moved, leaves the point where a full evaluation does,
  // not put back by the division.
  const int32_t division = Make(21, {SegAt({0, 0}, {8, 0})}, 2, Segment);
  Redraw();
  const int32_t r = function(division).ResultatsIndex[1];
  const int32_t a = P(0, 4), b = P(8, 6);
  L().Changes.Clear();
  const int32_t align = Make(0, {r, a, b});
  L().Changes.MarkConstruction(align);
  L().Changes.MarkStructure();
  L().RunConstructions();
  const QByteArray made = Bytes(L());
  MoveAndEvaluate(L(), b, {8, 8});
  const QByteArray moved = Bytes(L());
  L().Changes.MarkEverything();
  L().RunConstructions();
  EXPECT_EQ(moved, Bytes(L()));
  MoveAndEvaluate(L(), b, {8, 6});
  EXPECT_EQ(made, Bytes(L()));
}

TEST_F(ConstructionGraphTest, AnAlignmentInALowerSlotStillRunsAfterTheConstructionWhosePointItHolds) {
  // Two constructions deleted leave their slots below the division's, which
  // the alignment of a division's point and a crossing of a segment drawn
  // from that point then take. The alignment still moves the point from
  // where the division puts it, and the crossing reads it on the line,
  // made anew or evaluated whole, once or again, in either redraw.
  for (const bool incremental : {true, false}) {
    SCOPED_TRACE(incremental ? "incremental" : "full");
    TearDown();
    SetUp();
    IncrementalRedraw::Scope mode(incremental);
    const int32_t s1 = SegAt({0, 0}, {4, 4}), s2 = SegAt({0, 4}, {4, 0});
    const int32_t lower[] = {Make(2, {s1, s2}), Make(2, {s1, s2})};
    const int32_t division = Make(21, {SegAt({0, 2}, {8, 2})}, 2, Segment);
    Redraw();
    for (const int32_t k : lower) L().DeleteFunction(k, 2);
    Redraw();
    const int32_t q = function(division).ResultatsIndex[1];
    ASSERT_TRUE(Near(point(q).PP, {4, 2}, 1e-12));
    L().Changes.Clear();
    const int32_t align = Make(0, {q, P(0, 10), P(10, 10)});
    L().Changes.MarkConstruction(align);
    L().Changes.MarkStructure();
    const int32_t crossing = Make(2, {Seg(q, P(12, 20)), SegAt({0, 15}, {20, 15})});
    ASSERT_LT(align, division);
    ASSERT_LT(crossing, division);
    Redraw();
    EXPECT_TRUE(Near(point(q).PP, {4, 10}, 1e-12));
    EXPECT_TRUE(Near(Result(crossing, 0).PP, {8, 15}, 1e-9));
    const QByteArray made = Bytes(L());
    for (int n = 0; n < 2; ++n) {
      L().Changes.MarkEverything();
      Redraw();
      EXPECT_EQ(made, Bytes(L())) << n;
    }
  }
}
