#pragma once
// A rectangle of Width by Height centred on the shape's origin.
#include "platform/Object2D.h"

class RectShape : public Object2D {
public:
  double Width = 0;
  double Height = 0;
  void Paint(QPainter& p) const override;
  QRectF Bounds() const override;
  std::shared_ptr<const Object2D> Clone() const override { return std::make_shared<RectShape>(*this); }
};
