// An arc places its connection point at its end whenever it is evaluated:
// that point moved by hand (dragged, nudged) goes straight back, and a
// redraw of everything shows it, and a segment drawn from it, as if it had
// never moved. The repair must show them there too, and know that it
// painted them there: a hover ring painted around the point where the arc
// put it back, but recorded where the hand had moved it, stayed on the
// backdrop in part once the mouse left.
#include "support/DrawingFixture.h"
#include "support/IncrementalCheck.h"

#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "model/layers/IncrementalRedraw.h"
#include "render/DisplayList.h"
#include "model/style/DrawingOrderSwap.h"
#include "canvas/ToolState.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>

using namespace CGraphModule;

namespace {
enum class ArcKind { OfACircle, OfAnEllipse };
enum class Moved { Dragged, Nudged };
// A segment drawn from the connection point: none, after the arc in the
// drawing order (as it is made), or before it (its place exchanged).
enum class Drawn { Alone, SegmentAfter, SegmentBefore };

struct ArcCase {
  const char* name;
  ArcKind kind;
  Moved moved;
  Drawn drawn;
  bool followsJournals;  // the repair that reads the journals, or the one that works out every number
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcConnectionPoint : public DrawingFixture, public ::testing::WithParamInterface<ArcCase> {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    DisplayList::Invalidate();
    TLayer& L = layer();
    auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
    if (GetParam().kind == ArcKind::OfACircle) {
      const int32_t centre = pt(20, 15), org = pt(28, 15), ext = pt(20, 19);
      connection_ = SlotTable::Slot(L.Circles, L.AddCircle(org, ext, centre, Circle | Standard)).PtConnect;
    } else {
      const int32_t f1 = pt(16, 15), f2 = pt(24, 15), org = pt(20, 21), ext = pt(12, 15);
      connection_ = L.Ellipses.at(static_cast<size_t>(L.AddEllipse(f1, f2, org, ext, Ellipse | Standard)))->PtConnect;
    }
    ASSERT_GE(connection_, 0);
    if (GetParam().drawn != Drawn::Alone) {
      const int32_t s = L.AddSegment(connection_, pt(34, 27), Segment | Standard);
      if (GetParam().drawn == Drawn::SegmentBefore) {
        SwapponsMod(Segment, 0, s);
        ASSERT_EQ(L.DrawingOrderList.at(0)->Type, Segment);
        L.Changes.MarkEverything();
      }
    }
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }

  TPt ConnectionPixel() { return layer().PointAt(connection_).PP.Scale(LiveScale()) - canvas().Shift; }

  // The mouse onto the connection point (its hover ring shows), the point
  // moved by the hand, and the mouse off the canvas: each step redrawn as
  // the canvas redraws it.
  void MoveByHand() {
    TCanvas& c = canvas();
    TPt at = ConnectionPixel();
    c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
    ASSERT_TRUE(layer().SelectedObject);
    ASSERT_EQ(layer().SelectedObject->Type, Point);
    ASSERT_EQ(layer().SelectedObject->Index, connection_);
    if (GetParam().moved == Moved::Dragged) {
      c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
      for (const TPt step : {TPt(13, 0), TPt(-6, 9), TPt(-11, -4)}) {
        at = at + step;
        c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
      }
      c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
    } else {
      for (const auto& [key, held] :
           {std::pair{int(Qt::Key_Right), TCanvas::kArrowRight}, std::pair{int(Qt::Key_Down), TCanvas::kArrowDown}}) {
        c.ArrowKeysHeld = held;
        c.Event_KeyDown(key, Qt::NoModifier);
        c.ArrowKeysHeld = 0;
      }
    }
    DoIdle();
    c.Event_MouseMove(-10, -10, Qt::NoModifier);
  }

  int32_t connection_ = -1;
};

TEST_P(ArcConnectionPoint, MovedByHandShowsAsARedrawOfEverythingWould) {
  IncrementalRedraw::Scope journals(GetParam().followsJournals);
  const TPtDbl before = layer().PointAt(connection_).PP;
  MoveByHand();
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  // The arc took its point back.
  const TPtDbl now = layer().PointAt(connection_).PP;
  EXPECT_EQ(now.xx, before.xx);
  EXPECT_EQ(now.yy, before.yy);
  EXPECT_TRUE(IncrementalCheck::AfterEdit(std::string("the connection point of an arc ") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcConnectionPoint,
    ::testing::Values(ArcCase{"of a circle dragged", ArcKind::OfACircle, Moved::Dragged, Drawn::Alone, true},
                      ArcCase{"of an ellipse dragged", ArcKind::OfAnEllipse, Moved::Dragged, Drawn::Alone, true},
                      ArcCase{"of an ellipse nudged", ArcKind::OfAnEllipse, Moved::Nudged, Drawn::Alone, true},
                      ArcCase{"of an ellipse dragged, a segment drawn from it", ArcKind::OfAnEllipse, Moved::Dragged,
                              Drawn::SegmentAfter, true},
                      ArcCase{"of a circle dragged, a segment drawn from it before the arc", ArcKind::OfACircle,
                              Moved::Dragged, Drawn::SegmentBefore, true},
                      ArcCase{"of a circle dragged, every number worked out", ArcKind::OfACircle, Moved::Dragged,
                              Drawn::Alone, false},
                      ArcCase{"of an ellipse dragged, every number worked out", ArcKind::OfAnEllipse, Moved::Dragged,
                              Drawn::Alone, false},
                      ArcCase{"of a circle nudged, every number worked out", ArcKind::OfACircle, Moved::Nudged,
                              Drawn::Alone, false},
                      ArcCase{"of a circle dragged, a segment drawn from it, every number worked out",
                              ArcKind::OfACircle, Moved::Dragged, Drawn::SegmentAfter, false},
                      ArcCase{"of an ellipse dragged, a segment drawn from it before the arc, every number worked out",
                              ArcKind::OfAnEllipse, Moved::Dragged, Drawn::SegmentBefore, false}),
    [](const ::testing::TestParamInfo<ArcCase>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });
}  // namespace
