// The evaluations that place lines and division points: the parallel to a
// segment, the n-sectors of an angle and the division of an element.
#include "model/LiveView.h"
#include "model/constructions/ConstructionMath.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/TFunction.h"
#include "platform/Framework.h"

using namespace CGraphModule;
using namespace Evaluation;
namespace CM = ConstructionMath;

void TFunction::DoFunctionDoParallelToSeg(TLayer& L, int32_t i) {
  if (Creation) {
    BeginCreation(*this);
    const int32_t a = NewResultPoint(*this, L, i, 0, ResultPoint());
    const int32_t b = NewResultPoint(*this, L, i, 1, ResultPoint());
    NewResultSegment(*this, L, i, 2, a, b, ResultSegment(DrawingTool));
    Creation = false;
  }
  const TSegment& S = L.SegmentAt(Argument(*this, 1));
  const TPtDbl& P = L.PointAt(Argument(*this, 0)).PP;
  // No direction, no parallel: hidden until the segment has a length again.
  if (!ShowLineOf(L, *this, 2, L.PointAt(S.Org).PP != L.PointAt(S.Ext).PP)) return;
  const double a = CM::DirectionAngle(L.PointAt(S.Org).PP, L.PointAt(S.Ext).PP);
  const CM::LineEnds e = CM::ClippedLine(P, -a, LiveView::Scale().xRect);
  PlaceSegmentEnds(L, Result(*this, 2), e.org, e.ext);
}

void TFunction::GoFunctionNSectrices(TLayer& L, int32_t i) {
  const int32_t n = At(IntArguments, 0);
  if (Creation) {
    BeginCreation(*this);
    for (int32_t j = 0; j + 1 < n; ++j) {
      const int32_t a = NewResultPoint(*this, L, i, 3 * j, ResultPoint());
      const int32_t b = NewResultPoint(*this, L, i, 3 * j + 1, ResultPoint());
      NewResultSegment(*this, L, i, 3 * j + 2, a, b, ResultSegment(DrawingTool));
      Framework::YieldToFramework();
    }
    Creation = false;
  }
  TPtDbl vertex;
  double start = 0.0;
  double step = 0.0;
  const bool meet = GetPtInterAndAngle(L, false, n, Argument(*this, 0), Argument(*this, 1), vertex, start, step);
  for (int32_t j = 0; j + 1 < n; ++j) {
    const int32_t s = Result(*this, 3 * j + 2);
    TSegment& R = L.SegmentAt(s);
    // Segments that do not meet make no angle: the lines are hidden where
    // they stand rather than laid along the horizontal through the origin.
    if (!meet) {
      Hide(R.Kind);
      Hide(L.PointAt(R.Org).Kind);
      Hide(L.PointAt(R.Ext).Kind);
      continue;
    }
    const double theta = start + step * static_cast<double>(j + 1);
    const CM::LineEnds e = CM::ClippedLine(vertex, -theta, LiveView::Scale().xRect);
    PlaceSegmentEnds(L, s, e.org, e.ext);
    Show(R.Kind);
    Show(L.PointAt(R.Org).Kind);
    Show(L.PointAt(R.Ext).Kind);
    Framework::YieldToFramework();
  }
}

namespace {
// The point of the divided element at parameter t.
TPtDbl PointOfElement(TLayer& L, uint64_t type, int32_t index, double t) {
  if (type == Segment) return L.SegmentAt(index).Evaluate(L, t);
  if (type == Circle) return SlotTable::Slot(L.Circles, index).Evaluate(L, t);
  if (type == Ellipse) return SlotTable::Slot(L.Ellipses, index).Evaluate(L, t);
  return SlotTable::Slot(L.Beziers, index).Evaluate(L, t);
}
}  // namespace

void TFunction::GoDivide(TLayer& L, int32_t i) {
  const int32_t n = At(IntArguments, 0);
  if (Creation) {
    BeginCreation(*this);
    for (int32_t k = 0; k < n; ++k) {
      NewResultPoint(*this, L, i, k, ResultPoint());
      Framework::YieldToFramework();
    }
    Creation = false;
  }
  const uint64_t type = At(ArgumentElementsType, 0);
  if (type != Segment && type != Circle && type != Ellipse && type != Bezier) return;
  const int32_t element = Argument(*this, 0);
  // The first point stands at the start of the element (t = 0), so that every
  // result has a place on it; on a full circle or ellipse it is a true
  // division point.
  const std::vector<double> params = CM::DivisionParameters(n);
  for (size_t k = 0; k < params.size(); ++k) {
    L.PointAt(Result(*this, static_cast<int>(k))).PP.Set(PointOfElement(L, type, element, params[k]));
    Framework::YieldToFramework();
  }
}
