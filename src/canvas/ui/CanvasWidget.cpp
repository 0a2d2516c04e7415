#include "canvas/ui/CanvasWidget.h"

#include "canvas/ui/CGraph.h"

#include "canvas/RepaintArea.h"
#include "canvas/TCanvas.h"
#include "controls/QtMenus.h"
#include "canvas/ToolState.h"
#include "render/HoverState.h"
#include "strings/GraphModuleTexts.h"

#include "document/FileCommands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <memory>

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
  // Shift or Alt pressed or let go while another window has the keyboard
  // changes what the hover means under the mouse all the same.
  qApp->installEventFilter(this);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  if (!canvas_) return;
  // The lazy redraw: whatever changed the drawing or the view only marked
  // the backdrop stale. While the backdrop is painted behind the picture
  // shown, that picture is shown.
  if (!canvas_->PaintsBehind()) canvas_->DrawIfStale();
  // Only the part asked for is copied: after a small change (a hover mark,
  // a dragged point) that is all the screen needs anew.
  const QRegion area = event->region();
  const QImage& backdrop = canvas_->ShownBackdrop();
  const double dpr = backdrop.devicePixelRatio();
  QPainter p(this);
  for (const QRect& r : area)
    p.drawImage(QRectF(r), backdrop, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
  canvas_->PaintOverlays(p);
  lastPainted_ = area;
  QRegion overlays;
  const bool known = canvas_->OverlayArea(overlays);
  if (!(QRegion(rect()) - area).isEmpty()) {
    if (!known || !ShownUpToDate()) {
      // The backdrop changed beyond the part shown (it was redrawn whole,
      // say, by this paint): the rest follows at once.
      update();
      return;
    }
    // An overlay left on the screen, or shown only in part, outside the
    // part painted.
    const QRegion missing = (overlaysPainted_ + overlays) - area;
    overlaysPainted_ = overlays;
    if (!missing.isEmpty()) update(missing);
    return;
  }
  paintedRedraws_ = canvas_->WholeChanges();
  paintedSize_ = backdrop.size();
  overlaysPainted_ = overlays;
  overlaysKnown_ = known;
}

bool CanvasWidget::ShownUpToDate() const {
  return canvas_ && overlaysKnown_ && canvas_->WholeChanges() == paintedRedraws_ &&
         canvas_->ShownBackdrop().size() == paintedSize_;
}

void CanvasWidget::ShowPart(const QRegion& area) {
  QRegion overlays;
  if (!ShownUpToDate() || !canvas_->OverlayArea(overlays)) {
    update();
    return;
  }
  // The area in bands of rows: a mark's area is hundreds of thin pieces,
  // each copied and sent to the screen alone.
  const QRegion shown = CanvasRepaint::InBands(area) + overlaysPainted_ + overlays;
  if (!shown.isEmpty()) update(shown);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (!canvas_) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() != Qt::LeftButton) {
    // A contextual click only notes where it happened; the menu follows.
    canvas_->Event_MouseDown(at.x(), at.y(), event->modifiers(), true);
    return QWidget::mousePressEvent(event);
  }
  // A dialog that the press opens (the parts of an n-sector, a text) runs
  // its own loop and takes the release: once it is gone the button is up.
  WatchWindow();
  const int blockings = blockings_;
  pressed_ = canvas_->Event_MouseDown(at.x(), at.y(), event->modifiers());
  if (blockings_ != blockings) ReleaseLostPress(at);
  update();
}

void CanvasWidget::WatchWindow() {
  if (watched_ == window()) return;
  watched_ = window();
  watched_->installEventFilter(this);
}

bool CanvasWidget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType()) {
    ModifierElsewhere(static_cast<QKeyEvent*>(event));
    return false;
  }
  if (type == QEvent::WindowBlocked && watched == window()) {
    ++blockings_;
    // A dialog opened during a drag, from a timer, say.
    if (pressed_) ReleaseLostPress(mapFromGlobal(QCursor::pos()));
    // The dialog shown over the drawing (a message, a file dialog, the
    // style of an element) gives the keyboard back to the canvas when it
    // closes, if the main window had it and no other of its controls did:
    // Delete and the arrow keys act at once, with no click on the paper.
    const QWidget* focus = window()->focusWidget();
    const QWidget* active = QApplication::activeWindow();
    keyboardBack_ = (!focus || focus == this) && (!active || active == window() || IsToolWindow(active));
  }
  if (type == QEvent::WindowUnblocked && watched == window()) {
    // The mouse may have gone anywhere while the dialog was up.
    FollowMouseSoon();
    if (keyboardBack_) QTimer::singleShot(0, this, [this] { TakeKeyboardBack(); });
  }
  return QWidget::eventFilter(watched, event);
}

