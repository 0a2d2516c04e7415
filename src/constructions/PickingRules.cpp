#include "constructions/PickingRules.h"

#include "tools/ConstructionTool.h"
#include "tools/ToolState.h"
#include "constructions/FunctionShapes.h"
#include "constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "layers/TLayer.h"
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

int32_t& Arg(TFunction& f, size_t j) { return f.ArgumentElementsIndex[j]; }

// The type argument 1 of a one-click construction takes.
uint64_t SecondType(int32_t token) {
  switch (token) {
    case 23: return Circle;
    case 24: return Ellipse;
    case 25: return Bezier;
    default: return Segment;
  }
}
}  // namespace

bool Alignment(TLayer& L, TFunction& f, const Candidate& c) {
  if (c.type != Point) return true;
  if (L.FunctionArgumentsDefined == 1) {
    if (c.index == Arg(f, 0)) return true;
    Arg(f, 1) = c.index;
    L.FunctionArgumentsDefined = 2;
    ShowHelpLine(ParlanCanvasContainer::HelpAlign2);
    MyBeep();
    return true;
  }
  if (L.FunctionArgumentsDefined == 2) {
    if (c.index == Arg(f, 0) || c.index == Arg(f, 1)) return true;
    Arg(f, 2) = c.index;
    return Complete(f);
  }
  return true;
}

bool Union(TFunction& f, const Candidate& c) {
  if (c.type != Point || c.index == Arg(f, 0)) return true;
  Arg(f, 1) = c.index;
  return Complete(f);
}

bool Intersection(TFunction& f, const Candidate& c) {
  const int32_t first = FunctionShapes::FirstKindPosition(f.FunctionToken);
  const int32_t second = FunctionShapes::SecondKindPosition(f.FunctionToken);
  if (c.type != FunctionShapes::KindAt(second)) return true;
  if (first == second && c.index == Arg(f, 0)) return true;
  if (second < first) {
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
  if (c.type != SecondType(f.FunctionToken)) return true;
  Arg(f, 1) = c.index;
  return Complete(f);
}
}  // namespace PickingRules
