/*
 * Paints a picture across the whole drawing rectangle; the one-argument form supplies the live
 * view and its backdrop, the other does the work.
 */
#include "render/BackgroundPicture.h"

#include "render/DrawingView.h"
#include "model/pictures/PictureKit.h"
#include "platform/Graphics.h"

#include <QImage>

void CGraphModule::ScalePictureToCanvas(const QImage& picture) {
  if (picture.isNull()) return;
  DrawingView& c = LiveDrawingView();
  ScalePictureToCanvas(c.BackdropGraphics(), c, picture);
}

void CGraphModule::ScalePictureToCanvas(Graphics& g, const DrawingView& c, const QImage& picture) {
  if (picture.isNull()) return;
  const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
  if (w <= 0 || h <= 0) return;
  const QRect src = PictureKit::CoverSource(picture.size(), QSize(w, h));
  if (src.isEmpty()) return;
  const int sx = src.x(), sy = src.y(), sw = src.width(), sh = src.height();
  // The target's corner moves against the scroll: a Shift of (30, 20) puts it at (-30, -20).
  g.DrawPicture(picture, -c.Shift.x, -c.Shift.y, w, h, sx, sy, sw, sh);
}
