#pragma once
// A scene for the band painter's tests: `count` long lines, curves and
// polygons reaching far beyond a picture of `width` x `height`, crossing
// many bands and columns, moved by (dx, dy), with labels among them and,
// with `ovals`, ovals of the size of point marks. `pick(n)` draws a number
// below n: the same picks give the same scene.
#include "platform/Graphics.h"

#include <QColor>
#include <QPoint>
#include <cmath>
#include <vector>

template <typename Pick>
void PaintScatteredScene(Graphics& g, int count, int width, int height, int dx, int dy, bool ovals, Pick&& pick) {
  auto& r = pick;
  for (int i = 0; i < count; ++i) {
    g.ForeColor = QColor::fromHsv(r(360), 200, 50 + r(200), 150 + r(105));
    g.PenWidth = g.PenHeight = 1 + r(3);
    const int kind = i % (ovals ? 5 : 4);
    if (kind == 0) {
      g.DrawLine(r(4000) - 2000 + dx, r(4000) - 2000 + dy, r(4000) - 2000 + dx, r(4000) - 2000 + dy);
    } else if (kind == 1) {
      std::vector<QPoint> chain;
      const int cx = r(1400) - 350 + dx, cy = r(1000) - 250 + dy, radius = 20 + r(3000);
      for (int k = 0; k <= 60; ++k)
        chain.emplace_back(cx + int(radius * std::cos(k * 0.1)), cy + int(radius * std::sin(k * 0.1)));
      g.DrawPolyline(chain);
    } else if (kind == 2) {
      g.FillPolygon({r(3000) - 1000 + dx, r(3000) - 1000 + dy, r(3000) - 1000 + dx, r(3000) - 1000 + dy,
                     r(3000) - 1000 + dx, r(3000) - 1000 + dy});
    } else if (kind == 3 && ovals) {
      // Small: the rasterizer cuts a large stroked oval to its device,
      // which moves with the scroll.
      if (i % 2)
        g.DrawOval(r(width + 40) - 20 + dx, r(height + 40) - 20 + dy, 4 + r(30), 4 + r(30));
      else
        g.FillOval(r(width + 40) - 20 + dx, r(height + 40) - 20 + dy, 4 + r(30), 4 + r(30));
    } else {
      g.DrawString("Quillora", r(width) + dx, r(height) + dy);
    }
  }
}
