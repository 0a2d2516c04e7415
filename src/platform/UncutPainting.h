#pragma once
// A primitive painted where Qt would not cut it (used by PaintOps.cpp's band
// painting only).
#include "platform/PaintScratch.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace UncutPainting {
// The widest primitive painted on a picture of its own (see Uncut).
inline constexpr int kWidestOwn = 1 << 14;

// Paints with `paint` (given a painter and the transform that stands for
// `base` there) on a picture of its own as wide as `reach` and as high as
// the band (rows [top, bottom)) that `p` paints, when Qt would cut what it
// paints: false (nothing done) otherwise. What reaches beyond the band's
// left or right edge, where the picture's lie, is cut there, and Qt's
// stroker then makes a curve outside a line, which changes the stroke
// inside; what reaches far above or below the band is cut to its rows in
// floating point on the device's columns, a 64th of a pixel off here and
// there. Either way the pixels would not move with a sideways scroll. On a
// picture of its own, laid from the primitive's own left edge, neither
// depends on where the picture's edges lie. The band's columns are copied
// there and back; the rows are the band's, laid on the paper's as it is.
// `pen` is how far a pen reaches beyond `reach`, which may leave it out.
template <typename Paint>
bool Uncut(QPainter& p, QRect reach, double pen, int top, int bottom, const QTransform& base, Paint&& paint) {
  if (!std::isfinite(pen) || pen > kWidestOwn) return false;
  const int grow = static_cast<int>(std::ceil(pen)) + 1;
  reach.adjust(-grow, -grow, grow, grow);
  QPaintDevice* device = p.device();
  if (!device || device->devType() != QInternal::Image) return false;
  QImage& band = *static_cast<QImage*>(device);
  const int scale = static_cast<int>(band.devicePixelRatio());
  const int width = band.width() / std::max(1, scale);
  // Qt cuts a path that reaches more than 64 pixels beyond its device.
  constexpr int kQtMargin = 48;
  const bool cut = reach.left() < 0 || reach.right() >= width || reach.top() < top - kQtMargin ||
                   reach.bottom() >= bottom + kQtMargin;
  if (!cut || reach.width() > kWidestOwn || reach.isEmpty()) return false;
  const int from = reach.left() - 2, to = reach.right() + 3;
  uchar* bits = const_cast<uchar*>(band.constBits());
  // The band's columns hold all of it: its own picture is those very
  // columns, painted where they are, not copied there and back.
  if (from >= 0 && to <= width) {
    QImage target(bits + qsizetype(from) * scale * 4, (to - from) * scale, band.height(), band.bytesPerLine(),
                  band.format());
    target.setDevicePixelRatio(scale);
    QPainter q(&target);
    q.setRenderHints(p.renderHints());
    paint(q, base * QTransform::fromTranslate(-from, 0));
    return true;
  }
  thread_local PaintScratch::Kept<QImage> ownKept;
  QImage& own = ownKept.value;
  if (own.width() < (to - from) * scale || own.height() != band.height() || own.format() != band.format())
    own = QImage(std::max(own.width(), (to - from) * scale), band.height(), band.format());
  const int first = std::max(0, from), last = std::min(width, to);
  const size_t bytes = last > first ? static_cast<size_t>(last - first) * static_cast<size_t>(scale) * 4 : 0;
  auto copy = [&](bool in) {
    if (bytes == 0) return;
    for (int y = 0; y < band.height(); ++y) {
      uchar* picture = bits + qsizetype(y) * band.bytesPerLine() + qsizetype(first) * scale * 4;
      uchar* mine = own.bits() + qsizetype(y) * own.bytesPerLine() + qsizetype(first - from) * scale * 4;
      std::memcpy(in ? mine : picture, in ? picture : mine, bytes);
    }
  };
  copy(true);
  {
    QImage target(own.bits(), (to - from) * scale, own.height(), own.bytesPerLine(), own.format());
    target.setDevicePixelRatio(scale);
    QPainter q(&target);
    q.setRenderHints(p.renderHints());
    paint(q, base * QTransform::fromTranslate(-from, 0));
  }
  copy(false);
  return true;
}
}  // namespace UncutPainting
