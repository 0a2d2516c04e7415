// The evaluations that ask the elements for their crossings and points of
// contact: the fifteen curve intersections and the tangents from a point.
// The element fills a buffer shared by every construction of its pair kind;
// the evaluation reads it right after the call, before anything else can
// fill it again (everything runs on the event loop).
#include "model/LiveView.h"
#include "model/constructions/ConstructionMath.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/TFunction.h"
#include "geometry/Angles.h"
#include "geometry/InterBuffers.h"
#include "platform/Framework.h"
#include "model/PaintContext.h"

using namespace CGraphModule;
using namespace Evaluation;
namespace CM = ConstructionMath;

namespace {
enum Kind { kSeg, kCir, kEll, kBez };

// The kinds of the two arguments, in storage order (the earlier kind first),
// and the number of result points of an intersection token.
struct Member {
  Kind first, second;
  int results;
};

Kind KindOf(uint64_t type) {
  if (type == Segment) return kSeg;
  if (type == Circle) return kCir;
  if (type == Ellipse) return kEll;
  return kBez;
}

// Read from the token's row: its two argument types and its number of
// crossings.
Member MemberOf(int32_t token) {
  const ConstructionTokens::Row& row = ConstructionTokens::RowOf(token);
  return {KindOf(row.arguments[0]), KindOf(row.arguments[1]), row.resultCount};
}

struct Buffer {
  const TPtDblSlots& pts;
  const FlagSlots& flags;
  // Slot k holds a point of the last call.
  std::optional<TPtDbl> Slot(size_t k) const {
    if (k >= flags.size() || k >= pts.size() || !flags[k] || !pts[k]) return std::nullopt;
    return *pts[k];
  }
};

// Asks argument 0 for its crossings with argument 1; false when there is none.
bool Intersect(TLayer& L, const Member& m, int32_t a, int32_t b, const Buffer*& buffer) {
  static const Buffer segCir{InterSegCir, InterSegCirExist}, segEll{InterSegEll, InterSegEllExist},
      segBez{InterSegBez, InterSegBezExist}, cirCir{InterCirCir, InterCirCirExist},
      cirEll{InterCirEll, InterCirEllExist}, cirBez{InterCirBez, InterCirBezExist},
      ellEll{InterEllEll, InterEllEllExist}, ellBez{InterEllBez, InterEllBezExist},
      bezBez{InterBezBez, InterBezBezExist};
  int32_t count = 0;
  switch (m.first) {
    case kSeg: {
      const TSegment& S = L.SegmentAt(a);
      if (m.second == kCir) {
        buffer = &segCir;
        return S.IntersectionWithCir(L, true, b, count);
      }
      if (m.second == kEll) {
        buffer = &segEll;
        return S.IntersectionWithEll(L, true, b, count);
      }
      buffer = &segBez;
      return S.IntersectionWithBez(L, true, b, count);
    }
    case kCir: {
      TCircle& C = SlotTable::Slot(L.Circles, a);
      if (m.second == kCir) {
        buffer = &cirCir;
        return C.IntersectionWithCir(L, true, b, count);
      }
      if (m.second == kEll) {
        buffer = &cirEll;
        return C.IntersectionWithEll(L, true, b, count);
      }
      buffer = &cirBez;
      return C.IntersectionWithBez(L, true, b, count);
    }
    case kEll: {
      TEllipse& E = SlotTable::Slot(L.Ellipses, a);
      if (m.second == kEll) {
        buffer = &ellEll;
        return E.IntersectionWithEll(L, true, b, count);
      }
      buffer = &ellBez;
      return E.IntersectionWithBez(L, true, b, count);
    }
    case kBez:
      buffer = &bezBez;
      return SlotTable::Slot(L.Beziers, a).IntersectionWithBez(L, true, b, count);
  }
  return false;
}
}  // namespace

