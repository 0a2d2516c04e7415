#include "model/editing/SmoothControls.h"

#include "model/GraphModuleDefaults.h"
#include "geometry/Angles.h"
#include "platform/Framework.h"

#include <cmath>
#include <utility>
#include <limits>

namespace LayerModule {

void GetControls(const TPtDbl& P0, const TPtDbl& P1, const TPtDbl& P2) {
  const double k = CGraphModule::Stiffness;
  const TPtDbl a = P1 - P0;
  const TPtDbl b = P2 - P0;
  // The x component goes first, as the ordinate: both angles are measured
  // from the y axis towards the x axis, which makes the direction below the
  // tangent and not the bisector itself.
  const double t1 = CGraphModule::myAtan(a.xx, a.yy);
  const double t2 = CGraphModule::myAtan(b.xx, b.yy);
  const double c = std::cos(t1) * std::cos(t2) + std::sin(t1) * std::sin(t2);
  const double s = (-std::sin(t1)) * std::cos(t2) + std::cos(t1) * std::sin(t2);
  const double h = CGraphModule::myAtan(s, c) / 2.0;
  const double psi = -(h + t1);
  const double la = a.Len() * k, lb = b.Len() * k;
  const TPtDbl ap(la * std::cos(psi), la * std::sin(psi));
  const TPtDbl bp(lb * std::cos(psi), lb * std::sin(psi));
  if (h < 0) {
    gCTP.Set(P0 - bp);
    gCTM.Set(P0 + ap);
  } else {  // also when h is not a number
    gCTM.Set(P0 - bp);
    gCTP.Set(P0 + ap);
  }
}

std::vector<TControl> ClosedChainControls(const std::vector<TPtDbl>& vertices) {
  const size_t n = vertices.size();
  std::vector<TControl> spans(n);
  for (size_t i = 0; i < n; ++i) {
    const TPtDbl& previous = vertices[i == 0 ? n - 1 : i - 1];
    const TPtDbl& next = vertices[i + 1 == n ? 0 : i + 1];
    GetControls(vertices[i], previous, next);
    spans[i].Control1.Set(gCTP);
    spans[i == 0 ? n - 1 : i - 1].Control2.Set(gCTM);
    Framework::YieldToFramework();
  }
  return spans;
}

std::vector<TControl> MemberChainControls(const MemberChain::Ends& ends, const std::vector<bool>& reversed,
                                          const std::function<TPtDbl(int32_t)>& position) {
  const size_t n = ends.size();
  std::vector<int32_t> vertex(n);
  std::vector<TPtDbl> at(n);
  for (size_t k = 0; k < n; ++k) {
    vertex[k] = MemberChain::EntryOf(ends, reversed, k);
    at[k] = position(vertex[k]);
  }
  std::vector<TControl> spans = ClosedChainControls(at);
  for (size_t k = 0; k < n; ++k) {
    TControl& span = spans[k];
    span.Org = vertex[k];
    span.Ext = vertex[k + 1 < n ? k + 1 : 0];
    if (reversed[k]) {
      std::swap(span.Org, span.Ext);
      std::swap(span.Control1, span.Control2);
    }
  }
  return spans;
}

int32_t StiffnessOf(double factor) {
  const double k = std::round(1.0 / factor);
  // A factor of 0 or a damaged one gives no usable k: the start-up 3.
  if (!std::isfinite(k) || k < 1 || k > std::numeric_limits<int32_t>::max()) return 3;
  return static_cast<int32_t>(k);
}

}  // namespace LayerModule
