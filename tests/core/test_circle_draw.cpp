#include "model/elements/ConicOrientation.h"
#include "support/DrawNow.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TCircle.h"
#include "geometry/KindWord.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
const QColor kWhite(Qt::white);
const QColor kFill(200, 0, 0);

// Circles about (20, 15), radius 10: backdrop centre (200, 150), radius 100.
class CircleDrawing : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    CurrentFillColor = kFill;
  }
  TCircle& Make(double fromDeg, std::optional<double> toDeg, bool ccw, uint64_t strokeKind = StrokeVisible) {
    CurrentStrokeKind = strokeKind;
    TrigoOrientation = ccw;
    TLayer& L = layer();
    const double a = fromDeg * M_PI / 180;
    const int32_t c = L.AddPoint(20.0, 15.0, Point);
    const int32_t o = L.AddPoint(20 + 10 * std::cos(a), 15 + 10 * std::sin(a), Point);
    int32_t e = o;
    if (toDeg) e = L.AddPoint(20 + 10 * std::cos(*toDeg * M_PI / 180), 15 + 10 * std::sin(*toDeg * M_PI / 180), Point);
    return *L.Circles.at(static_cast<size_t>(L.AddCircle(o, e, c, Circle | Standard)));
  }
  // Some pixel within r of p is not white.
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
  TPt OnCircle(double deg, double r = 10) {
    return PixelOf(20 + r * std::cos(deg * M_PI / 180), 15 + r * std::sin(deg * M_PI / 180));
  }
};

void ExpectBox(const TRectDbl& r, double xMin, double xMax, double yMin, double yMax, double tol = 1e-6) {
  EXPECT_NEAR(r.xMin, xMin, tol);
  EXPECT_NEAR(r.xMax, xMax, tol);
  EXPECT_NEAR(r.yMin, yMin, tol);
  EXPECT_NEAR(r.yMax, yMax, tol);
}
}  // namespace

TEST_F(CircleDrawing, FullCircleOutlineAndItsBox) {
  TCircle& c = Make(0, std::nullopt, false);
  c.Evaluate(layer(), 0);
  DrawNow(c);
  EXPECT_TRUE(c.Updated);  // derived again by the drawing
  for (double deg : {0.0, 45.0, 90.0, 200.0, 300.0}) EXPECT_TRUE(Inked(OnCircle(deg))) << deg;
  EXPECT_FALSE(Inked(OnCircle(0, 0), 5));     // centre
  EXPECT_FALSE(Inked(OnCircle(45, 9.4)));     // just inside
  EXPECT_FALSE(Inked(OnCircle(45, 10.6)));    // just outside
  ExpectBox(c.Extrema, 10, 30, 5, 25, 0.01);
  EXPECT_EQ(c.NbrApproxSeg, 100);
}

TEST_F(CircleDrawing, FilledArcIsItsSectorAndItsOutlineHasNoRadii) {
  TCircle& c = Make(0, 90, true, StrokeVisible | StrokeFillOpacity);
  DrawNow(c);
  EXPECT_EQ(ColourAt(OnCircle(45, 5)), kFill);
  EXPECT_EQ(ColourAt(OnCircle(10, 2)), kFill);
  EXPECT_EQ(ColourAt(OnCircle(225, 5)), kWhite);
  EXPECT_EQ(ColourAt(OnCircle(135, 5)), kWhite);
  ExpectBox(c.Extrema, 20, 30, 15, 25, 1e-6);  // the centre is a vertex of no side

  // Without a fill the sector goes, and the outline never runs to the centre.
  CurrentStrokeKind = StrokeVisible;
  canvas().SetBackdropSize(400, 300);
  TCircle& bare = Make(0, 90, true);
  DrawNow(bare);
  EXPECT_TRUE(Inked(OnCircle(45)));
  EXPECT_FALSE(Inked(OnCircle(45, 5), 3));
  EXPECT_FALSE(Inked(OnCircle(0, 5), 1));
}

