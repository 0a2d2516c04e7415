// The extent of a layer: the union of the frames of the elements that count
// for it, and its frame on the canvas.
#include "model/ViewSwitches.h"
#include "model/elements/ExtremaFrame.h"
#include "model/PaintContext.h"
#include "geometry/SlotKind.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "colours/DisplayColours.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace CGraphModule;

namespace {
const TRectDbl& FrameOf(const TSegment& s) { return s.ExtremaRef(); }
template <typename T>
const TRectDbl& FrameOf(const T& e) {
  return e.Extrema;
}

// Works out again the parts of the table's extent that are marked dirty
// (all of them with `all`): each the union of the frames of its counted
// elements, in slot order.
template <typename T>
void WorkOut(const Table<T>& table, int32_t highest, std::vector<TLayer::ExtentBlock>& blocks, bool all) {
  constexpr int32_t n = TLayer::kExtentBlock;
  const int32_t last = LayerWalks::LastSlot(table, highest);
  const size_t count = last < 0 ? 0 : static_cast<size_t>(last / n) + 1;
  if (blocks.size() != count) {
    blocks.assign(count, {});
    all = true;
  }
  for (size_t b = 0; b < count; ++b) {
    TLayer::ExtentBlock& block = blocks[b];
    if (!all && !block.dirty) continue;
    block.counted = 0;
    block.dirty = false;
    ++TLayer::ExtentBlocksWorked;
    const int32_t from = static_cast<int32_t>(b) * n, to = std::min(last, from + n - 1);
    for (int32_t k = from; k <= to; ++k) {
      LayerWalks::AskFor(table, static_cast<size_t>(k) + LayerWalks::kAskAhead);
      const T& e = SlotTable::Slot(table, k);
      if (CountAsExtrema(e.Kind)) {
        if (block.counted == 0)
          block.frame.Set(FrameOf(e));
        else
          block.frame = block.frame.UnionRect(FrameOf(e));
        ++block.counted;
      }
      Framework::YieldToFramework();
    }
  }
}

// Unites the parts into `extent`; the first one counted replaces it, so
// that what it held before (the zero rectangle of the redraw) does not pull
// the extent towards the origin.
void Unite(const std::vector<TLayer::ExtentBlock>& blocks, TRectDbl& extent, int32_t& counted) {
  for (const TLayer::ExtentBlock& block : blocks) {
    if (block.counted == 0) continue;
    if (counted == 0)
      extent.Set(block.frame);
    else
      extent = extent.UnionRect(block.frame);
    counted += block.counted;
  }
}

template <typename T>
void MarkSlot(const Table<T>& table, std::vector<TLayer::ExtentBlock>& blocks, int32_t slot) {
  (void)table;
  if (slot < 0) return;
  const size_t b = static_cast<size_t>(slot / TLayer::kExtentBlock);
  if (b < blocks.size()) blocks[b].dirty = true;
}

#ifndef NDEBUG
// The extent as a walk of every element unites it, for the debug build's
// check of the parts.
template <typename T>
void Collect(const Table<T>& table, int32_t highest, TRectDbl& extent, int32_t& counted) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    const T& e = SlotTable::Slot(table, k);
    if (CountAsExtrema(e.Kind)) {
      if (counted == 0)
        extent.Set(FrameOf(e));
      else
        extent = extent.UnionRect(FrameOf(e));
      ++counted;
    }
  }
}
#endif
}  // namespace

