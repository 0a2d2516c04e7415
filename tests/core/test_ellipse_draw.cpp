#include "model/elements/ConicOrientation.h"
#include "support/DrawNow.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
const QColor kWhite(Qt::white);
const QColor kFill(0, 160, 0);

// Foci (14, 15) and (26, 15), origin (20, 23): a = 10, b = 8, centre
// (20, 15). On the backdrop: centre (200, 150), semi-axes 100 and 80 pixels,
// the origin at the top (200, 70).
class EllipseDrawing : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    CurrentFillColor = kFill;
  }
  TEllipse& Make(std::optional<TPtDbl> end, bool ccw, uint64_t strokeKind = StrokeVisible) {
    CurrentStrokeKind = strokeKind;
    TrigoOrientation = ccw;
    TLayer& L = layer();
    const int32_t f1 = L.AddPoint(14.0, 15.0, Point), f2 = L.AddPoint(26.0, 15.0, Point);
    const int32_t o = L.AddPoint(20.0, 23.0, Point);
    const int32_t e = end ? L.AddPoint(end->xx, end->yy, Point) : o;
    return *L.Ellipses.at(static_cast<size_t>(L.AddEllipse(f1, f2, o, e, Ellipse | Standard)));
  }
  bool Inked(const TPt& p, int r = 2) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int x = p.x + dx, y = p.y + dy;
        if (x >= 0 && y >= 0 && x < image().width() && y < image().height() && ColourAt(TPt(x, y)) != kWhite)
          return true;
      }
    return false;
  }
  int InkedPixels() {
    int n = 0;
    for (int y = 0; y < image().height(); ++y)
      for (int x = 0; x < image().width(); ++x) n += image().pixelColor(x, y) != kWhite;
    return n;
  }
  void Clear() { canvas().SetBackdropSize(400, 300); }
};

void ExpectBox(const TRectDbl& r, double xMin, double xMax, double yMin, double yMax, double tol) {
  EXPECT_NEAR(r.xMin, xMin, tol);
  EXPECT_NEAR(r.xMax, xMax, tol);
  EXPECT_NEAR(r.yMin, yMin, tol);
  EXPECT_NEAR(r.yMax, yMax, tol);
}
}  // namespace

TEST_F(EllipseDrawing, PolygonFormOutlineAndBox) {
  TEllipse& e = Make(std::nullopt, false);
  DrawNow(e);
  for (const TPt& p : {TPt(300, 150), TPt(200, 70), TPt(100, 150), TPt(200, 230)}) EXPECT_TRUE(Inked(p)) << p.x << "," << p.y;
  EXPECT_FALSE(Inked(TPt(200, 150), 5));
  EXPECT_FALSE(Inked(TPt(295, 100)));  // outside, beyond the curve's shoulder
  ExpectBox(e.Extrema, 10, 30, 7, 23, 0.02);

  e.NbrApproxSeg = 0;
  DrawNow(e);
  EXPECT_EQ(e.NbrApproxSeg, 3);
}

TEST_F(EllipseDrawing, FilledArcFillsBetweenArcAndChord) {
  // From the top counter-clockwise to the left end: a quarter.
  TEllipse& e = Make(TPtDbl(5, 15), true, StrokeVisible | StrokeFillOpacity);
  DrawNow(e);
  // Beyond the chord from (200, 70) to (100, 150), inside the curve: filled.
  EXPECT_EQ(ColourAt(TPt(135, 95)), kFill);
  // On the centre's side of the chord: not a sector.
  EXPECT_EQ(ColourAt(TPt(170, 130)), kWhite);
  EXPECT_EQ(ColourAt(TPt(250, 100)), kWhite);
  ExpectBox(e.Extrema, 10, 20, 15, 23, 1e-6);
}

TEST_F(EllipseDrawing, FourSidedForm) {
  // Invisible stroke, arrow heads asked for, not selected.
  TEllipse& e = Make(std::nullopt, false, StrokeHasRightArrow | StrokeHasLeftArrow);
  e.NbrApproxSeg = 4;
  DrawNow(e);
  EXPECT_EQ(e.NbrApproxSeg, 4);
  // Corners at 0.875, 0.25, 0.375 and 0.75 of a turn from the top: polar
  // angles 45, 180, 225 and 0 degrees.
  auto corner = [](double deg) {
    const double t = deg * M_PI / 180, c = std::cos(t), s = std::sin(t);
    const double r = 10 * 0.8 / std::sqrt(1 - 0.36 * c * c);
    return TPtDbl(20 + r * c, 15 + r * s);
  };
  ExpectBox(e.Extrema, 10, 30, corner(225).yy, corner(45).yy, 1e-6);
  const TPtDbl mid = (corner(45) + corner(180)) * 0.5;  // side from 45 to 180 degrees
  EXPECT_TRUE(Inked(PixelOf(mid.xx, mid.yy)));
  EXPECT_TRUE(Inked(TPt(200, 110)));  // centre-to-origin line, though not selected
  EXPECT_TRUE(Inked(TPt(170, 150)));  // focus-to-focus line
  EXPECT_FALSE(Inked(TPt(175, 72), 0));  // no head at the end, the origin at the top
}