TEST_F(CircleDrawing, VirtualDeletedAndHiddenAidsDrawNothing) {
  struct Case {
    const char* name;
    uint64_t kind;
    bool showTools;
    bool clearsCache;
  };
  const Case cases[] = {{"virtual", Virtual, true, false},
                        {"deleted", CanbeDeleted, true, false},
                        {"hidden aid", DrawingTool, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    canvas().SetBackdropSize(400, 300);
    TCircle& c = Make(0, std::nullopt, false, StrokeVisible | StrokeFillOpacity);
    c.Evaluate(layer(), 0);
    c.Extrema.Set(1, 2, 3, 4);
    c.Kind |= k.kind;
    ShowDrawingTools = k.showTools;
    DrawNow(c);
    ShowDrawingTools = true;
    EXPECT_EQ(InkedPixels(), 0);
    EXPECT_EQ(c.Updated, !k.clearsCache);
    ExpectBox(c.Extrema, 1, 2, 3, 4);
  }
}

TEST_F(CircleDrawing, FewSidesBecomeATriangle) {
  for (int32_t n : {0, 1, 2, -4}) {
    TCircle& c = Make(90, std::nullopt, false);
    c.NbrApproxSeg = n;
    DrawNow(c);
    EXPECT_EQ(c.NbrApproxSeg, 3) << n;
    // Vertices at 90, 210 and 330 degrees.
    ExpectBox(c.Extrema, 20 - 10 * std::cos(M_PI / 6), 20 + 10 * std::cos(M_PI / 6), 10, 25);
  }
}

TEST_F(CircleDrawing, SelectedCircleShowsItsOutlineAndDefinitionLines) {
  TCircle& c = Make(0, 90, true, 0);  // stroke invisible
  DrawNow(c);
  EXPECT_EQ(InkedPixels(), 0);
  c.Kind |= Selected;
  DrawNow(c);
  EXPECT_TRUE(Inked(OnCircle(45)));
  EXPECT_TRUE(Inked(OnCircle(0, 5)));   // centre to origin
  EXPECT_TRUE(Inked(OnCircle(90, 5)));  // centre to extremity
  EXPECT_FALSE(Inked(OnCircle(225, 5)));
}

TEST_F(CircleDrawing, ArrowHeadsPointTheWayTheCircleRuns) {
  // The right head sits at the end: on a full circle, the origin (300, 150).
  // It lies along the circle, its body behind its tip.
  for (bool ccw : {true, false}) {
    SCOPED_TRACE(ccw);
    canvas().SetBackdropSize(400, 300);
    TCircle& c = Make(0, std::nullopt, ccw, StrokeVisible | StrokeHasRightArrow);
    DrawNow(c);
    const TPt below(304, 175), above(304, 125);
    EXPECT_EQ(Inked(below, 0), ccw);  // running up, the body lies below the tip
    EXPECT_EQ(Inked(above, 0), !ccw);
  }
  // A quarter turn of extra adjustment puts the head across the circle.
  canvas().SetBackdropSize(400, 300);
  TCircle& c = Make(0, std::nullopt, true, StrokeHasRightArrow);
  c.AdjustRotRight = 90;
  DrawNow(c);
  EXPECT_TRUE(Inked(TPt(325, 152), 0));  // turned to point left: body to the right
}

TEST_F(CircleDrawing, StarAndSquareOutlines) {
  TCircle& c = Make(0, std::nullopt, false, StrokeVisible | StrokeFillOpacity);
  c.Evaluate(layer(), 0);
  // No side at all: nothing drawn, no division by zero, the box kept.
  c.NbrApproxSeg = 0;
  c.Extrema.Set(1, 2, 3, 4);
  c.FillStar(PaintContext::Live(), layer());
  c.FinishStar(PaintContext::Live(), layer(), 1, Qt::black);
  EXPECT_EQ(InkedPixels(), 0);
  ExpectBox(c.Extrema, 1, 2, 3, 4);
  EXPECT_EQ(c.NbrApproxSeg, 0);

  // Pentagram through the points at 0, 0.2, ... 0.8: its box is theirs.
  c.NbrApproxSeg = 5;
  c.FinishStar(PaintContext::Live(), layer(), 1, Qt::black);
  ExpectBox(c.Extrema, 20 + 10 * std::cos(0.8 * M_PI), 30, 15 - 10 * std::sin(0.4 * M_PI), 15 + 10 * std::sin(0.4 * M_PI), 1e-6);
  const TPt mid = PixelOf(20 + 5 * (1 + std::cos(0.8 * M_PI)), 15 + 5 * std::sin(0.8 * M_PI));
  EXPECT_TRUE(Inked(mid));  // chord 0 -> 2
  c.FillStar(PaintContext::Live(), layer());
  EXPECT_EQ(ColourAt(PixelOf(28, 15)), kFill);  // inside the point at vertex 0

  // The square of a circle starting at 45 degrees: the box of its corners.
  TCircle& d = Make(45, std::nullopt, false);
  d.FinishSquare(PaintContext::Live(), layer(), 1, Qt::black);
  const double h = 10 / std::sqrt(2.0);
  ExpectBox(d.Extrema, 20 - h, 20 + h, 15 - h, 15 + h, 1e-6);
}

TEST_F(CircleDrawing, ScrolledViewAndExtremaFrame) {
  ShowExtrema = true;
  canvas().Shift = TPt(30, 20);
  TCircle& c = Make(0, std::nullopt, false);
  DrawNow(c);
  EXPECT_EQ(c.PC, TPt(170, 130));
  EXPECT_TRUE(Inked(TPt(270, 130)));  // the origin, moved by the scroll
  // The frame: left at xMin, top at yMax, both less the scroll offset.
  const QColor frame = gColorExtremaElement.Colour;
  const TPt topLeft(100 - 30, 50 - 20);
  EXPECT_EQ(ColourAt(topLeft + TPt(0, 50)), frame);
  EXPECT_EQ(ColourAt(topLeft + TPt(50, 0)), frame);
}

TEST_F(CircleDrawing, PenFollowsTheCanvasAndTheElementZoom) {
  canvas().CSActualRect.Set(0, 0, 800, 600);
  EXPECT_EQ(Conic::ElementPenSize(3, 1.0), 6);
  EXPECT_EQ(Conic::ElementPenSize(3, 0.5), 3);
  EXPECT_EQ(Conic::ElementPenSize(0, 1.0), 1);
  canvas().CSInitRect.Set(0, 0, 0, 300);  // no paper width: no zoom, not an endless pen
  EXPECT_EQ(Conic::ElementPenSize(3, 1.0), 3);
}

TEST(StarWalk, SidesOfEveryCount) {
  using Sides = std::vector<std::pair<int32_t, int32_t>>;
  const std::pair<int32_t, Sides> cases[] = {
      {5, {{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}}},  // the pentagram
      {6, {{0, 2}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 0}, {5, 1}}},  // two triangles, 0-2 twice
      {4, {{0, 2}, {0, 2}, {1, 3}, {2, 0}, {3, 1}}},
      {3, {{0, 2}, {2, 1}, {1, 0}}},
      {2, {{0, 0}, {0, 0}, {1, 1}}},
      {1, {{0, 0}}},
      {0, {}},
      {-3, {}},
  };
  for (const auto& [n, sides] : cases) EXPECT_EQ(Conic::StarWalk(n), sides) << n;
}

