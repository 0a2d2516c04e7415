// Editing the elements of a layer that is not current: each operation is
// handed the element's own layer, so it moves that layer's points, marks
// that layer modified, and leaves the current layer as it was. The current
// layer's point slots hold other positions, so an operation that read the
// current layer's table instead would be seen.
#include "support/DrawingFixture.h"

#include "model/elements/ConicOrientation.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"

#include <cmath>
#include <vector>

using namespace CGraphModule;

namespace {
enum class Op { Shift, Zoom, Rotate, Flip, Swap, Lock };

template <typename E>
void Apply(Op op, TLayer& L, E& e) {
  TRectDbl frame;
  frame.Set(0, 20, 0, 20);
  switch (op) {
    case Op::Shift: e.Shift(L, TPtDbl(1, 2)); break;
    case Op::Zoom: e.Zoom(L, TPtDbl(2, 2), frame); break;
    case Op::Rotate: e.Rotate(L, 0.5, TPtDbl(0, 0)); break;
    case Op::Flip: e.Flip(L, 1, frame); break;
    case Op::Swap:
      if constexpr (requires { e.Swap(L); }) e.Swap(L);
      break;
    case Op::Lock: e.LockUnlock(L, true); break;
  }
}

class OtherLayerEdits : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    current_ = &layer();
    for (int k = 0; k < 12; ++k) current_->AddPoint(TPtDbl(30 + k, 25 - k), Point | Standard);
    other_ = LayerModule::Layers.at(static_cast<size_t>(LayerModule::AddLayer("other"))).get();
    ASSERT_EQ(&layer(), current_);
  }

  int32_t Pt(double x, double y) { return other_->AddPoint(TPtDbl(x, y), Point | Standard); }

  std::vector<TPtDbl> Points(const TLayer& L) const {
    std::vector<TPtDbl> v;
    for (int32_t i = 0; i <= L.PointsIndex; ++i) v.push_back(L.PointAt(i).PP);
    return v;
  }

  bool AnyLocked(const TLayer& L) const {
    for (int32_t i = 0; i <= L.PointsIndex; ++i)
      if (IsOfKind(L.PointAt(i).Kind, PointLocked)) return true;
    return false;
  }

  TLayer* current_ = nullptr;
  TLayer* other_ = nullptr;
};

TEST_F(OtherLayerEdits, ChangeThatLayerAndMarkItModified) {
  const int32_t seg = other_->AddSegment(Pt(2, 2), Pt(8, 4), Segment | Standard);
  const int32_t org = Pt(9, 5);
  const int32_t circle = other_->AddCircle(org, org, Pt(5, 5), Circle | Standard);
  const int32_t eOrg = Pt(5, 14);
  const int32_t ellipse = other_->AddEllipse(Pt(2, 10), Pt(8, 10), eOrg, eOrg, Ellipse | Standard);
  const int32_t curve = other_->AddBezier(Pt(1, 15), Pt(9, 15), Pt(3, 19), Pt(7, 19), Bezier | Standard);
  const int32_t polygon = other_->AddPolygone();
  SlotTable::Slot(other_->Polygones, polygon).AddSegment(other_->AddSegment(Pt(12, 2), Pt(16, 3), Segment | Standard));
  ASSERT_TRUE(seg >= 0 && circle >= 0 && ellipse >= 0 && curve >= 0 && polygon >= 0);

  struct Kind {
    const char* name;
    uint64_t type;
    int32_t index;
  };
  const Kind kinds[] = {{"segment", Segment, seg},      {"circle", Circle, circle}, {"ellipse", Ellipse, ellipse},
                        {"curve", Bezier, curve},       {"polygon", Polygone, polygon}};
  const struct {
    const char* name;
    Op op;
  } ops[] = {{"shift", Op::Shift}, {"zoom", Op::Zoom}, {"rotate", Op::Rotate}, {"flip", Op::Flip},
             {"swap", Op::Swap},   {"lock", Op::Lock}};

  for (const Kind& k : kinds) {
    for (const auto& o : ops) {
      SCOPED_TRACE(std::string(k.name) + " " + o.name);
      current_->Modified = other_->Modified = false;
      other_->ResetTag(AlreadyCopied);
      current_->ResetTag(AlreadyCopied);
      for (TLayer* L : {current_, other_})
        for (int32_t i = 0; i <= L->PointsIndex; ++i) L->PointAt(i).Kind = ResetBit(L->PointAt(i).Kind, PointLocked);
      const std::vector<TPtDbl> mine = Points(*current_), theirs = Points(*other_);
      ASSERT_TRUE(other_->WithDrawable(k.type, k.index, [&](auto& e) { Apply(o.op, *other_, e); }));

      EXPECT_EQ(Points(*current_), mine);
      EXPECT_FALSE(current_->Modified);
      EXPECT_FALSE(AnyLocked(*current_));
      if (o.op == Op::Lock) {
        EXPECT_TRUE(AnyLocked(*other_));
      } else if (o.op == Op::Swap) {
        // A swap runs the element the other way round (a polygon has none):
        // the points may stay where they are.
        if (k.type != Polygone) EXPECT_TRUE(other_->Modified);
      } else {
        EXPECT_NE(Points(*other_), theirs);
        EXPECT_TRUE(other_->Modified);
      }
    }
  }
}

TEST_F(OtherLayerEdits, AnEllipseIsDerivedFromItsOwnLayersPoints) {
  // Foci 6 apart and an origin 5 from each: a major semi-axis of 5 and a
  // minor one of 4, whatever the current layer holds in the same slots.
  const int32_t o = Pt(5, 14);
  const int32_t e = other_->AddEllipse(Pt(2, 10), Pt(8, 10), o, o, Ellipse | Standard);
  ASSERT_GE(e, 0);
  const TEllipse& el = SlotTable::Slot(other_->Ellipses, e);
  EXPECT_NEAR(el.GrandAxe, 5.0, 1e-12);
  EXPECT_NEAR(el.PetitAxe, 4.0, 1e-12);
  EXPECT_FALSE(el.GaveWayToCircle());
}

TEST_F(OtherLayerEdits, OrientationMarksTheElementsLayer) {
  const int32_t o = Pt(9, 5);
  TCircle& c = SlotTable::Slot(other_->Circles, other_->AddCircle(o, Pt(5, 9), Pt(5, 5), Circle | Standard));
  const uint64_t before = c.Kind;
  current_->Modified = other_->Modified = false;
  ChangeOrientation(*other_, c);
  EXPECT_NE(uint64_t{c.Kind}, before);
  EXPECT_TRUE(other_->Modified);
  EXPECT_FALSE(current_->Modified);
}
}  // namespace
