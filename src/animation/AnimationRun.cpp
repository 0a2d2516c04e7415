// Starting and stopping the animations of the whole drawing, and the step of
// a layer's animations that each pass of the step loop makes.
#include "model/animation/AnimationClock.h"
#include "model/animation/StopAnimations.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "animation/AnimationRun.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "canvas/ToolState.h"

using namespace CGraphModule;

namespace {
void ShowToolWindow(bool shown) {
  if (AnimationRun::ShowToolWindow) AnimationRun::ShowToolWindow(shown);
}

// The two display switches a run turns off, with the menu texts.
void SetDrawingAids(bool all, bool drawingTools) {
  ShowAll = all;
  ShowDrawingTools = drawingTools;
  if (AnimationRun::ShowHideChanged) AnimationRun::ShowHideChanged();
}

void StopRun();
}  // namespace

void TLayer::RunAnimations() {
  if (!LayerModule::AnimationIsLaunched || AnimatedObjectIndex < 0) return;
  // The steps work on the current layer: this one, for the time of the walk.
  CurrentLayerKeeper keep;
  LayerModule::CurrentLayer = this;
  CGraphModule::CurrentLayerIndex = IndexDuCalque;
  for (int32_t j = 0, last = LayerWalks::LastSlot(AnimatedObject, AnimatedObjectIndex); j <= last; ++j) {
    const std::shared_ptr<TAnim> a = AnimatedObject[static_cast<size_t>(j)];
    if (!a || a->CanBeErased || a->IndexDuCalque != IndexDuCalque) continue;
    try {
      a->Go(*this);
    } catch (const FrameworkException&) {
      // An element or a trajectory that is no longer there: this animation
      // tries again at the next pass, the others go on.
    } catch (const std::exception&) {
    }
    Framework::YieldToFramework();
  }
}

void LayerModule::StartAnimatedObjects() {
  CurrentLayerKeeper keep;
  // Both switches are kept as the user set them: Show drawing tools is a
  // switch of its own, which Show all does not decide.
  KeepShowAll = ShowAll;
  KeepShowDrawingTools = ShowDrawingTools;
  SetDrawingAids(false, false);
  ShowToolWindow(false);
  // The file commands and the removal of every animation stop the run
  // through LayerModule::StopAnimatedObjects, and so does cancelling the
  // tool from the tool window.
  StopAnimationRun = StopRun;
  CGraphModule::StopAnimations = [] { LayerModule::StopAnimatedObjects(); };
  AnimationIsLaunched = true;
  AnimationLoop::Start();
  QorCanvasMode = ToolMode::Animation;
  ResetToolsCheck();
  ShellModule::Get().AdjustMenus();
}

namespace {
void StopRun() {
  using namespace LayerModule;
  // Only a run is stopped: the file commands call this every time, and
  // between runs the drawing aids and the tool in use are the user's.
  if (!AnimationIsLaunched || !AnimationLoop::WasStarted()) return;
  CurrentLayerKeeper keep;
  SetDrawingAids(KeepShowAll, KeepShowDrawingTools);
  AnimationLoop::Stop();
  for (int32_t k = 1; k <= LayersIndex && static_cast<size_t>(k) < Layers.size(); ++k) {
    TLayer* L = Layers[static_cast<size_t>(k)].get();
    if (!L) continue;
    CurrentLayer = L;
    CGraphModule::CurrentLayerIndex = k;
    // Last slot first: the steps of a run set their animations up in slot
    // order, each saving its points as the ones before had left them; an
    // element moved by two animations (a group's member with an animation
    // of its own) gets back, last, the positions the first one saved.
    for (int32_t j = LayerWalks::LastSlot(L->AnimatedObject, L->AnimatedObjectIndex); j >= 0; --j) {
      const std::shared_ptr<TAnim> a = L->AnimatedObject[static_cast<size_t>(j)];
      if (!a || a->CanBeErased) continue;
      a->Running = false;
      // An element changed or removed since the run began cannot be put
      // back whole; the other animations are still put back.
      try {
        L->ResetInitialZoom(j);
        if (a->DictionnaireDePoints) a->DictionnaireDePoints->RestoreDico(*L);
      } catch (const FrameworkException&) {
      }
      Framework::YieldToFramework();
    }
    Framework::YieldToFramework();
  }
  AnimationIsLaunched = false;
  if (!CurCanvas.empty() && CurCanvas.front()) {
    TCanvas& canvas = LiveCanvas();
    canvas.BackdropDrawed = false;
    canvas.Draw(true);
  }
  ShowToolWindow(true);
  DoIdle();
  ResetToolsCheck();
  ShellModule::Get().AdjustMenus();
}
}  // namespace
