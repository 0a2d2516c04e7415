// The construction table of a layer: a new construction in its slot, the
// back references of the elements constructions made, and constructions
// that lost an argument element. The construction commands add theirs with
// their undo snapshot (constructions/TLayer_AddFunction.cpp).
#include <algorithm>

#include "model/constructions/ConstructionSnapshot.h"
#include "model/constructions/FunctionShapes.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerRetirement.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;

int32_t TLayer::NewFunction(int32_t token, bool snapshotStored) {
  LastFunctionSnapshotStored = snapshotStored;
  const int32_t slot = GetNewFunctionsIndex();
  if (slot > -1) SetFunction(slot, token, Kind);
  return slot;
}

int32_t TLayer::GetNewFunctionsIndex() {
  return SlotTable::GetNewSlot(
      Functions, FunctionsIndex, Free.Functions, [](const TFunction& f) { return IsOfKind(f.Kind, CanbeDeleted); },
      [] { return std::make_shared<TFunction>(TFunction::Placeholder()); });
}

void TLayer::SetFunction(int32_t i, int32_t token, uint64_t kind) {
  auto f = std::make_shared<TFunction>();
  f->Creation = true;
  f->Wait = true;
  f->Kind = kind;
  FunctionShapes::Shape(*f, token);
  LastCreatedFunction = i;
  // The drawing (also that of the animation thread) reads the table: the
  // construction goes in complete.
  Changes.MarkConstruction(i);
  Changes.MarkStructure();
  At(Functions, i) = std::move(f);
}

namespace {
template <typename T>
void RedirectBackReferences(const Table<T>& table, int32_t highest, int32_t token, int32_t oldSlot,
                            int32_t newSlot) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
    T& e = SlotTable::Slot(table, k);
    if (e.FromFunction == oldSlot && e.FunctionToken == token) e.FromFunction = newSlot;
    Framework::YieldToFramework();
  }
}
}  // namespace

void TLayer::ReplaceFunctionBy(int32_t token, int32_t oldSlot, int32_t newSlot) {
  Changes.MarkStructure();
  // Constructions make points and segments only; ellipses are never among
  // their results.
  RedirectBackReferences(Points, PointsIndex, token, oldSlot, newSlot);
  RedirectBackReferences(Segments, SegmentsIndex, token, oldSlot, newSlot);
  RedirectBackReferences(Circles, CirclesIndex, token, oldSlot, newSlot);
  RedirectBackReferences(Beziers, BeziersIndex, token, oldSlot, newSlot);
}

namespace {
// An element an animation hides for a while carries the mark of a deleted
// one with HiddenByAnimation beside it: its slot is not handed out and it
// shows again when the animation ends, so what is built on it stays.
template <typename T>
bool HiddenByARunningAnimation(const Table<T>& table, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(table.size()) || !table[static_cast<size_t>(i)]) return false;
  return IsOfKind(table[static_cast<size_t>(i)]->Kind, HiddenByAnimation);
}

bool StandsForItsConstructions(const TLayer& L, uint64_t type, int64_t index) {
  if (L.IsLiveElement(type, index)) return true;
  switch (type) {
    case Segment: return HiddenByARunningAnimation(L.Segments, index);
    case Circle: return HiddenByARunningAnimation(L.Circles, index);
    case Ellipse: return HiddenByARunningAnimation(L.Ellipses, index);
    case Bezier: return HiddenByARunningAnimation(L.Beziers, index);
    case Polygone: return HiddenByARunningAnimation(L.Polygones, index);
    case PolyBezier: return HiddenByARunningAnimation(L.PolyBeziers, index);
    default: return false;
  }
}

bool LostAnArgument(const TLayer& L, const TFunction& f) {
  for (int32_t j = 0; j < f.ArgumentElementsNbr && static_cast<size_t>(j) < f.ArgumentElementsIndex.size(); ++j)
    if (!StandsForItsConstructions(L, f.ArgumentType(j), f.ArgumentElementsIndex[static_cast<size_t>(j)])) return true;
  return false;
}

