#include "elements/ElementDrawing.h"

#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "elements/TArrow.h"
#include "elements/TStroke.h"
#include "geometry/KindWord.h"
#include "preferences/DisplayColours.h"

#include <algorithm>
#include <memory>

namespace {
// Half a turn, as the heads have always been turned round.
constexpr double kHalfTurn = 3.14159265;

void DrawArrowHead(TStroke& stroke, size_t slot, uint64_t hasArrow, uint64_t withOutline, const TPt& anchor,
                   double rotation, bool selected, double zoom) {
  using namespace CGraphModule;
  if (!IsOfKind(stroke.StrokeKind, hasArrow)) return;
  const TArrow& old = stroke.ArrowAt(slot);
  // Fetched before the slot changes: without a canvas the stroke stays whole.
  Graphics& g = LiveCanvas().BackdropGraphics();
  const double pos = old.ArrowPos;
  const double z = old.ZoomValue;

  auto head = std::make_shared<TArrow>();
  stroke.AnArrow[slot] = head;
  head->FillingColor = selected ? gColorSelectedElement.Colour : stroke.StrokeColor;
  head->Thickness = stroke.Size;
  head->ArrowPos = pos;
  head->ZoomValue = z * zoom;
  head->WithOutline = IsOfKind(stroke.StrokeKind, withOutline);
  head->Create();
  head->Rotation = rotation;
  head->Draw(g, anchor);
  // The element's zoom is for this drawing only; the head keeps its own.
  head->ZoomValue = z;
}
}  // namespace

void CGraphModule::DrawRightArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom) {
  // Shapes turn clockwise on the screen, directions counter-clockwise.
  DrawArrowHead(stroke, 1, StrokeHasRightArrow, WithOutlineRight, anchor, -direction, selected, zoom);
}

void CGraphModule::DrawLeftArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom) {
  DrawArrowHead(stroke, 0, StrokeHasLeftArrow, WithOutlineLeft, anchor, -direction + kHalfTurn, selected, zoom);
}

bool CGraphModule::GetElementColorAndSize(const TStroke& stroke, uint64_t kind, QColor& colour, int32_t& size) {
  colour = stroke.StrokeColor;
  // A document may ask for any pen; the style dialog offers at most
  // kMaxStrokeSize, and no stroke is drawn thicker. The stored size stays.
  size = std::min(stroke.Size, kMaxStrokeSize);
  if (IsOfKind(kind, DrawingTool) || IsOfKind(kind, UserDrawingTool)) {
    colour = gColorToolElement.Colour;
    size = gColorToolElement.Size;
    if (!ShowDrawingTools) return true;
  }
  if (IsOfKind(kind, Selected)) {
    colour = gColorSelectedElement.Colour;
    size = gColorSelectedElement.Size;
  }
  if (IsOfKind(kind, InAMultipleSelection) || IsOfKind(kind, Selected | BelongToAGroup)) {
    colour = gColorMultipleSelectionElement.Colour;
    size = gColorMultipleSelectionElement.Size;
  }
  return false;
}

void CGraphModule::DrawDefToolSeg(const TPt& a, const TPt& b) {
  if (!(ShowAll && ShowDefTools)) return;
  TCanvas& canvas = LiveCanvas();
  canvas.PenSize(gColorDefinitionTool.Size);
  Graphics& g = canvas.BackdropGraphics();
  g.ForeColor = gColorDefinitionTool.Colour;
  g.DrawLine(a.x, a.y, b.x, b.y);
}
