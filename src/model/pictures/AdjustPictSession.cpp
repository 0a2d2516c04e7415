/*
 * Holds the state of one picture adjustment showing and recomputes its preview. The constructor
 * fixes the preview size and scales the unadjusted picture to it once. Each button handler then
 * changes one setting, or the blur and sharpen pair, and calls Rebuild, which runs the whole chain
 * on that scaled copy. The tile count is kept beside the settings and never touches the preview.
 */
#include "model/pictures/AdjustPictSession.h"

#include "platform/DoubleToInt.h"
#include "model/pictures/PictureKit.h"
#include "model/pictures/TPicture.h"

#include <algorithm>

QSize AdjustPictSession::PreviewSize(QSize picture) {
  const double ratio = picture.height() > 0 ? double(picture.width()) / picture.height() : 1.0;
  int wc, hc;
  if (ratio > 1.0) {
    wc = 300;
    hc = ToInt32(300 / ratio);
  } else {
    hc = 350;
    wc = ToInt32(350 * ratio);
  }
  // An 800 x 400 picture has ratio 2 and gets 300 x 150; that is below 255, so it becomes 510 x
  // 255.
  if (hc < kColumnHeight) {
    hc = kColumnHeight;
    wc = ToInt32(kColumnHeight * ratio);
  }
  // A picture hundreds of times wider than high would make a window wider
  // than any screen; it is shown squeezed instead.
  return {std::clamp(wc, 1, 1600), std::max(hc, 1)};
}

QSize AdjustPictSession::WindowSize(QSize preview, int buttonHeight) {
  return {200 + preview.width(), preview.height() + 14 + 10 + buttonHeight + 20};
}

AdjustPictSession::AdjustPictSession(AdjustPictFields f) : fields_(std::move(f)) {
  // Without a Pic the size comes from OriginalPic.
  const QImage& entry = fields_.Pic.isNull() ? fields_.OriginalPic : fields_.Pic;
  previewSize_ = PreviewSize(entry.size());
  const int w = previewSize_.width(), h = previewSize_.height();
  if (!fields_.OriginalPic.isNull()) original_ = PictureKit::Scaled(fields_.OriginalPic, w, h);
  // A re-edit shows Pic as given, without running the chain; the first change replaces it with a
  // rebuild from original_.
  if (fields_.WasModified && !fields_.Pic.isNull())
    shown_ = PictureKit::Scaled(fields_.Pic, w, h).convertToFormat(QImage::Format_ARGB32);
  else
    Reset();
}

void AdjustPictSession::Reset() {
  fields_.Settings = PictureAdjustments();
  shown_ = original_.convertToFormat(QImage::Format_ARGB32);
}

// Starting from original_ rather than shown_ keeps the settings absolute: a second flip undoes the
// first, and repeated steps do not pile up on altered pixels. With no original the view stays as
// it was.
void AdjustPictSession::Rebuild() {
  if (original_.isNull()) return;
  shown_ = fields_.Settings.Apply(original_);
}

void AdjustPictSession::ChangeContrast(double step) {
  double& c = fields_.Settings.Contrast;
  c += step;
  if (c > 1.0) c = 1.0;
  Rebuild();
}

void AdjustPictSession::ChangeBrightness(int step) {
  int32_t& b = fields_.Settings.Brigthness;
  b += step;
  if (b < -255) b = -255;
  Rebuild();
}

void AdjustPictSession::ToggleFlipHor() {
  fields_.Settings.FlipHor = !fields_.Settings.FlipHor;
  Rebuild();
}

void AdjustPictSession::ToggleFlipVer() {
  fields_.Settings.FlipVert = !fields_.Settings.FlipVert;
  Rebuild();
}

void AdjustPictSession::ToggleGray() {
  fields_.Settings.BlackAndWhite = !fields_.Settings.BlackAndWhite;
  Rebuild();
}

void AdjustPictSession::ToggleInvert() {
  fields_.Settings.Invert = !fields_.Settings.Invert;
  Rebuild();
}

// The counters stop where a document can still hold them; long before
// that the passes a picture gets have reached their most.
void AdjustPictSession::Blur() {
  if (fields_.Settings.BlurrHits >= TPicture::kMaxPasses) return;
  // From neutral, one press gives counters 1 and -1, which is no pass yet; the second gives 2 and
  // -2, one blur pass. One sharpen press then returns to 1 and -1.
  ++fields_.Settings.BlurrHits;
  --fields_.Settings.SharperHits;
  Rebuild();
}

void AdjustPictSession::Sharp() {
  if (fields_.Settings.SharperHits >= TPicture::kMaxPasses) return;
  ++fields_.Settings.SharperHits;
  --fields_.Settings.BlurrHits;
  Rebuild();
}

QString AdjustPictSession::SetPatternText(const QString& text) {
  // An emptied field counts as one tile and stays empty while the user
  // types the new count.
  if (text.trimmed().isEmpty()) {
    fields_.NbrPatterns = 1;
    return text;
  }
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // Text that is no number, such as "3x", becomes 0 and so takes the same way as "0" or "-2": one
  // tile, and the field shows "1".
  fields_.NbrPatterns = ok ? n : 0;
  if (fields_.NbrPatterns < 1) {
    fields_.NbrPatterns = 1;
    return QStringLiteral("1");
  }
  return text;
}
