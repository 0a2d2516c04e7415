// The drawing steps elements share, through the paint context they are
// handed.
#include "model/elements/ElementDrawing.h"

#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

#include <algorithm>
#include <memory>

namespace {
// Half a turn, as the heads have always been turned round.
constexpr double kHalfTurn = 3.14159265;

// The caller pairs `slot` with the two bits: slot 1 goes with the right-hand bits, slot 0 with the
// left-hand ones. When the stroke lacks `hasArrow`, the slot keeps whatever head it held.
void PlaceArrowHead(const PaintContext& ctx, TStroke& stroke, size_t slot, uint64_t hasArrow, uint64_t withOutline,
                    double rotation, bool selected, double zoom) {
  using namespace CGraphModule;
  if (!IsOfKind(stroke.StrokeKind, hasArrow)) return;
  // Position and zoom are read out as values because the slot is given another head at the end.
  const TArrow& old = stroke.ArrowAt(slot);
  const double pos = old.ArrowPos;
  const double z = old.ZoomValue;

  auto head = std::make_shared<TArrow>();
  head->FillingColor = selected ? ctx.ColourSelectedElement.Colour : stroke.StrokeColor;
  head->Thickness = stroke.Size;
  head->ArrowPos = pos;
  // Create runs while ZoomValue holds the product, and the head's own value is put back
  // afterwards. With z = 1.5 and zoom = 2 the head is created at 3 but stored with 1.5; if 3
  // stayed, the next placement would read it and create at 6.
  head->ZoomValue = z * zoom;
  head->WithOutline = IsOfKind(stroke.StrokeKind, withOutline);
  head->Create(ctx);
  head->Rotation = rotation;
  // The element's zoom is for this drawing only; the head keeps its own.
  head->ZoomValue = z;
  stroke.AnArrow[slot] = std::move(head);
}

// Draws the head already in the slot and rebuilds nothing, so a change of colour, selection or
// direction shows only after the head is placed again.
void DrawArrowHead(const PaintContext& ctx, const TStroke& stroke, size_t slot, uint64_t hasArrow, const TPt& anchor,
                   double zoom) {
  using namespace CGraphModule;
  if (!IsOfKind(stroke.StrokeKind, hasArrow)) return;
  stroke.ArrowAt(slot).Draw(ctx.G, anchor, zoom, ctx.ActualHeight, ctx.InitHeight);
}

// Later rules overwrite earlier ones: stroke, drawing aid, selection, multiple selection. The cap
// touches only the stroke's own size: a stored 500 gives 200, while a display colour's size is
// taken as it is.
bool ColourAndSize(const TStroke& stroke, uint64_t kind, bool showDrawingTools, const TColor& tool, const TColor& selected,
                   const TColor& multiple, QColor& colour, int32_t& size) {
  using namespace CGraphModule;
  colour = stroke.StrokeColor;
  // A document may ask for any pen; the style dialog offers at most
  // kMaxStrokeSize, and no stroke is drawn thicker. The stored size stays.
  size = std::min(stroke.Size, kMaxStrokeSize);
  if (IsDrawingAid(kind)) {
    colour = tool.Colour;
    size = tool.Size;
    // Leaving before the selection tests keeps a hidden aid undrawn even when it is selected; both
    // outputs are already set.
    if (!showDrawingTools) return true;
  }
  if (IsOfKind(kind, Selected)) {
    colour = selected.Colour;
    size = selected.Size;
  }
  if (IsOfKind(kind, InAMultipleSelection) || IsOfKind(kind, Selected | BelongToAGroup)) {
    colour = multiple.Colour;
    size = multiple.Size;
  }
  return false;
}
}  // namespace

void CGraphModule::PlaceRightArrow(const PaintContext& ctx, TStroke& stroke, double direction, bool selected, double zoom) {
  // Shapes turn clockwise on the screen, directions counter-clockwise.
  PlaceArrowHead(ctx, stroke, 1, StrokeHasRightArrow, WithOutlineRight, -direction, selected, zoom);
}

// Both ends take the same running direction, and the half turn is added here. For direction 0 the
// right head gets rotation 0 and the left one 3.14159265.
void CGraphModule::PlaceLeftArrow(const PaintContext& ctx, TStroke& stroke, double direction, bool selected, double zoom) {
  PlaceArrowHead(ctx, stroke, 0, StrokeHasLeftArrow, WithOutlineLeft, -direction + kHalfTurn, selected, zoom);
}

void CGraphModule::DrawRightArrow(const PaintContext& ctx, const TStroke& stroke, const TPt& anchor, double zoom) {
  DrawArrowHead(ctx, stroke, 1, StrokeHasRightArrow, anchor, zoom);
}

void CGraphModule::DrawLeftArrow(const PaintContext& ctx, const TStroke& stroke, const TPt& anchor, double zoom) {
  DrawArrowHead(ctx, stroke, 0, StrokeHasLeftArrow, anchor, zoom);
}

bool CGraphModule::GetElementColorAndSize(const PaintContext& ctx, const TStroke& stroke, uint64_t kind, QColor& colour,
                                          int32_t& size) {
  return ColourAndSize(stroke, kind, ctx.ShowDrawingTools, ctx.ColourToolElement, ctx.ColourSelectedElement,
                       ctx.ColourMultipleSelectionElement, colour, size);
}

void CGraphModule::DrawDefToolSeg(const PaintContext& ctx, const TPt& a, const TPt& b) {
  // Both flags are needed; otherwise the pen and colour stay untouched.
  if (!(ctx.ShowAll && ctx.ShowDefTools)) return;
  ctx.PenSize(ctx.ColourDefinitionTool.Size);
  Graphics& g = ctx.G;
  g.ForeColor = ctx.ColourDefinitionTool.Colour;
  g.DrawLine(a.x, a.y, b.x, b.y);
}

// A head on its own goes to the live canvas's backdrop.
void CGraphModule::DrawRightArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom) {
  // One context serves both steps, and placing comes first because drawing takes the head from the
  // slot.
  const PaintContext ctx = PaintContext::Live();
  PlaceRightArrow(ctx, stroke, direction, selected, zoom);
  DrawRightArrow(ctx, stroke, anchor, zoom);
}

void CGraphModule::DrawLeftArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom) {
  const PaintContext ctx = PaintContext::Live();
  PlaceLeftArrow(ctx, stroke, direction, selected, zoom);
  DrawLeftArrow(ctx, stroke, anchor, zoom);
}

