#pragma once
// What every evaluation of a construction shares: the making of result
// elements on the first run and the showing and hiding of results
// afterwards. Each acts on the layer the construction belongs to, handed
// down from TFunction::Execute: never on the current layer, so that a redraw
// evaluates every layer without making it current. Every access is checked, so a broken construction
// raises the framework's errors, which TFunction::Execute turns into hidden
// results.
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"

namespace Evaluation {
inline int32_t Argument(const TFunction& f, int k) { return At(f.ArgumentElementsIndex, k); }
inline int32_t Result(const TFunction& f, int k) { return At(f.ResultatsIndex, k); }

// Kind words of new results: Standard and Calculated, with the extra bits.
constexpr uint64_t ResultPoint(uint64_t extra = 0) {
  return CGraphModule::Point | CGraphModule::Standard | CGraphModule::Calculated | extra;
}
constexpr uint64_t ResultSegment(uint64_t extra = 0) {
  return CGraphModule::Segment | CGraphModule::Standard | CGraphModule::Calculated | extra;
}

// Adds result point k of construction i to L at canvas pixel (0, 0), stamped
// with the construction and its token, and records it in ResultatsIndex(k).
inline int32_t NewResultPoint(TFunction& f, TLayer& L, int32_t i, int k, uint64_t kind, bool stamp = true) {
  int32_t& slot = At(f.ResultatsIndex, k);
  const int32_t p = L.AddPoint(int32_t{0}, int32_t{0}, kind);
  if (p < 0) throw OutOfBoundsException("no room for a result point");
  if (stamp) {
    TPoint& P = L.PointAt(p);
    P.FromFunction = i;
    P.FunctionToken = f.FunctionToken;
  }
  slot = p;
  return p;
}

// Adds result segment k from point org to point ext, stamped and recorded.
inline int32_t NewResultSegment(TFunction& f, TLayer& L, int32_t i, int k, int32_t org, int32_t ext,
                                uint64_t kind) {
  int32_t& slot = At(f.ResultatsIndex, k);
  // Outside the drawing order while L builds a polygon, as when L was made
  // current for the evaluation.
  const int32_t s = L.AddSegment(org, ext, kind, &L);
  if (s < 0) throw OutOfBoundsException("no room for a result segment");
  TSegment& S = L.SegmentAt(s);
  S.Org = org;
  S.Ext = ext;
  S.FromFunction = i;
  S.FunctionToken = f.FunctionToken;
  slot = s;
  return s;
}

// A creation block starts with every result slot empty, so that a failure
// half way hides only what this construction made.
inline void BeginCreation(TFunction& f) {
  for (int32_t& r : f.ResultatsIndex) r = -1;
}

inline void Show(SlotKind& kind) { kind = CGraphModule::ResetBit(kind, CGraphModule::Virtual); }
inline void Hide(SlotKind& kind) { kind = CGraphModule::SetBit(kind, CGraphModule::Virtual); }

// Whether element (type, index) of L does not exist for the moment: a point
// marked as such (a crossing of lines that do not meet), a construction's
// segment its construction hides, or an element drawn from such a point.
// A slot out of its table or free counts as missing too.
bool Missing(TLayer& L, uint64_t type, int32_t index);
// Whether an argument of f is missing: its results then do not exist either.
bool AnArgumentIsMissing(TLayer& L, const TFunction& f);
// Shows or hides each result of f (the points and segments it made).
void ShowResults(TLayer& L, const TFunction& f, bool shown);
// Shows result segment k of f and its two ends when `exists`, hides them
// otherwise (left where they stand); gives back `exists`.
inline bool ShowLineOf(TLayer& L, const TFunction& f, int k, bool exists) {
  TSegment& S = L.SegmentAt(Result(f, k));
  for (SlotKind* kind : {&S.Kind, &L.PointAt(S.Org).Kind, &L.PointAt(S.Ext).Kind})
    if (exists)
      Show(*kind);
    else
      Hide(*kind);
  return exists;
}
// Whether segment s of L is a construction's line (a perpendicular, a
// parallel, an n-sector or a tangent): it runs on past the ends it is
// drawn between, which only cut it to the view.
bool IsALine(const TLayer& L, int32_t s);

// A found result: shown at `at` (its own position object keeps its identity).
inline void Place(TPoint& p, const TPtDbl& at) {
  Show(p.Kind);
  p.PP.Set(at);
}

// Moves the two ends of result segment s of L, reached through its current
// Org and Ext, onto a and b.
inline void PlaceSegmentEnds(TLayer& L, int32_t s, const TPtDbl& a, const TPtDbl& b) {
  const TSegment& S = L.SegmentAt(s);
  L.PointAt(S.Org).PP.Set(a);
  L.PointAt(S.Ext).PP.Set(b);
}
}  // namespace Evaluation

// The cases evaluated here rather than by a method of the construction;
// i is the construction's slot in the Functions of L, its layer.
namespace Evaluation {
void AlignPoint(TFunction& f, TLayer& L, int32_t i);            // token 0
void UnitePoints(TFunction& f, TLayer& L, int32_t i);           // token 1
void CrossSegments(TFunction& f, TLayer& L, int32_t i);         // token 2
void CrossCurves(TFunction& f, TLayer& L, int32_t i);           // tokens 3 .. 17
void PerpendicularLine(TFunction& f, TLayer& L, int32_t i);     // token 18
void PerpendicularSegment(TFunction& f, TLayer& L, int32_t i);  // token 22
}  // namespace Evaluation