bool CanvasWidget::IsToolWindow(const QWidget* w) {
  return w && w == dynamic_cast<const QWidget*>(CGraphModule::HintWindow);
}

void CanvasWidget::TakeKeyboardBack() {
  // Once every dialog is gone; another dialog opened meanwhile takes it
  // back itself when it closes.
  if (!keyboardBack_ || QApplication::activeModalWidget() || QApplication::activePopupWidget() || !isVisible())
    return;
  keyboardBack_ = false;
  // The dialog hidden, the window system may have left no window of the
  // program active yet, or the tool window (shown again as the dialog
  // left): the main window has the keys, as before the dialog. Another
  // window the user went to meanwhile keeps them.
  const QWidget* active = QApplication::activeWindow();
  if (active && active != window() && !IsToolWindow(active)) return;
  if (active != window()) window()->activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

namespace {
// The modifier key that `key` is; none for any other key.
Qt::KeyboardModifier ModifierOf(int key) {
  switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    case Qt::Key_AltGr: return Qt::GroupSwitchModifier;
    default: return Qt::NoModifier;
  }
}

// The modifier keys held once `event` has happened. The systems differ in
// whether a modifier's own press and release count it: its press holds it
// and its release lets it go, whatever the event says.
Qt::KeyboardModifiers HeldAfter(const QKeyEvent& event) {
  Qt::KeyboardModifiers held = event.modifiers();
  const Qt::KeyboardModifier own = ModifierOf(event.key());
  if (own != Qt::NoModifier && !event.isAutoRepeat()) held.setFlag(own, event.type() == QEvent::KeyPress);
  return held;
}
}  // namespace

void CanvasWidget::ModifierElsewhere(QKeyEvent* event) {
  // The canvas with the keyboard hears its keys itself; nothing is searched
  // under a dialog or a menu, which holds the element it was shown for.
  if (!canvas_ || hasFocus() || ModifierOf(event->key()) == Qt::NoModifier || pressed_ || inContextMenu_) return;
  if (DialogOrMenuUp()) return;
  canvas_->Event_KeyUp(event->key(), HeldAfter(*event));
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
}

void CanvasWidget::ReleaseLostPress(QPoint at) {
  pressed_ = false;
  if (!canvas_) return;
  canvas_->Event_MouseUp(at.x(), at.y(), Qt::NoModifier);
  FollowCursor();
}

void CanvasWidget::FollowMouseSoon() {
  // Not at once: the command that showed the dialog may not be done with
  // the element it was shown for.
  QTimer::singleShot(0, this, [this] { FollowMouseNow(); });
}

void CanvasWidget::FollowMouseNow() {
  if (!canvas_ || pressed_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  const QPoint global = QCursor::pos();
  const QPoint at = mapFromGlobal(global);
  // Under another window (the tool window over the canvas) the mouse is not
  // on the canvas.
  const bool inside = isVisible() && rect().contains(at) && QApplication::widgetAt(global) == this;
  canvas_->Event_MouseStill(inside, at.x(), at.y(), QGuiApplication::keyboardModifiers());
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!canvas_) return;
  // The hover mark a move makes must follow the mouse once a dialog shown
  // over the window has gone.
  WatchWindow();
  const QPoint at = event->position().toPoint();
  if (pressed_) {
    canvas_->Event_MouseDrag(at.x(), at.y(), event->modifiers());
    FollowCursor();
    if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
  } else {
    // The move brings the tool window up to date itself.
    canvas_->Event_MouseMove(at.x(), at.y(), event->modifiers());
  }
}

// The toolkit reports the second press of a quick double click as a double
// click only: for the tools it is a press like any other.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!canvas_ || !pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  const QPoint at = event->position().toPoint();
  canvas_->Event_MouseUp(at.x(), at.y(), event->modifiers());
  FollowCursor();
  // The element let go is described where it is now.
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
  update();
}

