#include "app/ToolWindowPlacing.h"

#include "app/MW.h"
#include "canvas/ToolWindowPlace.h"
#include "canvas/ui/Hint.h"
#include "controls/WindowFrames.h"
#include "listing/ui/LogWindow.h"
#include "model/layers/LayerModule.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
// The log window went behind the main window: the user clicked the main
// window after it. It is in front again once shown or activated.
bool gLogBehind = false;

// A window the tool window must not cover: a modal dialog (message boxes,
// file, page setup and print dialogs among them, whoever opened it), or the
// log window while it is in front of the main window (behind it, the main
// window covers it and the tool window has its place back).
bool ToRead(const QWidget* w) {
  if (!w || !w->isWindow() || w == &Hint::Instance()) return false;
  return w->isModal() || (qobject_cast<const LogWindow*>(w) != nullptr && !gLogBehind);
}

// The tool window's title bar and borders, guessed while Qt does not know
// them.
constexpr QMargins kGuessedFrame(0, 24, 0, 0);

// The tool window's frame, the title bar guessed while unknown.
QSize FrameSize(const Hint& hint) { return WindowFrames::FrameOf(hint, kGuessedFrame).size(); }

// Its frame's top left put at `at`. While Qt does not know the frame yet,
// move() would put the window itself there, its title bar above: the
// window goes below where its title bar is guessed to be.
void MoveFrameTo(Hint& hint, const QPoint& at) {
  if (hint.frameGeometry() != hint.geometry())
    hint.MoveTo(at);
  else
    hint.MoveWindowTo(at + QPoint(kGuessedFrame.left(), kGuessedFrame.top()));
}

// Its place over the main window's drawing, for the window as it stands.
QPoint OverDrawing(const Hint& hint) {
  return ToolWindowPlace::OverDrawing(MW::Instance().DrawingOnScreen(), FrameSize(hint));
}

// Keeps the tool window clear of the windows to read. Every showing,
// hiding, move or resize of one of them is looked at once it has happened
// (a dialog centres itself as it shows, and the window system may place
// it again): the tool window steps aside while its own place, its home, is
// covered, out of sight when no place on the screen is clear, and goes back
// to its home, exactly, once nothing covers it. Stepping aside is never the
// user's placing, and the home is not forgotten however many windows open
// and close in between.
class Watch : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress) {
      // A click on the main window brings it over the log window.
      auto* on = qobject_cast<QWidget*>(watched);
      if (on && on->window() == &MW::Instance()) LogInFront(false);
      return false;
    }
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize &&
        type != QEvent::WindowActivate)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    if (type == QEvent::WindowActivate) {
      // The window activated comes to the front: the log window, or the
      // main window right after the log window (a dialog's closing, which
      // may give the main window the keyboard, leaves the two as they
      // were).
      const bool afterLog = lastActive_ && qobject_cast<const LogWindow*>(lastActive_.data());
      lastActive_ = w;
      if (qobject_cast<const LogWindow*>(w))
        LogInFront(true);
      else if (w == &MW::Instance() && afterLog)
        LogInFront(false);
      return false;
    }
    if (type == QEvent::Show && qobject_cast<const LogWindow*>(w)) LogInFront(true);
    if (w == &Hint::Instance()) {
      if (moving_) return false;
      // Shown by whatever route while a window to read covers its place;
      // hidden by the program (the program left for another): it is not
      // to come back when the window to read closes.
      if (type == QEvent::Show) QTimer::singleShot(0, this, [this] { Update(); });
      if (type == QEvent::Hide) wanted_ = false;
      return false;
    }
    if (ToRead(w)) Update();
    return false;
  }

  std::vector<QRect> Open() const {
    std::vector<QRect> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && ToRead(w)) open.push_back(WindowFrames::FrameOf(*w));
    return open;
  }

  // Shows the tool window, or once some window to read that leaves it no
  // place on the screen has gone.
  void Show() {
    Update();
    if (outOfSight_)
      wanted_ = true;
    else
      Hint::Instance().show();
  }

  // The program places the tool window's frame at `frameTopLeft`: there at
  // once when nothing covers it, else that is its home for when nothing
  // does.
  void PlaceAt(const QPoint& frameTopLeft) {
    Hint& hint = Hint::Instance();
    if (home_) {
      if (home_->frame != frameTopLeft) home_ = Home{frameTopLeft, std::nullopt};
    } else {
      Move([&] { hint.MoveTo(frameTopLeft); });
    }
    Update();
  }

  void Update() {
    if (moving_) return;
    Hint& hint = Hint::Instance();
    const std::vector<QRect> open = Open();
    const QSize size = FrameSize(hint);
    const QRect home(home_ ? home_->frame : hint.frameGeometry().topLeft(), size);
    const bool covered = std::any_of(open.begin(), open.end(), [&](const QRect& r) { return r.intersects(home); });
    if (!covered) {
      GoHome();
      return;
    }
    if (!home_) home_ = Home{hint.frameGeometry().topLeft(), hint.geometry().topLeft()};
    const MW& main = MW::Instance();
    const std::optional<QPoint> at =
        ToolWindowPlace::Choose(WindowFrames::ScreenOf(main), main.frameGeometry(), size, OverDrawing(hint), open);
    if (!at) {
      if (hint.isVisible()) {
        wanted_ = true;
        Move([&] { hint.hide(); });
      }
      outOfSight_ = true;
      return;
    }
    if (hint.frameGeometry().topLeft() != *at) Move([&] { MoveFrameTo(hint, *at); });
    BackInSight();
  }

