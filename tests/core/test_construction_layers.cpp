// The constructions of a layer are evaluated from that layer's own points,
// whatever layer is current: two layers whose point tables hold the same
// slots at different places, each with the same constructions, give each
// layer's results bit for bit as when it is current, and a redraw never
// makes another layer current, not even for a moment.
#include "test_evaluation_fixture.h"

#include "platform/Framework.h"
#include "model/layers/ChangeMarks.h"

#include <QImage>
#include <bit>
#include <cstdint>
#include <vector>

using namespace CGraphModule;

namespace {
class LayerEvaluation : public EvaluationFixture {
protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    first_ = &layer();
    second_ = LayerModule::Layers.at(size_t(LayerModule::AddLayer("second"))).get();
    Build(*first_, 0.0);
    Build(*second_, 3.0);
    MakeCurrent(*first_);
  }
  void TearDown() override {
    Framework::StepProbe = nullptr;
    EvaluationFixture::TearDown();
  }

  static void MakeCurrent(TLayer& L) { LayerModule::CurrentLayer = &L; }

  // The same elements and constructions in the same slots of `L`; `d` moves
  // the points, so that a layer evaluated from the other's table shows it.
  void Build(TLayer& L, double d) {
    MakeCurrent(L);
    const int32_t s1 = SegAt({2 + d, 3}, {20, 15 + d});
    const int32_t s2 = SegAt({3, 18 - d}, {22 + d, 4});
    const int32_t c = CircleAt({15 + d, 12}, 6 - d / 2);
    const int32_t e = EllipseAt({8, 20 + d}, {14 + d, 20}, {18 + d, 21});
    const int32_t p = P(32 - d, 25 - d);
    functions_ = {
        Make(2, {s1, s2}),  // segment crossing segment
        Make(3, {s1, c}),  // segment crossing circle
        Make(4, {s2, e}),  // segment crossing ellipse
        Make(18, {p, s2}),  // perpendicular line
        Make(19, {p, s1}),  // parallel
        Make(22, {p, s1}),  // perpendicular segment
        Make(23, {p, c}),  // tangents to the circle
        Make(24, {p, e}),  // tangents to the ellipse
        Make(21, {c}, 3, Circle),  // division of the circle
    };
  }

  // Every result of every construction of `L`: its slot, its kind word and
  // the bits of its position (of both ends for a segment).
  std::vector<uint64_t> Results(TLayer& L) const {
    std::vector<uint64_t> out;
    for (int32_t f : functions_) {
      const TFunction& F = SlotTable::Slot(L.Functions, f);
      for (size_t k = 0; k < F.ResultatsIndex.size(); ++k) {
        const int32_t r = F.ResultatsIndex[k];
        out.push_back(static_cast<uint64_t>(r));
        std::vector<const TPoint*> points;
        if (F.ResultatsType.at(k) == static_cast<int32_t>(Segment)) {
          const TSegment& S = L.SegmentAt(r);
          out.push_back(S.Kind);
          points = {&L.PointAt(S.Org), &L.PointAt(S.Ext)};
        } else {
          points = {&L.PointAt(r)};
        }
        for (const TPoint* q : points) {
          out.push_back(q->Kind);
          out.push_back(std::bit_cast<uint64_t>(q->PP.xx));
          out.push_back(std::bit_cast<uint64_t>(q->PP.yy));
        }
      }
    }
    return out;
  }

  // A full redraw of the drawing with `L` current.
  void RedrawWith(TLayer& L) {
    MakeCurrent(L);
    canvas().Draw(false);
  }

  TLayer* first_ = nullptr;
  TLayer* second_ = nullptr;
  std::vector<int32_t> functions_;
};

TEST_F(LayerEvaluation, EachLayerIsEvaluatedFromItsOwnPointsWhicheverIsCurrent) {
  // The first redraw makes the results; the layers are then evaluated once
  // each while current, as a redraw always did.
  RedrawWith(*first_);
  RedrawWith(*first_);
  const std::vector<uint64_t> firstOwn = Results(*first_);
  RedrawWith(*second_);
  const std::vector<uint64_t> secondOwn = Results(*second_);
  // The points differ, and so do the results; the crossings, the foot and
  // the points of contact are found in both layers.
  ASSERT_FALSE(firstOwn == secondOwn);
  for (TLayer* L : {first_, second_}) {
    MakeCurrent(*L);
    for (auto [f, k] : {std::pair{0, 0}, {1, 0}, {5, 1}, {6, 2}, {6, 6}})
      EXPECT_FALSE(Hidden(Result(functions_[size_t(f)], k).Kind)) << f << " " << k;
  }

  // Each evaluated while the other is current.
  RedrawWith(*second_);
  EXPECT_EQ(Results(*first_), firstOwn);
  RedrawWith(*first_);
  EXPECT_EQ(Results(*second_), secondOwn);

  // One construction alone, through the layer-taking evaluation, with the
  // other layer current.
  MakeCurrent(*first_);
  for (int32_t f : functions_) SlotTable::Slot(second_->Functions, f).Execute(*second_, f);
  EXPECT_EQ(Results(*second_), secondOwn);
  EXPECT_EQ(LayerModule::CurrentLayer, first_);
}

TEST_F(LayerEvaluation, ARedrawNeverChangesTheCurrentLayer) {
  RedrawWith(*first_);
  // Every step of every loop of the redraw, the constructions' included,
  // sees the layer that was current when it started.
  for (TLayer* current : {first_, second_}) {
    MakeCurrent(*current);
    const int32_t index = CurrentLayerIndex;
    static TLayer* expected = nullptr;
    static int steps = 0, others = 0;
    expected = current;
    steps = others = 0;
    Framework::StepProbe = [] {
      ++steps;
      if (LayerModule::CurrentLayer != expected) ++others;
    };
    // A redraw of a drawing that marked nothing walks nothing: every layer
    // counts as changed here.
    ChangeMarks::MarkEveryLayer();
    canvas().Draw(false);
    Framework::StepProbe = nullptr;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(LayerModule::CurrentLayer, current);
    EXPECT_EQ(CurrentLayerIndex, index);
  }
}

TEST_F(LayerEvaluation, TheDrawingIsTheSameWhicheverLayerIsCurrent) {
  RedrawWith(*first_);
  RedrawWith(*first_);
  const QImage withFirst = image().copy();
  RedrawWith(*second_);
  EXPECT_TRUE(image() == withFirst);
}
}  // namespace
