#pragma once
// What the redraw and the hover search read and write of a view of the
// paper: its rectangles at zoom 1 and at the current zoom and scroll, the
// offset Shift from control pixels to drawing pixels, the scale between user
// units and drawing pixels, the mouse and drag state, the off-screen backdrop
// every element is painted into, and the painting of that backdrop behind
// the picture shown. The canvas (canvas/TCanvas.h) is this view with the
// controls, scroll bars and events on top: it does what only it can do
// through the few virtual functions below, and puts in DrawingViewFinder how
// the live one is found.
//
// Coordinates: control pixels (mouse events, the backdrop), drawing pixels
// (from the paper's top-left corner at the current zoom; drawing = control +
// Shift), pane pixels (the graph pane; GPRect, CSActualRect, CSRealRect and
// the control's bounds), user units (through Scale(0)).
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TRect.h"
#include "platform/Graphics.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CanvasPane;
class CanvasWindow;
class PaintingBehind;
class TLayer;
class QRegion;

class DrawingView {
public:
  DrawingView() = default;
  DrawingView(const DrawingView&) = delete;
  DrawingView& operator=(const DrawingView&) = delete;
  virtual ~DrawingView();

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
  int32_t ZoomType = 0;       // next zoom: 0 in, 1 1:1, 2 out, 3 fit, 4 factor
  double ZoomFactor = 2.0;
  // Element 0 is the scale in use.
  std::vector<TEchelle> Scale = std::vector<TEchelle>(1);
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
  // The paper may not get smaller or larger than this, in pixels.
  static constexpr int32_t kMinPaperSide = 8;
  static constexpr int32_t kMaxPaperSide = 1000000;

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
  // The most bytes the backdrop's painting keeps ahead of the pool
  // (Graphics::MostAhead), asked without finishing the painting behind.
  size_t BackdropKeptAhead() const { return graphics_ ? graphics_->MostAhead() : 0; }
  // While a part of the drawing is painted anew on a picture of the
  // backdrop's size, the drawing steps paint there (null: on the backdrop).
  void PaintAside(Graphics* g) { aside_ = g; }
  // Fills the backdrop with BackgroundColor over the control's size.
  void ClearBackDrop();
  // Redraws the whole drawing into the backdrop; with `show`, shows it now.
  virtual void Draw(bool show) = 0;
  // Shows the backdrop again now: all of it, or only `area` (control
  // pixels), the part of it that changed.
  void Repaint();
  void Repaint(const QRegion& area);
  // Paints all of it on the screen before returning.
  void PaintAtOnce();
  // Counts the elements of the current layer into the Nbr fields and sets
  // CurLayerImageExist.
  void CurLayerStatistics();

  // ---- A redraw painted behind the picture shown -------------------------
  // After a zoom (and a scroll while that painting goes on) the control
  // shows at once the picture it showed, scaled and moved to the new view,
  // while the backdrop is painted anew in slices between the events
  // (render/PaintingBehind.h); once whole, the backdrop is shown.
  bool PaintsBehind() const { return behind_ != nullptr; }
  // Whether `L` is evaluated for the view painted behind (always, when none
  // is): what lies under the mouse there may be searched for.
  bool EvaluatedBehind(const TLayer& L) const;
  // What the control shows: the backdrop, or that scaled picture meanwhile.
  const QImage& ShownBackdrop() const { return behind_ ? provisional_ : backdrop_; }
  // Paints the rest of the backdrop now (nothing when none is painted
  // behind, or from within the painting itself).
  virtual void FinishPaintingBehind() = 0;
  // FinishPaintingBehind, then the hover search for the mouse move that came
  // meanwhile; for the start of an event (the search may draw).
  virtual void SettleBehind() = 0;
  // One slice of the painting, and its end once the backdrop is whole (run
  // by the event loop).
  virtual void SliceBehind() = 0;

protected:
  QImage backdrop_;
  QImage replaced_;
  std::unique_ptr<Graphics> graphics_;
  Graphics* aside_ = nullptr;
  // The painting behind the picture shown (after graphics_, which it paints
  // with: it goes first), whether it waits between two slices, and that
  // picture.
  friend class PaintingBehind;
  std::unique_ptr<PaintingBehind> behind_;
  bool behindIdle_ = false;
  QImage provisional_;
  // The part of that picture the picture shown before did not cover (the
  // paper a zoom out or a scroll brought into view, control pixels): it
  // shows the backdrop as painted so far, brought up to date as the
  // painting goes (PaintingBehind::ShowSoFarEvery).
  QRegion uncovered_;
  int64_t swaps_ = 0;
};

namespace CGraphModule {
// While above 0, MakeDrawing draws nothing and leaves the backdrop marked
// stale: a paper reset, which its callers always follow by a redraw, and
// which runs in the middle of reading a document, draws once, afterwards.
inline int32_t DrawingSuspended = 0;
// The mouse is over the canvas.
inline bool InsideCanvas = false;
// True when the current layer holds a segment, circle, ellipse or curve, as
// of the last statistics.
inline bool CurLayerImageExist = false;

// How the live view is found: the canvas puts this in when it makes one; it
// gives the live canvas, or null when there is none.
inline DrawingView* (*DrawingViewFinder)() = nullptr;
// The live view, or null when there is none.
DrawingView* LiveDrawingViewOrNull();
// The live view; the nil-object error when there is none.
DrawingView& LiveDrawingView();
// The scale in use of the live view.
TEchelle& LiveScale();
}  // namespace CGraphModule
