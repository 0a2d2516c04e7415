#include "model/elements/BezierMath.h"
#include "model/elements/TBezier.h"
#include "geometry/InterBuffers.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

namespace {
constexpr int kSegBezSlots = 3;
constexpr int kCurveSlots = 6;
constexpr int kTangentSlots = 2;

// The same crossing read on the two chords that meet at a polygon vertex:
// the readings differ only by rounding.
bool AlreadyStored(const TPtDblSlots& pts, const FlagSlots& flags, int32_t n, const TPtDbl& p) {
  const double tol = 1e-9 * std::max({1.0, std::fabs(p.xx), std::fabs(p.yy)});
  for (int32_t k = 0; k < n && static_cast<size_t>(k) < pts.size(); ++k) {
    const auto& q = pts[static_cast<size_t>(k)];
    if (flags[static_cast<size_t>(k)] && q && std::fabs(q->xx - p.xx) <= tol && std::fabs(q->yy - p.yy) <= tol)
      return true;
  }
  return false;
}

// Stores the points while the buffer has room, each crossing once, so that
// a crossing on a vertex cannot push a later one out; true when one was
// stored.
bool StoreAll(TPtDblSlots& pts, FlagSlots& flags, int32_t& n, const std::vector<TPtDbl>& found) {
  bool stored = false;
  for (const TPtDbl& p : found)
    if (!AlreadyStored(pts, flags, n, p) && StoreInInterBuffer(pts, flags, n, p)) stored = true;
  return stored;
}

TBezier& CurveAt(const TLayer& L, int32_t i) { return SlotTable::Slot(L.Beziers, i); }
}  // namespace

bool CGraphModule::SegPointsIntersectionFromBezIndex(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q,
                                                     int32_t i, int32_t& n) {
  PrepareInterBuffer(InterSegBez, InterSegBezExist, kSegBezSlots, n);
  const std::vector<TPtDbl> v = CurveAt(L, i).ApproxVertices(L);
  // Each crossing is computed on the curve's chord.
  return StoreAll(InterSegBez, InterSegBezExist, n, BezierMath::PieceCrossings(limited, P, Q, v, false));
}

bool TBezier::CirBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n) {
  const std::vector<TPtDbl> v = ApproxVertices(L);
  return StoreAll(InterCirBez, InterCirBezExist, n, BezierMath::PieceCrossings(limited, P, Q, v, true));
}

bool TBezier::EllBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n) {
  const std::vector<TPtDbl> v = ApproxVertices(L);
  return StoreAll(InterEllBez, InterEllBezExist, n, BezierMath::PieceCrossings(limited, P, Q, v, true));
}

bool TBezier::BezBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n) {
  const std::vector<TPtDbl> v = ApproxVertices(L);
  return StoreAll(InterBezBez, InterBezBezExist, n, BezierMath::PieceCrossings(limited, P, Q, v, true));
}

bool TBezier::IntersectionWithBez(const TLayer& L, bool limited, int32_t i, int32_t& n) {
  PrepareInterBuffer(InterBezBez, InterBezBezExist, kCurveSlots, n);
  const std::vector<TPtDbl> v = ApproxVertices(L);
  TBezier& other = CurveAt(L, i);
  bool found = false;
  for (size_t j = 1; j < v.size(); ++j)
    if (other.BezBezIntersection(L, limited, v[j - 1], v[j], n)) found = true;
  return found;
}

bool TBezier::TgWithBez(const TLayer& L, bool /*limited*/, int32_t i, int32_t& n) {
  // The line from the point to a chord's midpoint meets the chord at that
  // midpoint whether pieces or lines are asked for, so the flag changes
  // nothing here.
  const TPtDbl M = L.PointAt(i).PP;
  PrepareInterBuffer(InterTgBez, TgPtToBezExist, kTangentSlots, n, true);
  const std::vector<TPtDbl> v = ApproxVertices(L);
  const TPtDbl end = Evaluate(L, 1.0);
  StoreAll(InterTgBez, TgPtToBezExist, n, BezierMath::TangentContacts(M, v, end));
  return n > 0;
}
