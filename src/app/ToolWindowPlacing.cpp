#include "app/ToolWindowPlacing.h"

#include "app/MW.h"
#include "canvas/ToolWindowPlace.h"
#include "canvas/ui/Hint.h"
#include "listing/ui/LogWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <vector>

namespace {
// A window the tool window must not cover: a modal dialog, or the log
// window, shown.
bool ToRead(const QWidget* w) {
  if (!w || !w->isWindow() || w == &Hint::Instance()) return false;
  return w->isModal() || qobject_cast<const LogWindow*>(w) != nullptr;
}

QRect ScreenOf(const QWidget& w) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// A window's frame, its title bar and borders guessed before the window
// system has framed it.
QRect FrameOf(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  return frame == w.geometry() ? frame.adjusted(-6, -30, 6, 6) : frame;
}

// The tool window's frame, the title bar guessed before it was first shown.
QSize FrameSize(const Hint& hint) {
  const QSize frame = hint.frameGeometry().size();
  return frame == hint.size() ? hint.size() + QSize(0, 24) : frame;
}

// The windows it stepped aside for, and where it stood before.
struct Aside {
  QPointer<QWidget> window;
  QPoint before;
  bool hidden;
};

class Watch : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!ToRead(w)) return false;
    if (event->type() == QEvent::Show)
      Opened(*w);
    else
      Closed(*w);
    return false;
  }

  std::vector<QRect> Open() const {
    std::vector<QRect> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && ToRead(w)) open.push_back(FrameOf(*w));
    return open;
  }

private:
  void Opened(QWidget& w) {
    Hint& hint = Hint::Instance();
    if (!hint.isVisible() || !hint.frameGeometry().intersects(FrameOf(w))) return;
    const QPoint before = hint.pos();
    const MW& main = MW::Instance();
    const std::optional<QPoint> at = ToolWindowPlace::Choose(ScreenOf(main), main.frameGeometry(), FrameSize(hint),
                                                             hint.TopRightPlace(main.frameGeometry()), Open());
    const bool userPlaced = hint.UserPlaced();
    if (at) {
      hint.MoveTo(*at);
    } else {
      hint.hide();
    }
    // Stepping aside is not the user's placing.
    hint.SetUserPlaced(userPlaced);
    aside_.push_back({&w, before, !at});
  }

  void Closed(QWidget& w) {
    for (size_t k = aside_.size(); k-- > 0;) {
      if (aside_[k].window && aside_[k].window != &w) continue;
      const Aside back = aside_[k];
      aside_.erase(aside_.begin() + static_cast<std::ptrdiff_t>(k));
      if (!back.window) continue;
      Hint& hint = Hint::Instance();
      const bool userPlaced = hint.UserPlaced();
      hint.MoveTo(back.before);
      hint.SetUserPlaced(userPlaced);
      if (back.hidden && MW::Instance().isVisible()) hint.show();
    }
  }

  std::vector<Aside> aside_;
};

Watch* gWatch = nullptr;
}  // namespace

void ToolWindowPlacing::Install() {
  if (gWatch || !qApp) return;
  gWatch = new Watch;
  gWatch->setParent(qApp);
  qApp->installEventFilter(gWatch);
}

void ToolWindowPlacing::Place(const QPoint& overMain) {
  Hint& hint = Hint::Instance();
  if (hint.UserPlaced()) return;
  const MW& main = MW::Instance();
  const std::vector<QRect> open = gWatch ? gWatch->Open() : std::vector<QRect>{};
  if (const std::optional<QPoint> at =
          ToolWindowPlace::Choose(ScreenOf(main), main.frameGeometry(), FrameSize(hint), overMain, open))
    hint.MoveTo(*at);
  else
    hint.MoveTo(overMain);
}

void ToolWindowPlacing::PlaceAtTopRight() { Place(Hint::Instance().TopRightPlace(MW::Instance().frameGeometry())); }
