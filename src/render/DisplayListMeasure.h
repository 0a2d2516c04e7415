#pragma once
// What the repair's finding of changes shares between its two files (the
// changes of every entry and point, DisplayListChanges.cpp, and those the
// journals marked, DisplayListMarkChanges.cpp): measuring an entry, and
// telling whether evaluating it moved points or has arrow heads to place.
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "geometry/KindWord.h"
#include "model/elements/TPoint.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"

#include <cstdint>
#include <cstring>

class TDrawingOrder;

namespace DisplayList::detail {
// Evaluates and draws an element again, as `draw` does; true when that may
// have changed points, which the elements after it and the points themselves
// may be drawn from: an arc places its connection point (true when it moved), and
// an ellipse that gives way to a circle gives its points that circle's
// roles.
template <typename T, typename F>
bool MovesPoints(const TLayer& L, const Table<T>& table, int32_t index, F&& draw) {
  if (!LayerWalks::IsLive(table, index)) {
    draw();
    return true;
  }
  const T& curve = *table[static_cast<size_t>(index)];
  TPoint* connection = nullptr;
  if (curve.IsArc() && LayerWalks::IsLive(L.Points, curve.PtConnect)) connection = &L.PointAt(curve.PtConnect);
  const TPtDbl before = connection ? connection->PP : TPtDbl();
  const size_t circles = L.Circles.size();
  draw();
  if (CGraphModule::IsOfKind(curve.Kind, CGraphModule::CanbeDeleted) || L.Circles.size() != circles) return true;
  if (!connection) return false;
  const TPtDbl& now = connection->PP;
  // Compared bit for bit: a point that is not a number has moved.
  return std::memcmp(&before.xx, &now.xx, sizeof(double)) != 0 ||
         std::memcmp(&before.yy, &now.yy, sizeof(double)) != 0;
}

template <typename F>
bool MovesPoints(const TLayer& L, uint64_t type, int32_t index, F&& draw) {
  if (type == CGraphModule::Circle) return MovesPoints(L, L.Circles, index, draw);
  if (type == CGraphModule::Ellipse) return MovesPoints(L, L.Ellipses, index, draw);
  draw();
  return false;
}

// Whether entry `d` shows an arrow head that no evaluation placed: one read
// with the drawing (an Undo's), held in common, on its own stroke or for a
// polygon or a path on a member's, since the figure's evaluation places its
// sides' and curves' heads.
bool ShowsAnUnplacedHead(const TLayer& L, const TDrawingOrder& d);

// Measures what `draw` would paint, painting nothing: its frame and pieces.
template <typename F>
Item Measure(Graphics& g, const DisplayKeys::Split& keys, F&& draw) {
  GraphicsPieces::Keep(g, true);
  g.OpenFrame(true);
  try {
    draw();
  } catch (...) {
    GraphicsPieces::Take(g, g.CloseFrame());
    throw;
  }
  return Closed(g, keys);
}
}  // namespace DisplayList::detail
