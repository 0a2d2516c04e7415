#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "render/PaintingBehind.h"
#include "render/DisplayList.h"

#include "render/CanvasHost.h"
#include "canvas/ToolState.h"
#include "hover/SelectionBand.h"
#include "hover/HoverSearch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/PictureMemory.h"
#include "platform/Shell.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
DrawingView* LiveCanvasOrNone() {
  using CGraphModule::CurCanvas;
  return CurCanvas.empty() ? nullptr : CurCanvas.front().get();
}
}  // namespace

TCanvas::TCanvas() : CSBV(&ownV_), CSBH(&ownH_) {
  // The drawing library finds the live canvas through this.
  CGraphModule::DrawingViewFinder = &LiveCanvasOrNone;
  Scale[0].Create();
  SetBackdropSize(1, 1);
}

TCanvas::~TCanvas() {
  CancelPaintingBehind();
  PaintingBehind::Unwatch(this);
  // A canvas made later in its place has not seen the mouse.
  CGraphModule::ForgetMousePlace(*this);
}

void TCanvas::SetBackdropSize(int width, int height) {
  // The painting behind paints on the picture that goes.
  CancelPaintingBehind();
  // The drawing context's settings survive the new picture.
  Graphics* old = graphics_.get();
  const QColor fore = old ? old->ForeColor : QColor(Qt::black);
  const int pw = old ? old->PenWidth : 1, ph = old ? old->PenHeight : 1;
  const QString font = old ? old->TextFont : QString("System");
  const double size = old ? old->TextSize : 0;
  const bool bold = old && old->Bold, italic = old && old->Italic, underline = old && old->Underline;
  graphics_.reset();  // ends the painter before its picture goes
  // The first one replaced is the one the display list describes.
  if (replaced_.isNull()) replaced_ = std::move(backdrop_);
  // A visible part of no size still gets a one-pixel picture, which Draw
  // then does not show.
  const double dpr = DevicePixelRatio > 0 && std::isfinite(DevicePixelRatio) ? DevicePixelRatio : 1.0;
  const int w = std::max(1, width), h = std::max(1, height);
  backdrop_ = PictureMemory::Picture(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))));
  backdrop_.setDevicePixelRatio(dpr);
  backdrop_.fill(Qt::white);
  graphics_ = std::make_unique<Graphics>(&backdrop_);
  graphics_->ForeColor = fore;
  graphics_->PenWidth = pw;
  graphics_->PenHeight = ph;
  graphics_->TextFont = font;
  graphics_->TextSize = size;
  graphics_->Bold = bold;
  graphics_->Italic = italic;
  graphics_->Underline = underline;
}

void TCanvas::InitBackDrop() {
  // The canvas always has a backdrop; an existing one keeps its size.
  ClearBackDrop();
}

void TCanvas::Draw(bool show) {
  // Showing the backdrop anew wipes a band frame left on the control.
  if (show) CGraphModule::EraseSelectionBand();
  if (absorbDraws_ > 0) {
    BackdropDrawed = false;
    drawOwed_ = true;
    return;
  }
  FinishPaintingBehind();
  BackdropDrawed = false;
  // What the backdrop already shows is kept where nothing changed, and only
  // what changed is shown anew.
  if (RepairBackdrop(show)) return;
  RedrawBackdrop();
  if (show) Repaint();
}

bool TCanvas::RepairBackdrop(bool show) {
  if (CGraphModule::CurCanvas.empty() || this != CGraphModule::CurCanvas.front().get()) return false;
  // The bands are laid on the paper's rows: a scroll keeps the pixels.
  BackdropGraphics().SetBandOrigin(Shift.y);
  if (!DisplayList::RedrawChanged()) return false;
  ++Repairs;
  if (DisplayList::LastRepairFollowedAScroll()) ++ScrollsFollowed;
  BackdropDrawed = true;
  // After a scroll every pixel moved, not only those painted anew.
  if (show) {
    if (DisplayList::LastRepairFollowedAScroll())
      Repaint();
    else
      Repaint(DisplayList::LastDamage());
  }
  return true;
}

