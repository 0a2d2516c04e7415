/*
 * Pixel work on pictures: mirroring, colour changes, filters, scaling, masks and the choice of a
 * covering part. Each function returns a new image and leaves its input as it was. The colour
 * changes go through MapPixels and the two filters through Convolve; both round with Channel and
 * carry alpha over unchanged. Where a result is checked for null after allocation, failure is
 * thrown as std::bad_alloc.
 */
#include "pictures/PictureKit.h"

#include "geometry/DoubleToInt.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

namespace {
// Rounds to the nearest integer, halves upwards, then holds the result to a byte: 236.25 gives
// 236, 300 gives 255 and -25 gives 0.
int Channel(double v) { return std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, 255); }

QImage Argb(const QImage& in) { return in.convertToFormat(QImage::Format_ARGB32); }

// Applies `f` to every pixel of a copy of `in`.
template <typename F>
QImage MapPixels(const QImage& in, F f) {
  QImage out = Argb(in);
  // A null result from a picture that was not null means the conversion got no memory. A null
  // input passes through and gives a null picture.
  if (out.isNull() && !in.isNull()) throw std::bad_alloc();
  for (int y = 0; y < out.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = f(line[x]);
  }
  return out;
}

// One pass of a separable 3-tap filter on red, green and blue; the pixels
// beyond an edge repeat the edge's own. The sums stay unrounded between the
// row and the column pass, three rows at a time, so that a pass costs three
// rows of memory whatever the picture's size.
QImage Convolve(const QImage& source, const std::array<double, 3>& k) {
  const QImage in = Argb(source);
  const int w = in.width(), h = in.height();
  QImage out(in.size(), QImage::Format_ARGB32);
  if (out.isNull() && !in.isNull()) throw std::bad_alloc();
  // Leaves before rowAt, whose clamp needs at least one row.
  if (w == 0 || h == 0) return out;
  using Row = std::vector<double>;
  auto rowPass = [&](int y, Row& r) {
    const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb a = line[std::max(x - 1, 0)], b = line[x], c = line[std::min(x + 1, w - 1)];
      r[3 * x] = k[0] * qRed(a) + k[1] * qRed(b) + k[2] * qRed(c);
      r[3 * x + 1] = k[0] * qGreen(a) + k[1] * qGreen(b) + k[2] * qGreen(c);
      r[3 * x + 2] = k[0] * qBlue(a) + k[1] * qBlue(b) + k[2] * qBlue(c);
    }
  };
  std::array<Row, 3> rows{Row(3 * size_t(w)), Row(3 * size_t(w)), Row(3 * size_t(w))};
  std::array<int, 3> held{-1, -1, -1};  // which row each buffer holds
  auto rowAt = [&](int y) -> const Row& {
    y = std::clamp(y, 0, h - 1);
    // Three neighbouring rows have different remainders by 3, so up, mid and down can be held by
    // reference together. At y = 5 they are rows 4, 5 and 6 in buffers 1, 2 and 0; row 6 replaces
    // row 3, which is no longer needed.
    Row& r = rows[static_cast<size_t>(y % 3)];
    int& at = held[static_cast<size_t>(y % 3)];
    if (at != y) {
      rowPass(y, r);
      at = y;
    }
    return r;
  };
  for (int y = 0; y < h; ++y) {
    const Row& up = rowAt(y - 1);
    const Row& mid = rowAt(y);
    const Row& down = rowAt(y + 1);
    const QRgb* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const size_t i = 3 * size_t(x);
      dst[x] = qRgba(Channel(k[0] * up[i] + k[1] * mid[i] + k[2] * down[i]),
                     Channel(k[0] * up[i + 1] + k[1] * mid[i + 1] + k[2] * down[i + 1]),
                     Channel(k[0] * up[i + 2] + k[1] * mid[i + 2] + k[2] * down[i + 2]), qAlpha(src[x]));
    }
  }
  return out;
}
}  // namespace

QImage PictureKit::HMirror(const QImage& in) { return Argb(in).mirrored(true, false); }
QImage PictureKit::VMirror(const QImage& in) { return Argb(in).mirrored(false, true); }

QImage PictureKit::InvertColours(const QImage& in) {
  QImage out = Argb(in);
  out.invertPixels(QImage::InvertRgb);
  return out;
}

