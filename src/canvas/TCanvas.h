#pragma once
// The drawing canvas, model side: the view the redraw and the hover search
// draw into (render/DrawingView.h: the paper, zoom, scroll, scale and the
// off-screen backdrop) with what only the canvas does on top: the scroll
// bars it drives, the layout in its pane, the changes of the view, the
// painting of the backdrop behind the picture shown, and the events.
// A thin widget shows the backdrop and forwards the mouse and keys here.
#include "canvas/ScrollBarState.h"
#include "render/DrawingView.h"
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TRect.h"
#include "platform/Graphics.h"
#include "platform/MenuTree.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <Qt>
#include <memory>
#include <utility>
#include <vector>

class CanvasPane;
class QRegion;

class TCanvas : public DrawingView {
public:
  TCanvas();
  ~TCanvas() override;

  // ---- Fields (the view's are DrawingView's) --------------------------------
  // The drawing as it was before a drag's first move, kept for the drag's
  // undo step: its bytes, whether it had unsaved changes, and the change
  // count it was taken at (a change before something moved takes it anew).
  // Nothing is taken at the press: a plain click walks nothing.
  struct DrawingAtPress {
    bool taken = false;
    QByteArray bytes;
    bool unsaved = false;
    uint64_t changes = 0;
  };
  DrawingAtPress DragUndo;
  // Called at the end of a press with the keys held then.
  void KeepDrawingForDrag(Qt::KeyboardModifiers keys);
  ScrollBarState* CSBV = nullptr;  // the pane's scroll bars, or the canvas's own
  ScrollBarState* CSBH = nullptr;  // until it is bound to a pane

  // ---- Backdrop and drawing -----------------------------------------------
  // Gives the backdrop a new size in control pixels; the drawing context
  // keeps its settings.
  void SetBackdropSize(int width, int height);
  // Makes the backdrop when the canvas has none, then clears it.
  void InitBackDrop();
  // Redraws the whole drawing into the backdrop; with `show`, shows it now.
  void Draw(bool show) override;
  // Sets the pen width and height of the backdrop's drawing context.
  void PenSize(int n);
  // Binds the canvas to its pane (scroll bars, drawing area, colours) and
  // lets the window lay it out.
  void SetUpCurCanvas(CanvasPane* pane);
  // Brings the backdrop up to date when it no longer shows the drawing:
  // repaired when the view stayed as it was, redrawn whole otherwise.
  void DrawIfStale();
  // Clears the backdrop and draws everything on it.
  void RedrawBackdrop();
  // When this is the live canvas, draws again only what changed since the
  // last redraw and, with `show`, shows the repaired part; false when the
  // backdrop must be redrawn whole.
  bool RepairBackdrop(bool show);
  // What is shown over the backdrop and never drawn into it (the rubber
  // line, the selection band, marks), painted by the control after the
  // backdrop, in control pixels.
  void PaintOverlays(QPainter& p) const;
  // Where PaintOverlays paints now, in control pixels (nothing: empty);
  // false when that is not known (a band frame, with its size written by
  // it), and all of the control is then to be shown anew.
  bool OverlayArea(QRegion& area) const;

  // ---- A redraw painted behind the picture shown (see DrawingView) --------
  // Paints the rest of the backdrop now (nothing when none is painted
  // behind, or from within the painting itself).
  void FinishPaintingBehind() override;
  // FinishPaintingBehind, then the hover search for the mouse move that came
  // meanwhile; for the start of an event (the search may draw).
  void SettleBehind() override;
  // One slice of the painting, and its end once the backdrop is whole (run
  // by the event loop).
  void SliceBehind() override;