void TCanvas::DrawIfStale() {
  // While the backdrop is painted behind the picture shown, that painting
  // brings it up to date: the paints of the window show that picture
  // meanwhile.
  if (absorbDraws_ > 0 || behind_) return;
  if (BackdropDrawed) return;
  // Repaired where the view stayed as it was (the mouse entering the
  // canvas, say), and the repaired part shown.
  if (RepairBackdrop(true)) return;
  RedrawBackdrop();
}

void TCanvas::RedrawBackdrop() {
  // Everything is drawn anew: the primitives are kept and painted together
  // at the end, in bands side by side.
  replaced_ = QImage();
  Graphics& g = BackdropGraphics();
  g.SetBandOrigin(Shift.y);
  g.Defer();
  // The user waits for this picture (an open, an undo, a resize): the walk
  // seldom stops for the pool, as a zoom's painting behind.
  g.KeepAhead(PaintingBehind::kKeptAheadBytes);
  try {
    ClearBackDrop();
    CGraphModule::MakeDrawing(*this);
  } catch (...) {
    g.Undefer();
    throw;
  }
  g.Undefer();
}

bool TCanvas::CanPaintBehind() const {
  return PaintingBehind::Allowed() && CanvasCreated && !CGraphModule::CurCanvas.empty() &&
         this == CGraphModule::CurCanvas.front().get() && CGraphModule::DrawingSuspended == 0 && !aside_;
}

TCanvas::ShownView TCanvas::TakeShownView() {
  ShownView v;
  v.behind = behind_ != nullptr;
  // A copy of the backdrop: its own painter may paint on it.
  v.picture = v.behind ? provisional_ : backdrop_.copy();
  // Without the hover marks: the element under the mouse is worked out again
  // in the new view, and the scaled picture shows none meanwhile.
  if (!v.behind) DisplayList::PutBackUnderMarksShownOver(v.picture);
  if (v.behind) v.uncovered = uncovered_;
  v.shift = Shift;
  v.w = CSActualRect.Width();
  v.h = CSActualRect.Height();
  CancelPaintingBehind();
  return v;
}

void TCanvas::EndChangeBehind(const ShownView& was) {
  const bool owed = drawOwed_;
  drawOwed_ = false;
  // A step that left the view as it was (a zoom to 1 at zoom 1) repairs
  // what changed, as ChangeView draws it.
  if (!was.behind && Shift == was.shift && CSActualRect.Width() == was.w && CSActualRect.Height() == was.h &&
      backdrop_.size() == was.picture.size()) {
    if (owed || !BackdropDrawed) {
      DrawIfStale();
      Repaint();
    }
    return;
  }
  const QImage& shown = was.picture;
  const TPt shift = was.shift;
  const int32_t w = was.w, h = was.h;
  // Drawing pixel d of the view shown is d times the paper's growth now;
  // what the picture shown did not hold is the paper's colour meanwhile.
  QImage picture(backdrop_.size(), backdrop_.format());
  picture.setDevicePixelRatio(backdrop_.devicePixelRatio());
  picture.fill(BackgroundColor);
  const QRect control(QPoint(0, 0), picture.deviceIndependentSize().toSize());
  QRegion uncovered(control);
  if (w > 0 && h > 0 && !shown.isNull()) {
    QTransform to;
    to.translate(-Shift.x, -Shift.y);
    to.scale(double(CSActualRect.Width()) / w, double(CSActualRect.Height()) / h);
    to.translate(shift.x, shift.y);
    QPainter p(&picture);
    p.setTransform(to);
    p.drawImage(QPointF(0, 0), shown);
    // The pixels the picture covers whole; what its own painting had not
    // painted yet stays uncovered.
    const QRectF onto = to.mapRect(QRectF(QPointF(0, 0), shown.deviceIndependentSize()));
    const QRect inner(QPoint(int(std::ceil(onto.left())), int(std::ceil(onto.top()))),
                      QPoint(int(std::floor(onto.right())) - 1, int(std::floor(onto.bottom())) - 1));
    uncovered -= inner;
    for (const QRect& r : was.uncovered) {
      const QRectF m = to.mapRect(QRectF(r));
      uncovered += QRect(QPoint(int(std::floor(m.left())), int(std::floor(m.top()))),
                         QPoint(int(std::ceil(m.right())), int(std::ceil(m.bottom()))));
    }
    uncovered &= control;
  }
  provisional_ = std::move(picture);
  uncovered_ = std::move(uncovered);
  BackdropDrawed = false;
  // The backdrop is drawn whole from here, as by RedrawBackdrop: a picture
  // a resize replaced before is no longer the one the record describes.
  replaced_ = QImage();
  behind_ = std::make_unique<PaintingBehind>(*this);
  behindIdle_ = true;
  PaintingBehind::Watch(this);
  Repaint();
}

