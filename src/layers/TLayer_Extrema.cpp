// The extent of a layer: the union of the frames of the elements that count
// for it, and its frame on the canvas.
#include "view/ViewSwitches.h"
#include "elements/ExtremaFrame.h"
#include "render/PaintContext.h"
#include "layers/LayerWalks.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"
#include "platform/Framework.h"
#include "preferences/DisplayColours.h"

using namespace CGraphModule;

namespace {
const TRectDbl& FrameOf(const TSegment& s) { return s.ExtremaRef(); }
template <typename T>
const TRectDbl& FrameOf(const T& e) {
  return e.Extrema;
}

// Unites the frames of the table's counted elements into `extent`; the first
// one counted replaces it, so that what it held before (the zero rectangle of
// the redraw) does not pull the extent towards the origin.
template <typename T>
void Collect(const Table<T>& table, int32_t highest, TRectDbl& extent, int32_t& counted) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    LayerWalks::AskFor(table, static_cast<size_t>(k) + LayerWalks::kAskAhead);
    const T& e = SlotTable::Slot(table, k);
    if (CountAsExtrema(e.Kind)) {
      if (counted == 0)
        extent.Set(FrameOf(e));
      else
        extent = extent.UnionRect(FrameOf(e));
      ++counted;
    }
    Framework::YieldToFramework();
  }
}
}  // namespace

void TLayer::CollectExtrema() {
  int32_t counted = 0;
  Collect(Segments, SegmentsIndex, Extrema, counted);
  Collect(Circles, CirclesIndex, Extrema, counted);
  Collect(Ellipses, EllipsesIndex, Extrema, counted);
  Collect(Beziers, BeziersIndex, Extrema, counted);
  // A polygon or path being built has no extent yet; its members count.
  if (!PolygoneIsOpen) Collect(Polygones, PolygonesIndex, Extrema, counted);
  if (!PolyBezierIsOpen) Collect(PolyBeziers, PolyBeziersIndex, Extrema, counted);
}

void TLayer::DrawExtrema() {
  if (!ShowExtrema) return;
  ExtremaFrame::Draw(Extrema, gColorExtremaLayer);
}

void TLayer::DrawExtrema(const PaintContext& ctx) {
  if (!ctx.ShowExtrema) return;
  ExtremaFrame::Draw(ctx, Extrema, ctx.ColourExtremaLayer);
}