  // ---- Size, position and scroll bars --------------------------------------
  void InitCanvas(int32_t width, int32_t height);
  // Gives the backdrop the visible part's size and places the control over
  // it; draws the backdrop at once, or, within a change of the view, leaves
  // it to be drawn at the change's end.
  void ResizeCanvas();
  void MoveToCenter();
  // Where MoveToCenter puts the paper's corner: centred in the pane.
  TPt CentredCorner() const;
  void SetCanvasPosAndScrollBars();
  void UpdateScrollBars();
  void DoScroll(int32_t value, bool horizontal);
  // Runs `change`, a change of the view (its size, place, scroll or zoom),
  // drawing nothing meanwhile: the resizes and scrolls it makes on the way
  // only leave the backdrop stale. At the end of the outermost change the
  // backdrop, when left stale, is drawn once, for the view it ended with,
  // and shown.
  template <typename F>
  void ChangeView(F&& change);
  // Runs `change`, a zoom or a scroll, as ChangeView does, but for the
  // drawing: the picture shown is scaled and moved to the new view, shown,
  // and the backdrop painted behind it; a painting under way is given up.
  // Where nothing can be painted behind, the change is drawn as ChangeView
  // draws it.
  template <typename F>
  void ChangeViewBehind(F&& change);
  // The window's layout of the pane, or, for a canvas shown by no window,
  // a pane as large as the paper.
  void LayoutPane();

  // ---- Zoom and scale -------------------------------------------------------
  void DoZooming();
  double GetZoomFitting() const;
  // Whether the view is the one the fit for an output would give: the
  // whole paper on the backdrop, at the fitting size, centred.
  bool ShowsPaperFitted() const;
  // Sets the scale in use from CSActualRect's size and the user window,
  // with equal scale on both axes.
  void AdjustScale();
  void AdjustScale(const TRectDbl& userRect);
  // The zoom of the canvas: the ratio of the paper heights at the current
  // zoom and at zoom 1 (1 when either has no height).
  double ZoomRatio() const;

  // ---- Statistics, redraw request, information line ----------------------
  // Clears the hover marking and redraws the whole drawing now.
  void UpdateDrawing();
  // The same for a drawing read in place of the one shown (a document
  // opened): the control shows the paper meanwhile, then the drawing as it
  // is painted, while the backdrop is painted anew behind it in slices
  // between the events (SliceBehind), as after a zoom. Drawn at once where
  // nothing can be painted behind.
  void UpdateDrawingBehind();
  // Gives up the painting behind under way; the backdrop is left to be
  // drawn.
  void GiveUpPaintingBehind();
  // The information line for the mouse at control pixel (x, y).
  void AfficheInfos(int32_t x, int32_t y);
  QString InfosText(int32_t x, int32_t y) const;

