#include "constructions/ArgumentPicking.h"

#include <algorithm>
#include <vector>

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/constructions/ConstructionTokens.h"
#include "constructions/PickingRules.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

namespace CGraphModule {
namespace {
PickingRules::Candidate CandidateOf(const TLayer& L) {
  PickingRules::Candidate c;
  if (L.SelectedObject) {
    c.type = L.SelectedObject->Type;
    c.index = L.SelectedObject->Index;
  }
  return c;
}

// The construction has the argument slots of its token. One read from a
// damaged document may not; the rules then leave it alone rather than write
// past its arrays.
bool HasItsArgumentSlots(const TFunction& f, const ConstructionTokens::Row& row) {
  const size_t n = static_cast<size_t>(std::max(row.arity, 0));
  return f.ArgumentElementsNbr >= row.arity && f.ArgumentElementsIndex.size() >= n &&
         f.ArgumentElementsType.size() >= n;
}

bool OfferTo(TLayer& L, TFunction& f) {
  using namespace PickingRules;
  using ConstructionTokens::Picking;
  const Candidate c = CandidateOf(L);
  const ConstructionTokens::Row* row = ConstructionTokens::Find(f.FunctionToken);
  if (!row || !HasItsArgumentSlots(f, *row)) return true;
  switch (row->picking) {
    case Picking::Alignment: return Alignment(L, f, c);
    case Picking::Union: return Union(L, f, c);
    case Picking::Intersection: return Intersection(f, c);
    case Picking::SecondElement: return SecondElement(f, c);
    case Picking::NSectors: return NSectors(L, f, c);
    case Picking::Divide: return Divide(L, f);
    case Picking::Trajectory: return Trajectory(L, f, c);
  }
  return true;
}

// What the picking has written into a construction so far.
struct Picked {
  std::vector<int32_t> arguments;
  std::vector<uint64_t> types;
  std::vector<int32_t> parts;
  bool wait = true;
  bool operator==(const Picked&) const = default;
};
Picked PickedOf(const TFunction& f) { return {f.ArgumentElementsIndex, f.ArgumentElementsType, f.IntArguments, f.Wait}; }

// Picking is over: the tool ends, and the redraw evaluates the new
// construction for the first time.
void EndPicking() {
  QorCanvasMode = ToolMode::None;
  ResetToolsCheck();
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}
}  // namespace

bool GetFunctionNextArgument() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L) return false;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L->Functions, L->FunctionsIndex); i <= last; ++i)
    if (SlotTable::Slot(L->Functions, i).Wait) return GetWaitingArgument(*L, i);
  return false;
}

bool GetWaitingArgument(TLayer& L, int32_t index) {
  // Held while its rule runs: a dialog's Cancel brings another drawing back.
  const std::shared_ptr<TFunction> f = At(L.Functions, index);
  if (!f) return true;
  const Picked before = PickedOf(*f);
  const bool result = OfferTo(L, *f);
  // An argument taken, or the construction complete, changes the drawing
  // as any command does: the copy kept for crash recovery, which the next
  // undo step may share, must not be taken for the drawing as it stands.
  // Given up or refused, the drawing is the one the undo step brought back
  // (L is gone), or the construction is left to be retired: nothing of it
  // is recorded.
  const bool given = IsOfKind(f->Kind, CanbeDeleted) || (!result && f->Wait);
  if (!given && !(PickedOf(*f) == before)) L.AddModif();
  if (!result) EndPicking();
  return result;
}

bool PickingTookSnapshot() {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L || !LayerWalks::IsLive(L->Functions, L->LastCreatedFunction)) return false;
  const TFunction& f = SlotTable::Slot(L->Functions, L->LastCreatedFunction);
  // Whoever takes the snapshot of a construction says so: the adding (a
  // token outside the table too), or the command that started it (an
  // animation, a union or an alignment chosen from the menu).
  return f.Wait && LastFunctionSnapshotStored;
}
}  // namespace CGraphModule
