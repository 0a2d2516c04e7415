// Evaluating a construction on a redraw: the evaluation its token's row
// names, and what happens when a construction cannot be evaluated.
#include "model/constructions/AnimationHandOver.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/LayerWalks.h"

#include <algorithm>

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
    const ConstructionTokens::Row* row = ConstructionTokens::Find(FunctionToken);
    if (!row) return;
    // The alignment and the union act on the user's own points, and the
    // animation only hands over: the others compute results of their own,
    // which do not exist while an argument does not (a circle through the
    // crossing of two lines that no longer meet). They are hidden where
    // they stand until it exists again, rather than computed from where it
    // was last.
    const bool computes = FunctionToken >= 2 && FunctionToken <= 25;
    if (computes && !Creation) {
      const bool missing = Evaluation::AnArgumentIsMissing(L, *this);
      Evaluation::ShowResults(L, *this, !missing);
      if (missing) return;
    }
    row->evaluate(*this, L, i);
    if (computes && Evaluation::AnArgumentIsMissing(L, *this)) Evaluation::ShowResults(L, *this, false);
  } catch (const std::exception&) {
    HideResultsAfterError(L);
  }
}

bool Evaluation::Missing(TLayer& L, uint64_t type, int32_t index) {
  const auto gone = [](const auto* e) { return !e || IsOfKind(e->Kind, CanbeDeleted); };
  const auto onAMissingPoint = [&](auto& e) {
    bool missing = false;
    LayerWalks::ForEachPointField(e, [&](const int32_t& p) {
      const TPoint* P = LiveSlot(L.Points, p);
      if (gone(P) || IsOfKind(P->Kind, Virtual)) missing = true;
    });
    return missing;
  };
  switch (GetKind(type)) {
    case Point: {
      const TPoint* P = LiveSlot(L.Points, index);
      return gone(P) || IsOfKind(P->Kind, Virtual);
    }
    case Segment: {
      TSegment* S = LiveSlot(L.Segments, index);
      if (gone(S)) return true;
      // A construction's segment is hidden by its construction, which ran
      // before what reads it; the user's own by the points it stands on.
      if (IsOfKind(S->Kind, Calculated) && IsOfKind(S->Kind, Virtual)) return true;
      return onAMissingPoint(*S);
    }
    case Circle: {
      TCircle* C = LiveSlot(L.Circles, index);
      return gone(C) || onAMissingPoint(*C);
    }
    case Ellipse: {
      TEllipse* E = LiveSlot(L.Ellipses, index);
      return gone(E) || onAMissingPoint(*E);
    }
    case Bezier: {
      TBezier* B = LiveSlot(L.Beziers, index);
      return gone(B) || onAMissingPoint(*B);
    }
    default: return false;
  }
}

bool Evaluation::AnArgumentIsMissing(TLayer& L, const TFunction& f) {
  const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
  for (int32_t j = 0; j < n; ++j)
    if (Missing(L, f.ArgumentType(j), f.ArgumentElementsIndex[static_cast<size_t>(j)])) return true;
  return false;
}

void Evaluation::ShowResults(TLayer& L, const TFunction& f, bool shown) {
  for (size_t k = 0; k < f.ResultatsIndex.size(); ++k) {
    const int32_t r = f.ResultatsIndex[k];
    SlotKind* kind = nullptr;
    if (EntryOr(f.ResultatsType, k, static_cast<int32_t>(Point)) == static_cast<int32_t>(Segment)) {
      if (TSegment* s = LiveSlot(L.Segments, r)) kind = &s->Kind;
    } else if (TPoint* p = LiveSlot(L.Points, r)) {
      kind = &p->Kind;
    }
    if (!kind || IsOfKind(*kind, CanbeDeleted)) continue;
    if (shown)
      Show(*kind);
    else
      Hide(*kind);
  }
}

bool Evaluation::IsALine(const TLayer& L, int32_t s) {
  const TSegment* S = LiveSlot(L.Segments, s);
  if (!S || S->FromFunction < 0 || !IsOfKind(S->Kind, Calculated) || !IsOfKind(S->Kind, DrawingTool)) return false;
  const ConstructionTokens::Row* row = ConstructionTokens::Find(S->FunctionToken);
  return row && row->followsView;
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
