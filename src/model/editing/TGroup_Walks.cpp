// The group's walks over its members: the transforms, the selection mark,
// and the centre of gravity; and the plain operations on its lists.
#include "model/GraphModuleDefaults.h"
#include "model/editing/TGroup.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
size_t MembersOf(const TGroup& g) {
  // The common length of count and lists, so that an index below it is valid in both lists. A
  // count of 4 with only 3 kinds stored gives 3.
  return std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementKind.size(), g.ElementIndex.size()});
}

// Runs op on each member that is a live segment, circle, ellipse, curve,
// polygon or path of L. The count is read at each member.
template <typename Op>
void ForEachMember(const TLayer* L, const TGroup& g, Op op) {
  if (!L) return;
  for (size_t m = 0; m < MembersOf(g); ++m) {
    const uint64_t type = GetKind(g.ElementKind[m]);
    const int32_t i = g.ElementIndex[m];
    // The liveness test must come before the dereference. L is const, yet op may still change the
    // element, because constness does not pass through the pointers the tables hold; SetSelected
    // relies on this.
    auto live = [&](const auto& table) {
      if (LayerWalks::IsLive(table, i)) op(*table[static_cast<size_t>(i)]);
    };
    // A member of another type, such as a point, matches no branch and is passed over.
    if (type == Segment) live(L->Segments);
    else if (type == Circle) live(L->Circles);
    else if (type == Ellipse) live(L->Ellipses);
    else if (type == Bezier) live(L->Beziers);
    else if (type == Polygone) live(L->Polygones);
    else if (type == PolyBezier) live(L->PolyBeziers);
    Framework::YieldToFramework();
  }
}

// A transform walk: members already marked are passed over; the layer is
// marked modified once at the end.
template <typename Op>
void Transform(TLayer& L, const TGroup& g, Op op) {
  // The mark is read when the member's turn comes, not beforehand, so a member marked by an
  // earlier member's walk is skipped and does not move twice.
  ForEachMember(&L, g, [&](auto& e) {
    if (!IsOfKind(e.Kind, AlreadyCopied)) op(e);
  });
  // Runs even when no member took the operation, as with an empty group.
  L.AddModif();
}

template <typename Table>
void MarkParts(int32_t total, const std::vector<int32_t>& parts, const Table& table, bool selected) {
  // The total must not exceed parts.size(), since parts is indexed unchecked; the slots it names
  // are tested for liveness.
  for (int32_t k = 0; k < total; ++k) {
    const int32_t s = parts[static_cast<size_t>(k)];
    if (LayerWalks::IsLive(table, s)) {
      SlotKind& kind = table[static_cast<size_t>(s)]->Kind;
      kind = selected ? SetBit(kind, Selected) : ResetBit(kind, Selected);
    }
    Framework::YieldToFramework();
  }
}

// Clears the transform marks of L around a walk.
struct MarksCleared {
  // Marks left from an earlier walk would make Transform skip members, so they go before the walk
  // starts. The destructor clears the new ones on every way out of the scope.
  explicit MarksCleared(TLayer& L) : L_(L) { L_.ResetTag(AlreadyCopied); }
  ~MarksCleared() { L_.ResetTag(AlreadyCopied); }
  // A copy's destructor would clear the marks while the walk still needs them.
  MarksCleared(const MarksCleared&) = delete;
  MarksCleared& operator=(const MarksCleared&) = delete;
  TLayer& L_;
};
}  // namespace

void TGroup::Set(const TGroup& source) {
  // Taken first: the source may be this group.
  const TRectDbl frame = source.Extrema;
  // Cutting both lists to the common length and storing it as the count makes the three agree in
  // this group, even where they differ in the source.
  const size_t n = MembersOf(source);
  ElementIndex.assign(source.ElementIndex.begin(), source.ElementIndex.begin() + static_cast<std::ptrdiff_t>(n));
  ElementKind.assign(source.ElementKind.begin(), source.ElementKind.begin() + static_cast<std::ptrdiff_t>(n));
  NbrElementsInGroup = static_cast<int32_t>(n);
  // The whole kind word is taken, state bits included, unlike CopyTo, which starts the new group
  // from the bare Group type.
  Kind = static_cast<uint64_t>(source.Kind);
  Extrema.Set(frame);
}

QString TGroup::GetInfos() const { return ParlanCanvasContainer::StrGroup; }

void TGroup::Replace(uint64_t oldKind, int32_t oldIndex, uint64_t newKind, int32_t newIndex) {
  for (size_t m = 0; m < MembersOf(*this); ++m) {
    // Kinds are compared as stored, without GetKind, so the caller passes the exact value the list
    // holds. The member keeps its position, and with no match the group stays unchanged.
    if (ElementKind[m] == oldKind && ElementIndex[m] == oldIndex) {
      ElementKind[m] = newKind;
      ElementIndex[m] = newIndex;
      return;
    }
    Framework::YieldToFramework();
  }
}

