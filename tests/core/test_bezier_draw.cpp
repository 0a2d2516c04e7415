// Drawing a curve on the offscreen backdrop: outline, fill, arrow heads,
// defining points, extrema frame, and what a hidden, deleted or path-member
// curve leaves undrawn.
#include "model/ViewSwitches.h"
#include "support/DrawNow.h"
#include "model/elements/TArrow.h"
#include "colours/DisplayColours.h"
#include "model/style/CurrentStyle.h"
#include "test_bezier_fixture.h"

using namespace CGraphModule;

namespace {
class BezierDraw : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    CurrentStrokeSize = 3;
    CurrentStrokeColor = QColor(0, 0, 0);
    CurrentFillColor = QColor(0, 160, 0);
    // A "D" lying on its flat side: from (10, 10) up and over to (30, 10).
    dome = Curve({10, 10}, {10, 25}, {30, 25}, {30, 10});
    // A straight curve along y = 5 from x = 5 to x = 35.
    line = Curve({5, 5}, {15, 5}, {25, 5}, {35, 5});
  }
  TPt OnCurve(int32_t i, double t) {
    const TPt p = curve(i).Evaluate(layer(), t).Scale(LiveScale()) - canvas().Shift;
    return p;
  }
  int32_t dome = 0, line = 0;
  const QColor black = QColor(0, 0, 0);
  const QColor green = QColor(0, 160, 0);
};
}  // namespace

TEST_F(BezierDraw, OutlineAndExtrema) {
  TBezier& c = curve(dome);
  c.NbrApproxSeg = 1;  // drawn with three chords at least
  DrawNow(c);
  EXPECT_EQ(c.NbrApproxSeg, 3);
  c.NbrApproxSeg = 100;
  ClearBackdrop();
  DrawNow(c);
  for (double t : {0.0, 0.25, 0.5, 0.8}) EXPECT_EQ(ColourAt(OnCurve(dome, t)), black) << t;
  EXPECT_TRUE(IsWhite(PixelOf(20, 15)));  // not filled
  EXPECT_TRUE(IsWhite(PixelOf(20, 22)));  // above the top, 21.25
  // The frame of the vertices: the control points count only through the
  // curve.
  EXPECT_DOUBLE_EQ(c.Extrema.xMin, 10);
  EXPECT_DOUBLE_EQ(c.Extrema.xMax, 30);
  EXPECT_DOUBLE_EQ(c.Extrema.yMin, 10);
  EXPECT_DOUBLE_EQ(c.Extrema.yMax, 21.25);
  EXPECT_TRUE(c.Updated);
  EXPECT_EQ(c.P1, PixelOf(10, 25));
}

TEST_F(BezierDraw, PenFollowsTheViewZoomAndTheCurvesOwnFactor) {
  struct Case {
    int actualWidth;
    double zoom;
    int32_t strokeSize;
    int below;  // rows under the line that the pen covers
  };
  // Size 3: rows y-2 .. y; size 6 (twice the paper, or zoom 2): y-3 .. y+2;
  // size 0 still draws one pixel, row y-1.
  for (const Case& k : {Case{400, 1.0, 3, 0}, Case{800, 1.0, 3, 2}, Case{400, 2.0, 3, 2}, Case{400, 1.0, 0, 0}}) {
    ClearBackdrop();
    canvas().CSActualRect.Set(0, 0, k.actualWidth, 300);
    TBezier& c = curve(line);
    c.Zoom_ = k.zoom;
    c.Stroke->Size = k.strokeSize;
    DrawNow(c);
    const TPt mid = PixelOf(20, 5);
    EXPECT_EQ(ColourAt(mid + TPt(0, -1)), black) << k.actualWidth << " " << k.zoom;
    EXPECT_EQ(ColourAt(mid + TPt(0, 2)) == black, k.below == 2) << k.actualWidth << " " << k.zoom;
    EXPECT_TRUE(IsWhite(mid + TPt(0, 4)));
  }
}

TEST_F(BezierDraw, FillUnderTheOutline) {
  TBezier& c = curve(dome);
  c.Stroke->StrokeKind |= StrokeFillOpacity;
  DrawNow(c);
  EXPECT_EQ(ColourAt(PixelOf(20, 15)), green);
  EXPECT_EQ(ColourAt(PixelOf(12, 12)), green);
  EXPECT_EQ(ColourAt(OnCurve(dome, 0.5)), black);  // the outline on top
  EXPECT_TRUE(IsWhite(PixelOf(20, 8)));
  // A member of a finished path is never filled on its own.
  ClearBackdrop();
  c.Kind |= PolyBezier;
  DrawNow(c);
  EXPECT_TRUE(IsWhite(PixelOf(20, 15)));
  // While the path tool builds a path, a curve fills its own figure.
  layer().PolyBezierIsOpen = true;
  DrawNow(c);
  EXPECT_EQ(ColourAt(PixelOf(20, 15)), green);
}

