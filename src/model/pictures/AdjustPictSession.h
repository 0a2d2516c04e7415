#pragma once
// One showing of the picture adjustment dialog, without its window: the size
// of the preview and of the window for the picture, the settings the buttons
// change within their limits, and the preview rebuilt from the unadjusted
// picture through the very chain that makes the placed picture.
#include "model/pictures/AdjustPictFields.h"

#include <QImage>
#include <QSize>
#include <QString>

class AdjustPictSession {
public:
  // The height of the column of controls beside the preview in pattern
  // mode: the preview is never lower.
  static constexpr int kColumnHeight = 255;
  // The preview of a picture of `picture`'s size: fitted into 300 x 350,
  // then raised to the column's height in the picture's proportions.
  static QSize PreviewSize(QSize picture);
  // The window around a preview: 100 on either side, the buttons below.
  static QSize WindowSize(QSize preview, int buttonHeight);

  // Opens on `f`: a re-edit (WasModified) shows Pic with the settings
  // given, a fresh showing starts neutral on OriginalPic.
  explicit AdjustPictSession(AdjustPictFields f);

  const AdjustPictFields& Fields() const { return fields_; }
  const PictureAdjustments& Settings() const { return fields_.Settings; }
  QSize Preview() const { return previewSize_; }
  // What the preview shows now, at the preview's size.
  const QImage& Shown() const { return shown_; }

  void ContrastUp() { ChangeContrast(+0.05); }
  void ContrastDown() { ChangeContrast(-0.05); }
  void BrightnessUp() { ChangeBrightness(+10); }
  void BrightnessDown() { ChangeBrightness(-10); }
  void ToggleFlipHor();
  void ToggleFlipVer();
  void ToggleGray();
  void ToggleInvert();
  // Blur and sharpen move both counters, in opposite directions.
  void Blur();
  void Sharp();
  // Every setting back to neutral, OriginalPic shown; the tile count stays.
  void Reset();
  // The tile-count field's text changed to `text`; returns the text the
  // field is to show (a count below one becomes "1").
  QString SetPatternText(const QString& text);

  QString ContrastLabel() const { return PictureAdjustments::ContrastLabel(fields_.Settings.Contrast); }
  QString BrightnessLabel() const { return PictureAdjustments::BrightnessLabel(fields_.Settings.Brigthness); }

private:
  void ChangeContrast(double step);
  void ChangeBrightness(int step);
  void Rebuild();

  AdjustPictFields fields_;
  QSize previewSize_;
  QImage original_;  // OriginalPic at the preview's size
  QImage shown_;
};
