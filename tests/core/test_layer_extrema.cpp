// The extent of a layer and its frame on the canvas.
#include "colours/DisplayColours.h"
#include "test_layer_ops_fixture.h"

using namespace CGraphModule;

namespace {
// Element frames are set by hand rather than taken from the points, so an expected extent can be
// read straight off the numbers. Rect takes both x bounds and then both y bounds, and Bounds
// returns them in that same order, which lets a whole extent be compared as one vector.
class LayerExtrema : public LayerOpsFixture {
 protected:
  static TRectDbl Rect(double x0, double x1, double y0, double y1) {
    TRectDbl r;
    r.Set(x0, x1, y0, y1);
    return r;
  }
  static std::vector<double> Bounds(const TRectDbl& r) { return {r.xMin, r.xMax, r.yMin, r.yMax}; }
  // Runs the collection and reads its result from the layer's Extrema field; whatever a test
  // stored there beforehand is the state the collection starts from.
  std::vector<double> Collected() {
    layer().CollectExtrema();
    return Bounds(layer().Extrema);
  }
};
}  // namespace

TEST_F(LayerExtrema, UnitesTheFramesOfEveryCountedElement) {
  TLayer& L = layer();
  L.Extrema.Set(0, 0, 0, 0);
  const int32_t s = Seg(Pt({1, 1}), Pt({2, 2}));
  segment(s).ExtremaRef().Set(30, 32, 20, 21);
  // Far from the origin: the zeros the extent held before are not taken in.
  EXPECT_EQ(Collected(), (std::vector<double>{30, 32, 20, 21}));

  const int32_t o = Pt({5, 5});
  circle(Circ(o, o, Pt({4, 5}))).Extrema = Rect(3, 5, 4, 6);
  const int32_t eo = Pt({22, 13});
  const int32_t e = Ell(Pt({20, 10}), Pt({24, 10}), eo, eo);
  ellipse(e).Extrema = Rect(18, 26, 7, 13);
  curve(Curve({1, 1}, {2, 3}, {4, 3}, {5, 1})).Extrema = Rect(10, 12, 25, 28);
  // The circle lowers x to 3 and y to 4, the curve raises y to 28, and the segment still holds x
  // at 32. The ellipse lies inside these bounds and moves nothing.
  EXPECT_EQ(Collected(), (std::vector<double>{3, 32, 4, 28}));

  // A polygon or path counts beside its members.
  const int32_t a = Pt({10, 5});
  const int32_t tri = Polygon({a, Pt({30, 5}), Pt({20, 25}), a});
  // The sides are placed inside the extent reached so far, so they cannot move it. The polygon's
  // own frame then brings y down to 1, and the path's brings x down to 0.5 and y up to 29.5.
  for (int32_t side : polygon(tri).Segments) segment(side).ExtremaRef().Set(10, 12, 10, 12);
  polygon(tri).Extrema = Rect(2, 3, 1, 2);
  const int32_t p = Path({});
  path(p).Extrema = Rect(0.5, 1, 29, 29.5);
  EXPECT_EQ(Collected(), (std::vector<double>{0.5, 32, 1, 29.5}));
}

TEST_F(LayerExtrema, SkipsDeletedAndDrawingToolElementsOnly) {
  TLayer& L = layer();
  const int32_t kept = Seg(Pt({1, 1}), Pt({2, 2}));
  segment(kept).ExtremaRef().Set(10, 11, 10, 11);
  const struct {
    uint64_t bits;
    bool counts;
  } cases[] = {{CanbeDeleted, false}, {DrawingTool, false}, {UserDrawingTool, false},
               {Calculated, true},    {Virtual, true},      {Selected, true}};
  // Each case adds a new circle at 20..21 beside the kept segment at 10..11. If it counts, the
  // extent becomes 10..21 on both axes; if it is skipped, the extent stays 10..11.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    const int32_t o = Pt({5, 5});
    const int32_t other = Circ(o, o, Pt({4, 5}));
    circle(other).Extrema = Rect(20, 21, 20, 21);
    circle(other).Kind |= c.bits;
    L.Extrema.Set(0, 0, 0, 0);
    EXPECT_EQ(Collected(), c.counts ? (std::vector<double>{10, 21, 10, 21}) : (std::vector<double>{10, 11, 10, 11}));
    circle(other).Kind |= CanbeDeleted;  // out of the way of the next case
  }
}

TEST_F(LayerExtrema, NothingCountedLeavesTheExtentAsItWas) {
  TLayer& L = layer();
  Pt({30, 20});
  AddGroupOf({{Point, 0}});
  AddConstruction({{Point, 0}});
  L.Extrema.Set(0, 0, 0, 0);
  EXPECT_EQ(Collected(), (std::vector<double>{0, 0, 0, 0}));
  // Starting from values other than zero tells an extent that is kept apart from one that is reset
  // to zeros.
  L.Extrema.Set(1, 2, 3, 4);
  EXPECT_EQ(Collected(), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(LayerExtrema, ShapesBeingBuiltDoNotCountButTheirMembersDo) {
  TLayer& L = layer();
  const int32_t a = Pt({10, 5});
  const int32_t tri = Polygon({a, Pt({30, 5}), Pt({20, 25}), a});
  for (int32_t s : polygon(tri).Segments) segment(s).ExtremaRef().Set(10, 12, 10, 12);
  polygon(tri).Extrema = Rect(0, 40, 0, 30);
  const int32_t c = Curve({1, 1}, {2, 3}, {4, 3}, {5, 1});
  curve(c).Extrema = Rect(11, 13, 11, 13);
  path(Path({c})).Extrema = Rect(0, 50, 0, 50);
  L.PolygoneIsOpen = true;
  L.PolyBezierIsOpen = true;
  // With both shapes open, only the sides at 10..12 and the curve at 11..13 are united, giving
  // 10..13 on both axes.
  EXPECT_EQ(Collected(), (std::vector<double>{10, 13, 10, 13}));
  // Once the path is closed its frame of 0..50 counts, and it covers every other frame here.
  L.PolyBezierIsOpen = false;
  EXPECT_EQ(Collected(), (std::vector<double>{0, 50, 0, 50}));
  L.PolygoneIsOpen = false;
}

TEST_F(LayerExtrema, FrameIsDrawnOnlyWhileExtentsAreShown) {
  TLayer& L = layer();
  gColorExtremaLayer.Colour = QColor(0, 0, 255);
  gColorExtremaLayer.Size = 1;
  L.Extrema.Set(10, 20, 5, 15);
  image().fill(Qt::white);
  ShowExtrema = false;
  L.DrawExtrema();
  // Looking at every fifth pixel is enough: column 100 and row 150, where the left and top edges
  // of the frame would run, both fall on this grid.
  for (int y = 0; y < image().height(); y += 5)
    for (int x = 0; x < image().width(); x += 5)
      ASSERT_EQ(image().pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

  // Ten pixels a unit, y upward: the frame spans x 100..202 and rows
  // 150..252 (the extent grown by the pen size 2); ShowAll is the caller's.
  ShowExtrema = true;
  ShowAll = false;
  L.DrawExtrema();
  const QColor blue(0, 0, 255);
  EXPECT_EQ(ColourAt(TPt(150, 150)), blue);               // top edge
  EXPECT_EQ(ColourAt(TPt(100, 200)), blue);               // left edge
  EXPECT_EQ(ColourAt(TPt(150, 200)), QColor(Qt::white));  // inside
  EXPECT_EQ(ColourAt(TPt(90, 200)), QColor(Qt::white));   // outside
  ShowAll = true;
}
