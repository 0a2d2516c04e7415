#include "controls/InfoLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

InfoLine::InfoLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
  laid_.setTextFormat(Qt::PlainText);
  laid_.setPerformanceHint(QStaticText::AggressiveCaching);
}

QString InfoLine::Shown() {
  const QString whole = text();
  const int width = contentsRect().width();
  if (laidOut_ && whole == laidText_ && font() == laidFont_ && width == laidWidth_) return shown_;
  // Laid out whole first: most texts fit, and their layout tells (laying a
  // line out is most of what a mouse move costs it).
  laid_.setText(whole);
  laid_.prepare(QTransform(), font());
  shown_ = whole;
  if (laid_.size().width() > width) {
    shown_ = QFontMetricsF(font()).elidedText(whole, Qt::ElideRight, width);
    laid_.setText(shown_);
    laid_.prepare(QTransform(), font());
  }
  laidText_ = whole;
  laidFont_ = font();
  laidWidth_ = width;
  laidOut_ = true;
  // A tooltip set by others is theirs; the one of a cut text is ours.
  if (shown_ != whole) {
    setToolTip(whole);
    tipIsOurs_ = true;
  } else if (tipIsOurs_) {
    setToolTip(QString());
    tipIsOurs_ = false;
  }
  return shown_;
}

// The tooltip asked for before the line was painted with its new text.
bool InfoLine::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) Shown();
  return QLabel::event(event);
}

void InfoLine::paintEvent(QPaintEvent*) {
  if (Shown().isEmpty()) return;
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
