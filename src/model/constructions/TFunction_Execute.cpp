// Evaluating a construction on a redraw: the evaluation its token's row
// names, and what happens when a construction cannot be evaluated.
#include "model/constructions/AnimationHandOver.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"

#include <exception>

using namespace CGraphModule;

namespace {
template <typename T>
T EntryOr(const std::vector<T>& v, size_t i, T fallback) {
  return i < v.size() ? v[i] : fallback;
}

template <typename T>
T* LiveSlot(const std::vector<std::shared_ptr<T>>& table, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= table.size()) return nullptr;
  return table[static_cast<size_t>(i)].get();
}
}  // namespace

void TFunction::Execute(TLayer& L, int32_t i) {
  // A broken construction (an argument or result index outside its table,
  // say one from a damaged document) must not take the rest of the layer
  // with it: its results are hidden and the drawing goes on.
  try {
    // The evaluation of each token is in its row; an undefined token
    // changes nothing. The layer is handed down: the current layer is
    // neither read nor changed.
    if (const ConstructionTokens::Row* row = ConstructionTokens::Find(FunctionToken)) row->evaluate(*this, L, i);
  } catch (const std::exception&) {
    HideResultsAfterError(L);
  }
}

void TFunction::HideResultsAfterError(TLayer& L) {
  // A first run that failed half way is not tried again: a retry would add a
  // second set of results beside the first. The construction counts as lost.
  if (Creation) Kind |= Virtual;
  for (size_t k = 0; k < ResultatsIndex.size(); ++k) {
    const int32_t r = ResultatsIndex[k];
    if (EntryOr(ResultatsType, k, static_cast<int32_t>(Point)) == static_cast<int32_t>(Segment)) {
      if (TSegment* s = LiveSlot(L.Segments, r)) Evaluation::Hide(s->Kind);
    } else if (TPoint* p = LiveSlot(L.Points, r)) {
      Evaluation::Hide(p->Kind);
    }
  }
}

void TFunction::GoToAnimate() {
  if (!AnimationHandOver::OpenSettings) return;
  AnimationHandOver::OpenSettings(EntryOr<uint64_t>(ArgumentElementsType, 0, 0), EntryOr(ArgumentElementsIndex, 0, -1),
                                  EntryOr(ArgumentElementsType, 1, ~uint64_t{0}), EntryOr(ArgumentElementsIndex, 1, -1));
}
