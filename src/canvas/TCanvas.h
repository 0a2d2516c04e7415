#pragma once
// The drawing canvas, model side: the view of the paper (its rectangle at
// zoom 1 and at the current zoom and scroll, the visible part that the canvas
// control covers, the offset Shift from control pixels to drawing pixels),
// the scale between user units and drawing pixels, the scroll bars it drives,
// and the off-screen backdrop picture into which every element is painted.
// A thin widget shows the backdrop and forwards the mouse and keys here.
//
// Coordinates: control pixels (mouse events, the backdrop), drawing pixels
// (from the paper's top-left corner at the current zoom; drawing = control +
// Shift), pane pixels (the graph pane; GPRect, CSActualRect, CSRealRect and
// the control's bounds), user units (through Scale(0)).
#include "canvas/ScrollBarState.h"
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
class PaintingBehind;
class QRegion;
class CanvasWindow;

class TCanvas {
public:
  TCanvas();
  ~TCanvas();

  // ---- Fields --------------------------------------------------------------
  QColor BackgroundColor = QColor(255, 255, 255);
  TPt MousePosInDrawing;      // last mouse point, drawing pixels; the zoom keeps it still
  double Zoom = 1.0;          // magnification of the paper against CSInitRect
  bool CanvasCreated = false; // InitCanvas has run
  bool MouseDown = false;
  TPt MousePosDownInDrawing;
  TPt MousePosUpInDrawing;
  bool DragIsOn = false;
  // The drag under way has stored its undo step (taken once it moved
  // something).
  bool DragStepStored = false;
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
  int32_t ZoomType = 0;       // next zoom: 0 in, 1 1:1, 2 out, 3 fit, 4 factor
  double ZoomFactor = 2.0;
  // Element 0 is the scale in use.
  std::vector<TEchelle> Scale;
  int32_t NbrScales = 1;
  TPt DragShift;
  TRect CSActualRect;  // the paper at the current zoom and scroll, pane pixels
  bool CanvasChanged = false;
  TRect CSInitRect;    // the paper at zoom 1: (0, 0, width, height)
  TRect CSLastRect;    // the visible part at the last resize of the control
  TRect CSRealRect;    // the visible part: GPRect and CSActualRect overlapped
  bool CanScroll = false;
  // The backdrop shows the drawing as it stands; a change clears it so that
  // the next paint redraws everything.
  bool BackdropDrawed = false;
  // How many times the whole backdrop was cleared and painted anew (a repair
  // of what changed, or a mark shown over it, is not one): the control tells
  // from it that all it showed is out of date, and tests count redraws.
  int64_t FullRedraws = 0;
  // How many times the backdrop was repaired where it changed instead, and
  // how many of those moved all its pixels with a scroll.
  int64_t Repairs = 0;
  int64_t ScrollsFollowed = 0;
  // What the control counts to know that all it showed is out of date.
  int64_t WholeChanges() const { return FullRedraws + ScrollsFollowed + swaps_; }
  TPt Shift;           // drawing pixel = control pixel + Shift
  TPt GPLefTop;
  TRect GPRect;        // the pane's drawing area, pane pixels
  ScrollBarState* CSBV = nullptr;  // the pane's scroll bars, or the canvas's own
  ScrollBarState* CSBH = nullptr;  // until it is bound to a pane
  double Grow = 1.0;   // factor of the last zoom step
  CanvasWindow* WindowOwner = nullptr;
  CanvasPane* GraphOwner = nullptr;
  double ZoomArbi = 2.0;
  int32_t Index = 0;
  TPt PKeep;
  TPt StartRubber;
  TPt MousePosInCanvas;
  int32_t NbrBeziers = 0;
  int32_t NbrCalculatedPoints = 0;
  int32_t NbrCircles = 0;
  int32_t NbrFunctions = 0;
  int32_t NbrPoints = 0;
  int32_t NbrSegments = 0;
  int32_t NbrGroups = 0;
  TPt AmountDrag;
  int32_t NbrEllipses = 0;
  int32_t ThereIsNSelectedObjets = 0;
  bool IsGKeyDown = false;
  // The canvas control's place and size in the pane.
  TRect Control;
  // The open hand shows over the canvas while it is scrolled by hand.
  bool HandCursor = false;
  // The arrow keys held down now, as the control tracks them.
  static constexpr int kArrowLeft = 1, kArrowRight = 2, kArrowDown = 4, kArrowUp = 8;
  int ArrowKeysHeld = 0;
  // Physical pixels per control pixel of the screen that shows the canvas:
  // the backdrop has that many more pixels, all geometry stays in control
  // pixels.
  double DevicePixelRatio = 1.0;

  // ---- Backdrop and drawing -----------------------------------------------
  // Both wait for a painting behind the picture shown to end (see below).
  QImage& Backdrop() {
    if (behindIdle_) FinishPaintingBehind();
    return backdrop_;
  }
  // The backdrop that SetBackdropSize first replaced since the backdrop was
  // last drawn whole (null when none): a scroll that resized the control
  // takes its pixels from it. Taking it forgets it.
  QImage TakeReplacedBackdrop() { return std::move(replaced_); }
  Graphics& BackdropGraphics() {
    if (aside_) return *aside_;
    if (behindIdle_) FinishPaintingBehind();
    return *graphics_;
  }
  // While a part of the drawing is painted anew on a picture of the
  // backdrop's size, the drawing steps paint there (null: on the backdrop).
  void PaintAside(Graphics* g) { aside_ = g; }
  // Gives the backdrop a new size in control pixels; the drawing context
  // keeps its settings.
  void SetBackdropSize(int width, int height);
  // Makes the backdrop when the canvas has none, then clears it.
  void InitBackDrop();
  // Fills the backdrop with BackgroundColor over the control's size.
  void ClearBackDrop();
  // Redraws the whole drawing into the backdrop; with `show`, shows it now.
  void Draw(bool show);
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

