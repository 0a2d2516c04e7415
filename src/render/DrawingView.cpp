/*
 * Clears the backdrop, passes requests to show it to the pane and the shell, and tallies the
 * current layer. Showing skips a null GraphOwner but still refreshes the shell. The live view is
 * looked up through DrawingViewFinder at each call; the lookups that return references throw when
 * there is nothing to refer to.
 */
#include "render/DrawingView.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "render/CanvasHost.h"
#include "render/PaintingBehind.h"

#include <QRegion>
#include <cmath>

// Defined here because destroying behind_ needs the complete PaintingBehind, which the header only
// declares.
DrawingView::~DrawingView() = default;

void DrawingView::ClearBackDrop() {
  ++FullRedraws;
  Graphics& g = BackdropGraphics();
  g.ForeColor = BackgroundColor;
  // Rounded up so that a fractional edge is filled too: 1001 pixels at ratio 2 give 500.5, filled
  // to 501.
  const QSizeF logical = backdrop_.deviceIndependentSize();
  g.FillRect(0, 0, int(std::ceil(logical.width())), int(std::ceil(logical.height())));
}

void DrawingView::Repaint() {
  if (GraphOwner) GraphOwner->RepaintCanvas();
  ShellModule::Get().RefreshCanvas();
}

void DrawingView::PaintAtOnce() {
  if (GraphOwner) GraphOwner->PaintCanvasAtOnce();
  ShellModule::Get().RefreshCanvas();
}

void DrawingView::Repaint(const QRegion& area) {
  if (GraphOwner) GraphOwner->RepaintCanvasPart(area);
  ShellModule::Get().RefreshCanvas();
}

bool DrawingView::EvaluatedBehind(const TLayer& L) const { return !behind_ || behind_->Evaluated(L); }

void DrawingView::CurLayerStatistics() {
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
  // Points, functions and groups do not count: a layer of points alone gives false.
  CGraphModule::CurLayerImageExist = NbrSegments + NbrCircles + NbrEllipses + NbrBeziers > 0;
}

DrawingView* CGraphModule::LiveDrawingViewOrNull() { return DrawingViewFinder ? DrawingViewFinder() : nullptr; }

DrawingView& CGraphModule::LiveDrawingView() {
  DrawingView* v = LiveDrawingViewOrNull();
  if (!v) throw NilObjectException("no live canvas");
  return *v;
}

TEchelle& CGraphModule::LiveScale() {
  DrawingView& c = LiveDrawingView();
  if (c.Scale.empty()) throw NilObjectException("live canvas without a scale");
  // The reference points into the vector, so it dangles once Scale reallocates.
  return c.Scale.front();
}
