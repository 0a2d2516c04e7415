#include "pictures/TPicture.h"

#include "document/DocumentLocation.h"
#include "layers/DocumentRecords.h"
#include "pictures/PictureBudget.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

void TPicture::Create() {
  FlipHor = false;
  FlipVert = false;
  Invert = false;
  BlurrHits = 0;
  SharperHits = 0;
  HasAMask = false;
  KeepProportions = true;
  VerticalPictShift = 0;
  PictPath = QString();
  AskedWidth = 0;
  AskedHeight = 0;
}

namespace {
int Clamp255(double v) { return std::clamp(static_cast<int>(v + (v < 0 ? -0.5 : 0.5)), 0, 255); }

// One pass of a 3 x 3 filter on red, green and blue of an ARGB32 picture;
// edges repeat their outer pixels and transparency is kept. These plain
// filters stand in until the picture adjustments bring their own.
QImage Convolve(const QImage& in, const std::array<double, 9>& k) {
  QImage out(in.size(), QImage::Format_ARGB32);
  const int w = in.width(), h = in.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(in.constScanLine(std::max(y - 1, 0))),
                           reinterpret_cast<const QRgb*>(in.constScanLine(y)),
                           reinterpret_cast<const QRgb*>(in.constScanLine(std::min(y + 1, h - 1)))};
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0;
      for (int j = 0; j < 3; ++j) {
        for (int i = -1; i <= 1; ++i) {
          const QRgb p = rows[j][std::clamp(x + i, 0, w - 1)];
          const double f = k[static_cast<size_t>(j * 3 + (i + 1))];
          r += f * qRed(p);
          g += f * qGreen(p);
          b += f * qBlue(p);
        }
      }
      dst[x] = qRgba(Clamp255(r), Clamp255(g), Clamp255(b), qAlpha(rows[1][x]));
    }
  }
  return out;
}

QImage Blurr(const QImage& in) {
  constexpr double n = 1.0 / 9.0;
  return Convolve(in, {n, n, n, n, n, n, n, n, n});
}

QImage Sharpen(const QImage& in) { return Convolve(in, {0, -1, 0, -1, 5, -1, 0, -1, 0}); }

template <typename F>
QImage MapPixels(const QImage& in, F f) {
  QImage out = in.copy();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, f(out.pixel(x, y)));
  return out;
}

// `blurr` blur then `sharper` sharpen passes, each followed by a turn for the
// framework.
QImage Passes(QImage img, int32_t blurr, int32_t sharper) {
  for (int32_t i = 0; i < blurr; ++i) {
    img = Blurr(img);
    Framework::YieldToFramework();
  }
  for (int32_t i = 0; i < sharper; ++i) {
    img = Sharpen(img);
    Framework::YieldToFramework();
  }
  return img;
}
}  // namespace

int32_t TPicture::PassesOf(int32_t counter) {
  // Each pass of a 3 x 3 filter over a large picture takes a while; past a
  // few the picture no longer changes much, and a damaged counter would
  // keep the read busy for minutes.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{counter} - 1, 0, PictureBudget::kMaxPassesEach));
}

QImage TPicture::AjustPict(const QImage& picture, const QImage* mask) const {
  return AjustPict(picture, mask, PassesOf(BlurrHits), PassesOf(SharperHits));
}

QImage TPicture::AjustPict(const QImage& picture, const QImage* mask, int32_t blurPasses,
                           int32_t sharpenPasses) const {
  if (picture.isNull()) throw NilObjectException("no picture to adjust");
  if (HasAMask && (!mask || mask->isNull())) throw NilObjectException("no mask to adjust");
  QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
  QImage m = HasAMask ? mask->convertToFormat(QImage::Format_ARGB32) : QImage();

  if (FlipHor) {
    pic = pic.mirrored(true, false);
    if (HasAMask) m = m.mirrored(true, false);
  }
  if (FlipVert) {
    pic = pic.mirrored(false, true);
    if (HasAMask) m = m.mirrored(false, true);
  }
  if (BlackAndWhite)
    pic = MapPixels(pic, [](QRgb p) {
      const int v = qGray(p);
      return qRgba(v, v, v, qAlpha(p));
    });
  if (Invert) pic.invertPixels(QImage::InvertRgb);
  pic = Passes(pic, blurPasses, sharpenPasses);
  if (Brigthness != 0)
    pic = MapPixels(pic, [b = Brigthness](QRgb p) {
      return qRgba(Clamp255(qRed(p) + b), Clamp255(qGreen(p) + b), Clamp255(qBlue(p) + b), qAlpha(p));
    });
  if (Contrast != 0.0)
    pic = MapPixels(pic, [f = 1.0 + Contrast](QRgb p) {
      auto c = [f](int v) { return Clamp255((v - 127.5) * f + 127.5); };
      return qRgba(c(qRed(p)), c(qGreen(p)), c(qBlue(p)), qAlpha(p));
    });

  if (HasAMask) {
    m = Passes(m, blurPasses, sharpenPasses);
    // White is transparent in a mask; a mask of another size is drawn at
    // its own size from the corner, as the framework draws one.
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        const QRgb p = pic.pixel(x, y);
        const int alpha = (x < m.width() && y < m.height()) ? 255 - qGray(m.pixel(x, y)) : qAlpha(p);
        pic.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), alpha));
      }
  }
  return pic;
}

QString TPicture::StoredPath() const { return CGraphModule::StoredFilePath(PictPath); }

QString TPicture::ResolveStoredPath(const QString& stored) { return CGraphModule::ResolveStoredPath(stored); }

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TPicture::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TPicture::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TPicture::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteBoolean(BlackAndWhite);
  s.WriteInt32(Brigthness);
  s.WriteDouble(Contrast);
  s.WriteBoolean(FlipHor);
  s.WriteBoolean(FlipVert);
  s.WriteBoolean(HasAMask);
  s.WriteBoolean(Invert);
  s.WritePString(StoredPath());
  s.WriteInt32(BlurrHits);
  s.WriteInt32(SharperHits);
  s.WriteInt32(VerticalPictShift);
}

namespace {
// A pass counter far beyond what the adjustment buttons give can only come
// from a damaged record; reading it would make the reload run for ever.
int32_t ReadPassCount(BinaryStream& s) {
  const int32_t n = s.ReadInt32();
  if (n < -TPicture::kMaxPasses || n > TPicture::kMaxPasses)
    throw IOException("picture adjustment count out of range: " + std::to_string(n));
  return n;
}
}  // namespace

void TPicture::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  BlackAndWhite = s.ReadBoolean();
  Brigthness = s.ReadInt32();
  Contrast = s.ReadDouble();
  FlipHor = s.ReadBoolean();
  FlipVert = s.ReadBoolean();
  HasAMask = s.ReadBoolean();
  Invert = s.ReadBoolean();
  PictPath = ResolveStoredPath(s.ReadPString());
  if (r.Version() > 3) {
    BlurrHits = ReadPassCount(s);
    SharperHits = ReadPassCount(s);
  }
  VerticalPictShift = s.ReadInt32();
}
