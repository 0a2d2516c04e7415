/*
 * A focus listener on the application and Now() both write one remembered window, which Now()
 * turns to when Qt reports no usable active one.
 */
#include "app/WindowInUse.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
// The last window of the program (not a dialog, a tool window or a popup)
// that had the focus.
QPointer<QWidget>& LastFocused() {
  // A QPointer turns null when its window is destroyed, so Now() then goes on to `fallback`.
  static QPointer<QWidget> last;
  return last;
}
}  // namespace

void WindowInUse::Follow() {
  static bool following = false;
  if (following || !qApp) return;
  following = true;
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    // With no widget focused now, the window remembered stays.
    if (!now) return;
    QWidget* top = now->window();
    if (top && top->windowType() == Qt::Window) LastFocused() = top;
  });
}

QWidget* WindowInUse::Now(QWidget* fallback) {
  Follow();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow())
    if (active->isVisible() && (active->windowType() == Qt::Window || active->windowType() == Qt::Dialog)) {
      if (active->windowType() == Qt::Window) LastFocused() = active;
      return active;
    }
  if (QWidget* last = LastFocused().data(); last && last->isVisible()) return last;
  return fallback;
}