void TGroup::Shift(TLayer& L, const TPt& d, const TEchelle& E) {
  Transform(L, *this, [&](auto& e) { e.Shift(L, d, E); });
}

void TGroup::Shift(TLayer& L, const TPtDbl& d) {
  Transform(L, *this, [&](auto& e) { e.Shift(L, d); });
}

void TGroup::Flip(TLayer& L, int32_t direction, const TRectDbl& frame) {
  // Each member receives the same frame, so the group is flipped as one figure and not member by
  // member in place.
  Transform(L, *this, [&](auto& e) { e.Flip(L, direction, frame); });
}

void TGroup::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  // The centre is not a parameter: ZoomAboutCentre puts it in ZoomCenter before it calls this.
  Transform(L, *this, [&](auto& e) { e.Zoom(L, factors, frame); });
}

void TGroup::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  Transform(L, *this, [&](auto& e) { e.Rotate(L, angle, centre); });
}

void TGroup::SetSelected(bool selected) {
  // There is no layer parameter, so the group must belong to the current layer; otherwise its
  // slots would name unrelated elements there.
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L) return;
  ForEachMember(L, *this, [&](auto& e) {
    e.Kind = selected ? SetBit(e.Kind, Selected) : ResetBit(e.Kind, Selected);
    using E = std::decay_t<decltype(e)>;
    // Sides and curves carry their own Selected bit, so marking the compound alone would leave
    // them unchanged.
    if constexpr (std::is_same_v<E, TPolygone>) MarkParts(e.MemberTotal(), e.Segments, L->Segments, selected);
    if constexpr (std::is_same_v<E, TPolyBezier>) MarkParts(e.MemberTotal(), e.Beziers, L->Beziers, selected);
  });
}

std::optional<TPtDbl> TGroup::GetCdg(const TLayer& layer) const {
  const TLayer* L = &layer;
  double sx = 0, sy = 0;
  int32_t weight = 0;
  // Each centre is weighted by its number of defining points: 2 for a segment or ellipse, 1 for a
  // circle, 4 for a curve. A segment centred at x = 0 and a circle at x = 3 give (0 * 2 + 3 * 1) /
  // 3 = 1.
  auto add = [&](const TPtDbl& c, int32_t w) {
    sx += c.xx * w;
    sy += c.yy * w;
    weight += w;
  };
  auto addSegment = [&](const TSegment& s) { add(s.GetCDg(layer), 2); };
  auto addBezier = [&](const TBezier& b) { add(b.GetCdg(layer), 4); };
  ForEachMember(L, *this, [&](const auto& e) {
    using E = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<E, TSegment>) {
      addSegment(e);
    } else if constexpr (std::is_same_v<E, TCircle>) {
      add(e.GetCdg(layer), 1);
    } else if constexpr (std::is_same_v<E, TEllipse>) {
      add(e.GetCdg(layer), 2);
    } else if constexpr (std::is_same_v<E, TBezier>) {
      addBezier(e);
    } else if constexpr (std::is_same_v<E, TPolygone>) {
      // A polygon adds nothing of its own, only its live sides at weight 2 each. A triangle
      // therefore weighs 6, with each shared corner counted twice.
      for (int32_t k = 0; k < e.MemberTotal(); ++k)
        if (LayerWalks::IsLive(L->Segments, e.Segments[static_cast<size_t>(k)]))
          addSegment(*L->Segments[static_cast<size_t>(e.Segments[static_cast<size_t>(k)])]);
    } else if constexpr (std::is_same_v<E, TPolyBezier>) {
      for (int32_t k = 0; k < e.MemberTotal(); ++k)
        if (LayerWalks::IsLive(L->Beziers, e.Beziers[static_cast<size_t>(k)]))
          addBezier(*L->Beziers[static_cast<size_t>(e.Beziers[static_cast<size_t>(k)])]);
    }
  });
  // Nothing to average: no centre, rather than a point of not-a-numbers.
  if (weight == 0) return std::nullopt;
  return TPtDbl(sx / weight, sy / weight);
}

bool TGroup::ZoomAboutCentre(TLayer& L, const TPtDbl& factors) {
  // The centre is found before any mark is cleared, so a group without one returns with the
  // layer's marks and ZoomCenter untouched.
  const std::optional<TPtDbl> centre = GetCdg(L);
  if (!centre) return false;
  MarksCleared cleared(L);
  // Must be set before the walk. It is shared state and keeps this value after the call.
  ZoomCenter = *centre;
  Zoom(L, factors, Extrema);
  return true;
}

bool TGroup::RotateAboutCentre(TLayer& L, double angle) {
  const std::optional<TPtDbl> centre = GetCdg(L);
  if (!centre) return false;
  MarksCleared cleared(L);
  // The centre goes along as an argument here, so unlike the zoom this leaves ZoomCenter alone.
  Rotate(L, angle, *centre);
  return true;
}
