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

namespace {
// Arcs placed on one another's connection points: an elliptic arc whose
// focus is the end of an arc of a circle, and a segment from the elliptic
// arc's end back to the circle's centre. A drag of that centre moves the
// circle's end, which moves the ellipse's end, which the segment is drawn
// from as well as from the centre itself: each redraw of the drag shows
// the segment where both ends now stand.
struct ChainCase {
  const char* name;
  bool followsJournals;
  bool segmentFirst;  // the segment's place exchanged to the front of the drawing order
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ArcOnAnArcsEnd : public DrawingFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    DisplayList::Invalidate();
    TLayer& L = layer();
    auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
    centre_ = pt(12, 15);
    const int32_t org = pt(18, 15), ext = pt(12, 21);
    const int32_t end = SlotTable::Slot(L.Circles, L.AddCircle(org, ext, centre_, Circle | Standard)).PtConnect;
    ASSERT_GE(end, 0);
    const int32_t f2 = pt(22, 18), eorg = pt(17, 24), eext = pt(27, 14);
    ellipseEnd_ = L.Ellipses.at(static_cast<size_t>(L.AddEllipse(end, f2, eorg, eext, Ellipse | Standard)))->PtConnect;
    ASSERT_GE(ellipseEnd_, 0);
    const int32_t s = L.AddSegment(ellipseEnd_, centre_, Segment | Standard);
    if (GetParam().segmentFirst) {
      SwapponsMod(Segment, 0, s);
      ASSERT_EQ(L.DrawingOrderList.at(0)->Type, Segment);
      L.Changes.MarkEverything();
    }
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }

  int32_t centre_ = -1, ellipseEnd_ = -1;
};

TEST_P(ArcOnAnArcsEnd, ADragOfTheFirstArcsCentreRedrawsWhatTheSecondArcsEndMoved) {
  IncrementalRedraw::Scope journals(GetParam().followsJournals);
  TLayer& L = layer();
  TCanvas& c = canvas();
  const TPtDbl endBefore = L.PointAt(ellipseEnd_).PP;
  TPt at = L.PointAt(centre_).PP.Scale(LiveScale()) - c.Shift;
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_TRUE(L.SelectedObject);
  ASSERT_EQ(L.SelectedObject->Type, Point);
  ASSERT_EQ(L.SelectedObject->Index, centre_);
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  int step = 0;
  for (const TPt move : {TPt(-14, 9), TPt(5, -12), TPt(-9, -6)}) {
    at = at + move;
    c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    EXPECT_TRUE(IncrementalCheck::AfterEdit("drag step " + std::to_string(++step)));
  }
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  DoIdle();
  c.Event_MouseMove(-10, -10, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the release"));
  // The chain did carry the second arc's end along.
  EXPECT_NE(L.PointAt(ellipseEnd_).PP.xx, endBefore.xx);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcOnAnArcsEnd,
    ::testing::Values(ChainCase{"the journals followed", true, false},
                      ChainCase{"the journals followed, the segment drawn first", true, true},
                      ChainCase{"every number worked out", false, false},
                      ChainCase{"every number worked out, the segment drawn first", false, true}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });
}  // namespace