TEST_F(EllipseDrawing, VirtualEllipseIsNotDrawn) {
  TEllipse& e = Make(std::nullopt, false, StrokeVisible | StrokeFillOpacity);
  e.Kind |= Virtual;
  e.Evaluate(layer(), 0);
  DrawNow(e);
  EXPECT_EQ(InkedPixels(), 0);
  EXPECT_TRUE(e.Updated);
  e.Kind = ResetBit(e.Kind, Virtual) | DrawingTool;
  ShowDrawingTools = false;
  DrawNow(e);
  EXPECT_EQ(InkedPixels(), 0);
  EXPECT_FALSE(e.Updated);  // a hidden aid is still derived afresh next time
}

TEST_F(EllipseDrawing, SelectedEllipseShowsItsPointsAndDefinitionLines) {
  // An arc over the left half, from the top down to the bottom, its stroke
  // hidden.
  TEllipse& e = Make(TPtDbl(20, 2), true, 0);
  e.Kind |= Selected;
  // Foci moved since the last derivation: the lines show them where they are
  // now, also with no fill to derive the shape first.
  layer().PointAt(e.Foyer2).PP.Set(27, 15);
  layer().PointAt(e.Foyer1).PP.Set(13, 15);
  DrawNow(e);
  EXPECT_TRUE(Inked(TPt(130, 150), 1));   // first focus marker
  EXPECT_TRUE(Inked(TPt(264, 150), 0));   // focus to focus, up to the moved focus
  EXPECT_TRUE(Inked(TPt(200, 110), 0));   // centre to origin
  EXPECT_TRUE(Inked(TPt(200, 200), 0));   // centre to extremity
  EXPECT_TRUE(Inked(TPt(200, 280), 1));   // extremity marker
  EXPECT_TRUE(Inked(TPt(94, 150)));       // the outline, in the highlight
  EXPECT_FALSE(Inked(TPt(306, 150)));     // the half the arc does not cover
}

TEST_F(EllipseDrawing, ArrowHeadsFollowTheTangent) {
  // The right head at the end of a full ellipse, its origin (200, 70) at the
  // top: clockwise it points right, its body to the left of the tip.
  for (bool ccw : {false, true}) {
    SCOPED_TRACE(ccw);
    Clear();
    DrawNow(Make(std::nullopt, ccw, StrokeHasRightArrow));
    EXPECT_EQ(Inked(TPt(175, 72), 0), !ccw);
    EXPECT_EQ(Inked(TPt(225, 72), 0), ccw);
  }
  Clear();
  TEllipse& e = Make(std::nullopt, false, StrokeHasRightArrow);
  e.AdjustRotRight = 90;  // clockwise: turned a quarter further clockwise, pointing down
  DrawNow(e);
  EXPECT_TRUE(Inked(TPt(201, 45), 0));
  EXPECT_FALSE(Inked(TPt(175, 72), 0));
}

TEST_F(EllipseDrawing, StarOutlineAndItsFill) {
  CurrentStrokeColor = QColor(0, 0, 200);
  TEllipse& e = Make(std::nullopt, false, StrokeVisible | StrokeFillOpacity);
  e.Evaluate(layer(), 0);
  e.NbrApproxSeg = 0;
  e.Extrema.Set(1, 2, 3, 4);
  e.FillStar(PaintContext::Live(), layer());
  e.FinishStar(PaintContext::Live(), layer(), 1, Qt::black);
  ExpectBox(e.Extrema, 1, 2, 3, 4, 0);
  ShowDefTools = false;
  Clear();
  e.FinishStar(PaintContext::Live(), layer(), 1, Qt::black);
  EXPECT_EQ(InkedPixels(), 0);  // no side; the definition lines are off

  e.NbrApproxSeg = 5;
  e.FillStar(PaintContext::Live(), layer());  // the fill alone brings the box up to date
  EXPECT_EQ(e.Poly->BorderColor, QColor(0, 0, 200));
  EXPECT_EQ(e.Poly->FillColor, kFill);
  EXPECT_NEAR(e.Extrema.yMax, 23, 1e-9);  // vertex 0, the origin
  EXPECT_EQ(ColourAt(TPt(200, 85)), kFill);  // inside the point at the origin
  ShowDefTools = true;
  Clear();
  e.FinishStar(PaintContext::Live(), layer(), 1, Qt::black);
  EXPECT_TRUE(Inked(TPt(170, 150), 0));  // focus to focus, though not selected
}
