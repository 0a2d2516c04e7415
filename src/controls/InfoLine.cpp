#include "controls/InfoLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

InfoLine::InfoLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
  laid_.setTextFormat(Qt::PlainText);
  laid_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void InfoLine::paintEvent(QPaintEvent*) {
  const QString shown = text();
  if (shown.isEmpty()) return;
  if (!laidOut_ || shown != laidText_ || font() != laidFont_) {
    laid_.setText(shown);
    laid_.prepare(QTransform(), font());
    laidText_ = shown;
    laidFont_ = font();
    laidOut_ = true;
  }
  const QRect area = contentsRect();
  // Placed as a label places its line: by the line's width and the font's
  // height (ascent and descent).
  const QSizeF size(laid_.size().width(), QFontMetricsF(font()).height());
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  double x = area.left();
  if (align & Qt::AlignRight)
    x = area.right() + 1 - size.width();
  else if (align & Qt::AlignHCenter)
    x = area.left() + (area.width() - size.width()) / 2;
  double y = area.top();
  if (align & Qt::AlignBottom)
    y = area.bottom() + 1 - size.height();
  else if (align & Qt::AlignVCenter)
    y = area.top() + (area.height() - size.height()) / 2;
  QPainter p(this);
  p.setClipRect(area);
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  p.drawStaticText(QPointF(x, y), laid_);
}
