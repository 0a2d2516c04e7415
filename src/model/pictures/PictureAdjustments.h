#pragma once
// The eight adjustment settings shared by a segment's picture, the
// background and the picture adjustment dialog, and the one chain that
// applies them. The dialog's preview and every placed picture go through
// this same chain in this same order, so that what the dialog shows is what
// is made.
#include <QImage>
#include <QString>
#include <cstdint>

struct PictureAdjustments {
  int32_t Brigthness = 0;  // added to each channel; shown as a fraction of 255
  double Contrast = 0.0;   // the same for red, green and blue
  bool FlipHor = false;
  bool FlipVert = false;
  bool BlackAndWhite = false;
  bool Invert = false;
  int32_t BlurrHits = 0;    // BlurrHits - 1 blur passes, none for 1 or less
  int32_t SharperHits = 0;  // SharperHits - 1 sharpen passes

  bool operator==(const PictureAdjustments&) const = default;

  // The passes a counter asks for: counter - 1, none for 1 or less, and no
  // more than the most one picture gets.
  static int32_t PassesOf(int32_t counter);

  // `picture` with, in order: left-right mirror, top-bottom mirror, grey,
  // invert, the blur passes, the sharpen passes (each followed by a turn for
  // the framework), brightness, contrast. Neither input is changed. When
  // `mask` is given it gets the mirrors and the same passes and becomes the
  // result's transparency (white transparent); grey, invert, brightness and
  // contrast never touch it. The passes are those PictureBudget gives a
  // picture of that size (PassesOfPicture).
  QImage Apply(const QImage& picture, const QImage* mask = nullptr) const;
  // The same with the numbers of passes given (a document being read may
  // afford fewer).
  QImage Apply(const QImage& picture, const QImage* mask, int32_t blurPasses, int32_t sharpenPasses) const;

  // The dialog's value labels: the contrast, and the brightness as a
  // fraction of 255, each with its sign and two decimals ("+0.25", "-1.00").
  static QString ContrastLabel(double contrast);
  static QString BrightnessLabel(int32_t brightness);
};
