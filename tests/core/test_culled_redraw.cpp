// A redraw of everything passes over what the drawing's opaque filled
// figures hide: the backdrop must come out as it does with nothing passed
// over, for strokes of several pens, labels, arrows' heads and point marks
// under and beside the figures, hidden whole or in part.
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/SlotTable.h"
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

  // Stacks of copies of one figure, each copy of points and sides of its
  // own on the very same places: filled triangles with pens of 2 pixels and
  // their points shown, the same translucent, and filled circles; a segment
  // drawn across the first stack midway through its copies, and a copy
  // whose fill differs by one level at its end.
  void BuildStacks() {
    TLayer& L = layer();
    ShowPoints = true;
    auto triangle = [&](double x, double y, QColor fill) {
      const int32_t g = L.AddPolygone();
      L.PolygoneIsOpen = true;
      L.CurrentPolygoneIndex = g;
      const int32_t a = L.AddPoint(x, y, Point), b = L.AddPoint(x + 14, y + 1, Point),
                    c = L.AddPoint(x + 5, y + 11, Point);
      TPolygone& poly = SlotTable::Slot(L.Polygones, g);
      for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
        poly.AddSegment(L.AddSegment(from, to, Segment | Standard));
      TStroke& first = L.SegmentAt(poly.Segments.front()).StrokeRef();
      first.StrokeKind |= StrokeFillOpacity;
      first.FillColor = fill;
      L.PolygoneIsOpen = false;
    };
    CurrentStrokeSize = 2;
    CurrentStrokeColor = QColor(20, 40, 160);
    CurrentStrokeKind = StrokeVisible;
    for (int k = 0; k < 300; ++k) {
      triangle(3.3, 4.7, QColor(230, 150, 60));
      if (k == 150) L.AddSegment(L.AddPoint(1, 9, Point), L.AddPoint(24, 6, Point), Segment | Standard);
    }
    triangle(3.3, 4.7, QColor(230, 150, 61));
    for (int k = 0; k < 200; ++k) triangle(21.6, 15.2, QColor(40, 160, 90, 100));
    CurrentStrokeKind = StrokeVisible | StrokeFillOpacity;
    CurrentFillColor = QColor(200, 60, 160);
    for (int k = 0; k < 200; ++k) {
      const int32_t c = L.AddPoint(30.2, 8.4, Point);
      const int32_t o = L.AddPoint(34.9, 8.4, Point);
      L.AddCircle(o, o, c, Circle | Standard);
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

// Copies of a figure painted over themselves stop changing any pixel after
// a few: the rest are passed over, with the pixels of every copy painted.
TEST_F(CulledRedraw, StacksOfTheSameFigureKeepEveryPixel) {
  BuildStacks();
  for (const int threads : {1, 4}) {
    PaintOps::SetMostBands(threads);
    const QImage everything = Redrawn(false);
    const int64_t before = PaintOps::PassedOver();
    const QImage culled = Redrawn(true);
    PaintOps::SetMostBands(0);
    // Most of the 700 copies' fills, sides and points.
    EXPECT_GT(PaintOps::PassedOver() - before, 1000) << threads << " threads";
    EXPECT_EQ(Differing(everything, culled), 0) << threads << " threads";
  }
}