QImage PictureKit::ChangeBrightnessLinear(const QImage& in, double b) {
  // No change of brightness still returns the picture in ARGB32, as the other path does.
  if (b == 0.0) return Argb(in);
  return MapPixels(in, [b](QRgb p) {
    return qRgba(Channel(qRed(p) + b), Channel(qGreen(p) + b), Channel(qBlue(p) + b), qAlpha(p));
  });
}

QImage PictureKit::ChangeContrast(const QImage& in, double red, double green, double blue) {
  if (red == 0.0 && green == 0.0 && blue == 0.0) return Argb(in);
  // A factor below 0 would turn light into dark, so it stops at 0, where the channel becomes a
  // uniform mid grey.
  const double fr = std::max(0.0, 1.0 + red), fg = std::max(0.0, 1.0 + green), fb = std::max(0.0, 1.0 + blue);
  // Values move away from or towards the middle of the range: 200 with factor 1.5 gives 72.5 * 1.5
  // + 127.5 = 236.25, stored as 236.
  auto spread = [](int v, double f) { return Channel((v - 127.5) * f + 127.5); };
  return MapPixels(in, [=](QRgb p) {
    return qRgba(spread(qRed(p), fr), spread(qGreen(p), fg), spread(qBlue(p), fb), qAlpha(p));
  });
}

QImage PictureKit::Scaled(const QImage& p, int32_t w, int32_t h) {
  QImage a(w, h, QImage::Format_RGB32);
  if (a.isNull()) throw std::bad_alloc();
  // The result has no alpha, so transparent parts of the picture show this white. The picture is
  // stretched to w x h whatever its proportions.
  a.fill(Qt::white);
  QPainter painter(&a);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(0, 0, w, h), p, p.rect());
  return a;
}

QImage PictureKit::ScaledMask(const QImage& p, int32_t w, int32_t h) {
  QImage source = p.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(source.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      // Opaque becomes black and transparent white; alpha 64 gives 191. The smooth scaling below
      // then leaves greys along the edges.
      const int v = 255 - qAlpha(line[x]);
      line[x] = qRgb(v, v, v);
    }
  }
  return Scaled(source, w, h);
}

bool PictureKit::HasTransparency(const QImage& p) {
  // An alpha channel alone proves nothing: the pixels are searched until one is not fully opaque.
  if (!p.hasAlphaChannel()) return false;
  const QImage a = p.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (qAlpha(line[x]) != 255) return true;
  }
  return false;
}

QImage PictureKit::Plain(int32_t w, int32_t h, QRgb colour) {
  QImage g(w, h, QImage::Format_Indexed8);
  if (g.isNull()) throw std::bad_alloc();
  // With one palette entry, index 0 everywhere gives the colour at one byte per pixel.
  g.setColorTable({colour});
  g.fill(0);
  return g;
}

QRect PictureKit::CoverSource(QSize picture, QSize target) {
  const int pw = picture.width(), ph = picture.height();
  if (pw <= 0 || ph <= 0 || target.width() <= 0 || target.height() <= 0) return {};
  const double rp = double(pw) / ph, rc = double(target.width()) / target.height();
  // The scale that makes the picture just cover the target.
  const double r = rc < rp ? double(target.height()) / ph : double(target.width()) / pw;
  // The target's size taken back to picture pixels, held inside the picture against rounding. For
  // a 400 x 200 picture and a 100 x 100 target, r is 0.5, so the part is 200 x 200 at x = 100, y =
  // 0.
  const int32_t sw = std::clamp(ToInt32(target.width() / r), 1, pw);
  const int32_t sh = std::clamp(ToInt32(target.height() / r), 1, ph);
  return {ToInt32((pw - sw) / 2.0), ToInt32((ph - sh) / 2.0), sw, sh};
}

QImage CGraphModule::MakeGray(const QImage& in) {
  return MapPixels(in, [](QRgb p) {
    // The weights add up to 1, so greys keep their value.
    const int v = Channel(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
    return qRgba(v, v, v, qAlpha(p));
  });
}

// Both kernels add up to 1, so even areas keep their colour. Across an edge from 100 to 200, the
// two pixels beside it become 125 and 175 here, and 75 and 225 with Sharpen.
QImage CGraphModule::Blurr(const QImage& in) { return Convolve(in, {0.25, 0.5, 0.25}); }
QImage CGraphModule::Sharpen(const QImage& in) { return Convolve(in, {-0.25, 1.5, -0.25}); }
