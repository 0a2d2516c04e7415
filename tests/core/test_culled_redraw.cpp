// A redraw of everything passes over what the drawing's opaque filled
// figures hide: the backdrop must come out as it does with nothing passed
// over, for strokes of several pens, labels, arrows' heads and point marks
// under and beside the figures, hidden whole or in part.
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStringShape.h"
#include "geometry/KindWord.h"
#include "platform/PaintOps.h"
#include "render/DisplayList.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

#include <QImage>
#include <random>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class CulledRedraw : public DrawingFixture {
protected:
  // Segments of pens 1 to 4 with labels, and whole circles, a third of them
  // filled opaque (and one translucent), in a scattered order.
  void Build() {
    std::mt19937 random(21);
    auto r = [&](double n) { return double(random() % 1000) / 1000.0 * n; };
    TLayer& L = layer();
    ShowPoints = true;
    for (int i = 0; i < 90; ++i) {
      CurrentStrokeSize = 1 + i % 4;
      CurrentStrokeColor = QColor::fromHsv(int(r(360)), 200, 40 + int(r(200)));
      if (i % 3 == 2) {
        CurrentStrokeKind = StrokeVisible | StrokeFillOpacity;
        CurrentFillColor = QColor::fromHsv(int(r(360)), 180, 220, i % 15 == 2 ? 128 : 255);
        const double cx = r(40), cy = r(30), radius = 2 + r(9);
        const int32_t c = L.AddPoint(cx, cy, Point);
        const int32_t o = L.AddPoint(cx + radius, cy, Point);
        L.AddCircle(o, o, c, Circle | Standard);
      } else {
        CurrentStrokeKind = StrokeVisible;
        const int32_t a = L.AddPoint(r(40), r(30), Point);
        const int32_t b = L.AddPoint(r(40), r(30), Point);
        TSegment& s = L.SegmentAt(L.AddSegment(a, b, Segment));
        if (i % 4 == 0) {
          s.SetTexte(QString("S%1").arg(i));
          s.theString->TextSize = 12 + i % 18;
        }
      }
    }
  }

  QImage Redrawn(bool culling) {
    PaintOps::SetCulling(culling);
    DisplayList::Invalidate();
    canvas().RedrawBackdrop();
    PaintOps::SetCulling(true);
    return image().copy();
  }
};

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}
}  // namespace

TEST_F(CulledRedraw, RedrawOfEverythingKeepsEveryPixel) {
  Build();
  // Once on one thread and once on several.
  for (const int threads : {1, 4}) {
    PaintOps::SetMostBands(threads);
    const QImage everything = Redrawn(false);
    const int64_t before = PaintOps::PassedOver();
    const QImage culled = Redrawn(true);
    PaintOps::SetMostBands(0);
    EXPECT_GT(PaintOps::PassedOver(), before) << threads << " threads";
    EXPECT_EQ(Differing(everything, culled), 0) << threads << " threads";
  }
}