void TCanvas::CancelPaintingBehind() {
  if (!behind_) return;
  behindIdle_ = false;
  behind_.reset();
  provisional_ = QImage();
  uncovered_ = QRegion();
  BackdropDrawed = false;
}

void TCanvas::FinishPaintingBehind() {
  if (!behind_ || !behindIdle_) return;
  behindIdle_ = false;
  try {
    behind_->Slice(-1);
  } catch (...) {
    CancelPaintingBehind();
    throw;
  }
  EndPaintingBehind(false);
}

void TCanvas::SliceBehind() {
  if (!behind_) {
    // Only the mouse move kept while the painting went on was left.
    PaintingBehind::Unwatch(this);
    SettleBehind();
    return;
  }
  if (!behindIdle_) return;
  // The move kept is searched for in a round of its own as soon as the
  // slices have evaluated the current layer for the new view.
  if (owedMove_.owed && !owedMove_.searched && SearchWhilePainted()) {
    if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
    PaintingBehind::Watch(this);
    return;
  }
  behindIdle_ = false;
  bool whole = false;
  try {
    whole = behind_->Slice(PaintingBehind::SliceNanoseconds());
  } catch (...) {
    CancelPaintingBehind();
    PaintingBehind::Unwatch(this);
    Repaint();
    throw;
  }
  if (!whole) {
    behindIdle_ = true;
    PaintingBehind::Watch(this);
    ShowPaintedSoFar();
    return;
  }
  // What lies under the mouse is named and described with the whole
  // picture, the index and the mark a round later.
  if (owedMove_.owed && !owedMove_.searched) {
    SearchWhilePainted();
    if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
  }
  EndPaintingBehind(true);
}

