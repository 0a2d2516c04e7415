#include "animation/AnimationLoop.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "canvas/ToolState.h"

#include <QTimer>
#include <memory>

namespace {
struct Loop {
  std::unique_ptr<QTimer> timer;
  bool abort = true;  // a new loop runs nothing until it is started
  bool started = false;
};
Loop& State() {
  static Loop loop;
  return loop;
}

// The step of every drawing layer that is shown (a hidden one keeps its
// elements where they are until it is shown again).
void StepTheLayers() {
  LayerModule::ForEachLayerInOrder([](int32_t, int32_t, TLayer& L) {
    if (L.Visible) L.RunAnimations();
  });
}
}  // namespace

void AnimationLoop::Start() {
  Loop& s = State();
  if (!s.timer) {
    s.timer = std::make_unique<QTimer>();
    s.timer->setInterval(kIntervalMs);
    // A pass that takes longer than the interval delays the next one; the
    // phases come from the clock, so the animations keep their speed.
    QObject::connect(s.timer.get(), &QTimer::timeout, [] { Pass(); });
  }
  s.abort = false;
  s.started = true;
  if (!s.timer->isActive()) s.timer->start();
}

void AnimationLoop::Stop() {
  Loop& s = State();
  s.abort = true;
  if (s.timer) s.timer->stop();
}

bool AnimationLoop::IsRunning() { return State().timer && State().timer->isActive() && !State().abort; }

bool AnimationLoop::WasStarted() { return State().started; }

void AnimationLoop::Pass() {
  Loop& s = State();
  if (s.abort) return;
  try {
    TCanvas& canvas = CGraphModule::LiveCanvas();
    // The step is this pass's edit of the drawing, made here once, before
    // the redraw, as a drag step is: it marks what it moves, and the redraw
    // works out what follows from it (the constructions drawn from the
    // moved elements) and draws it. A redraw has no step of its own, so
    // the redraws between two passes (an expose, a scroll, a redraw of
    // everything) leave the drawing where the step put it.
    StepTheLayers();
    canvas.BackdropDrawed = false;
    canvas.Draw(true);
  } catch (const FrameworkException&) {
    // No canvas to draw on: the loop ends, as a loop that lost its canvas
    // cannot go on; stopping still puts the elements back.
    s.abort = true;
    if (s.timer) s.timer->stop();
    return;
  }
  // A tool chosen meanwhile lasts until the next pass.
  CGraphModule::QorCanvasMode = CGraphModule::ToolMode::Animation;
  CGraphModule::ResetToolsCheck();
}

void AnimationLoop::Reset() {
  Loop& s = State();
  s.timer.reset();
  s.abort = true;
  s.started = false;
}
