#include "model/elements/BezierMath.h"

#include <algorithm>

#include "geometry/Angles.h"

#include <cmath>
#include <optional>

namespace {
// The turn as every stored angle knows it.
constexpr double kTurn = 6.2831853;
// A chord within this angle of the line from the point touches the curve.
constexpr double kContact = 0.01;
// A walk that found no contact keeps its best chord when within this angle.
constexpr double kNearContact = 0.1;
}  // namespace

TPtDbl BezierMath::PointAt(const Cubic& c, double t) {
  const double s = 1.0 - t;
  TPtDbl r;
  r.xx = s * s * s * c.P0.xx + 3 * t * s * s * c.P1.xx + 3 * t * t * s * c.P2.xx + t * t * t * c.P3.xx;
  r.yy = s * s * s * c.P0.yy + 3 * t * s * s * c.P1.yy + 3 * t * t * s * c.P2.yy + t * t * t * c.P3.yy;
  return r;
}

void BezierMath::StretchBox(const Cubic& c, double t0, double t1, double box[4]) {
  // The stretch's control points are the blossoms (t0, t0, t0), (t0, t0, t1),
  // (t0, t1, t1) and (t1, t1, t1): de Casteljau's steps, one parameter each.
  const auto lerp = [](const TPtDbl& a, const TPtDbl& b, double t) {
    return TPtDbl(a.xx + (b.xx - a.xx) * t, a.yy + (b.yy - a.yy) * t);
  };
  const auto blossom = [&](double a, double b, double d) {
    const TPtDbl q0 = lerp(c.P0, c.P1, a), q1 = lerp(c.P1, c.P2, a), q2 = lerp(c.P2, c.P3, a);
    return lerp(lerp(q0, q1, b), lerp(q1, q2, b), d);
  };
  const TPtDbl points[4] = {blossom(t0, t0, t0), blossom(t0, t0, t1), blossom(t0, t1, t1), blossom(t1, t1, t1)};
  box[0] = box[2] = points[0].xx;
  box[1] = box[3] = points[0].yy;
  for (const TPtDbl& p : points) {
    box[0] = std::min(box[0], p.xx), box[2] = std::max(box[2], p.xx);
    box[1] = std::min(box[1], p.yy), box[3] = std::max(box[3], p.yy);
  }
}

TPtDbl BezierMath::DerivativeAt(const Cubic& c, double t) {
  const double s = 1.0 - t;
  const double k0 = -3 * s * s, k1 = 3 * s * s - 6 * t * s, k2 = 6 * t * s - 3 * t * t, k3 = 3 * t * t;
  return {k0 * c.P0.xx + k1 * c.P1.xx + k2 * c.P2.xx + k3 * c.P3.xx,
          k0 * c.P0.yy + k1 * c.P1.yy + k2 * c.P2.yy + k3 * c.P3.yy};
}

std::vector<TPtDbl> BezierMath::Vertices(const Cubic& c, int32_t n) {
  std::vector<TPtDbl> v;
  v.reserve(n > 0 ? static_cast<size_t>(n) + 1 : 1);
  v.push_back(PointAt(c, 0.0));
  const double step = 1.0 / n;
  for (int32_t j = 1; j <= n; ++j) v.push_back(PointAt(c, j * step));
  return v;
}

std::vector<TPtDbl> BezierMath::PieceCrossings(bool limited, const TPtDbl& P, const TPtDbl& Q,
                                               const std::vector<TPtDbl>& v, bool pieceFirst) {
  std::vector<TPtDbl> found;
  for (size_t j = 1; j < v.size(); ++j) {
    TPtDbl I;
    const bool hit = pieceFirst ? CGraphModule::SegSegIntersection(limited, P, Q, v[j - 1], v[j], I)
                                : CGraphModule::SegSegIntersection(limited, v[j - 1], v[j], P, Q, I);
    if (hit) found.push_back(I);
  }
  return found;
}

double BezierMath::AngleGap(double a1, double a2) {
  double d = std::fmod(std::fabs(a1 - a2), kTurn);
  if (d > kTurn - d) d = kTurn - d;
  return d;
}

namespace {
// One walk over the chords (a[k], b[k]); the contact it gives, if any.
template <typename ChordAt>
std::optional<TPtDbl> ContactOfWalk(const TPtDbl& M, size_t chords, ChordAt chordAt) {
  double best = 1.0;
  std::optional<TPtDbl> kept;
  for (size_t k = 0; k < chords; ++k) {
    const auto [A, B] = chordAt(k);
    const TPtDbl mid = (A + B) * 0.5;
    // The line from M to the chord's midpoint meets the chord there; a chord
    // whose line runs through M gives no candidate.
    if (CGraphModule::Det(B - A, mid - M) == 0) continue;
    const double a1 = CGraphModule::myAtan2(mid.xx - M.xx, mid.yy - M.yy);
    const double a2 = CGraphModule::myAtan2(B.xx - A.xx, B.yy - A.yy);
    const double d = BezierMath::AngleGap(a1, a2);
    if (d < best) {
      best = d;
      kept = mid;
    }
    if (d < kContact) return mid;
  }
  if (kept && best < kNearContact) return kept;
  return std::nullopt;
}
}  // namespace

std::vector<TPtDbl> BezierMath::TangentContacts(const TPtDbl& M, const std::vector<TPtDbl>& v, const TPtDbl& end) {
  std::vector<TPtDbl> found;
  if (v.size() < 2) return found;
  const size_t chords = v.size() - 1;
  const auto forward = ContactOfWalk(M, chords, [&](size_t k) { return std::pair(v[k], v[k + 1]); });
  // Backwards from the exact extremity: the first chord ends at v[N - 1].
  const auto backward = ContactOfWalk(M, chords, [&](size_t k) {
    const size_t j = chords - 1 - k;
    return std::pair(k == 0 ? end : v[j + 1], v[j]);
  });
  if (forward) found.push_back(*forward);
  if (backward && !(forward && *forward == *backward)) found.push_back(*backward);
  return found;
}