void TLayer::MarkFrameChanged(uint64_t type, int32_t slot) {
  std::array<std::vector<ExtentBlock>, 6>& t = Extents.tables;
  switch (GetKind(type)) {
    case Segment: return MarkSlot(Segments, t[0], slot);
    case Circle: return MarkSlot(Circles, t[1], slot);
    case Ellipse: return MarkSlot(Ellipses, t[2], slot);
    case Bezier: return MarkSlot(Beziers, t[3], slot);
    case Polygone:
      MarkSlot(Polygones, t[4], slot);
      if (LayerWalks::IsLive(Polygones, slot)) {
        const TPolygone& p = SlotTable::Slot(Polygones, slot);
        for (int32_t k = 0; k < p.MemberTotal() && static_cast<size_t>(k) < p.Segments.size(); ++k)
          MarkSlot(Segments, t[0], p.Segments[static_cast<size_t>(k)]);
      }
      return;
    case PolyBezier:
      MarkSlot(PolyBeziers, t[5], slot);
      if (LayerWalks::IsLive(PolyBeziers, slot)) {
        const TPolyBezier& p = SlotTable::Slot(PolyBeziers, slot);
        for (int32_t k = 0; k < p.MemberTotal() && static_cast<size_t>(k) < p.Beziers.size(); ++k)
          MarkSlot(Beziers, t[3], p.Beziers[static_cast<size_t>(k)]);
      }
      return;
    default: return;
  }
}

void TLayer::MarkFrameWritten(uint64_t type, int32_t slot) {
  MarkFrameChanged(type, slot);
  Extents.written = true;
}

void TLayer::CollectExtrema() {
  // A change of shape, or of a bit the extent reads, reaches any part; a
  // redraw from scratch (the incremental redraw off) works out every part.
  const bool all = !Extents.valid || Extents.shapeChanges != Changes.ShapeChanges() ||
                   Extents.kindChanges != SlotCounting::Epoch || !IncrementalRedraw::On();
  std::array<std::vector<ExtentBlock>, 6>& t = Extents.tables;
  WorkOut(Segments, SegmentsIndex, t[0], all);
  WorkOut(Circles, CirclesIndex, t[1], all);
  WorkOut(Ellipses, EllipsesIndex, t[2], all);
  WorkOut(Beziers, BeziersIndex, t[3], all);
  WorkOut(Polygones, PolygonesIndex, t[4], all);
  WorkOut(PolyBeziers, PolyBeziersIndex, t[5], all);
  Extents.valid = true;
  Extents.written = false;
  Extents.shapeChanges = Changes.ShapeChanges();
  Extents.kindChanges = SlotCounting::Epoch;
#ifndef NDEBUG
  TRectDbl walked = Extrema;
  int32_t walkedCount = 0;
  Collect(Segments, SegmentsIndex, walked, walkedCount);
  Collect(Circles, CirclesIndex, walked, walkedCount);
  Collect(Ellipses, EllipsesIndex, walked, walkedCount);
  Collect(Beziers, BeziersIndex, walked, walkedCount);
  if (!PolygoneIsOpen) Collect(Polygones, PolygonesIndex, walked, walkedCount);
  if (!PolyBezierIsOpen) Collect(PolyBeziers, PolyBeziersIndex, walked, walkedCount);
#endif
  int32_t counted = 0;
  Unite(t[0], Extrema, counted);
  Unite(t[1], Extrema, counted);
  Unite(t[2], Extrema, counted);
  Unite(t[3], Extrema, counted);
  // A polygon or path being built has no extent yet; its members count.
  if (!PolygoneIsOpen) Unite(t[4], Extrema, counted);
  if (!PolyBezierIsOpen) Unite(t[5], Extrema, counted);
#ifndef NDEBUG
  // Every rewrite of a frame must mark it: a debug build makes sure of it.
  if (walkedCount != counted || (counted > 0 && (walked.xMin != Extrema.xMin || walked.xMax != Extrema.xMax ||
                                                    walked.yMin != Extrema.yMin || walked.yMax != Extrema.yMax))) {
    std::fprintf(stderr, "layer extent kept past a change of a frame that was not marked\n");
    std::abort();
  }
#endif
}

void TLayer::DrawExtrema() {
  if (!ShowExtrema) return;
  ExtremaFrame::Draw(Extrema, gColorExtremaLayer);
}

void TLayer::DrawExtrema(const PaintContext& ctx) {
  if (!ctx.ShowExtrema) return;
  ExtremaFrame::Draw(ctx, Extrema, ctx.ColourExtremaLayer);
}