void CanvasWidget::enterEvent(QEnterEvent*) {
  if (!canvas_) return;
  canvas_->Event_MouseEnter();
  update();
}

void CanvasWidget::leaveEvent(QEvent*) {
  if (!canvas_) return;
  canvas_->Event_MouseExit();
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
  update();  // the rubber line goes with the mouse
  // Off the canvas nothing is under the mouse: the mark comes off. Not for
  // a dialog or a menu shown over the canvas, which the mouse leaves for
  // too: it acts on the element marked, and its end brings the mark up to
  // date where the mouse is then.
  if (pressed_ || inContextMenu_ || DialogOrMenuUp()) return;
  canvas_->Event_MouseStill(false, -10, -10, QGuiApplication::keyboardModifiers());
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
}

bool CanvasWidget::DialogOrMenuUp() {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
  // A dialog as it shows, before it is the modal window: the window it
  // blocks is left by the mouse then.
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal()) return true;
  return false;
}

namespace {
int ArrowBit(int key) {
  switch (key) {
    case Qt::Key_Left: return TCanvas::kArrowLeft;
    case Qt::Key_Right: return TCanvas::kArrowRight;
    case Qt::Key_Down: return TCanvas::kArrowDown;
    case Qt::Key_Up: return TCanvas::kArrowUp;
    default: return 0;
  }
}
}  // namespace

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  if (!canvas_) return QWidget::keyPressEvent(event);
  canvas_->ArrowKeysHeld |= ArrowBit(event->key());
  if (!canvas_->Event_KeyDown(event->key(), HeldAfter(*event))) QWidget::keyPressEvent(event);
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
  // A key held down repeats its press and release: it is still held.
  if (canvas_ && !event->isAutoRepeat()) {
    canvas_->ArrowKeysHeld &= ~ArrowBit(event->key());
    if (ModifierOf(event->key()) != Qt::NoModifier) {
      canvas_->Event_KeyUp(event->key(), HeldAfter(*event));
      if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
    }
  }
  QWidget::keyReleaseEvent(event);
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
  // Keys released elsewhere are not seen here.
  if (canvas_) canvas_->ArrowKeysHeld = 0;
  QWidget::focusOutEvent(event);
}

QString CanvasWidget::DroppedDocument(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return QString();
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return QString();
  const QString path = url.toLocalFile();
  return App::IsDocumentName(QFileInfo(path).fileName()) ? path : QString();
}

void CanvasWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDocument(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CanvasWidget::dropEvent(QDropEvent* event) {
  const QString path = DroppedDocument(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  App::ReadThisFile(path);
}

void CanvasWidget::FollowCursor() {
  setCursor(canvas_ && canvas_->HandCursor ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* pane = qobject_cast<CGraph*>(w)) {
      pane->ScrollByWheel(event);
      return;
    }
  }
  event->ignore();
}

void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (!canvas_) return;
  // From the click to the end of the command chosen, the menu and the
  // command act on the element the click found: the mouse leaving the
  // canvas meanwhile (for the menu, which may close before its loop ends)
  // takes no mark off. The mark follows the mouse once the command is done.
  inContextMenu_ = true;
  const MenuTree tree = canvas_->Event_ContextualClick(event->pos().x(), event->pos().y(), event->modifiers());
  const std::unique_ptr<QMenu> menu(QtMenus::MakeQtMenu(tree, this));
  // The item chosen is found by its tag, which its action is named after.
  // An item of a submenu reports itself through the menus above it.
  QString chosen;
  connect(menu.get(), &QMenu::triggered, menu.get(), [&chosen](QAction* action) {
    if (chosen.isEmpty()) chosen = action->objectName();
  });
  const QAction* done = menu->exec(event->globalPos());
  if (chosen.isEmpty() && done) chosen = done->objectName();
  if (!chosen.isEmpty()) canvas_->Event_ContextualMenuAction(chosen);
  inContextMenu_ = false;
  // The command is done: the mark follows the mouse at once. An event
  // posted for it would be taken for input by a painting behind a zoom
  // just chosen, and finish it before the scaled picture shows.
  FollowMouseNow();
}
