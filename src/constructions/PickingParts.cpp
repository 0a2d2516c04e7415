// The constructions that ask for a number of parts: the n-sectors of an
// angle (token 20) and the division of an element (token 21). OK completes
// the construction; Cancel abandons it and goes back to the undo snapshot
// that adding it took.
#include "model/GraphModuleDefaults.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "model/constructions/NbrPartsFields.h"
#include "constructions/PickingRules.h"
#include "model/constructions/TFunction.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;

namespace PickingRules {
namespace {
constexpr int32_t kMaxSectors = 5;
constexpr int32_t kMaxDivisions = 10;

// Asks for the number of parts, starting from `last`, the last number
// confirmed in the same construction (a division into 8 does not make the
// next n-sectors start from 8); the number, or 0 after Cancel.
int32_t AskParts(const QString& title, int32_t maxParts, int32_t& last) {
  NbrPartsFields fields{title, maxParts, last};
  if (!ShellModule::Ask(fields)) return 0;
  // Whatever the dialog gives back stays within what it offers.
  last = std::clamp(fields.parts, 1, maxParts);
  return last;
}

void TakeParts(TFunction& f, int32_t n) {
  f.IntArgumentsNbr = 1;
  f.IntArguments.assign(1, n);
}

// Cancel: the slot is freed where it is, so that no other construction
// changes its slot (every element and construction refers to them by slot),
// and the drawing goes back to the snapshot taken when it was added. Nothing
// of the layer is touched afterwards: going back replaces it. The number of
// parts is the user's last choice, not part of the drawing: it stays.
void Abandon(TLayer& L, TFunction& f) {
  f.Kind |= CanbeDeleted;
  L.Statistics();
  const int32_t parts = gNbrParts;
  const int32_t sectors = gNbrSectors;
  UndoModule::RestoreFromUndo();
  gNbrParts = parts;
  gNbrSectors = sectors;
}
}  // namespace

bool NSectors(TLayer& L, TFunction& f, const Candidate& c) {
  if (c.type != Segment) return true;
  f.ArgumentElementsIndex[1] = c.index;
  const int32_t n = AskParts(ParlanCanvasContainer::StrAngleDiv, kMaxSectors, gNbrSectors);
  if (n > 0) {
    TakeParts(f, n);
    // n - 1 dividing lines, each two points and the segment between them.
    f.ResultatsNbr = (n - 1) * 3;
    f.ArgumentElementsType.resize(static_cast<size_t>(f.ArgumentElementsNbr));
    f.ArgumentElementsIndex.resize(static_cast<size_t>(f.ArgumentElementsNbr));
    f.ResultatsType.resize(static_cast<size_t>(f.ResultatsNbr));
    f.ResultatsIndex.resize(static_cast<size_t>(f.ResultatsNbr));
    f.ArgumentElementsType[0] = Segment;
    f.ArgumentElementsType[1] = Segment;
    for (size_t j = 0; j + 2 < f.ResultatsType.size(); j += 3) {
      f.ResultatsType[j] = static_cast<int32_t>(Point);
      f.ResultatsType[j + 1] = static_cast<int32_t>(Point);
      f.ResultatsType[j + 2] = static_cast<int32_t>(Segment);
    }
    f.Wait = false;
  } else {
    Abandon(L, f);
  }
  MyBeep();
  return false;
}

bool Divide(TLayer& L, TFunction& f) {
  const int32_t n = AskParts(ParlanCanvasContainer::StrElemDiv, kMaxDivisions, gNbrParts);
  if (n > 0) {
    TakeParts(f, n);
    f.ResultatsNbr = n;
    f.ResultatsType.assign(static_cast<size_t>(n), static_cast<int32_t>(Point));
    f.ResultatsIndex.resize(static_cast<size_t>(n));
    f.Wait = false;
  } else {
    Abandon(L, f);
  }
  MyBeep();
  return false;
}
}  // namespace PickingRules
