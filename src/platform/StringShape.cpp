#include "platform/StringShape.h"

#include "platform/LabelOutlines.h"
#include "platform/TextMeasures.h"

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
  const double w =
      TextMeasures::Remembered({TextMeasures::ShapeAdvance, TextFont, TextSize, Bold, Italic, Underline, 0, Text}, [&] {
        return QRectF(0, 0, QFontMetricsF(f).horizontalAdvance(Text), 0);
      }).width();
  const QColor colour = WithOpacity(FillColor, Fill);
  // Large glyphs from their kept outlines, rather than outlined anew.
  if (LabelOutlines::Paint(p, {Text, TextFont, TextSize > 0 ? TextSize : 12, Bold, Italic, Underline}, f, w, colour))
    return;
  p.setFont(f);
  p.setPen(colour);
  p.drawText(QPointF(-w / 2.0, 0.0), Text);
}

QRectF StringShape::Bounds() const {
  return TextMeasures::Remembered({TextMeasures::ShapeBounds, TextFont, TextSize, Bold, Italic, Underline, 0, Text}, [&] {
    const QFontMetricsF fm(Font());
    const double w = fm.horizontalAdvance(Text);
    // Slanted and ornate glyphs overhang their advance: a line's height of
    // room on either side.
    const double h = fm.height();
    return fm.boundingRect(Text).translated(-w / 2.0, 0.0).adjusted(-h, -h, h, h);
  });
}
