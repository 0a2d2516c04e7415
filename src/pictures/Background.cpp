/*
 * Fills the canvas rectangle with a picture without distorting it, cropping what exceeds the
 * rectangle's proportions equally on both sides.
 */
#include "pictures/Background.h"

#include "canvas/TCanvas.h"

void CGraphModule::ScalePictureToCanvas(const QImage& picture) {
  if (picture.isNull()) return;
  TCanvas& c = LiveCanvas();
  ScalePictureToCanvas(c.BackdropGraphics(), c, picture);
}

void CGraphModule::ScalePictureToCanvas(Graphics& g, const TCanvas& c, const QImage& picture) {
  if (picture.isNull()) return;
  const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
  if (w <= 0 || h <= 0) return;
  // The largest centred part of the picture with the rectangle's proportions.
  const double ratio = double(w) / double(h);
  int sw = picture.width(), sh = picture.height();
  // A 400 x 300 picture on a 200 x 200 rectangle has 1.33 > 1, so sw becomes 300 and sx 50.
  if (double(sw) / sh > ratio)
    sw = std::max(1, int(sh * ratio));
  else
    sh = std::max(1, int(sw / ratio));
  const int sx = (picture.width() - sw) / 2, sy = (picture.height() - sh) / 2;
  g.DrawPicture(picture, -c.Shift.x, -c.Shift.y, w, h, sx, sy, sw, sh);
}
