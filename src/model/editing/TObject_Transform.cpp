// Shifting, zooming, rotating and mirroring the object selected in the
// handle's layer. Each walk hands the operation to the selected element's own
// operation of the same name, whose points move once each and mark
// themselves AlreadyCopied; the marks are cleared before the walk, so that
// every point moves, and after it, so that none outlives it.
#include "model/editing/TObject.h"

#include "model/editing/TGroup.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

// Runs op on the element selected in L: op(element) for a point or a drawn
// element, and for each member of a group that is a drawn element not yet
// marked (the layer is then marked modified). The element operations are
// handed L, whatever layer is current.
template <typename Op>
void Walk(TLayer& L, Op op) {
  L.ResetTag(G::AlreadyCopied);
  // Cleared again also when an element operation fails half-way.
  struct ClearAfter {
    TLayer& L;
    ~ClearAfter() { L.ResetTag(G::AlreadyCopied); }
  } clearAfter{L};
  if (L.SelectedObject) {
    const uint64_t type = L.SelectedObject->Type;
    const int32_t index = L.SelectedObject->Index;
    if (type == G::Point) {
      op(Slot(L.Points, index));
    } else if (type == G::Group) {
      for (int32_t m = 0;; ++m) {
        const TGroup& g = Slot(L.Groups, index);
        if (m >= g.NbrElementsInGroup || m >= static_cast<int32_t>(std::min(g.ElementKind.size(), g.ElementIndex.size())))
          break;
        const uint64_t member = g.ElementKind[static_cast<size_t>(m)];
        if (member != G::Point)
          L.WithDrawable(member, g.ElementIndex[static_cast<size_t>(m)], [&](auto& e) {
            if (!G::IsOfKind(e.Kind, G::AlreadyCopied)) op(e);
          });
        Framework::YieldToFramework();
      }
      L.AddModif();
    } else {
      L.WithDrawable(type, index, op);
    }
  }
}

TLayer& Owner(TLayer* L) {
  if (!L) throw NilObjectException("object handle without its layer");
  return *L;
}
}  // namespace

void TObject::Shift(const TPt& d, const TEchelle& E) {
  TLayer& L = Owner(OwnedBy);
  Walk(L, [&](auto& e) { e.Shift(L, d, E); });
}

void TObject::Zoom(const TPtDbl& factors) {
  TLayer& L = Owner(OwnedBy);
  Walk(L, [&](auto& e) { e.Zoom(L, factors, Extrema); });
}

void TObject::Rotate(double angle) {
  // The centre is taken from the frame before anything moves.
  const TPtDbl centre((Extrema.xMax + Extrema.xMin) / 2.0, (Extrema.yMax + Extrema.yMin) / 2.0);
  TLayer& L = Owner(OwnedBy);
  Walk(L, [&](auto& e) { e.Rotate(L, angle, centre); });
}

void TObject::Flip(int32_t direction) {
  TLayer& L = Owner(OwnedBy);
  Walk(L, [&](auto& e) { e.Flip(L, direction, Extrema); });
}
