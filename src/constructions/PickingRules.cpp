#include "constructions/PickingRules.h"

#include "constructions/ConstructionTool.h"
#include "canvas/ToolState.h"
#include "constructions/CancelTool.h"
#include "model/ToolFeedback.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/Dependencies.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

using namespace CGraphModule;

namespace PickingRules {
namespace {
// The last argument is in: the construction no longer waits.
bool Complete(TFunction& f) {
  f.Wait = false;
  MyBeep();
  return f.Wait;
}

// The last argument is in, unless it would make a point depend on itself:
// then the construction is given up as a cancel gives it up, and the user
// is told why.
bool CompleteUnlessCyclic(TLayer& L, TFunction& f) {
  if (!Dependencies::WouldCloseACycle(L, f)) return Complete(f);
  CancelTool();
  ShellModule::Get().MsgBox(ParlanCanvasContainer::StrConstructionOnItself, MsgBoxCode::OKOnly | MsgBoxCode::NoteIcon,
                            ParlanBasic::Warning);
  return false;
}

int32_t& Arg(TFunction& f, size_t j) { return f.ArgumentElementsIndex[j]; }

// The picking driver only offers presses to constructions of a known token.
const ConstructionTokens::Row& RowOf(const TFunction& f) { return ConstructionTokens::RowOf(f.FunctionToken); }
}  // namespace

bool Alignment(TLayer& L, TFunction& f, const Candidate& c) {
  if (c.type != RowOf(f).picked) return true;
  if (L.FunctionArgumentsDefined == 1) {
    if (c.index == Arg(f, 0)) return true;
    Arg(f, 1) = c.index;
    L.FunctionArgumentsDefined = 2;
    ShowHelpLine(ConstructionTokens::Prompt(f.FunctionToken, 1));
    MyBeep();
    return true;
  }
  if (L.FunctionArgumentsDefined == 2) {
    if (c.index == Arg(f, 0) || c.index == Arg(f, 1)) return true;
    Arg(f, 2) = c.index;
    return CompleteUnlessCyclic(L, f);
  }
  return true;
}

bool Union(TLayer& L, TFunction& f, const Candidate& c) {
  if (c.type != RowOf(f).picked || c.index == Arg(f, 0)) return true;
  Arg(f, 1) = c.index;
  return CompleteUnlessCyclic(L, f);
}

bool Intersection(TFunction& f, const Candidate& c) {
  const ConstructionTokens::Row& row = RowOf(f);
  if (c.type != row.picked) return true;
  // Two elements of one kind: the one the command was chosen on is refused.
  if (row.arguments[0] == row.arguments[1] && c.index == Arg(f, 0)) return true;
  if (row.pickedGoesFirst) {
    // The picked element's kind comes first: it becomes argument 0.
    const int32_t started = Arg(f, 0);
    Arg(f, 0) = c.index;
    Arg(f, 1) = started;
  } else {
    Arg(f, 1) = c.index;
  }
  return Complete(f);
}

bool SecondElement(TFunction& f, const Candidate& c) {
  if (c.type != RowOf(f).picked) return true;
  Arg(f, 1) = c.index;
  return Complete(f);
}
}  // namespace PickingRules
