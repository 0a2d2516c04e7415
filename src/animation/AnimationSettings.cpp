#include "animation/AnimationSettings.h"

#include <algorithm>
#include <optional>

#include "model/animation/AnimatedElements.h"
#include "model/animation/TAnim.h"
#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "platform/ShellLater.h"
#include "strings/AnimationTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

using namespace CGraphModule;

namespace AnimationSettings {
namespace {
constexpr uint64_t kNoElement = ~uint64_t{0};

struct Request {
  const TLayer* layer = nullptr;
  uint64_t kind = 0;
  int32_t index = -1;
  uint64_t trajectoryKind = kNoElement;
  int32_t trajectoryIndex = -1;
  int32_t undoStep = -1;
};
std::optional<Request> gPending;

AnimationFields& LastShown() {
  static AnimationFields fields;
  return fields;
}

// "Point #5", "Point n°5": the number sign of the interface language.
QString Numbered(uint64_t kind, int32_t index) {
  return GetElementName(kind) + " " + ParlanCanvasContainer::StrNumber + QString::number(index);
}

// The layer still belongs to the drawing (a New, an Open or an Undo may
// have replaced it since the request was made).
TLayer* StillThere(const TLayer* layer) {
  for (const auto& L : LayerModule::Layers)
    if (L.get() == layer) return L.get();
  return nullptr;
}

// The current layer is the request's while it runs.
class CurrentLayerFor {
public:
  explicit CurrentLayerFor(TLayer* layer) : previous_(LayerModule::CurrentLayer) { LayerModule::CurrentLayer = layer; }
  ~CurrentLayerFor() {
    if (StillThere(previous_)) LayerModule::CurrentLayer = previous_;
  }
  CurrentLayerFor(const CurrentLayerFor&) = delete;
  CurrentLayerFor& operator=(const CurrentLayerFor&) = delete;

private:
  TLayer* previous_;
};

// The element of (kind, index) of L is there and not deleted.
bool Live(const TLayer& L, uint64_t kind, int32_t index) {
  return AnimatedElements::Exists(L, kind, index) && L.IsLiveElement(GetKind(kind), index);
}

void Run(const Request& r) {
  TLayer* L = StillThere(r.layer);
  const bool hasTrajectory = r.trajectoryKind != kNoElement;
  // The settings open once the press that picked the trajectory is handled:
  // an event handled before them (a Delete key, an Undo) may have deleted
  // the element or its trajectory. What is gone is not animated: the
  // animation would name a free slot, and the next element drawn there
  // would inherit it.
  if (!L || !Live(*L, r.kind, r.index) || (hasTrajectory && !Live(*L, r.trajectoryKind, r.trajectoryIndex))) return;
  {
    CurrentLayerFor current(L);
    AnimationFields f = LastShown();
    SetTrajectory(f, hasTrajectory, r.trajectoryKind, r.trajectoryIndex);
    // A new animation starts visible during its whole visibility period.
    f.HasVisu = false;
    f.TVisuMin = 0.0;
    f.TVisuMax = 1.0;
    SetTitle(f, r.kind, r.index);
    SetResetAnimation(true, r.kind, r.index);
    LastShown() = f;
    const bool ok = ShellModule::Ask(f);
    if (ok) {
      LastShown() = f;
      if (f.AnyAspect()) {
        // A fresh record of the layer's table, filled before it counts as
        // live.
        const int32_t n = L->AddAnimatedObject();
        if (n < 0) return;
        TAnim& a = SlotTable::Slot(L->AnimatedObject, n);
        if (const std::optional<double> zoom = AnimatedElements::ZoomOf(*L, r.kind, r.index)) a.ZoomInitial = *zoom;
        a.TrajectoryKind = r.trajectoryKind;
        a.TrajectoryIndex = r.trajectoryIndex;
        a.ObjectKind = r.kind;
        a.ObjectIndex = r.index;
        a.IndexDuCalque = L->IndexDuCalque;
        WriteBack(f, a);
        // Without a trajectory there is none to follow, whatever came back.
        a.HasTraj = a.HasTraj && hasTrajectory;
        a.CanBeErased = false;
        AnimatedElements::Link(*L, r.kind, r.index, n);
        L->AddModif();
        return;
      }
    }
    SetResetAnimation(false, r.kind, r.index);
    if (ok) return;
  }
  // Cancel takes the command back: the drawing as it was before it, when its
  // undo step is still the newest (an older one belongs to another command).
  if (r.undoStep > 0 && r.undoStep == UndoModule::NbrTempoUndo) UndoModule::RestoreFromUndo();
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}
}  // namespace

void Open(uint64_t kind, int32_t index, uint64_t trajectoryKind, int32_t trajectoryIndex) {
  Request r{LayerModule::CurrentLayer, GetKind(kind), index, trajectoryKind, trajectoryIndex, AnimateUndoStep};
  AnimateUndoStep = -1;
  gPending = r;
  ShellModule::Later(RunPending);
}

bool Pending() { return gPending.has_value(); }

void RunPending() {
  if (!gPending) return;
  const Request r = *gPending;
  gPending.reset();
  Run(r);
}

AnimationFields& Last() { return LastShown(); }

AnimationFields FieldsOf(const TAnim& a) {
  AnimationFields f;
  f.HasTraj = a.HasTraj;
  f.HasZoom = a.HasZoom;
  f.HasRotation = a.HasRotation;
  f.PeriodDurationTraj = a.PeriodDurationTraj;
  f.AltTraj = a.AltTraj;
  f.PeriodDurationZoom = a.PeriodDurationZoom;
  f.AltZoom = a.AltZoom;
  f.ZoomMax = a.ZoomMax;
  f.ZoomMin = a.ZoomMin;
  f.PeriodDurationRotation = a.PeriodDurationRotation;
  f.AltRot = a.AltRot;
  f.SensTrig = a.SensTrigo == 1;
  f.RotMin = a.RotMin;
  f.RotMax = a.RotMax;
  f.HasVisu = a.HasVisu;
  f.PeriodDurationVisu = a.PeriodDurationVisu;
  f.TVisuMax = a.TVisuMax;
  f.TVisuMin = a.TVisuMin;
  return f;
}

void WriteBack(const AnimationFields& f, TAnim& a) {
  a.HasTraj = f.HasTraj;
  a.HasZoom = f.HasZoom;
  a.HasRotation = f.HasRotation;
  a.PeriodDurationTraj = f.PeriodDurationTraj;
  a.AltTraj = f.AltTraj;
  a.PeriodDurationZoom = f.PeriodDurationZoom;
  a.AltZoom = f.AltZoom;
  a.ZoomMax = f.ZoomMax;
  a.ZoomMin = f.ZoomMin;
  a.PeriodDurationRotation = f.PeriodDurationRotation;
  a.AltRot = f.AltRot;
  a.RotMin = f.RotMin;
  a.RotMax = f.RotMax;
  a.HasVisu = f.HasVisu;
  a.PeriodDurationVisu = f.PeriodDurationVisu;
  a.TVisuMax = f.TVisuMax;
  a.TVisuMin = f.TVisuMin;
  a.SensTrigo = f.SensTrig ? 1 : -1;
}

void SetTitle(AnimationFields& f, uint64_t kind, int32_t index) {
  AnimationTexts::SetLangage(ParlanBasic::Langage);
  f.Title = AnimationTexts::STtitle + Numbered(kind, index);
}

void SetTrajectory(AnimationFields& f, bool has, uint64_t kind, int32_t index) {
  AnimationTexts::SetLangage(ParlanBasic::Langage);
  f.TrajectoryLine = has ? AnimationTexts::STChoosenTraj + Numbered(kind, index) : QString();
  f.TrajectoryAvailable = has;
  f.HasTraj = has;
}

void ForgetPending() {
  gPending.reset();
  AnimateUndoStep = -1;
}

void Reset() {
  ForgetPending();
  LastShown() = AnimationFields();
}
}  // namespace AnimationSettings
