#include "render/PaintingBehind.h"

#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/Progress.h"
#include "render/DisplayKeys.h"
#include "render/DisplayList.h"
#include "render/LayersPainting.h"

#include <chrono>
#include <thread>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QTimer>
#include <cstring>
#include <exception>

namespace {
// QUILLORA_ZOOM_BEHIND=0 in the environment draws a zoom in one go, as
// before (for comparing the two).
bool allowed = !(qEnvironmentVariableIsSet("QUILLORA_ZOOM_BEHIND") && qEnvironmentVariableIntValue("QUILLORA_ZOOM_BEHIND") == 0);

// Runs the slices from a timer of no delay (one slice a round of the loop)
// and watches the application's events while a painting is under way.
class Gate : public QObject {
public:
  Gate() : QObject(QCoreApplication::instance()) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  void Watch(DrawingView* canvas) {
    if (canvas != canvas_) {
      if (!canvas_) QCoreApplication::instance()->installEventFilter(this);
      canvas_ = canvas;
    }
    timer_.start();
  }

  void Unwatch(DrawingView* canvas) {
    if (!canvas_ || canvas != canvas_) return;
    QCoreApplication::instance()->removeEventFilter(this);
    canvas_ = nullptr;
    timer_.stop();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (canvas_ && !Passes(watched, event)) {
      DrawingView* c = canvas_;
      try {
        c->SettleBehind();
      } catch (const std::exception&) {
        // The redraw failed: the paint event draws again and reports it.
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // The events that read nothing of the drawing, or only scroll the view.
  bool Passes(QObject* watched, QEvent* event) const {
    if (watched == &timer_) return true;
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater:
      case QEvent::MouseMove:
      case QEvent::HoverMove:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::Wheel:
      case QEvent::CursorChange:
      case QEvent::Move:
      case QEvent::Expose:
      case QEvent::ToolTip:
      case QEvent::StatusTip:
      // A control given a new tool tip (the information line following
      // the mouse after a scroll).
      case QEvent::ToolTipChange:
      // The information line given the colour of what the search found
      // under the mouse (its palette, handed down to its children).
      case QEvent::PaletteChange:
      // A window laying its controls out anew (the tool window given the
      // description of what is under the mouse): a resize that follows
      // comes through here on its own.
      case QEvent::LayoutRequest:
      // A widget going away once its item has begun a zoom (the context
      // menu): the last events it gets, from its own destructor, when
      // nothing of the program's class is left in it (its window losing the
      // activation, when it had it), and its parent told that it is gone.
      // No class of the program reads the drawing then, nor when a window
      // gains or loses the activation.
      case QEvent::Destroy:
      case QEvent::ChildRemoved:
      // An object told it was given a child (the application, as the key
      // that chose a zoom is let go): no class of the program reads it.
      case QEvent::ChildAdded:
      // A widget given its parent, or its child polished as it shows (the
      // progress window of an open shown while the open's drawing is
      // painted behind).
      case QEvent::ChildPolished:
      case QEvent::ParentAboutToChange:
      case QEvent::ParentChange:
      case QEvent::Create:
      // A window gaining or losing the activation (a menu or a dialog closed,
      // another program's window brought to the front), the application
      // with it, and the focus moving with the activation: no class of the
      // program reads the drawing then. The window manager hands the
      // activation back to the main window as a menu closes, while the zoom
      // chosen in it is painted.
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::ActivationChange:
      case QEvent::ApplicationActivate:
      case QEvent::ApplicationDeactivate:
      case QEvent::ApplicationStateChange:
      case QEvent::FocusIn:
      case QEvent::FocusAboutToChange:
      case QEvent::InputMethodQuery:
      case QEvent::WindowStateChange:
      case QEvent::ZOrderChange:
      case QEvent::WindowBlocked:
      case QEvent::WindowUnblocked:
      case QEvent::PlatformSurface:
      case QEvent::WinIdChange:
      // A key let go: the canvas only notes that an arrow is no longer held
      // (the Return that chose a zoom in the menu is let go over the main
      // window once the menu is gone).
      case QEvent::KeyRelease:
        return true;
      // A field losing the focus ends its entry, which may change the
      // drawing, unless the focus went with the activation or to a popup.
      case QEvent::FocusOut: {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
      }
      default:
        break;
    }
    if (!watched) return false;
    // The program's idle work, whose timers the application holds (the
    // recovery copy, giving memory back), and the application's own timers
    // read the drawing at most; a change they made would begin the painting
    // anew.
    if (event->type() == QEvent::Timer &&
        (watched == QCoreApplication::instance() || watched->parent() == QCoreApplication::instance()))
      return true;
    // Qt's pixmap cache lets go of what it holds from a timer of its own,
    // every 30 seconds while the styles' pixmaps are cached: it calls nothing
    // of the program. Taken for an input, it finished the painting in one
    // go, the loop held for the rest of the zoom (up to a second at 100,000
    // elements).
    if (event->type() == QEvent::Timer && std::strcmp(watched->metaObject()->className(), "QPMCache") == 0)
      return true;
    // Qt's own animations (a progress bar's busy bar, a style's fades): the
    // program has none.
    for (const char* animations : {"QAnimationTimer", "QUnifiedTimer", "QDefaultAnimationDriver"})
      if (std::strcmp(watched->metaObject()->className(), animations) == 0) return true;
    // The progress window of the work that waits for this painting (an
    // open): its Cancel answers at once, and the work gives the painting up.
    for (const QObject* o = watched; o; o = o->parent())
      if (o->property(Progress::kWindowProperty).toBool()) return true;
    // A scroll bar's arrows, its page steps, a drag of its slider and their
    // repeats only scroll.
    return watched->inherits("QScrollBar");
  }

  void Tick() {
    if (!canvas_) return;
    try {
      canvas_->SliceBehind();
    } catch (const std::exception&) {
      // As in eventFilter.
    }
  }

  QTimer timer_;
  DrawingView* canvas_ = nullptr;
};

// The application owns it, and may go (and come again, in tests); a plain
// pointer, which the end of the program leaves alone.
Gate* gate = nullptr;

Gate* TheGate() {
  if (!QCoreApplication::instance()) return nullptr;
  if (!gate) {
    gate = new Gate;
    QObject::connect(gate, &QObject::destroyed, [] { gate = nullptr; });
  }
  return gate;
}
}  // namespace

void PaintingBehind::Allow(bool on) { allowed = on; }

namespace {
int64_t sliceBudget = PaintingBehind::kSliceNanoseconds;
}  // namespace

void PaintingBehind::SetSliceNanoseconds(int64_t budget) { sliceBudget = std::max<int64_t>(0, budget); }

int64_t PaintingBehind::SliceNanoseconds() { return sliceBudget; }

namespace {
int64_t showSoFarEvery = PaintingBehind::kShowSoFarNanoseconds;

int64_t Now() {
  static QElapsedTimer since = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  // Never 0: that stands for "not shown yet".
  return since.nsecsElapsed() + 1;
}
}  // namespace

void PaintingBehind::SetShowSoFarEvery(int64_t nanoseconds) { showSoFarEvery = std::max<int64_t>(0, nanoseconds); }

bool PaintingBehind::ShowSoFarNow() {
  if (!begun_ || done_ || !layers_) return false;
  const int64_t now = Now();
  if (shownSoFar_ != 0 && now - shownSoFar_ < showSoFarEvery) return false;
  // The pool's part under way is waited for only when it kept the picture
  // shown from following for a few times that long.
  const bool wait = shownSoFar_ == 0 || now - shownSoFar_ >= 3 * showSoFarEvery;
  if (!canvas_.graphics_->HandedOverPainted(wait)) return false;
  shownSoFar_ = now;
  return true;
}

void PaintingBehind::ShownSoFar() {
  if (begun_ && !done_) canvas_.graphics_->HandOverKept();
}

bool PaintingBehind::Allowed() { return allowed && QCoreApplication::instance(); }

void PaintingBehind::Watch(DrawingView* canvas) {
  if (Gate* g = TheGate()) g->Watch(canvas);
}

void PaintingBehind::Unwatch(DrawingView* canvas) {
  if (Gate* g = TheGate()) g->Unwatch(canvas);
}

PaintingBehind::PaintingBehind(DrawingView& canvas) : canvas_(canvas) {}

PaintingBehind::~PaintingBehind() {
  try {
    if (begun_ && !done_) Abandon();
  } catch (...) {
    // The painting is given up whatever happened to it.
  }
}

bool PaintingBehind::Slice(int64_t budget) {
  if (done_) return true;
  QElapsedTimer clock;
  clock.start();
  // The drawing changed between two slices: what was painted of it is not
  // what it is now.
  if (begun_ && (LayerModule::DrawingChanges != changes_ || ViewNow() != view_)) Abandon();
  // The first round of the loop after a zoom shows the scaled picture: the
  // painting begins at the next.
  if (!waited_ && budget >= 0) {
    waited_ = true;
    return false;
  }
  if (!begun_) {
    Begin();
    if (done_) return true;
  }
  int steps = 0;
  const auto more = [&] { return budget < 0 || ++steps % 16 != 0 || clock.nsecsElapsed() < budget; };
  bool finished = walked_;
  try {
    if (!finished) finished = layers_->Step(more);
  } catch (...) {
    Abandon();
    throw;
  }
  changes_ = LayerModule::DrawingChanges;
  if (!finished) return false;
  walked_ = true;
  // What the walk kept is painted by the pool and by this thread between
  // the rounds of the loop, a part at a time, rather than in one round at
  // the end: the walk that keeps up with the pool leaves it a whole bound
  // to paint.
  Graphics& g = *canvas_.graphics_;
  while (budget >= 0) {
    if (g.HandedOverPainted(false)) {
      if (!g.KeepsAny()) break;
      g.HandOverKept();
      continue;
    }
    if (!more()) return false;
    if (!g.HelpThePool()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  End();
  return true;
}

bool PaintingBehind::Evaluated(const TLayer& L) const {
  if (done_) return true;
  return begun_ && layers_ && layers_->Evaluated(L);
}

void PaintingBehind::Begin() {
  Graphics& g = *canvas_.graphics_;
  g.SetBandOrigin(canvas_.Shift.y);
  g.Defer();
  g.KeepAhead(kKeptAheadBytes);
  begun_ = true;
  walked_ = false;
  try {
    canvas_.ClearBackDrop();
    // What MakeDrawing paints, when it paints.
    if (!LayerModule::CurrentLayer || CGraphModule::DrawingSuspended > 0) {
      done_ = true;
      g.Undefer();
      return;
    }
    LayerModule::BeginDrawLayers(canvas_);
    layers_ = std::make_unique<LayerModule::LayersPainting>(canvas_, g);
  } catch (...) {
    Abandon();
    throw;
  }
  changes_ = LayerModule::DrawingChanges;
  view_ = ViewNow();
}

uint64_t PaintingBehind::ViewNow() const {
  const DrawingView& c = canvas_;
  DisplayKeys::Hasher h;
  h.Add(c.Shift.x);
  h.Add(c.Shift.y);
  h.Add(c.CSActualRect.Width());
  h.Add(c.CSActualRect.Height());
  h.Add(int64_t{c.backdrop_.width()});
  h.Add(int64_t{c.backdrop_.height()});
  if (!c.Scale.empty()) {
    h.Add(c.Scale.front().alpha.xx);
    h.Add(c.Scale.front().alpha.yy);
    h.Add(c.Scale.front().beta.xx);
    h.Add(c.Scale.front().beta.yy);
  }
  // The switches, colours and layers a redraw of everything depends on, and
  // the length of each layer's drawing order, which the walk goes along.
  h.Add(DisplayKeys::OfView(false));
  for (const auto& L : LayerModule::Layers)
    if (L) h.Add(static_cast<int64_t>(L->DrawingOrderList.size()));
  return h.Value();
}

void PaintingBehind::End() {
  const bool complete = layers_->Complete();
  layers_.reset();
  Graphics& g = *canvas_.graphics_;
  try {
    LayerModule::EndDrawLayers(complete);
    canvas_.BackdropDrawed = true;
  } catch (...) {
    Abandon();
    throw;
  }
  done_ = true;
  g.Undefer();
}

void PaintingBehind::Abandon() {
  layers_.reset();
  begun_ = false;
  walked_ = false;
  canvas_.BackdropDrawed = false;
  DisplayList::Invalidate();
  Graphics& g = *canvas_.graphics_;
  g.DropKept();
  g.Undefer();
}