  // ---- A redraw painted behind the picture shown -------------------------
  // After a zoom (and a scroll while that painting goes on) the control
  // shows at once the picture it showed, scaled and moved to the new view,
  // while the backdrop is painted anew in slices between the events
  // (canvas/PaintingBehind.h); once whole, the backdrop is shown.
  bool PaintsBehind() const { return behind_ != nullptr; }
  // What the control shows: the backdrop, or that scaled picture meanwhile.
  const QImage& ShownBackdrop() const { return behind_ ? provisional_ : backdrop_; }
  // Paints the rest of the backdrop now (nothing when none is painted
  // behind, or from within the painting itself).
  void FinishPaintingBehind();
  // FinishPaintingBehind, then the hover search for the mouse move that came
  // meanwhile; for the start of an event (the search may draw).
  void SettleBehind();
  // One slice of the painting, and its end once the backdrop is whole (run
  // by the event loop).
  void SliceBehind();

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
  // The paper may not get smaller or larger than this, in pixels.
  static constexpr int32_t kMinPaperSide = 8;
  static constexpr int32_t kMaxPaperSide = 1000000;

  // ---- Statistics, redraw request, information line ----------------------
  void CurLayerStatistics();
  // Clears the hover marking and redraws the whole drawing now.
  void UpdateDrawing();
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
  bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);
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

  // Shows the backdrop again now: all of it, or only `area` (control
  // pixels), the part of it that changed.
  void Repaint();
  void Repaint(const QRegion& area);

  // Moves the element under the mouse by a vector of drawing pixels; a
  // locked point stays. False when nothing moved.
  bool ShiftHovered(const TPt& v);

private:
  // The rubber band of a drag with nothing under the mouse.
  void DragBand(Qt::KeyboardModifiers keys);
  void ApplyControl();
  void SetShiftFrom();
  // Runs `change`, a zoom or a scroll, as ChangeView does, but for the
  // drawing: the picture shown is scaled and moved to the new view, shown,
  // and the backdrop painted behind it; a painting under way is given up.
  // Where nothing can be painted behind, the change is drawn as ChangeView
  // draws it.
  template <typename F>
  void ChangeViewBehind(F&& change);
  // The picture the control shows and the view it shows (Shift, the
  // paper's size), taken before such a change; a painting under way is
  // given up.
  struct ShownView {
    bool behind = false;
    QImage picture;
    TPt shift;
    int32_t w = 0, h = 0;
  };
  ShownView TakeShownView();
  // After the change: that picture laid on the view now as the control's
  // picture, and the painting behind it begun.
  void EndChangeBehind(const ShownView& was);
  void CancelPaintingBehind();
  // The backdrop is whole: it is shown, and the mouse move kept meanwhile is
  // searched for when `searchMove`.
  void EndPaintingBehind(bool searchMove);
  bool CanPaintBehind() const;

  QImage backdrop_;
  QImage replaced_;
  std::unique_ptr<Graphics> graphics_;
  int32_t viewChanges_ = 0;  // changes of the view under way, nested
  bool drawOwed_ = false;    // one of them left the backdrop to be drawn and shown
  Graphics* aside_ = nullptr;
  ScrollBarState ownH_, ownV_;
  // The painting behind the picture shown (after graphics_, which it paints
  // with: it goes first), whether it waits between two slices, and that
  // picture.
  friend class PaintingBehind;
  std::unique_ptr<PaintingBehind> behind_;
  bool behindIdle_ = false;
  QImage provisional_;
  int64_t swaps_ = 0;
  // While above 0, Draw and DrawIfStale only leave the backdrop stale: the
  // zoom paints it behind afterwards.
  int32_t absorbDraws_ = 0;
  // The last mouse move while the backdrop was painted behind.
  struct OwedMove {
    bool owed = false;
    int32_t x = 0, y = 0;
    Qt::KeyboardModifiers keys;
  };
  OwedMove owedMove_;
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
// While above 0, MakeDrawing draws nothing and leaves the backdrop marked
// stale: a paper reset, which its callers always follow by a redraw, and
// which runs in the middle of reading a document, draws once, afterwards.
inline int32_t DrawingSuspended = 0;
// The mouse is over the canvas.
inline bool InsideCanvas = false;
// True when the current layer holds a segment, circle, ellipse or curve, as
// of the last statistics.
inline bool CurLayerImageExist = false;

// The live canvas; the nil-object error when there is none.
TCanvas& LiveCanvas();
// The scale in use of the live canvas.
TEchelle& LiveScale();
// The printable size of the page in the unit of the preferences, as the
// information lines end with it; empty for an unknown unit.
QString PrintableSizeText();
// Draws the whole drawing into the backdrop of the live canvas and marks
// `canvas` drawn; nothing before the layers exist.
void MakeDrawing(TCanvas& canvas);
}  // namespace CGraphModule
