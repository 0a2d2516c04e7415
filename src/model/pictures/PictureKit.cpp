#include "model/pictures/PictureKit.h"

#include "platform/DoubleToInt.h"
#include "platform/ParallelFor.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {
int Channel(double v) { return std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, 255); }

QImage Argb(const QImage& in) { return in.convertToFormat(QImage::Format_ARGB32); }

// Applies `f` to every pixel of a copy of `in`.
template <typename F>
QImage MapPixels(const QImage& in, F f) {
  QImage out = Argb(in);
  if (out.isNull() && !in.isNull()) throw std::bad_alloc();
  for (int y = 0; y < out.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = f(line[x]);
  }
  return out;
}

// One pass of a separable 3-tap filter on red, green and blue; the pixels
// beyond an edge repeat the edge's own. The taps are quarters (the blur's
// 1/4, 1/2, 1/4, the sharpen's -1/4, 3/2, -1/4), so that the row sums in
// quarters and the column sums in sixteenths are whole numbers: counted in
// integers, a pass gives exactly the pixels the same sums in fractions give,
// each rounded half up and kept within 0..255, at a fraction of the cost.
// Bands of rows go to the program's threads, each band with three rows of
// sums of its own: the pixels do not depend on how the rows are shared out.
struct Taps {
  int edge, middle;  // in quarters: the two outer taps are alike
};

QImage Convolve(const QImage& source, Taps k) {
  const QImage in = Argb(source);
  const int w = in.width(), h = in.height();
  QImage out(in.size(), QImage::Format_ARGB32);
  if (out.isNull() && !in.isNull()) throw std::bad_alloc();
  if (w == 0 || h == 0) return out;
  // A row's sums, one array a channel: |sum| <= 8 * 255 in quarters.
  using Row = std::vector<int32_t>;
  // The pointers never overlap (QRgb and int32_t may alias as far as the
  // compiler knows): said so, the loops below run on whole vectors.
  // The row's channels are laid apart first (`plain`, three arrays of w),
  // then summed along the row, each a loop of whole vectors.
  auto rowPass = [&](int y, Row& r, Row& plain) {
    const QRgb* __restrict line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    const size_t n = size_t(w);
    int32_t* __restrict c = plain.data();
    for (size_t x = 0; x < n; ++x) {
      c[x] = int32_t((line[x] >> 16) & 0xFF);
      c[x + n] = int32_t((line[x] >> 8) & 0xFF);
      c[x + 2 * n] = int32_t(line[x] & 0xFF);
    }
    const int32_t e = k.edge, m = k.middle;
    for (size_t channel = 0; channel < 3; ++channel) {
      const int32_t* __restrict from = c + channel * n;
      int32_t* __restrict to = r.data() + channel * n;
      const size_t last = n - 1;
      to[0] = e * (from[0] + from[std::min<size_t>(1, last)]) + m * from[0];
      for (size_t x = 1; x < last; ++x) to[x] = e * (from[x - 1] + from[x + 1]) + m * from[x];
      if (last > 0) to[last] = e * (from[last - 1] + from[last]) + m * from[last];
    }
  };
  // Sixteenths, rounded half up: (sum + 8) >> 4 floors as the fractions'
  // rounding does, below zero too.
  auto columnPass = [&](const int32_t* __restrict up, const int32_t* __restrict mid, const int32_t* __restrict down,
                        const QRgb* __restrict src, QRgb* __restrict dst) {
    const int32_t e = k.edge, m = k.middle;
    const size_t n = size_t(w);
    for (size_t x = 0; x < n; ++x) {
      const int32_t r = std::clamp((e * (up[x] + down[x]) + m * mid[x] + 8) >> 4, 0, 255);
      const int32_t g = std::clamp((e * (up[x + n] + down[x + n]) + m * mid[x + n] + 8) >> 4, 0, 255);
      const int32_t b = std::clamp((e * (up[x + 2 * n] + down[x + 2 * n]) + m * mid[x + 2 * n] + 8) >> 4, 0, 255);
      dst[x] = (src[x] & 0xFF000000u) | (QRgb(r) << 16) | (QRgb(g) << 8) | QRgb(b);
    }
  };
  // Taken once here: a writable scan line makes the picture check that it
  // is its own, which the threads must not do at the same time.
  uchar* const outBits = out.bits();
  const size_t outStride = size_t(out.bytesPerLine());
  auto band = [&](size_t first, size_t last) {
    std::array<Row, 3> rows{Row(3 * size_t(w)), Row(3 * size_t(w)), Row(3 * size_t(w))};
    Row plain(3 * size_t(w));
    std::array<int, 3> held{-1, -1, -1};  // which row each buffer holds
    auto rowAt = [&](int y) -> const int32_t* {
      y = std::clamp(y, 0, h - 1);
      Row& r = rows[static_cast<size_t>(y % 3)];
      int& at = held[static_cast<size_t>(y % 3)];
      if (at != y) {
        rowPass(y, r, plain);
        at = y;
      }
      return r.data();
    };
    for (int y = int(first); y < int(last); ++y) {
      const int32_t* up = rowAt(y - 1);
      const int32_t* mid = rowAt(y);
      const int32_t* down = rowAt(y + 1);
      columnPass(up, mid, down, reinterpret_cast<const QRgb*>(in.constScanLine(y)),
                 reinterpret_cast<QRgb*>(outBits + size_t(y) * outStride));
    }
  };
  // Bands of at least 64 rows: fewer would spend more on the rows above and
  // below each band than the threads give. Shared out from the main thread
  // only: a thread of the pool waiting on the pool could wait for ever.
  const size_t parts = std::clamp<size_t>(size_t(h) / 64, 1, 64);
  const QCoreApplication* app = QCoreApplication::instance();
  if (parts == 1 || !app || QThread::currentThread() != app->thread())
    band(0, size_t(h));
  else
    Parallel::For(size_t(h), parts, band);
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
  if (b == 0.0) return Argb(in);
  return MapPixels(in, [b](QRgb p) {
    return qRgba(Channel(qRed(p) + b), Channel(qGreen(p) + b), Channel(qBlue(p) + b), qAlpha(p));
  });
}