private:
  // Where the tool window stands when nothing covers it: its frame's top
  // left, and the window's own top left as it was when it stepped aside
  // (none once the program placed it anew meanwhile).
  struct Home {
    QPoint frame;
    std::optional<QPoint> window;
  };

  // The tool window moved or hidden here, its user-placed mark kept.
  template <class F>
  void Move(F&& f) {
    Hint& hint = Hint::Instance();
    const bool userPlaced = hint.UserPlaced();
    moving_ = true;
    f();
    moving_ = false;
    hint.SetUserPlaced(userPlaced);
  }

  void GoHome() {
    Hint& hint = Hint::Instance();
    if (home_) {
      const Home back = *home_;
      home_.reset();
      // Back by the window's own rectangle, as the window system gave it
      // when it left: the frame's top left as Qt knows it at a given moment
      // may lack the title bar (pos() is then the window's own corner), and
      // a move() back to it would land a title bar lower each time.
      Move([&] {
        if (back.window)
          hint.MoveWindowTo(*back.window);
        else
          hint.MoveTo(back.frame);
      });
    }
    BackInSight();
  }

  // Shown again where it was shown when it went out of sight; it comes
  // with the main window, and stays aside while the animations run.
  void BackInSight() {
    if (!outOfSight_) return;
    outOfSight_ = false;
    const bool show = wanted_ && MW::Instance().isVisible() && !LayerModule::AnimationIsLaunched;
    wanted_ = false;
    if (show) Hint::Instance().show();
  }

  // The log window comes in front of the main window, or goes behind it.
  void LogInFront(bool front) {
    if (gLogBehind != front) return;
    gLogBehind = !front;
    Update();
  }

  std::optional<Home> home_;
  // The window activated last.
  QPointer<QWidget> lastActive_;
  // No place on the screen is clear; it was shown then, or asked to be.
  bool outOfSight_ = false;
  bool wanted_ = false;
  bool moving_ = false;
};

Watch* gWatch = nullptr;
}  // namespace

void ToolWindowPlacing::Install() {
  if (gWatch || !qApp) return;
  gWatch = new Watch;
  gWatch->setParent(qApp);
  qApp->installEventFilter(gWatch);
}

void ToolWindowPlacing::Place() {
  Hint& hint = Hint::Instance();
  if (hint.UserPlaced()) {
    if (gWatch) gWatch->Update();
    return;
  }
  const MW& main = MW::Instance();
  // Its home: beside the main window where the screen has room, whatever
  // else is open (it steps aside from that for as long as it is open), else
  // over the drawing's top right.
  const QPoint overMain = OverDrawing(hint);
  const QPoint at =
      ToolWindowPlace::Choose(WindowFrames::ScreenOf(main), main.frameGeometry(), FrameSize(hint), overMain)
          .value_or(overMain);
  if (gWatch)
    gWatch->PlaceAt(at);
  else
    hint.MoveTo(at);
}


void ToolWindowPlacing::Show() {
  if (gWatch)
    gWatch->Show();
  else
    Hint::Instance().show();
}
