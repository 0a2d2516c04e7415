// What the canvas control shows over its backdrop. Each overlay keeps its
// state in the model; the control paints them here, in this order, after the
// backdrop, so the backdrop never holds them.
#include "hover/RubberLine.h"
#include "hover/SelectionBand.h"
#include "canvas/TCanvas.h"

#include <QPainter>
#include <QRegion>

void TCanvas::PaintOverlays(QPainter& p) const {
  CGraphModule::PaintRubberLine(p, *this);
  CGraphModule::PaintSelectionBand(p);
}

bool TCanvas::OverlayArea(QRegion& area) const {
  area = QRegion(CGraphModule::RubberLineArea(*this));
  return !CGraphModule::SelectionBandShown();
}