void TCanvas::ShowPaintedSoFar() {
  // The paper a zoom out brought into view shows the drawing as it is
  // painted, not plain paper until the end; what the picture before showed
  // keeps it meanwhile.
  if (uncovered_.isEmpty() || !behind_ || !behind_->ShowSoFarNow()) return;
  {
    QPainter p(&provisional_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(uncovered_);
    p.drawImage(QPointF(0, 0), backdrop_);
  }
  behind_->ShownSoFar();
  Repaint(uncovered_);
}

void TCanvas::EndPaintingBehind(bool searchMove) {
  behind_.reset();
  behindIdle_ = false;
  provisional_ = QImage();
  uncovered_ = QRegion();
  // All the control showed is out of date.
  ++swaps_;
  // A move kept meanwhile is searched for at the next round of the loop:
  // the whole picture shows first (the search there builds the hover
  // index for the new view, and marks what it finds; what lies under the
  // mouse is described already when the slices searched for it).
  if (owedMove_.owed) {
    PaintingBehind::Watch(this);
    if (searchMove) {
      PaintAtOnce();
      return;
    }
  } else {
    PaintingBehind::Unwatch(this);
  }
  Repaint();
}

void TCanvas::SettleBehind() {
  FinishPaintingBehind();
  if (!owedMove_.owed) return;
  const OwedMove m = owedMove_;
  owedMove_.owed = false;
  // Owed off the canvas: the mark is taken off, and the information line
  // keeps the last place the mouse had on it.
  if (m.x < 0 || m.y < 0)
    CGraphModule::SearchSelectedElement(*this, m.x, m.y, m.keys);
  else
    Event_MouseMove(m.x, m.y, m.keys);
}

void TCanvas::PenSize(int n) {
  BackdropGraphics().PenWidth = n;
  BackdropGraphics().PenHeight = n;
}

void TCanvas::SetUpCurCanvas(CanvasPane* pane) {
  CanvasChanged = false;
  GraphOwner = pane;
  CSBV = pane ? &pane->VScroll() : &ownV_;
  CSBH = pane ? &pane->HScroll() : &ownH_;
  BackgroundColor = QColor(255, 255, 255);
  InitBackDrop();
  if (pane) {
    pane->ColourGraphPane(pane->GPColor());
    pane->SetInfoColour(pane->StatColor());
  }
  CanScroll = false;
  LayoutPane();
  Grow = 1.0;
  AdjustScale();
  GPLefTop = GPRect.LeftTop;
  CanScroll = true;
}

void TCanvas::UpdateDrawing() {
  CGraphModule::SearchSelectedElement(*this, -10, -10);
  BackdropDrawed = false;
  Draw(true);
}

void TCanvas::UpdateDrawingBehind() {
  if (viewChanges_ > 0 || absorbDraws_ > 0 || !CanPaintBehind() || backdrop_.isNull()) {
    UpdateDrawing();
    return;
  }
  CGraphModule::EraseSelectionBand();
  CancelPaintingBehind();
  // Nothing of the picture shown belongs to the drawing read: the paper
  // shows until the painting shows what it has painted.
  QImage picture(backdrop_.size(), backdrop_.format());
  picture.setDevicePixelRatio(backdrop_.devicePixelRatio());
  picture.fill(BackgroundColor);
  uncovered_ = QRegion(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
  provisional_ = std::move(picture);
  BackdropDrawed = false;
  replaced_ = QImage();
  behind_ = std::make_unique<PaintingBehind>(*this);
  behindIdle_ = true;
  // The hover marks come off and the counts are taken as a search off the
  // canvas made meanwhile does: without the redraw in one go a search
  // would make for the marks it took off.
  CGraphModule::SearchWhilePaintedBehind(*this, -10, -10, CGraphModule::KeysHeld());
  PaintingBehind::Watch(this);
  Repaint();
}

void TCanvas::GiveUpPaintingBehind() {
  if (!behind_) return;
  CancelPaintingBehind();
  PaintingBehind::Unwatch(this);
  Repaint();
}

TCanvas::ViewState TCanvas::SaveView() const {
  return ViewState{CSInitRect, CSActualRect, CSRealRect, CSLastRect, Control, GPRect, Shift, Zoom, Scale,
                   BackgroundColor};
}

void TCanvas::RestoreView(const ViewState& v) {
  const bool resize = !Control.IsEgalTo(v.control);
  CSInitRect = v.init;
  CSActualRect = v.actual;
  CSRealRect = v.real;
  CSLastRect = v.last;
  Control = v.control;
  GPRect = v.gp;
  Shift = v.shift;
  Zoom = v.zoom;
  Scale = v.scale;
  BackgroundColor = v.background;
  if (resize) SetBackdropSize(Control.Width(), Control.Height());
  CanScroll = false;
  UpdateScrollBars();
  // At the paper's edge, as the user's scroll and the layout leave them.
  CSBH->SetValue(CSActualRect.LeftTop.x);
  CSBV->SetValue(CSActualRect.LeftTop.y);
  CanScroll = true;
  BackdropDrawed = false;
  ApplyControl();
}

TCanvas& CGraphModule::LiveCanvas() {
  if (CurCanvas.empty() || !CurCanvas.front()) throw NilObjectException("no live canvas");
  return *CurCanvas.front();
}

void CGraphModule::MakeDrawing(TCanvas& canvas) {
  if (!LayerModule::CurrentLayer || DrawingSuspended > 0) return;
  LayerModule::DrawLayers(LiveCanvas());
  canvas.BackdropDrawed = true;
}
