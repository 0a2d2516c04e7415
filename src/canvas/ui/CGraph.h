#pragma once
// The graph pane: the drawing area with the canvas on it, the two scroll
// bars, the button that brings the paper back to its size at zoom 1, and the
// information line. It owns no drawing logic: it shows the canvas's view and
// passes the user's scrolls to it.
#include "render/CanvasHost.h"
#include "canvas/ScrollBarState.h"

#include <QColor>
#include <QWidget>

class CanvasWidget;
class QLabel;
class QMouseEvent;
class QScrollBar;
class QToolButton;
class TCanvas;

class CGraph : public QWidget, public CanvasPane {
  Q_OBJECT
public:
  // Sizes of the scroll bars across and of the information line.
  static constexpr int kBarWidth = 16;
  // What an arrow of the scroll bars moves the view by, in pixels.
  static constexpr int kArrowStep = 16;
  // The wheel over the drawing: up and down, with Shift from side to side.
  void ScrollByWheel(QWheelEvent* event);
  static constexpr int kInfoHeight = 20;

  explicit CGraph(QWidget* parent = nullptr);

  QWidget* GraphPane() const { return graphPane_; }
  CanvasWidget* Cnvs() const { return cnvs_; }
  QScrollBar* SBV() const { return sbv_; }
  QScrollBar* SBH() const { return sbh_; }
  QToolButton* BBBlue() const { return bbBlue_; }
  QLabel* STGraphInfos() const { return stGraphInfos_; }

  // The colours the pane was given from the preferences.
  QColor GPColor_ = QColor(0, 0, 0);
  QColor StatColor_ = QColor(0, 0, 0);

  // Shows `canvas` and binds it to this pane.
  void SetUpCurCanvas(TCanvas* canvas);
  // Brings the paper back to its height at zoom 1, centred.
  void ResetZoomAndPos();
  // The scroll bars' changes, applied only while the canvas allows it.
  void SBV_ValueChanged();
  void SBH_ValueChanged();
  // The drawing area's text while the mouse is over it outside the canvas.
  QString PaneText(int x, int y) const;
  // The colour items of the window's context menu that the pane answers:
  // "graphpanecolor" and "statcolor". Always false, so that the window
  // looks at the item too.
  bool GraphPane_ContextualMenuAction(const QString& tag);

  // CanvasPane
  ScrollBarState& HScroll() override { return sbhState_; }
  ScrollBarState& VScroll() override { return sbvState_; }
  QColor GPColor() const override { return GPColor_; }
  QColor StatColor() const override { return StatColor_; }
  void ColourGraphPane(const QColor& colour) override;
  void SetInfoText(const QString& text) override;
  void SetInfoColour(const QColor& colour) override;
  TPt PositionInWindow() const override;
  void PlaceCanvas(const TRect& bounds) override;
  void RepaintCanvas() override;
  void RepaintCanvasPart(const QRegion& area) override;
  void PaintCanvasAtOnce() override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Bind(QScrollBar* bar, ScrollBarState& state, void (CGraph::*changed)());
  // A press, move or release of the drawing area handed to the canvas at
  // the same place on the screen.
  void ToCanvas(const QMouseEvent& event);

  QWidget* graphPane_;
  CanvasWidget* cnvs_;
  // A band started on the margin beside the paper: the drawing area's
  // moves and release are the canvas's until the button is let go.
  bool bandFromMargin_ = false;
  QScrollBar* sbv_;
  QToolButton* bbBlue_;
  QLabel* stGraphInfos_;
  QScrollBar* sbh_;
  ScrollBarState sbhState_, sbvState_;
  TCanvas* canvas_ = nullptr;
};
