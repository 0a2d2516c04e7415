/*
 * Finds where an ellipse meets a segment, a Bezier curve or another ellipse, and where tangents
 * from a point touch it. Curves are first sampled into vertices, the ellipse by ApproxVertices at
 * its own NbrApproxSeg, so a crossing lies on the chords and not exactly on the curve. Results go
 * into shared buffers, with the caller's count as fill level.
 */
#include "model/elements/TEllipse.h"

#include "model/elements/ConicGeometry.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TPoint.h"
#include "geometry/InterBuffers.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

// As for circles: crossings of the approximating polygons, in walk order,
// until the buffer is full; the result tells whether any was found.

bool CGraphModule::SegPointsIntersectionFromEllIndex(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q,
                                                     int32_t i, int32_t& n) {
  PrepareInterBuffer(InterSegEll, InterSegEllExist, 2, n);
  TEllipse& e = SlotTable::Slot(L.Ellipses, i);
  const std::vector<TPtDbl> v = e.ApproxVertices(L, e.NbrApproxSeg);
  return Conic::StoreCrossings(InterSegEll, InterSegEllExist, n, Conic::Crossings(limited, v, {P, Q}, false));
}

// Does not prepare the buffer, unlike the forms that take an index: crossings are added from the
// count passed in, so a caller can gather those of several segments P-Q into one buffer.
bool TEllipse::EllCirIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count) {
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  // The ellipse's side first: the point is measured along it.
  return Conic::StoreCrossings(InterCirEll, InterCirEllExist, count, Conic::Crossings(limited, {P, Q}, mine, true));
}

bool TEllipse::IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& count) {
  PrepareInterBuffer(InterEllEll, InterEllEllExist, 4, count);
  TEllipse& other = SlotTable::Slot(L.Ellipses, i);
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  const std::vector<TPtDbl> theirs = other.ApproxVertices(L, other.NbrApproxSeg);
  return Conic::StoreCrossings(InterEllEll, InterEllEllExist, count, Conic::Crossings(limited, mine, theirs, false));
}

// Takes one segment P-Q and, like EllCirIntersection, relies on the caller having prepared
// InterEllEll and count.
bool TEllipse::EllEllIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count) {
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  return Conic::StoreCrossings(InterEllEll, InterEllEllExist, count, Conic::Crossings(limited, {P, Q}, mine, false));
}

bool TEllipse::IntersectionWithBez(TLayer& L, bool limited, int32_t i, int32_t& count) {
  PrepareInterBuffer(InterEllBez, InterEllBezExist, 6, count);
  const std::vector<TPtDbl> theirs = Conic::BezierVertices(L, i);
  const std::vector<TPtDbl> mine = ApproxVertices(L, NbrApproxSeg);
  return Conic::StoreCrossings(InterEllBez, InterEllBezExist, count, Conic::Crossings(limited, mine, theirs, false));
}

bool TEllipse::TgWithEll(TLayer& L, bool limited, int32_t i, int32_t& count) {
  // No tangent leaves a point inside. This returns before the buffer is prepared, so count keeps
  // its old value and only the result tells.
  if (IsPtInside(L, i)) return false;
  PrepareInterBuffer(InterTgEll, TgPtToEllExist, 2, count, true);
  const TPtDbl P = Conic::PointOf(L, i).PP;
  const std::vector<TPtDbl> v = ApproxVertices(L, NbrApproxSeg);
  // The point at parameter 1.0, which is the arc's end when the ellipse is not whole.
  const TPtDbl end = Evaluate(L, 1.0);
  for (const TPtDbl& p : Conic::TangentContacts(limited, P, v, end)) StoreInInterBuffer(InterTgEll, TgPtToEllExist, count, p);
  return count > 0;
}
