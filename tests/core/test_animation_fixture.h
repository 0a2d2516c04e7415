#pragma once
// A drawing with animations and a clock the test moves by hand: 10 pixels a
// user unit (DrawingFixture), the animations made as the animation command
// makes them, and passes of the step loop at chosen ticks.
#include "support/DrawingFixture.h"
#include "model/animation/AnimationClock.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "model/animation/TAnim.h"
#include "geometry/KindWord.h"

#include <cmath>

class AnimationFixture : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    AnimationClock::SetSource([this] { return ticks; });
  }
  void TearDown() override {
    LayerModule::StopAnimatedObjects();
    AnimationLoop::Reset();
    AnimationClock::SetSource(nullptr);
    DrawingFixture::TearDown();
  }

  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, CGraphModule::Point | CGraphModule::Standard); }
  TPtDbl& At(int32_t point) { return layer().PointAt(point).PP; }

  // A live animation of (type, index) in the current layer with no aspect
  // on and no trajectory, as the animation command fills a slot.
  TAnim& Animate(uint64_t type, int32_t index, double zoomInitial = 1.0) {
    TLayer& L = layer();
    const int32_t n = L.AddAnimatedObject();
    TAnim& a = SlotTable::Slot(L.AnimatedObject, n);
    a.ObjectKind = type;
    a.ObjectIndex = index;
    a.TrajectoryKind = ~uint64_t{0};
    a.IndexDuCalque = L.IndexDuCalque;
    a.ZoomInitial = zoomInitial;
    a.CanBeErased = false;
    return a;
  }

  void Start() { LayerModule::StartAnimatedObjects(); }
  void Stop() { LayerModule::StopAnimatedObjects(); }
  // One pass of the step loop at tick `t`.
  void PassAt(int32_t t) {
    ticks = t;
    AnimationLoop::Pass();
  }

  static double Angle(const TPtDbl& from, const TPtDbl& to) {
    return std::atan2(to.yy - from.yy, to.xx - from.xx) * 180.0 / M_PI;
  }

  int32_t ticks = 5000;
};
