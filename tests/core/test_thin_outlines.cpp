// A repair paints only a small region; the large outlines crossing it are
// stroked in blocks of sides, and those whose pen cannot reach the region
// are left out before their vertices are worked out. What is left must be
// stroked exactly as in a redraw of everything: the same chains, hence the
// same runs and pixels where they meet the region. Thick pens over whole
// circles and ellipses, arcs of both, a filled circle (whose fill takes the
// whole outline), a curve and a polygon, repaired at places along them.
#include "support/DrawingFixture.h"
#include "support/IncrementalCheck.h"

#include "geometry/KindWord.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/SlotTable.h"
#include "model/style/CurrentStyle.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
class ThinOutlines : public DrawingFixture {
protected:
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point | Standard); }

  void Build() {
    TLayer& L = layer();
    CurrentStrokeKind = StrokeVisible;
    CurrentStrokeColor = QColor(30, 60, 150);
    CurrentStrokeSize = 4;
    // A whole circle and a whole ellipse across most of the view.
    L.AddCircle(Pt(32, 15), Pt(32, 15), Pt(20, 15), Circle | Standard);
    CurrentStrokeSize = 7;
    CurrentStrokeColor = QColor(160, 40, 40);
    L.AddEllipse(Pt(11, 14), Pt(29, 16), Pt(20, 25.5), Pt(20, 25.5), Ellipse | Standard);
    // An arc of each, the other way round.
    CurrentStrokeSize = 3;
    L.AddCircle(Pt(19, 24), Pt(9, 15), Pt(19, 14), Circle | Standard);
    L.AddEllipse(Pt(14, 12), Pt(24, 10), Pt(30, 4), Pt(8, 6), Ellipse | Standard);
    // A filled circle.
    CurrentStrokeKind = StrokeVisible | StrokeFillOpacity;
    CurrentFillColor = QColor(220, 200, 90);
    CurrentStrokeSize = 5;
    L.AddCircle(Pt(36, 22), Pt(36, 22), Pt(27, 20), Circle | Standard);
    // A curve from corner to corner, and a polygon.
    CurrentStrokeKind = StrokeVisible;
    CurrentStrokeSize = 6;
    CurrentStrokeColor = QColor(20, 130, 60);
    L.AddBezier(Pt(1, 28), Pt(39, 2), Pt(2, 1), Pt(38, 29), Bezier | Standard);
    const int32_t g = L.AddPolygone();
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = g;
    const int32_t a = Pt(3, 3), b = Pt(37, 5), c = Pt(35, 27), d = Pt(5, 26);
    TPolygone& poly = SlotTable::Slot(L.Polygones, g);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
      poly.AddSegment(L.AddSegment(from, to, Segment | Standard));
    L.PolygoneIsOpen = false;
    // Short segments on the outlines, whose ends are moved.
    CurrentStrokeSize = 1;
    CurrentStrokeColor = Qt::black;
    for (const auto& [x, y] : places_) ends_.push_back(L.SegmentAt(L.AddSegment(Pt(x - 0.4, y - 0.3), Pt(x + 0.4, y + 0.3), Segment | Standard)).Ext);
    canvas().UpdateDrawing();
  }

  // On the circle (right, a slant, the top), the ellipse, the arcs, the
  // filled circle, the curve and the polygon's sides.
  const std::vector<std::pair<double, double>> places_ = {
      {32, 15}, {28.5, 23.5}, {20, 27}, {11.5, 7.5}, {20, 25.5}, {9.5, 18}, {27.5, 5.5},
      {30, 18.5}, {20, 15}, {11, 9}, {20, 4}, {36, 16}, {20, 26.5}};
  std::vector<int32_t> ends_;
};
}  // namespace

TEST_F(ThinOutlines, ARepairOverPartOfLargeOutlinesPaintsWhatARedrawPaints) {
  Build();
  TLayer& L = layer();
  const int64_t leftOut = Graphics::StretchesLeftOut;
  for (size_t k = 0; k < ends_.size(); ++k) {
    TPtDbl& p = L.PointAt(ends_[k]).PP;
    p = TPtDbl(p.xx + 0.3, p.yy - 0.2);
    L.Changes.MarkPoint(ends_[k]);
    canvas().UpdateDrawing();
    ASSERT_TRUE(IncrementalCheck::AfterEdit(QString("the end at %1, %2 moved").arg(places_[k].first).arg(places_[k].second).toStdString()));
  }
  // The repairs left out the blocks beside the places, where they went
  // through the repair at all (a redraw of everything leaves none out).
  EXPECT_GT(Graphics::StretchesLeftOut, leftOut);
}

// Left out only what cannot reach the region: for boxes all over a ring of
// many rectangles (a drag's damage), a pen box that meets the region, its
// antialiasing included, is never said to miss it; one well away from it
// always is; and a context that is not culling, or has a frame open,
// leaves nothing out.
TEST(ThinContext, APenMissesTheCullOnlyWhenItCannotReachIt) {
  QImage image(300, 240, QImage::Format_ARGB32_Premultiplied);
  Graphics g(&image);
  QRegion ring;
  for (int k = 0; k < 40; ++k) {
    const int y = 40 + 4 * k;
    const int half = k < 20 ? 10 + 4 * k : 10 + 4 * (39 - k);
    ring += QRect(150 - half, y, 6, 4);
    ring += QRect(150 + half - 6, y, 6, 4);
  }
  ASSERT_GT(ring.rectCount(), 40);
  EXPECT_FALSE(g.PenMissesCull(0, 0, 10, 10)) << "not culling";
  g.SetCull(ring);
  EXPECT_TRUE(g.Thin());
  std::mt19937 random(5);
  int missed = 0;
  for (int i = 0; i < 4000; ++i) {
    const double l = double(random() % 3200) / 10.0 - 10, t = double(random() % 2600) / 10.0 - 10;
    const double r = l + double(random() % 300) / 10.0, b = t + double(random() % 300) / 10.0;
    g.PenWidth = g.PenHeight = 1 + int(random() % 5);
    const QRect reach(QPoint(int(std::floor(l)) - 2, int(std::floor(t)) - 2),
                      QPoint(int(std::ceil(r)) + g.PenWidth + 2, int(std::ceil(b)) + g.PenHeight + 2));
    const bool misses = g.PenMissesCull(l, t, r, b);
    if (ring.intersects(reach)) EXPECT_FALSE(misses) << l << ", " << t << " - " << r << ", " << b;
    missed += misses;
  }
  EXPECT_GT(missed, 1000);
  EXPECT_TRUE(g.PenMissesCull(150, 100, 152, 102)) << "inside the ring";
  EXPECT_FALSE(g.PenMissesCull(std::nan(""), 0, 1, 1)) << "a box that is not a number";
  g.OpenFrame(false);
  EXPECT_FALSE(g.PenMissesCull(150, 100, 152, 102)) << "a frame counts the whole shape";
  g.CloseFrame();
  g.ClearCull();
  EXPECT_FALSE(g.PenMissesCull(150, 100, 152, 102));
}
