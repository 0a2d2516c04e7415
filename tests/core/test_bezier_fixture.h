#pragma once
// A drawing fixture with helpers that build curves, segments, polygons and
// paths on the current layer from user positions.
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "support/DrawingFixture.h"

#include <cmath>
#include <vector>

class CurveFixture : public DrawingFixture {
protected:
  int32_t Pt(const TPtDbl& p) { return layer().AddPoint(p.xx, p.yy, CGraphModule::Point); }
  // A curve from a to d with handles b (of a) and c (of d).
  int32_t Curve(const TPtDbl& a, const TPtDbl& b, const TPtDbl& c, const TPtDbl& d) {
    return layer().AddBezier(Pt(a), Pt(d), Pt(b), Pt(c), CGraphModule::Bezier);
  }
  int32_t CurveOn(int32_t org, int32_t tend1, int32_t tend2, int32_t ext) {
    return layer().AddBezier(org, ext, tend1, tend2, CGraphModule::Bezier);
  }
  TBezier& curve(int32_t i) { return SlotTable::Slot(layer().Beziers, i); }
  TSegment& segment(int32_t i) { return layer().SegmentAt(i); }
  TPolygone& polygon(int32_t i) { return SlotTable::Slot(layer().Polygones, i); }
  TPolyBezier& path(int32_t i) { return SlotTable::Slot(layer().PolyBeziers, i); }
  TPoint& point(int32_t i) { return layer().PointAt(i); }

  // A polygon through the given point indices, each side listing the
  // polygon as its owner, as the polygon tool builds it.
  int32_t Polygon(const std::vector<int32_t>& vertices) {
    TLayer& L = layer();
    const int32_t p = L.AddPolygone();
    L.PolygoneIsOpen = true;
    for (size_t k = 0; k + 1 < vertices.size(); ++k) {
      const int32_t s = L.AddSegment(vertices[k], vertices[k + 1], CGraphModule::Segment);
      polygon(p).AddSegment(s);
      segment(s).BelongingTo->SetBelonging(CGraphModule::Polygone, p, CGraphModule::Segment);
    }
    L.PolygoneIsOpen = false;
    return p;
  }
  // A path through the given curves (already made), as the path tool links
  // them.
  int32_t Path(const std::vector<int32_t>& curves) {
    const int32_t p = layer().AddPolyBezier();
    for (int32_t c : curves) {
      path(p).AddBezier(c);
      curve(c).Kind |= CGraphModule::PolyBezier;
      curve(c).BelongingTo->SetBelonging(CGraphModule::PolyBezier, p, CGraphModule::Bezier);
    }
    return p;
  }
  static bool Near(const TPtDbl& a, const TPtDbl& b, double tol = 1e-9) {
    return std::fabs(a.xx - b.xx) <= tol && std::fabs(a.yy - b.yy) <= tol;
  }
  void ClearBackdrop() { image().fill(Qt::white); }
  bool IsWhite(const TPt& p) { return ColourAt(p) == QColor(Qt::white); }
};
