// The animation step: the set-up of a run, the phase of each aspect, and the
// four aspects in their order (visibility, trajectory, zoom, rotation). The
// step draws nothing; it changes the elements of its layer in place, marks
// them, and the redraw that follows works out and shows what they moved.
#include "model/animation/AnimationClock.h"
#include "model/animation/TAnim.h"
#include "platform/DoubleToInt.h"
#include "model/GraphModuleDefaults.h"
#include "model/LiveView.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace CGraphModule;

namespace {
int32_t InTicks(int32_t seconds) {
  const int64_t ticks = int64_t{seconds} * AnimationClock::kTicksPerSecond;
  return static_cast<int32_t>(std::clamp<int64_t>(ticks, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Shows or hides one element. A hidden element carries the mark of a deleted
// one, so that nothing draws or finds it, and HiddenByAnimation beside it, so
// that its slot is not handed out meanwhile and so that an element really
// deleted meanwhile is never brought back.
void Mark(SlotKind& kind, bool shown) {
  if (shown) {
    if (IsOfKind(kind, HiddenByAnimation)) kind = kind & ~(CanbeDeleted | HiddenByAnimation);
  } else if (!IsOfKind(kind, CanbeDeleted)) {
    kind = kind | CanbeDeleted | HiddenByAnimation;
  }
}

void MarkPolygone(TLayer& L, int32_t index, bool shown) {
  Mark(SlotTable::Slot(L.Polygones, index).Kind, shown);
  for (int32_t j = 0; j < SlotTable::Slot(L.Polygones, index).NbrSegsInPolygone; ++j) {
    Mark(SlotTable::Slot(L.Segments, At(SlotTable::Slot(L.Polygones, index).Segments, j)).Kind, shown);
    Framework::YieldToFramework();
  }
}

void MarkPolyBezier(TLayer& L, int32_t index, bool shown) {
  Mark(SlotTable::Slot(L.PolyBeziers, index).Kind, shown);
  for (int32_t j = 0; j < SlotTable::Slot(L.PolyBeziers, index).NbrBeziersInPolygone; ++j) {
    Mark(SlotTable::Slot(L.Beziers, At(SlotTable::Slot(L.PolyBeziers, index).Beziers, j)).Kind, shown);
    Framework::YieldToFramework();
  }
}

// A segment, circle, ellipse, curve, polygon or path; false for any other
// type.
bool MarkSingle(TLayer& L, uint64_t type, int32_t index, bool shown) {
  if (type == Segment) Mark(SlotTable::Slot(L.Segments, index).Kind, shown);
  else if (type == Circle) Mark(SlotTable::Slot(L.Circles, index).Kind, shown);
  else if (type == Ellipse) Mark(SlotTable::Slot(L.Ellipses, index).Kind, shown);
  else if (type == Bezier) Mark(SlotTable::Slot(L.Beziers, index).Kind, shown);
  else if (type == Polygone) MarkPolygone(L, index, shown);
  else if (type == PolyBezier) MarkPolyBezier(L, index, shown);
  else return false;
  return true;
}

// Calls f with the animated element of a type that moves, zooms or turns as a
// whole (anything but a point); false for any other type.
template <typename F>
bool WithShape(TLayer& L, uint64_t type, int32_t index, F&& f) {
  if (type == Segment) f(SlotTable::Slot(L.Segments, index));
  else if (type == Circle) f(SlotTable::Slot(L.Circles, index));
  else if (type == Ellipse) f(SlotTable::Slot(L.Ellipses, index));
  else if (type == Bezier) f(SlotTable::Slot(L.Beziers, index));
  else if (type == Polygone) f(SlotTable::Slot(L.Polygones, index));
  else if (type == PolyBezier) f(SlotTable::Slot(L.PolyBeziers, index));
  else if (type == Group) f(SlotTable::Slot(L.Groups, index));
  else return false;
  return true;
}

// The centre an element zooms and turns about; none for a group without one.
bool CentreOf(const TLayer& L, const TSegment& s, TPtDbl& c) { c = s.GetCDg(L); return true; }
bool CentreOf(const TLayer& L, const TCircle& e, TPtDbl& c) { c = L.PointAt(e.Center).PP; return true; }
bool CentreOf(const TLayer& L, const TGroup& g, TPtDbl& c) {
  const std::optional<TPtDbl> centre = g.GetCdg(L);
  if (!centre) return false;
  c = *centre;
  return true;
}
template <typename T>
bool CentreOf(const TLayer& L, const T& e, TPtDbl& c) {
  c = e.GetCdg(L);
  return true;
}

const TRectDbl& FrameOf(const TSegment& s) { return s.ExtremaRef(); }
template <typename T>
const TRectDbl& FrameOf(const T& e) { return e.Extrema; }

bool Finite(const TPtDbl& p) { return std::isfinite(p.xx) && std::isfinite(p.yy); }
}  // namespace

void TAnim::Go(TLayer& L) {
  if (!Running) {
    RotationCenter.Set(0, 0);
    ZoomExtrema = TRectDbl();
    ZoomExtrema.Create();
    PeriodDurationVisuInTicks = InTicks(PeriodDurationVisu);
    PeriodDurationTrajInticks = InTicks(PeriodDurationTraj);
    PeriodDurationZoomInTicks = InTicks(PeriodDurationZoom);
    ZoomBefore.Set(1.0, 1.0);
    PeriodDurationRotationInTicks = InTicks(PeriodDurationRotation);
    RunningVisu = RunningTraj = RunningRotation = RunningZoom = false;
    LastAPPt.Set(0, 0);
    DictionnaireDePoints = std::make_unique<DicoPt>();
    DictionnaireDePoints->GetDico(L, ObjectKind, ObjectIndex);
    StartTimeInTicks = AnimationClock::Ticks();
    Running = true;
  }
  L.ResetTag(AlreadyCopied);
  // A step may show, hide, move, size or turn the element: all of it is
  // drawn anew.
  ChangeMarks::MarkMoved(L, ObjectKind, ObjectIndex);
  // Each aspect reads the clock afresh.
  auto phase = [this](int32_t period, bool running, bool alternate) {
    return Phase(int64_t{AnimationClock::Ticks()} - StartTimeInTicks, period, running, alternate);
  };

  if (HasVisu) {
    const double u = phase(PeriodDurationVisuInTicks, RunningVisu, false);
    if (u >= 0) {
      const bool shown = TVisuMin < u && u < TVisuMax;
      if (ObjectKind == Group) {
        TGroup& g = SlotTable::Slot(L.Groups, ObjectIndex);
        Mark(g.Kind, shown);
        for (int32_t i = 0; i < SlotTable::Slot(L.Groups, ObjectIndex).NbrElementsInGroup; ++i) {
          const TGroup& G = SlotTable::Slot(L.Groups, ObjectIndex);
          MarkSingle(L, GetKind(At(G.ElementKind, i)), At(G.ElementIndex, i), shown);
          Framework::YieldToFramework();
        }
      } else {
        MarkSingle(L, ObjectKind, ObjectIndex, shown);
      }
      RunningVisu = true;
    }
  }

  if (HasTraj) {
    const double u = phase(PeriodDurationTrajInticks, RunningTraj, AltTraj);
    if (u >= 0) {
      TPtDbl trajectory;
      if (TrajectoryKind == Point) trajectory = L.PointAt(TrajectoryIndex).PP;
      else if (TrajectoryKind == Segment) trajectory = SlotTable::Slot(L.Segments, TrajectoryIndex).Evaluate(L, u);
      else if (TrajectoryKind == Circle) trajectory = SlotTable::Slot(L.Circles, TrajectoryIndex).Evaluate(L, u);
      else if (TrajectoryKind == Ellipse) trajectory = SlotTable::Slot(L.Ellipses, TrajectoryIndex).Evaluate(L, u);
      else if (TrajectoryKind == Bezier) trajectory = SlotTable::Slot(L.Beziers, TrajectoryIndex).Evaluate(L, u);
      const TPtDbl move = trajectory - (RunningTraj ? LastAPPt : LookForIntialPositionnement(L));
      // The move is made once it shows: more than one whole pixel, the
      // displacement rounded to pixels (or at once on the first frame, which
      // puts the element on its trajectory). Smaller moves add up until then,
      // since LastAPPt stays.
      const TPtDbl& alpha = LiveView::Scale().alpha;
      const int64_t px = ToInt32(move.xx * alpha.xx), py = ToInt32(move.yy * alpha.yy);
      // x² + y² > 1 for whole numbers, without squaring a clamped value.
      const bool shows = std::abs(px) > 1 || std::abs(py) > 1 || (px != 0 && py != 0);
      if (Finite(move) && Finite(trajectory) && (shows || !RunningTraj)) {
        if (ObjectKind == Point) L.PointAt(ObjectIndex).Shift(L, move);
        else WithShape(L, ObjectKind, ObjectIndex, [&](auto& e) { e.Shift(L, move); });
        LastAPPt.Set(trajectory);
        L.ResetTag(AlreadyCopied);
        RunningTraj = true;
      }
    }
  }

  if (HasZoom) {
    const double u = phase(PeriodDurationZoomInTicks, RunningZoom, AltZoom);
    if (u >= 0) {
      const double z = ZoomMin + (ZoomMax - ZoomMin) * u;
      WithShape(L, ObjectKind, ObjectIndex, [&](auto& e) {
        if (!RunningZoom) {
          ZoomExtrema.Set(FrameOf(e));
          e.Zoom_ = ZoomInitial;
        }
        TPtDbl centre;
        // A factor of 0 would collapse the element and make the next
        // relative factor infinite: the element keeps its last size until
        // the factor grows again.
        if (!CentreOf(L, e, centre) || !(z > 0) || !(ZoomBefore.xx > 0) || !(ZoomBefore.yy > 0)) return;
        ZoomCenter.Set(centre);
        const TPtDbl factors(z / ZoomBefore.xx, z / ZoomBefore.yy);
        ZoomBefore.Set(z, z);
        e.Zoom(L, factors, ZoomExtrema);
      });
      L.ResetTag(AlreadyCopied);
      RunningZoom = true;
    }
  }

  if (HasRotation) {
    const double u = phase(PeriodDurationRotationInTicks, RunningRotation, AltRot);
    if (u >= 0) {
      // In doubles: the difference of two limits does not fit an int.
      const double lo = static_cast<double>(RotMin), hi = static_cast<double>(RotMax);
      const double a = (lo + (hi - lo) * u) / 360.0;
      WithShape(L, ObjectKind, ObjectIndex, [&](auto& e) {
        if (!RunningRotation) TrotBefore = lo / 360.0;
        if (!CentreOf(L, e, RotationCenter)) return;
        const double d = a - TrotBefore;
        TrotBefore = a;
        e.Rotate(L, 2.0 * std::clamp(SensTrigo, -1, 1) * 3.14159265 * d, RotationCenter);
      });
      L.ResetTag(AlreadyCopied);
      RunningRotation = true;
    }
  }
}

TPtDbl TAnim::LookForIntialPositionnement(const TLayer& L) const {
  TPtDbl result(0, 0);
  if (ObjectKind == Point) return L.PointAt(ObjectIndex).PP;
  WithShape(const_cast<TLayer&>(L), ObjectKind, ObjectIndex, [&](const auto& e) {
    TPtDbl c;
    if (CentreOf(L, e, c) && Finite(c)) result = c;
  });
  return result;
}
