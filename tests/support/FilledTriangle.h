#pragma once
// A triangle filled opaque on three points of a layer, as the drawing tests
// build their figures.
#include "geometry/KindWord.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <QColor>
#include <cstdint>
#include <utility>

// The polygon a, b, d, its fill opaque and its pen `colour`; its slot.
inline int32_t AddFilledTriangle(TLayer& L, int32_t a, int32_t b, int32_t d, const QColor& colour) {
  using namespace CGraphModule;
  const int32_t g = L.AddPolygone();
  L.PolygoneIsOpen = true;
  L.CurrentPolygoneIndex = g;
  TPolygone& poly = SlotTable::Slot(L.Polygones, g);
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}})
    poly.AddSegment(L.AddSegment(from, to, Segment | Standard));
  TStroke& first = L.SegmentAt(poly.Segments.front()).StrokeRef();
  first.StrokeKind |= StrokeFillOpacity;
  first.StrokeColor = colour;
  L.PolygoneIsOpen = false;
  return g;
}