TEST_F(BezierDraw, InvisibleStrokeSelectedAndHidden) {
  TBezier& c = curve(dome);
  c.Stroke->StrokeKind = 0;
  c.Extrema.Set(0, 0, 0, 0);
  DrawNow(c);
  EXPECT_TRUE(IsWhite(OnCurve(dome, 0.5)));
  EXPECT_DOUBLE_EQ(c.Extrema.xMax, 30);  // refreshed without a line

  // Selected: the outline in the selected colour, and the defining points.
  MarkerSize = 4;
  c.Kind |= Selected;
  DrawNow(c);
  EXPECT_EQ(ColourAt(OnCurve(dome, 0.5)), gColorSelectedElement.Colour);
  EXPECT_EQ(ColourAt(PixelOf(30, 25) + TPt(-1, -1)), PointColor);  // the second handle
  // The control lines, in the definition-tool colour.
  EXPECT_EQ(ColourAt(PixelOf(10, 20)), gColorDefinitionTool.Colour);

  // Deleted, virtual, or a drawing aid while aids are hidden: nothing at all.
  struct Case {
    uint64_t bit;
    bool hideTools;
  };
  for (const Case& k : {Case{CanbeDeleted, false}, Case{Virtual, false}, Case{DrawingTool, true}}) {
    ClearBackdrop();
    TBezier& d = curve(line);
    d.Kind = Bezier | k.bit;
    d.Updated = true;
    d.Extrema.Set(1, 2, 3, 4);
    ShowDrawingTools = !k.hideTools;
    DrawNow(d);
    EXPECT_TRUE(IsWhite(OnCurve(line, 0.5)));
    EXPECT_DOUBLE_EQ(d.Extrema.xMax, 2);
  }
  ShowDrawingTools = true;
}

TEST_F(BezierDraw, ArrowHeadsFollowTheTangent) {
  TBezier& c = curve(line);
  c.Stroke->StrokeKind = StrokeVisible | StrokeHasRightArrow;
  c.Stroke->Size = 1;
  DrawNow(c);
  // The head's tip sits on the extremity and its body lies back along the
  // curve; nothing lies beyond the tip.
  const TPt tip = PixelOf(35, 5);
  EXPECT_EQ(ColourAt(tip + TPt(-15, 0)), black);
  EXPECT_EQ(ColourAt(tip + TPt(-25, 5)), black);
  EXPECT_TRUE(IsWhite(tip + TPt(4, 0)));
  // Turned by its adjustment: a quarter turn points the head up.
  ClearBackdrop();
  c.AdjustRotRight = 90;
  DrawNow(c);
  EXPECT_EQ(ColourAt(tip + TPt(0, 15)), black);
  EXPECT_TRUE(IsWhite(tip + TPt(-25, 5)));
  // The left head at the origin points back along the curve.
  ClearBackdrop();
  c.Stroke->StrokeKind = StrokeHasLeftArrow;  // no line, the head still
  DrawNow(c);
  const TPt start = PixelOf(5, 5);
  EXPECT_EQ(ColourAt(start + TPt(15, 0)), black);
  EXPECT_TRUE(IsWhite(start + TPt(-4, 0)));
  EXPECT_TRUE(IsWhite(PixelOf(20, 5)));
}

TEST_F(BezierDraw, ExtremaFrame) {
  ShowExtrema = true;
  TBezier& c = curve(dome);
  DrawNow(c);
  // Left edge of the frame at x = 10, from the top row of yMax down.
  const TPt corner = PixelOf(10, 21.25);
  EXPECT_EQ(ColourAt(TPt(corner.x, corner.y + 30)), gColorExtremaElement.Colour);
  EXPECT_EQ(ColourAt(TPt(corner.x + 20, corner.y)), gColorExtremaElement.Colour);
  ClearBackdrop();
  ShowAll = false;
  DrawNow(c);
  EXPECT_TRUE(IsWhite(TPt(corner.x + 20, corner.y)));
  ShowAll = true;
  // A curve of one point: a frame of the element pen size (2 x 2 pixels).
  ClearBackdrop();
  const int32_t dot = Curve({20, 20}, {20, 20}, {20, 20}, {20, 20});
  curve(dot).Stroke->StrokeKind = 0;
  DrawNow(curve(dot));
  const TPt p = PixelOf(20, 20);
  for (const TPt& d : {TPt(0, 0), TPt(1, 0), TPt(0, 1), TPt(1, 1)})
    EXPECT_EQ(ColourAt(p + d), gColorExtremaElement.Colour);
  EXPECT_TRUE(IsWhite(p + TPt(2, 0)));
  EXPECT_TRUE(IsWhite(p + TPt(0, 2)));
}

TEST_F(BezierDraw, PathMemberOutlinedOnlyInASelectionColour) {
  TBezier& c = curve(dome);
  c.Kind |= PolyBezier;
  c.Extrema.Set(0, 0, 0, 0);
  DrawNow(c);
  EXPECT_TRUE(IsWhite(OnCurve(dome, 0.5)));
  EXPECT_DOUBLE_EQ(c.Extrema.xMax, 0);  // no outline: the frame stays
  // Its stroke in the selected display colour draws it as a selected member.
  c.Stroke->StrokeColor = gColorSelectedElement.Colour;
  DrawNow(c);
  EXPECT_EQ(ColourAt(OnCurve(dome, 0.5)), gColorSelectedElement.Colour);
  EXPECT_DOUBLE_EQ(c.Extrema.xMax, 30);
}
