// Evaluating a construction on a redraw. The geometry of each token is the
// construction evaluation's; what is here is the animation, whose one run
// opens its settings and frees its slot.
#include "animation/AnimationSettings.h"
#include "constructions/TFunction.h"
#include "geometry/KindWord.h"

using namespace CGraphModule;

namespace {
constexpr int32_t kAnimation = 26;

template <typename T>
T EntryOr(const std::vector<T>& v, size_t i, T fallback) {
  return i < v.size() ? v[i] : fallback;
}
}  // namespace

void TFunction::Execute(int32_t /*i*/) {
  if (FunctionToken != kAnimation) return;  // computed by the construction evaluation
  if (!Creation) return;
  Creation = false;
  GoToAnimate();
  Kind |= CanbeDeleted;
}

void TFunction::GoToAnimate() {
  AnimationSettings::Open(EntryOr<uint64_t>(ArgumentElementsType, 0, 0), EntryOr(ArgumentElementsIndex, 0, -1),
                          EntryOr(ArgumentElementsType, 1, ~uint64_t{0}), EntryOr(ArgumentElementsIndex, 1, -1));
}