  // ---- Events, in control pixels -------------------------------------------
  void Event_MouseMove(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
  // A press; false for a contextual click, which is left to the context
  // menu, true when the drag and the release of this press are wanted.
  bool Event_MouseDown(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers, bool contextual = false);
  void Event_MouseDrag(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
  void Event_MouseUp(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
  void Event_MouseEnter();
  void Event_MouseExit();
  // What lies under a mouse that has not moved may change: the view
  // scrolled under it, a dialog or a menu closed with the mouse elsewhere,
  // a band let go. With the mouse on the canvas at (x, y) the hover search
  // looks there again, as a move there would; off the canvas the hover mark
  // is taken off. Nothing while the button is down.
  void Event_MouseStill(bool inside, int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
  // A key pressed or let go, `modifiers` the keys held once it has been.
  bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Event_KeyUp(int key, Qt::KeyboardModifiers modifiers);
  // ---- Tools: one press at drawing pixel (x, y) ----------------------------
  // Hands the press at MousePosDownInDrawing to the tool in use.
  void DoMouseDown();
  void DoMouseSegment(int32_t x, int32_t y);
  void DoMouseCircle(int32_t x, int32_t y);
  void DoMouseEllipse(int32_t x, int32_t y);
  void DoMouseBezier(int32_t x, int32_t y);

  // The context menu for a contextual click at control pixel (x, y), as a
  // tree whose items are named by their tags, and the action of the item
  // chosen, found by its tag; false for a tag the canvas does not know.
  MenuTree Event_ConstructContextualMenu(int32_t x, int32_t y);
  // The same for a right click of the user: with no band shown and no tool
  // in progress, what lies at (x, y) is searched first, as a mouse move
  // there searches it, since the drawing may have changed under a mouse
  // that has not moved since (an Undo, an open).
  MenuTree Event_ContextualClick(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
  bool Event_ContextualMenuAction(const QString& tag);

  // What the view is, to put it back after a failed document read.
  struct ViewState {
    TRect init, actual, real, last, control, gp;
    TPt shift;
    double zoom = 1.0;
    std::vector<TEchelle> scale;
    QColor background;
  };
  ViewState SaveView() const;
  void RestoreView(const ViewState& v);

  // Moves the element under the mouse by a vector of drawing pixels; a
  // locked point stays. False when nothing moved.
  bool ShiftHovered(const TPt& v);

private:
  // The rubber band of a drag with nothing under the mouse.
  void DragBand(Qt::KeyboardModifiers keys);
  // After a scroll of the view: Event_MouseStill where the mouse last was.
  void FollowMouseAfterScroll();
  // An element is marked that the mouse found on the canvas, not one the
  // search off the canvas that a redraw makes left marked.
  static bool MouseMarksAnElement();
  void ApplyControl();
  void SetShiftFrom();
  // The picture the control shows and the view it shows (Shift, the
  // paper's size), taken before such a change; a painting under way is
  // given up.
  struct ShownView {
    bool behind = false;
    QImage picture;
    TPt shift;
    int32_t w = 0, h = 0;
    // What of the picture its own painting behind had not painted yet.
    QRegion uncovered;
  };
  ShownView TakeShownView();
  // After the change: that picture laid on the view now as the control's
  // picture, and the painting behind it begun.
  void EndChangeBehind(const ShownView& was);
  void CancelPaintingBehind();
  // The backdrop is whole: it is shown, and the mouse move kept meanwhile is
  // searched for at the next round of the loop; when `searchMove`, once the
  // whole picture is painted on the screen.
  void EndPaintingBehind(bool searchMove);
  // The part of the picture shown that the picture before it did not
  // cover shows the backdrop as painted so far.
  void ShowPaintedSoFar();
  bool CanPaintBehind() const;

  int32_t viewChanges_ = 0;  // changes of the view under way, nested
  bool drawOwed_ = false;    // one of them left the backdrop to be drawn and shown
  ScrollBarState ownH_, ownV_;
  // While above 0, Draw and DrawIfStale only leave the backdrop stale: the
  // zoom paints it behind afterwards.
  int32_t absorbDraws_ = 0;
  // The last mouse move while the backdrop was painted behind.
  struct OwedMove {
    bool owed = false;
    int32_t x = 0, y = 0;
    Qt::KeyboardModifiers keys;
    // Searched already in the view the painting is for (SearchWhilePainted).
    bool searched = false;
  };
  OwedMove owedMove_;
  // While the backdrop is painted behind the picture shown, the move kept
  // is searched for in the new view as soon as the painting has evaluated
  // the current layer for it (the position line follows each move at
  // once); the mark waits for the whole picture, when the move is searched
  // for again. False when it could not be searched for yet.
  bool SearchWhilePainted();
};

template <typename F>
void TCanvas::ChangeView(F&& change) {
  ++viewChanges_;
  try {
    change();
  } catch (...) {
    --viewChanges_;
    throw;
  }
  if (--viewChanges_ > 0 || !drawOwed_) return;
  drawOwed_ = false;
  DrawIfStale();
  Repaint();
}

template <typename F>
void TCanvas::ChangeViewBehind(F&& change) {
  if (viewChanges_ > 0 || !CanPaintBehind()) {
    ChangeView(std::forward<F>(change));
    return;
  }
  const ShownView was = TakeShownView();
  ++absorbDraws_;
  try {
    ChangeView(std::forward<F>(change));
  } catch (...) {
    --absorbDraws_;
    throw;
  }
  --absorbDraws_;
  EndChangeBehind(was);
}

namespace CGraphModule {
// The canvases; element 0 is the live canvas.
inline std::vector<std::unique_ptr<TCanvas>> CurCanvas;
// Margins of the graph pane in the main window.
inline int32_t GraphPaneBordureH = 10;
inline int32_t GraphPaneBordureV = 10;

// The live canvas; the nil-object error when there is none.
TCanvas& LiveCanvas();
// The scale in use of the live canvas is LiveScale (render/DrawingView.h).
// The printable size of the page in the unit of the preferences, as the
// information lines end with it; empty for an unknown unit.
QString PrintableSizeText();
// Draws the whole drawing into the backdrop of the live canvas and marks
// `canvas` drawn; nothing before the layers exist.
void MakeDrawing(TCanvas& canvas);
}  // namespace CGraphModule
