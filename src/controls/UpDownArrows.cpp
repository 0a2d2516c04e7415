/*
 * Turns a left press into one step at once, then timed repeats while the button is held. The
 * pressed half is the state that stepping and painting share: a press sets it and starts the
 * timer, and each tick emits the signal for it. Release, window deactivation, an enabled change or
 * hiding clears it and stops the timer.
 */
#include "controls/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(sizeHint());
  repeat_.setSingleShot(false);
  // The first tick comes after 400 ms and shortens the interval, so later ones come every 80 ms;
  // the next press starts at 400 again.
  connect(&repeat_, &QTimer::timeout, this, [this] {
    repeat_.setInterval(kRepeat);
    Fire();
  });
}

void UpDownArrows::Fire() {
  if (pressed_ == Arrow::Up) emit Up();
  if (pressed_ == Arrow::Down) emit Down();
}

void UpDownArrows::Stop() {
  repeat_.stop();
  if (pressed_ != Arrow::None) {
    pressed_ = Arrow::None;
    update();
  }
}

void UpDownArrows::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return QWidget::mousePressEvent(e);
  pressed_ = e->position().y() < height() / 2.0 ? Arrow::Up : Arrow::Down;
  update();
  // Started before the first step, because a slot may bring up a box that ends the press: starting
  // afterwards would set the timer running again after Stop().
  repeat_.start(kFirstRepeat);
  Fire();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Stop();
  QWidget::mouseReleaseEvent(e);
}

// A warning box that a step brings up takes the window's activation, and the
// release of the button then goes to the box: the repeat must not go on
// under it.
bool UpDownArrows::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate) Stop();
  return QWidget::event(e);
}

void UpDownArrows::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) Stop();
  QWidget::changeEvent(e);
}

void UpDownArrows::hideEvent(QHideEvent* e) {
  Stop();
  QWidget::hideEvent(e);
}

void UpDownArrows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPalette& pal = palette();
  // Half a pixel in, so that the one-pixel frame line falls on whole pixels and isn't cut at the
  // edges.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal mid = height() / 2.0;

  // Two halves, the pressed one darker, in a rounded frame.
  const QRectF upper(r.left(), r.top(), r.width(), mid - r.top());
  const QRectF lower(r.left(), mid, r.width(), r.bottom() - mid);
  p.setPen(Qt::NoPen);
  p.setBrush(pressed_ == Arrow::Up ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
  p.drawRect(upper);
  p.setBrush(pressed_ == Arrow::Down ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
  p.drawRect(lower);
  p.setPen(QPen(pal.color(QPalette::Dark), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 2.5, 2.5);
  p.drawLine(QPointF(r.left(), mid), QPointF(r.right(), mid));

  // The arrow heads.
  const QColor ink =
      isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText);
  const qreal cx = width() / 2.0;
  const qreal half = std::max<qreal>(2.0, width() / 2.0 - 3.0);
  // At 13 by 23, half is 3.5 and tall is min(3.5, 4.75) = 3.5: the upper head spans x 3 to 10 and
  // y 4 to 7.5.
  const qreal tall = std::min<qreal>(half, mid / 2.0 - 1.0);
  QPainterPath up;
  up.moveTo(cx, mid / 2.0 - tall / 2.0);
  up.lineTo(cx + half, mid / 2.0 + tall / 2.0);
  up.lineTo(cx - half, mid / 2.0 + tall / 2.0);
  up.closeSubpath();
  QPainterPath down;
  const qreal lowMid = mid + mid / 2.0;
  down.moveTo(cx, lowMid + tall / 2.0);
  down.lineTo(cx + half, lowMid - tall / 2.0);
  down.lineTo(cx - half, lowMid - tall / 2.0);
  down.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(up);
  p.drawPath(down);
}