// A result segment of the construction's was deleted: its slot is free for
// the next segment, which the construction would move as its own.
bool LostAResultSegment(const TLayer& L, const TFunction& f) {
  if (f.Creation) return false;  // no result made yet: the indexes name nothing
  const size_t n = std::min({static_cast<size_t>(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(),
                             f.ResultatsIndex.size()});
  for (size_t j = 0; j < n; ++j)
    if (static_cast<uint64_t>(static_cast<int64_t>(f.ResultatsType[j])) == Segment &&
        !StandsForItsConstructions(L, Segment, f.ResultatsIndex[j]))
      return true;
  return false;
}

bool IsArgument(const TFunction& f, uint64_t type, int32_t index) {
  for (int32_t j = 0; j < f.ArgumentElementsNbr && static_cast<size_t>(j) < f.ArgumentElementsIndex.size(); ++j)
    if (f.ArgumentType(j) == type && f.ArgumentElementsIndex[static_cast<size_t>(j)] == index) return true;
  return false;
}

// A result point of the construction's was deleted, although the point did
// not name it as its maker any more (a curve or a path that took the point
// gave it its own role, or tied it with an alignment of its own): its slot
// is free for the next point, which the construction would move as its
// own. A result that is also an argument (the point an alignment holds) is
// the user's: losing it loses an argument.
bool LostAResultPoint(const TLayer& L, const TFunction& f) {
  if (f.Creation) return false;  // no result made yet: the indexes name nothing
  const size_t n = std::min({static_cast<size_t>(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(),
                             f.ResultatsIndex.size()});
  for (size_t j = 0; j < n; ++j)
    if (static_cast<uint64_t>(static_cast<int64_t>(f.ResultatsType[j])) == Point &&
        !LayerWalks::IsLive(L.Points, f.ResultatsIndex[j]) && !IsArgument(f, Point, f.ResultatsIndex[j]))
      return true;
  return false;
}

// A construction that lost an argument is retired with what it made: the
// results go as a deletion takes them, with what stands on them. A result
// that is also one of its arguments (the point an alignment holds) is an
// element of the user's: it stays, freed of the construction, as the
// release of an alignment leaves it.
void RetireWithResults(TLayer& L, int32_t slot) {
  const TFunction& f = SlotTable::Slot(L.Functions, slot);
  std::vector<std::pair<uint64_t, int32_t>> results;
  if (!f.Creation) {  // no result made yet: the indexes name nothing
    const size_t n = std::min({static_cast<size_t>(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(),
                               f.ResultatsIndex.size()});
    for (size_t j = 0; j < n; ++j)
      results.emplace_back(static_cast<uint64_t>(static_cast<int64_t>(f.ResultatsType[j])), f.ResultatsIndex[j]);
  }
  std::vector<std::pair<uint64_t, int32_t>> own;
  for (const auto& r : results)
    if (IsArgument(f, r.first, r.second)) own.push_back(r);
  L.DeleteFunction(slot, f.FunctionToken);
  for (const auto& [type, index] : own) {
    if (type != Point || !LayerWalks::IsLive(L.Points, index)) continue;
    TPoint& p = L.PointAt(index);
    if (p.FromFunction != slot) continue;
    p.Kind = ResetBit(p.Kind, Calculated);
    p.FromFunction = -1;
    p.FunctionToken = -1;
    L.Changes.MarkPoint(index);
    L.Changes.MarkStructure();  // one calculated point fewer
  }
  for (const auto& r : results) {
    if (std::find(own.begin(), own.end(), r) != own.end()) continue;
    const auto [type, index] = r;
    if (type == Point && LayerWalks::IsLive(L.Points, index)) L.DeletePoint(index);
    else if (type == Segment && LayerWalks::IsLive(L.Segments, index)) L.DeleteSegment(index, false);
    else if (type == Circle && LayerWalks::IsLive(L.Circles, index)) L.DeleteCircle(index, false);
    else if (type == Bezier && LayerWalks::IsLive(L.Beziers, index)) L.DeleteBezier(index, false);
  }
}
}  // namespace

bool TLayer::IsLiveElement(uint64_t type, int64_t index) const {
  using LayerWalks::IsLive;
  switch (type) {
    case Point: return IsLive(Points, index);
    case Segment: return IsLive(Segments, index);
    case Circle: return IsLive(Circles, index);
    case Ellipse: return IsLive(Ellipses, index);
    case Bezier: return IsLive(Beziers, index);
    case Polygone: return IsLive(Polygones, index);
    case PolyBezier: return IsLive(PolyBeziers, index);
    case Group: return IsLive(Groups, index);
    default: return true;
  }
}

void TLayer::MarkFunctionsWithLostArguments() {
  // The deletions of a retirement come back here; the walk under way goes
  // on until a whole pass retires nothing, so that what was built on what
  // went goes too, however long the chain.
  if (RetiringFunctions) return;
  RetiringFunctions = true;
  for (bool again = true; again;) {
    again = false;
    for (int32_t k = 0, last = LayerWalks::LastSlot(Functions, FunctionsIndex); k <= last; ++k) {
      TFunction& f = SlotTable::Slot(Functions, k);
      // A construction still picking its arguments holds placeholders for
      // the ones to come; it is abandoned anyway when its tool ends.
      // A construction that lost one of its results goes with the others
      // (the second crossing, the other tangent, the other division
      // points), as one that lost an argument does: left alone they would
      // stay where it last put them, calculated by nothing.
      if (f.IsEvaluated() &&
          (LostAResultSegment(*this, f) || LostAResultPoint(*this, f) || LostAnArgument(*this, f))) {
        RetireWithResults(*this, k);
        again = true;
      }
      Framework::YieldToFramework();
    }
  }
  RetiringFunctions = false;
  LayerRetirement::RetireAnimationsOfDeleted(*this);
}

void LayerRetirement::RetireFunction(TLayer& L, int32_t slot) {
  if (!LayerWalks::IsLive(L.Functions, slot)) return;
  RetireWithResults(L, slot);
}
