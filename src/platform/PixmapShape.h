#pragma once
// A picture drawn centred on the shape's origin, at its natural size times
// Scale.
#include "platform/Object2D.h"

#include <QImage>

class PixmapShape : public Object2D {
public:
  PixmapShape() = default;
  explicit PixmapShape(const QImage& image) : Image(image) {}

  QImage Image;

  double Width() const { return Image.width(); }
  double Height() const { return Image.height(); }
  void Paint(QPainter& p) const override;
  QRectF Bounds() const override;
  std::shared_ptr<const Object2D> Clone() const override { return std::make_shared<PixmapShape>(*this); }
};
