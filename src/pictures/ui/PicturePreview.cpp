/*
 * Keeps a picture with its preview size and paints it centred, scaled down to the widget when
 * needed. Show stores both and asks for a repaint; paintEvent then gets the rectangle from
 * Placement.
 */
#include "pictures/ui/PicturePreview.h"

#include "platform/DoubleToInt.h"

#include <QPainter>
#include <algorithm>

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {}

void PicturePreview::Show(const QImage& picture, QSize thumb) {
  picture_ = picture;
  thumb_ = thumb;
  update();
}

// The longer side is limited first and the other follows from the proportions: 400 x 200 in a 200
// square gives 200 x 100 at (0, 50).
QRect PicturePreview::Placement(QSize thumb, int W, int H) {
  int w = std::min(W, thumb.width()), h = std::min(H, thumb.height());
  if (thumb.width() <= 0 || thumb.height() <= 0) return {};
  const double r = double(thumb.width()) / thumb.height();
  if (r <= 1)
    w = ToInt32(h * r);
  else
    h = ToInt32(w / r);
  // In a canvas wider than high a wide picture could come out taller than
  // the canvas: it is brought within it.
  if (h > H) {
    // For example, 300 x 200 in a 300 x 100 canvas first keeps height 200, then becomes 150 x 100.
    h = H;
    w = ToInt32(h * r);
  }
  return {ToInt32((W - w) / 2.0), ToInt32((H - h) / 2.0), std::max(w, 1), std::max(h, 1)};
}

void PicturePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  p.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
  const QRect r = Placement(thumb_, width(), height());
  if (r.isEmpty()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(r, picture_, picture_.rect());
  if (r.width() == width() || r.height() == height()) {
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
  }
}