namespace {
// The circle through three points of the backdrop (pixels, y downwards) in
// user units of the fixture's view (10 pixels a unit, y upwards): its centre
// and its radius, for three points that are nearly on one line.
struct FlatCircleCase {
  const char* name;
  TPt a, c;      // backdrop pixels
  double rise;   // pixels that the point halfway lies above the line a c
  TPt scroll;    // the view's scroll offset
};

struct FlatCircle {
  double cx, cy, r;  // user units
};

FlatCircle FlatCircleThrough(const TPtDbl& a, const TPtDbl& b, const TPtDbl& c) {
  const double d = 2 * (a.xx * (b.yy - c.yy) + b.xx * (c.yy - a.yy) + c.xx * (a.yy - b.yy));
  const double a2 = a.xx * a.xx + a.yy * a.yy, b2 = b.xx * b.xx + b.yy * b.yy, c2 = c.xx * c.xx + c.yy * c.yy;
  const double x = (a2 * (b.yy - c.yy) + b2 * (c.yy - a.yy) + c2 * (a.yy - b.yy)) / d;
  const double y = (a2 * (c.xx - b.xx) + b2 * (a.xx - c.xx) + c2 * (b.xx - a.xx)) / d;
  return {x, y, std::hypot(a.xx - x, a.yy - y)};
}
}  // namespace

