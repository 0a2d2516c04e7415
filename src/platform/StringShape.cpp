#include "platform/StringShape.h"

#include <QFontMetricsF>
#include <QPainter>

QFont StringShape::Font() const {
  QFont f;
  // "System" is the framework's name for the default interface font.
  if (!TextFont.isEmpty() && TextFont != "System") f.setFamily(TextFont);
  f.setPointSizeF(TextSize > 0 ? TextSize : 12);
  f.setBold(Bold);
  f.setItalic(Italic);
  f.setUnderline(Underline);
  return f;
}

void StringShape::Paint(QPainter& p) const {
  const QFont f = Font();
  const double w = QFontMetricsF(f).horizontalAdvance(Text);
  p.setFont(f);
  p.setPen(WithOpacity(FillColor, Fill));
  p.drawText(QPointF(-w / 2.0, 0.0), Text);
}