namespace Evaluation {
void CrossCurves(TFunction& f, TLayer& L, int32_t i) {
  const Member m = MemberOf(f.FunctionToken);
  if (f.Creation) {
    BeginCreation(f);
    for (int k = 0; k < m.results; ++k) NewResultPoint(f, L, i, k, ResultPoint(Virtual));
    f.Creation = false;
  }
  const Buffer* buffer = nullptr;
  const bool found = Intersect(L, m, Argument(f, 0), Argument(f, 1), buffer);
  // Result point k follows slot k of the buffer.
  for (int k = 0; k < m.results; ++k) {
    TPoint& R = L.PointAt(Result(f, k));
    const std::optional<TPtDbl> p = found ? buffer->Slot(static_cast<size_t>(k)) : std::nullopt;
    if (!p) {
      Hide(R.Kind);
      continue;
    }
    Place(R, *p);
    R.Draw(PaintContext::Live(L));
  }
}
}  // namespace Evaluation

namespace {
// The tangents from point argument 0 to curve argument 1: two groups of
// three points (the ends of the line, the point of contact) and a segment.
// Group k follows slot k of the curve kind's tangent buffer.
template <typename Ask>
void Tangents(TFunction& f, TLayer& L, int32_t i, const TPtDblSlots& pts, const FlagSlots& flags, Ask ask) {
  if (f.Creation) {
    BeginCreation(f);
    for (int k = 0; k < 2; ++k) {
      const int32_t a = NewResultPoint(f, L, i, 4 * k, ResultPoint());
      const int32_t b = NewResultPoint(f, L, i, 4 * k + 1, ResultPoint());
      NewResultPoint(f, L, i, 4 * k + 2, ResultPoint());
      NewResultSegment(f, L, i, 4 * k + 3, a, b, ResultSegment(DrawingTool));
    }
    f.Creation = false;
  }
  const int32_t a = Argument(f, 0);
  const TPtDbl P = L.PointAt(a).PP;
  int32_t count = 0;
  const bool ok = ask(Argument(f, 1), a, count);
  // Both contacts are taken before the loop yields.
  const Buffer buffer{pts, flags};
  const std::optional<TPtDbl> contacts[2] = {ok ? buffer.Slot(0) : std::nullopt, ok ? buffer.Slot(1) : std::nullopt};
  for (int k = 0; k < 2; ++k) {
    const std::optional<TPtDbl>& contact = contacts[k];
    TPoint& end0 = L.PointAt(Result(f, 4 * k));
    TPoint& end1 = L.PointAt(Result(f, 4 * k + 1));
    TPoint& touch = L.PointAt(Result(f, 4 * k + 2));
    TSegment& line = L.SegmentAt(Result(f, 4 * k + 3));
    if (!contact) {
      for (SlotKind* kind : {&end0.Kind, &end1.Kind, &touch.Kind, &line.Kind}) Hide(*kind);
      continue;
    }
    const TPtDbl Q = *contact - P;
    const double alpha = myAtan2(Q.xx, Q.yy);
    const CM::LineEnds e = CM::ClippedLine(P, -alpha, LiveView::Scale().xRect);
    touch.PP.Set(*contact);
    PlaceSegmentEnds(L, Result(f, 4 * k + 3), e.org, e.ext);
    for (SlotKind* kind : {&end0.Kind, &end1.Kind, &touch.Kind, &line.Kind}) Show(*kind);
    Framework::YieldToFramework();
  }
}
}  // namespace

void TFunction::GoTgToCir(TLayer& L, int32_t i) {
  Tangents(*this, L, i, InterTgCir, TgPtToCirExist, [&L](int32_t c, int32_t a, int32_t& n) {
    return SlotTable::Slot(L.Circles, c).TgWithCir(L, true, a, n);
  });
}

void TFunction::GoTgToEll(TLayer& L, int32_t i) {
  Tangents(*this, L, i, InterTgEll, TgPtToEllExist, [&L](int32_t c, int32_t a, int32_t& n) {
    return SlotTable::Slot(L.Ellipses, c).TgWithEll(L, true, a, n);
  });
}

void TFunction::GoTgToBez(TLayer& L, int32_t i) {
  Tangents(*this, L, i, InterTgBez, TgPtToBezExist, [&L](int32_t c, int32_t a, int32_t& n) {
    return SlotTable::Slot(L.Beziers, c).TgWithBez(L, true, a, n);
  });
}