// A circumcircle of three nearly collinear points is thousands of times
// wider than the view: its arc crosses the view as a gentle curve, and is
// drawn as one, every column of the backdrop inked where the true circle
// passes, within a pixel (its polygon of 100 sides would cross the view as
// a straight side, pixels off the circle).
TEST_F(CircleDrawing, ANearlyFlatCircleIsDrawnAlongItsArc) {
  const FlatCircleCase cases[] = {
      {"a pixel of rise over 300", TPt(50, 150), TPt(350, 150), 1.0, TPt(0, 0)},
      {"a tenth of a pixel over 300", TPt(50, 150), TPt(350, 150), 0.1, TPt(0, 0)},
      {"seen scrolled", TPt(50, 250), TPt(450, 250), 2.0, TPt(60, 90)},
  };
  for (const FlatCircleCase& k : cases) {
    SCOPED_TRACE(k.name);
    canvas().SetBackdropSize(400, 300);
    canvas().Shift = TPt(0, 0);
    // The points in user units: backdrop pixel / 10, y upwards.
    const auto user = [](double x, double y) { return TPtDbl(x / 10.0, 30 - y / 10.0); };
    const TPtDbl a = user(k.a.x, k.a.y);
    const TPtDbl b = user((k.a.x + k.c.x) / 2.0, (k.a.y + k.c.y) / 2.0 - k.rise);
    const FlatCircle fc = FlatCircleThrough(a, b, user(k.c.x, k.c.y));
    ASSERT_GT(fc.r, 1000.0);
    CurrentStrokeKind = StrokeVisible;
    TrigoOrientation = false;
    TLayer& L = layer();
    const int32_t centre = L.AddPoint(fc.cx, fc.cy, Point);
    const int32_t org = L.AddPoint(a.xx, a.yy, Point);
    TCircle& c = *L.Circles.at(static_cast<size_t>(L.AddCircle(org, org, centre, Circle | Standard)));
    canvas().Shift = k.scroll;
    DrawNow(c);
    EXPECT_EQ(c.NbrApproxSeg, 100);
    // Column by column, the ink's middle against where the circle's pen
    // crosses the column's middle. The pen of `size` pixels covers its stroke pixel, half a pen up and
    // left of the curve's pixel, and those right and below: its middle lies
    // `penMiddle` from the curve's pixel.
    const PaintContext ctx = PaintContext::Live(L);
    QColor colour;
    int32_t size = 0;
    CGraphModule::GetElementColorAndSize(ctx, c.StrokeRef(), c.Kind, colour, size);
    size = Conic::ElementPenSize(ctx, size, 1.0);
    const double penMiddle = size / 2.0 - Conic::HalfPen(size).y;
    const TEchelle& E = CGraphModule::LiveScale();
    int bareColumns = 0, worstColumn = -1;
    double worst = 0;
    for (int x = 5; x < 395; ++x) {
      const double ux = (x + k.scroll.x + 0.5 - penMiddle - E.beta.xx) / E.alpha.xx;
      const double uy = fc.cy + std::sqrt(fc.r * fc.r - (ux - fc.cx) * (ux - fc.cx));
      const double trueY = uy * E.alpha.yy + E.beta.yy - k.scroll.y + penMiddle;
      double weight = 0, sum = 0;
      for (int y = 0; y < image().height(); ++y) {
        const double ink = 255 - image().pixelColor(x, y).lightness();
        weight += ink;
        sum += ink * (y + 0.5);
      }
      if (weight == 0) {
        ++bareColumns;
        continue;
      }
      const double off = std::abs(sum / weight - trueY);
      if (off > worst) worst = off, worstColumn = x;
    }
    EXPECT_EQ(bareColumns, 0);
    EXPECT_LE(worst, 1.0) << "column " << worstColumn;
    c.Kind |= CanbeDeleted;  // out of the next case's picture
  }
}

