#pragma once
// A line of text drawn with the middle of its baseline on the shape's origin,
// in FillColor.
#include "platform/Object2D.h"

#include <QFont>
#include <QString>

class StringShape : public Object2D {
public:
  QString Text;
  QString TextFont = "System";
  double TextSize = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  QFont Font() const;
  void Paint(QPainter& p) const override;
  QRectF Bounds() const override;
  std::shared_ptr<const Object2D> Clone() const override { return std::make_shared<StringShape>(*this); }
};
