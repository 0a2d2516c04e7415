#include "model/elements/ConicGeometry.h"

#include "geometry/Angles.h"
#include "platform/Framework.h"

#include <algorithm>
#include <cmath>
#include <optional>

using CGraphModule::myAtan2;
using CGraphModule::SegSegIntersection;

double Conic::ArcEnd(double phi, double beta, bool counterClockwise) {
  // Equality changes nothing: an end in the start's direction is an empty
  // arc in either sense.
  if (counterClockwise && beta < phi) beta += kFullTurn;
  if (!counterClockwise && beta > phi) beta -= kFullTurn;
  return beta;
}

std::vector<TPtDbl> Conic::Crossings(bool limited, const std::vector<TPtDbl>& a, const std::vector<TPtDbl>& b,
                                     bool bFirst) {
  std::vector<TPtDbl> found;
  for (size_t i = 1; i < a.size(); ++i) {
    const TPtDbl& A0 = a[i - 1];
    const TPtDbl& A1 = a[i];
    for (size_t j = 1; j < b.size(); ++j) {
      TPtDbl I;
      const bool met = bFirst ? SegSegIntersection(limited, b[j - 1], b[j], A0, A1, I)
                              : SegSegIntersection(limited, A0, A1, b[j - 1], b[j], I);
      if (met) found.push_back(I);
    }
    Framework::YieldToFramework();
  }
  return found;
}

namespace {
// Two readings of one crossing differ only by the rounding of the two sides
// they were measured along.
bool SamePoint(const TPtDbl& p, const TPtDbl& q) {
  const double scale = std::max({1.0, std::fabs(p.xx), std::fabs(p.yy)});
  const double tol = 1e-9 * scale;
  return std::fabs(p.xx - q.xx) <= tol && std::fabs(p.yy - q.yy) <= tol;
}
}  // namespace

bool Conic::StoreCrossings(TPtDblSlots& pts, FlagSlots& flags, int32_t& count, const std::vector<TPtDbl>& crossings) {
  bool stored = false;
  for (const TPtDbl& p : crossings) {
    bool known = false;
    for (int32_t k = 0; k < count && static_cast<size_t>(k) < pts.size(); ++k) {
      const auto& slot = pts[static_cast<size_t>(k)];
      if (flags[static_cast<size_t>(k)] && slot && SamePoint(*slot, p)) {
        known = true;
        break;
      }
    }
    if (known) continue;
    if (!CGraphModule::StoreInInterBuffer(pts, flags, count, p)) break;
    stored = true;
  }
  return stored;
}

std::vector<TPtDbl> Conic::TangentContacts(bool, const TPtDbl& P, const std::vector<TPtDbl>& v,
                                           const TPtDbl& end) {
  std::vector<TPtDbl> contacts;
  if (v.empty()) return contacts;
  // One best candidate for both walks: when the backward walk has none of its
  // own, the forward walk's stands in for it too.
  std::optional<TPtDbl> best;
  double bestDiff = 1.0;

  auto examine = [&](const TPtDbl& A, const TPtDbl& B) {
    const TPtDbl M = (A + B) * 0.5;
    // The sight line from P to the side's middle meets the side there by
    // construction; only a side of no length, or one on a line through P,
    // has no such point. Asking whether the meeting lies within both pieces
    // would turn on the rounding of an end parameter of exactly 1 and drop
    // every other side at random.
    TPtDbl I;
    if (!SegSegIntersection(false, P, M, A, B, I)) return;
    const double toSide = myAtan2(I.xx - P.xx, I.yy - P.yy);
    const double alongSide = myAtan2(B.xx - A.xx, B.yy - A.yy);
    // Directions just above 0 and just below a full turn are neighbours.
    double d = std::fabs(toSide - alongSide);
    d = std::min(d, kFullTurn - d);
    if (d < bestDiff) {
      bestDiff = d;
      best = I;
    }
    if (d < 0.01) contacts.push_back(I);
  };

  const size_t N = v.size() - 1;
  TPtDbl A = v[0];
  for (size_t j = 1; j <= N; ++j) {
    examine(A, v[j]);
    if (contacts.size() == 1) break;
    A = v[j];
    Framework::YieldToFramework();
  }
  if (contacts.empty() && best) contacts.push_back(*best);

  bestDiff = 1.0;
  A = end;
  for (size_t j = N; j-- > 0;) {
    examine(A, v[j]);
    if (contacts.size() == 2) break;
    A = v[j];
    Framework::YieldToFramework();
  }
  if (contacts.size() == 1 && best) contacts.push_back(*best);
  return contacts;
}

std::vector<std::pair<int32_t, int32_t>> Conic::StarWalk(int32_t n) {
  std::vector<std::pair<int32_t, int32_t>> sides;
  if (n <= 0) return sides;
  const bool odd = n % 2 != 0;
  const int32_t last = odd ? n - 1 : n;
  int32_t j = 0, prev = 0;
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t k = (j + 2) % n;
    sides.emplace_back(prev, k);
    if (odd) {
      j = k;
      prev = k;
    } else {
      j = i;
      prev = i;
    }
    Framework::YieldToFramework();
  }
  return sides;
}
