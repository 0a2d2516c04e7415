// The trajectory of an animation (token 26): the element under the mouse,
// or none when it is not a point, segment, circle, ellipse or curve. The
// animated element itself is refused as its own trajectory, and so, for an
// animated point, is every element drawn on that point, which would move with
// it; a polygon, a path or a group clicked, itself included, gives none.
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "constructions/PickingRules.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <initializer_list>

using namespace CGraphModule;

namespace PickingRules {
namespace {
constexpr uint64_t kNoTrajectory = ~uint64_t{0};

bool AnyIs(std::initializer_list<int32_t> points, int32_t p) {
  for (int32_t q : points)
    if (q == p) return true;
  return false;
}

// The candidate of type k is drawn on point p (its connection point aside).
bool DrawnOn(const TLayer& L, uint64_t k, int32_t index, int32_t p) {
  switch (k) {
    case Segment: {
      const TSegment& s = SlotTable::Slot(L.Segments, index);
      return AnyIs({s.Org, s.Ext}, p);
    }
    case Circle: {
      const TCircle& c = SlotTable::Slot(L.Circles, index);
      return AnyIs({c.Center, c.Org, c.Ext}, p);
    }
    case Ellipse: {
      const TEllipse& e = SlotTable::Slot(L.Ellipses, index);
      return AnyIs({e.Foyer1, e.Foyer2, e.Org, e.Ext}, p);
    }
    case Bezier: {
      const TBezier& b = SlotTable::Slot(L.Beziers, index);
      return AnyIs({b.Tend1, b.Tend2, b.Org, b.Ext}, p);
    }
    default: return false;
  }
}
}  // namespace

bool Trajectory(const TLayer& L, TFunction& f, const Candidate& c) {
  const uint64_t animatedType = f.ArgumentElementsType[0];
  const int32_t animated = f.ArgumentElementsIndex[0];
  // Nothing within reach: the press is refused like any other rule's, for
  // the type bit of that word would read as a point.
  if (c.type == kNoTrajectory || c.index < 0) return true;
  const uint64_t k = GetKind(c.type);
  const bool pointAnimated = animatedType == Point;
  uint64_t type = kNoTrajectory;
  int32_t index = -1;
  switch (k) {
    case Point:
    case Segment:
    case Circle:
    case Ellipse:
    case Bezier:
      if (c.type == animatedType && c.index == animated) return true;
      if (pointAnimated && DrawnOn(L, k, c.index, animated)) return true;
      type = k;
      index = c.index;
      break;
    default: break;  // a polygon, a path or a group: no trajectory
  }
  f.ArgumentElementsIndex[1] = index;
  f.ArgumentElementsType[1] = type;
  f.Wait = false;
  MyBeep();
  return f.Wait;
}
}  // namespace PickingRules
