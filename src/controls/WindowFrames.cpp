#include "controls/WindowFrames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect WindowFrames::FrameOf(const QWidget& w, const QMargins& guess) {
  const QRect frame = w.frameGeometry();
  return frame == w.geometry() ? frame.marginsAdded(guess) : frame;
}

QRect WindowFrames::ScreenOf(const QWidget& w) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

namespace {
bool FrameKnown(const QWidget& w) { return w.frameGeometry() != w.geometry(); }

// How far `frame` moves to lie wholly within `screen`: the far edges
// first, then the near ones, so that a frame larger than the screen keeps
// its title bar and left edge on it.
QPoint OntoScreen(const QRect& frame, const QRect& screen) {
  if (screen.isEmpty()) return {};
  return QPoint(std::max(screen.left() - frame.left(), std::min(0, screen.right() - frame.right())),
                std::max(screen.top() - frame.top(), std::min(0, screen.bottom() - frame.bottom())));
}
}  // namespace

void WindowFrames::KeepOnScreen(QWidget& w) {
  if (!FrameKnown(w)) return;
  const QPoint by = OntoScreen(w.frameGeometry(), ScreenOf(w));
  if (!by.isNull()) w.setGeometry(w.geometry().translated(by));
}

void WindowFrames::PlaceFrame(QWidget& w, QPoint frameTopLeft) {
  const QRect frame = FrameOf(w);
  const QMargins margins(w.geometry().left() - frame.left(), w.geometry().top() - frame.top(),
                         frame.right() - w.geometry().right(), frame.bottom() - w.geometry().bottom());
  frameTopLeft += OntoScreen(QRect(frameTopLeft, frame.size()), ScreenOf(w));
  // Known, or the window not made yet (the window system frames it where
  // asked): Qt places the frame itself.
  if (FrameKnown(w) || !w.testAttribute(Qt::WA_WState_Created))
    w.move(frameTopLeft);
  else
    w.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), w.size()));
}