// A circle given six sides keeps its six sides, however large on the screen:
// the middle of a side is inked, the arc beyond it is not.
TEST_F(CircleDrawing, ACircleGivenFewSidesKeepsThem) {
  canvas().SetBackdropSize(400, 300);
  canvas().Shift = TPt(0, 0);
  CurrentStrokeKind = StrokeVisible;
  TrigoOrientation = false;
  TLayer& L = layer();
  const TPtDbl centre(20, 15);
  const double r = 12;
  const int32_t o = L.AddPoint(centre.xx + r, centre.yy, Point);
  TCircle& c = *L.Circles.at(static_cast<size_t>(L.AddCircle(o, o, L.AddPoint(centre.xx, centre.yy, Point), Circle | Standard)));
  c.NbrApproxSeg = 6;
  DrawNow(c);
  const TEchelle& E = CGraphModule::LiveScale();
  const auto inkNear = [&](const TPtDbl& u) {
    const int px = static_cast<int>(std::lround(u.xx * E.alpha.xx + E.beta.xx));
    const int py = static_cast<int>(std::lround(u.yy * E.alpha.yy + E.beta.yy));
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = px + dx, y = py + dy;
        if (x >= 0 && y >= 0 && x < image().width() && y < image().height() && image().pixelColor(x, y).lightness() < 128)
          return true;
      }
    return false;
  };
  const double a = std::acos(-1.0) / 6;  // the middle of the first side
  EXPECT_TRUE(inkNear(TPtDbl(centre.xx + r * std::cos(a) * std::cos(a), centre.yy + r * std::cos(a) * std::sin(a))));
  EXPECT_FALSE(inkNear(TPtDbl(centre.xx + r * std::cos(a), centre.yy + r * std::sin(a))));
}

// The same flat circle filled: its fill reaches the arc the outline is
// painted along, column by column (filled by its polygon, it would leave a
// band of several pixels bare under the arc's middle); and the hover finds
// the circle where its arc is painted.
TEST_F(CircleDrawing, ANearlyFlatCircleIsFilledAndFoundAlongItsArc) {
  for (const TPt scroll : {TPt(0, 0), TPt(60, 90)}) {
    SCOPED_TRACE(scroll.x);
    canvas().SetBackdropSize(400, 300);
    canvas().Shift = TPt(0, 0);
    const auto user = [](double x, double y) { return TPtDbl(x / 10.0, 30 - y / 10.0); };
    const TPt a(50, 150 + scroll.y), c(350, 150 + scroll.y);
    const FlatCircle fc = FlatCircleThrough(user(a.x, a.y), user(200, a.y - 1.0), user(c.x, c.y));
    CurrentStrokeKind = StrokeVisible | StrokeFillOpacity;
    TrigoOrientation = false;
    TLayer& L = layer();
    const int32_t org = L.AddPoint(user(a.x, a.y).xx, user(a.x, a.y).yy, Point);
    const auto slot = L.AddCircle(org, org, L.AddPoint(fc.cx, fc.cy, Point), Circle | Standard);
    TCircle& circle = *L.Circles.at(static_cast<size_t>(slot));
    canvas().Shift = scroll;
    DrawNow(circle);
    const TEchelle& E = CGraphModule::LiveScale();
    int bare = 0, spilt = 0;
    for (int x = 5; x < 395; ++x) {
      const double ux = (x + scroll.x - E.beta.xx) / E.alpha.xx;
      const double arcY = (fc.cy + std::sqrt(fc.r * fc.r - (ux - fc.cx) * (ux - fc.cx))) * E.alpha.yy + E.beta.yy;
      const int below = static_cast<int>(std::lround(arcY - scroll.y)) + 4;
      bare += ColourAt(TPt(x, below)) != kFill;
      spilt += ColourAt(TPt(x, below - 8)) != kWhite;
    }
    EXPECT_EQ(bare, 0);
    EXPECT_EQ(spilt, 0);
    for (const int x : {100, 250, 340}) {
      const double ux = (x - E.beta.xx) / E.alpha.xx;
      const double arcY = (fc.cy + std::sqrt(fc.r * fc.r - (ux - fc.cx) * (ux - fc.cx))) * E.alpha.yy + E.beta.yy;
      double best = 1e12;
      uint64_t kind = 0;
      int32_t found = -1;
      circle.ClosestDistanceSquare(L, E, TPt(x, static_cast<int>(std::lround(arcY))), slot, best, kind, found);
      EXPECT_EQ(found, slot) << x;
      EXPECT_LE(best, 2.0) << x;
    }
    circle.Kind |= CanbeDeleted;  // out of the next case's picture
  }
}
