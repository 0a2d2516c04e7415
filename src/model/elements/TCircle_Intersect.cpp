#include "model/elements/TCircle.h"

#include "model/elements/ConicGeometry.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "geometry/InterBuffers.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

// Crossings are sought on the approximating polygons only: every side of one
// against every side of the other, in walk order, until the buffer is full.
// Each pair is computed by the element that comes first in the order
// segment, circle, ellipse, Bézier curve.

bool CGraphModule::SegPointsIntersectionFromCirIndex(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q,
                                                     int32_t i, int32_t& n) {
  PrepareInterBuffer(InterSegCir, InterSegCirExist, 2, n);
  TCircle& c = SlotTable::Slot(L.Circles, i);
  const std::vector<TPtDbl> v = c.ApproxVertices(L, c.NbrApproxSeg);
  // The circle's side first: the point is measured along it.
  return Conic::StoreCrossings(InterSegCir, InterSegCirExist, n, Conic::Crossings(limited, v, {P, Q}, false));
}

bool TCircle::IntersectionWithCir(TLayer& L, bool limited, int32_t i, int32_t& count) {
  PrepareInterBuffer(InterCirCir, InterCirCirExist, 2, count);
  TCircle& other = SlotTable::Slot(L.Circles, i);
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  const std::vector<TPtDbl> theirs = other.ApproxVertices(L, other.NbrApproxSeg);
  return Conic::StoreCrossings(InterCirCir, InterCirCirExist, count, Conic::Crossings(limited, mine, theirs, false));
}

bool TCircle::CirCirIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count) {
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  return Conic::StoreCrossings(InterCirCir, InterCirCirExist, count, Conic::Crossings(limited, {P, Q}, mine, false));
}

bool TCircle::IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& count) {
  PrepareInterBuffer(InterCirEll, InterCirEllExist, 4, count);
  TEllipse& other = SlotTable::Slot(L.Ellipses, i);
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  const std::vector<TPtDbl> theirs = other.ApproxVertices(L, other.NbrApproxSeg);
  // The ellipse's side first: the point is measured along it.
  return Conic::StoreCrossings(InterCirEll, InterCirEllExist, count, Conic::Crossings(limited, mine, theirs, true));
}

bool TCircle::IntersectionWithBez(TLayer& L, bool limited, int32_t i, int32_t& count) {
  PrepareInterBuffer(InterCirBez, InterCirBezExist, 6, count);
  const std::vector<TPtDbl> theirs = Conic::BezierVertices(L, i);
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  return Conic::StoreCrossings(InterCirBez, InterCirBezExist, count, Conic::Crossings(limited, mine, theirs, false));
}

bool TCircle::TgWithCir(TLayer& L, bool limited, int32_t i, int32_t& count) {
  // From inside the whole circle there is no tangent; the buffer keeps what
  // the last computation left.
  if (IsPtInside(L, i)) return false;
  PrepareInterBuffer(InterTgCir, TgPtToCirExist, 2, count, true);
  const TPtDbl P = Conic::PointOf(L, i).PP;
  const std::vector<TPtDbl> v = ApproxVertices(L, NbrApproxSeg);
  const TPtDbl end = Evaluate(L, 1.0);
  for (const TPtDbl& p : Conic::TangentContacts(limited, P, v, end)) StoreInInterBuffer(InterTgCir, TgPtToCirExist, count, p);
  return count > 0;
}
