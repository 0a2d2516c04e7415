#include "model/pictures/PictureAdjustments.h"

#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureKit.h"
#include "platform/Framework.h"

#include <algorithm>
#include <cmath>

int32_t PictureAdjustments::PassesOf(int32_t counter) {
  // Each pass over a large picture takes a while; past a few the picture no
  // longer changes much, and a damaged counter would keep a read busy for
  // minutes.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{counter} - 1, 0, PictureBudget::kMaxPassesEach));
}

QImage PictureAdjustments::Apply(const QImage& picture, const QImage* mask) const {
  const PictureBudget::FilterPasses passes = PictureBudget::PassesOfPicture(
      PassesOf(BlurrHits), PassesOf(SharperHits), int64_t{picture.width()} * picture.height(), mask ? 2 : 1);
  return Apply(picture, mask, passes.blur, passes.sharpen);
}

namespace {
QImage Passes(QImage img, int32_t blurr, int32_t sharper) {
  for (int32_t i = 0; i < blurr; ++i) {
    img = CGraphModule::Blurr(img);
    Framework::YieldToFramework();
  }
  for (int32_t i = 0; i < sharper; ++i) {
    img = CGraphModule::Sharpen(img);
    Framework::YieldToFramework();
  }
  return img;
}
}  // namespace

QImage PictureAdjustments::Apply(const QImage& picture, const QImage* mask, int32_t blurPasses,
                                 int32_t sharpenPasses) const {
  QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
  QImage m = mask ? mask->convertToFormat(QImage::Format_ARGB32) : QImage();
  if (FlipHor) {
    pic = PictureKit::HMirror(pic);
    if (mask) m = PictureKit::HMirror(m);
  }
  if (FlipVert) {
    pic = PictureKit::VMirror(pic);
    if (mask) m = PictureKit::VMirror(m);
  }
  if (BlackAndWhite) pic = CGraphModule::MakeGray(pic);
  if (Invert) pic = PictureKit::InvertColours(pic);
  pic = Passes(pic, blurPasses, sharpenPasses);
  pic = PictureKit::ChangeBrightnessLinear(pic, double(Brigthness));
  pic = PictureKit::ChangeContrast(pic, Contrast, Contrast, Contrast);

  if (mask) {
    m = Passes(m, blurPasses, sharpenPasses);
    // A mask of another size is laid at its own size from the corner.
    for (int y = 0; y < pic.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(pic.scanLine(y));
      const QRgb* ml = y < m.height() ? reinterpret_cast<const QRgb*>(m.constScanLine(y)) : nullptr;
      for (int x = 0; x < pic.width(); ++x) {
        const QRgb p = line[x];
        const int alpha = (ml && x < m.width()) ? 255 - qGray(ml[x]) : qAlpha(p);
        line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), alpha);
      }
    }
  }
  return pic;
}

namespace {
QString Signed(double v) {
  // Rounded to two decimals first, so that a value just below zero that
  // reads 0.00 takes the plus sign.
  const double r = std::round(v * 100.0) / 100.0;
  return (r < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::fabs(r), 'f', 2);
}
}  // namespace

QString PictureAdjustments::ContrastLabel(double contrast) { return Signed(contrast); }
QString PictureAdjustments::BrightnessLabel(int32_t brightness) { return Signed(brightness / 255.0); }
