/*
 * Rewires what points at an old element so that it points at its replacement: group entries, the
 * animation record and the drawing-order entry. Groups, animations and found order entries are
 * edited in their own slots, so indices naming them elsewhere stay valid. The old type and index
 * are the search key throughout, so once a record has been rewritten, a second search for the old
 * pair no longer finds that entry.
 */
#include "model/editing/ShapeHandOver.h"

#include "model/animation/AnimatedElements.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"

#include <algorithm>

using namespace CGraphModule;

namespace ShapeHandOver {
namespace {
bool Lists(const TGroup& g, uint64_t type, int32_t index) {
  // The stored count and the two lists may disagree, so only the part all three cover is searched:
  // a count of 5 with lists of 4 and 3 entries gives 3, a negative count gives 0.
  const size_t n = std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementIndex.size(),
                             g.ElementKind.size()});
  for (size_t m = 0; m < n; ++m)
    if (g.ElementKind[m] == type && g.ElementIndex[m] == index) return true;
  return false;
}
}  // namespace

int32_t GroupOf(TLayer& L, TBelong* firstMember, uint64_t type, int32_t index) {
  if (!firstMember) return -1;
  for (const int32_t g : firstMember->OwnersOf(Group)) {
    if (LayerWalks::IsLive(L.Groups, g) && Lists(SlotTable::Slot(L.Groups, g), type, index))
      return static_cast<int32_t>(g);
  }
  return -1;
}

void HandOverMemberGroups(TLayer& L, uint64_t oldType, int32_t oldIndex, const TBelong* oldBelong, uint64_t newType,
                          int32_t newIndex, SlotKind& newKind, TBelong* newBelong) {
  if (!oldBelong || !newBelong) return;
  for (const int32_t g : oldBelong->OwnersOf(Group)) {
    if (!LayerWalks::IsLive(L.Groups, g)) continue;
    TGroup& group = SlotTable::Slot(L.Groups, g);
    if (!Lists(group, oldType, oldIndex)) continue;
    group.Replace(oldType, oldIndex, newType, newIndex);
    newKind = SetBit(newKind, BelongToAGroup);
    newBelong->SetBelonging(Group, g, newType);
  }
}

void HandOverAnimation(TLayer& L, uint64_t oldType, int32_t oldIndex, SlotKind& oldKind, uint64_t newType,
                       int32_t newIndex, SlotKind& newKind, int32_t& newAnimatedBy) {
  const int32_t a = GetAnimatedIndex(oldType, oldIndex);
  if (a < 0) return;
  oldKind = ResetBit(oldKind, ObjectAnimated);
  newKind = SetBit(newKind, ObjectAnimated);
  // The link runs both ways: the new element names the animation here, and the animation's record
  // names the new element below.
  newAnimatedBy = a;
  TAnim& anim = SlotTable::Slot(L.AnimatedObject, a);
  anim.ObjectKind = newType;
  anim.ObjectIndex = newIndex;
}

int32_t HandOverDrawingOrder(TLayer& L, uint64_t oldType, int32_t oldIndex, int32_t oldPlace, uint64_t newType,
                             int32_t newIndex, uint64_t newKind) {
  auto names = [&](size_t p) {
    const TDrawingOrder* e = L.DrawingOrderList[p].get();
    return e && GetKind(e->Type) == oldType && e->Index == oldIndex;
  };
  const size_t size = L.DrawingOrderList.size();
  int64_t place = -1;
  // The range test comes first because names() indexes the list unchecked. With 5 entries, an
  // oldPlace of 7 or -1 goes to the search, which tries 4 down to 0.
  if (oldPlace >= 0 && static_cast<size_t>(oldPlace) < size && names(static_cast<size_t>(oldPlace))) {
    place = oldPlace;
  } else {
    // The last entry naming the element is the one it is drawn at.
    for (size_t p = size; p-- > 0;)
      if (names(p)) {
        place = static_cast<int64_t>(p);
        break;
      }
  }
  if (place < 0) return L.AppendDrawingOrder(newType, newIndex, GetElementName(newKind));
  TDrawingOrder& entry = *L.DrawingOrderList[static_cast<size_t>(place)];
  entry.Index = newIndex;
  entry.Type = newType;
  entry.Name = GetElementName(newKind);
  return static_cast<int32_t>(place);
}
}  // namespace ShapeHandOver
