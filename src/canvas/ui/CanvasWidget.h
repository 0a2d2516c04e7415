#pragma once
// The canvas control on the screen: it shows the live canvas's backdrop and
// hands the mouse and the keys to it. All the logic is in TCanvas; this
// widget only translates Qt's events and paints.
#include <QWidget>

class QMimeData;

class TCanvas;

class CanvasWidget : public QWidget {
  Q_OBJECT
public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  // The canvas shown; none shows nothing.
  void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
  TCanvas* Canvas() const { return canvas_; }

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

private:
  // The first local file a drop carries that names a document, or nothing.
  static QString DroppedDocument(const QMimeData* data);
  void FollowCursor();

  TCanvas* canvas_ = nullptr;
  bool pressed_ = false;  // a press the canvas took: moves are drags until the release
};
