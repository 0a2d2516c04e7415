#include "canvas/TCanvas.h"
#include "render/DisplayList.h"

#include "canvas/CanvasHost.h"
#include "hover/SelectionBand.h"
#include "hover/HoverSearch.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"

#include <algorithm>
#include <cmath>

TCanvas::TCanvas() : Scale(1), CSBV(&ownV_), CSBH(&ownH_) {
  Scale[0].Create();
  SetBackdropSize(1, 1);
}

TCanvas::~TCanvas() = default;

void TCanvas::SetBackdropSize(int width, int height) {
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
  backdrop_ = QImage(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))),
                     QImage::Format_ARGB32_Premultiplied);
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

void TCanvas::ClearBackDrop() {
  ++FullRedraws;
  Graphics& g = BackdropGraphics();
  g.ForeColor = BackgroundColor;
  const QSizeF logical = backdrop_.deviceIndependentSize();
  g.FillRect(0, 0, int(std::ceil(logical.width())), int(std::ceil(logical.height())));
}

void TCanvas::Draw(bool show) {
  // Showing the backdrop anew wipes a band frame left on the control.
  if (show) CGraphModule::EraseSelectionBand();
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
  try {
    ClearBackDrop();
    CGraphModule::MakeDrawing(*this);
  } catch (...) {
    g.Undefer();
    throw;
  }
  g.Undefer();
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

void TCanvas::Repaint() {
  if (GraphOwner) GraphOwner->RepaintCanvas();
  ShellModule::Get().RefreshCanvas();
}

void TCanvas::Repaint(const QRegion& area) {
  if (GraphOwner) GraphOwner->RepaintCanvasPart(area);
  ShellModule::Get().RefreshCanvas();
}

void TCanvas::CurLayerStatistics() {
  NbrPoints = NbrCalculatedPoints = NbrSegments = NbrCircles = NbrEllipses = NbrBeziers = NbrFunctions = NbrGroups =
      0;
  TLayer& L = LayerModule::Current();
  L.Statistics();
  NbrPoints += L.NbrPoints;
  NbrCalculatedPoints += L.NbrCalculatedPoints;
  NbrSegments += L.NbrSegments;
  NbrCircles += L.NbrCircles;
  NbrEllipses += L.NbrEllipses;
  NbrBeziers += L.NbrBeziers;
  NbrFunctions += L.NBrFunctions;
  NbrGroups += L.NbrGroups;
  CGraphModule::CurLayerImageExist = NbrSegments + NbrCircles + NbrEllipses + NbrBeziers > 0;
}

void TCanvas::UpdateDrawing() {
  CGraphModule::SearchSelectedElement(*this, -10, -10);
  BackdropDrawed = false;
  Draw(true);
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

TEchelle& CGraphModule::LiveScale() {
  TCanvas& c = LiveCanvas();
  if (c.Scale.empty()) throw NilObjectException("live canvas without a scale");
  return c.Scale.front();
}

void CGraphModule::MakeDrawing(TCanvas& canvas) {
  if (!LayerModule::CurrentLayer || DrawingSuspended > 0) return;
  LayerModule::DrawLayers(LiveCanvas());
  canvas.BackdropDrawed = true;
}