QImage PictureKit::ChangeContrast(const QImage& in, double red, double green, double blue) {
  if (red == 0.0 && green == 0.0 && blue == 0.0) return Argb(in);
  const double fr = std::max(0.0, 1.0 + red), fg = std::max(0.0, 1.0 + green), fb = std::max(0.0, 1.0 + blue);
  auto spread = [](int v, double f) { return Channel((v - 127.5) * f + 127.5); };
  return MapPixels(in, [=](QRgb p) {
    return qRgba(spread(qRed(p), fr), spread(qGreen(p), fg), spread(qBlue(p), fb), qAlpha(p));
  });
}

QImage PictureKit::Scaled(const QImage& p, int32_t w, int32_t h) {
  QImage a(w, h, QImage::Format_RGB32);
  if (a.isNull()) throw std::bad_alloc();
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
      const int v = 255 - qAlpha(line[x]);
      line[x] = qRgb(v, v, v);
    }
  }
  return Scaled(source, w, h);
}

bool PictureKit::HasTransparency(const QImage& p) {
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
  const int32_t sw = std::clamp(ToInt32(target.width() / r), 1, pw);
  const int32_t sh = std::clamp(ToInt32(target.height() / r), 1, ph);
  return {ToInt32((pw - sw) / 2.0), ToInt32((ph - sh) / 2.0), sw, sh};
}

QImage CGraphModule::MakeGray(const QImage& in) {
  return MapPixels(in, [](QRgb p) {
    const int v = Channel(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
    return qRgba(v, v, v, qAlpha(p));
  });
}

QImage CGraphModule::Blurr(const QImage& in) { return Convolve(in, {1, 2}); }
QImage CGraphModule::Sharpen(const QImage& in) { return Convolve(in, {-1, 6}); }
