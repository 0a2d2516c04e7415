#pragma once
// The picture operations every adjustment is made of, each a pure function:
// it takes a picture and returns a new one of the same size, ARGB32, the
// transparency of each pixel kept. Mirrors, inversion, grey, the two 3 x 3
// filters, linear brightness and contrast; and the scaling with which a
// picture is fitted to the size at which a segment shows it.
#include <QImage>
#include <QRect>
#include <cstdint>

namespace PictureKit {
QImage HMirror(const QImage& in);  // left and right exchanged
QImage VMirror(const QImage& in);  // top and bottom exchanged
QImage InvertColours(const QImage& in);
// Adds `brightness` to red, green and blue; 0 gives the picture unchanged.
QImage ChangeBrightnessLinear(const QImage& in, double brightness);
// Spreads each channel about the middle grey by 1 + its value (never below
// 0: -1 and less give a flat grey); 0 gives the channel unchanged.
QImage ChangeContrast(const QImage& in, double red, double green, double blue);

// The picture `p` stretched to fill w x h, on white as a new picture is.
QImage Scaled(const QImage& p, int32_t w, int32_t h);
// The transparency of `p` as a mask (white transparent, black opaque; all
// black for a picture without transparency), stretched to fill w x h.
QImage ScaledMask(const QImage& p, int32_t w, int32_t h);
// Whether any pixel of `p` is not fully opaque: only then does the picture
// carry a mask.
bool HasTransparency(const QImage& p);
// A w x h picture of one colour, one byte a pixel.
QImage Plain(int32_t w, int32_t h, QRgb colour);
// The part of a picture of `picture`'s size that covers a rectangle of
// `target`'s size in its proportions: the whole height of a picture wider in
// proportion, cut equally left and right, or the whole width of a taller one,
// cut equally above and below.
QRect CoverSource(QSize picture, QSize target);
}  // namespace PictureKit

namespace CGraphModule {
// Each channel of the result is 0.3 red + 0.59 green + 0.11 blue.
QImage MakeGray(const QImage& in);
// One pass of the separable row (0.25, 0.5, 0.25) along rows and columns.
QImage Blurr(const QImage& in);
// One pass of the separable row (-0.25, 1.5, -0.25) along rows and columns.
QImage Sharpen(const QImage& in);
}  // namespace CGraphModule
