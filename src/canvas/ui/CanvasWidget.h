#pragma once
// The canvas control on the screen: it shows the live canvas's backdrop and
// hands the mouse and the keys to it. All the logic is in TCanvas; this
// widget only translates Qt's events and paints.
#include <QRegion>
#include <QWidget>

class QKeyEvent;
class QMimeData;

class TCanvas;

class CanvasWidget : public QWidget {
  Q_OBJECT
public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  // The canvas shown; none shows nothing.
  void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
  TCanvas* Canvas() const { return canvas_; }
  // Shows anew only `area` of the backdrop (the part of it that changed)
  // and where the overlays were and are, or the whole control when anything
  // else on it may have changed since its last paint: the backdrop redrawn
  // whole or resized, an overlay whose place is not known.
  void ShowPart(const QRegion& area);
  // The part of the control its last paint painted.
  QRegion LastPainted() const { return lastPainted_; }
  // Once the event loop is back and no dialog or menu is up: the hover mark
  // follows what is under the mouse now (a dialog or a menu closed with the
  // mouse elsewhere, the drawing read back by an Undo), taken off when the
  // mouse is off the canvas.
  void FollowMouseSoon();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The wheel scrolls the pane that shows the canvas.
  void wheelEvent(QWheelEvent* event) override;
  // Watches the window for a modal dialog, which takes the mouse's release.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The first local file a drop carries that names a document, or nothing.
  static QString DroppedDocument(const QMimeData* data);
  void FollowCursor();
  // The button is up for the canvas: a dialog opened by the press took the
  // release, which never comes here.
  void ReleaseLostPress(QPoint at);
  void FollowMouseNow();
  // The window watched for the dialogs shown over it (once).
  void WatchWindow();
  // A modal dialog or a menu is up, or a dialog is showing.
  static bool DialogOrMenuUp();
  // After the dialogs shown over the window have closed: the canvas has the
  // keyboard again, as before them.
  void TakeKeyboardBack();
  static bool IsToolWindow(const QWidget* w);
  // A modifier key pressed or let go, heard by a window of the program while
  // the canvas has not the keyboard.
  void ModifierElsewhere(QKeyEvent* event);

  // Whether the control's picture may be brought up to date part by part:
  // nothing has changed on it but what the backdrop's repairs report.
  bool ShownUpToDate() const;

  TCanvas* canvas_ = nullptr;
  bool pressed_ = false;  // a press the canvas took: moves are drags until the release
  int blockings_ = 0;     // how many times a modal dialog has blocked the window
  QWidget* watched_ = nullptr;  // the window watched for its dialogs
  bool keyboardBack_ = false;   // a dialog took the keyboard from the canvas
  bool inContextMenu_ = false;  // a context menu or its command is under way
  // What the last paint of the whole control showed: the backdrop of that
  // many full redraws and that size; and where the overlays were painted
  // last, if that is known.
  int64_t paintedRedraws_ = -1;
  QSize paintedSize_;
  QRegion overlaysPainted_;
  bool overlaysKnown_ = false;
  QRegion lastPainted_;
};
