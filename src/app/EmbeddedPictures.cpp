/*
 * Draws the blue square in code on the first call and hands out the same picture afterwards.
 */
#include "app/EmbeddedPictures.h"

#include <QLinearGradient>
#include <QPainter>

const QImage& EmbeddedPictures::BlueSquare() {
  static const QImage picture = [] {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 16, 16);
    fill.setColorAt(0, QColor(90, 150, 255));
    fill.setColorAt(1, QColor(20, 60, 190));
    p.setPen(QColor(10, 30, 120));
    p.setBrush(fill);
    // With the one-pixel pen the square covers pixels 2 to 13, leaving two clear pixels on each
    // side.
    p.drawRect(2, 2, 11, 11);
    return image;
  }();
  return picture;
}
