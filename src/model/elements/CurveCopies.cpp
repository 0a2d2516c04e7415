// Copying a circle, an ellipse or a Bézier curve into another layer: its
// points once per walk, then the element with its style (ElementCopy.h).
#include "model/elements/ElementCopy.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/SlotTable.h"

using namespace CGraphModule;
using SlotTable::Slot;

namespace {
// The fields every curve's copy takes besides its points and kind.
template <typename T>
void TakeCurveStyle(T& copy, const T& source) {
  ElementCopy::TakeStyle(copy, source);
  copy.NbrApproxSeg = source.NbrApproxSeg;
}

// What the clipboard's copy gives a curve's copy besides: the zoom, the
// source's frame, and the report of both into the copy handle.
template <typename Table, typename T>
int32_t Finish(TLayer& to, int32_t slot, const std::optional<int32_t>& n, const Table& table, const T& source) {
  if (!n) return 0;
  if (*n < 0) return *n;
  T& copy = Slot(table, *n);
  copy.Zoom_ = source.Zoom_;
  copy.Extrema.Set(source.Extrema);
  ElementCopy::Report(to, slot, *n, source.Extrema);
  return *n;
}
}  // namespace

std::optional<int32_t> ElementCopy::CircleItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset) {
  const TCircle& s = Slot(from.Circles, index);
  const uint64_t kind = s.Kind;
  if (IsOfKind(kind, AlreadyCopied)) return std::nullopt;
  const int32_t org = s.Org, ext = s.Ext, centre = s.Center;
  // A full circle's end is its origin: one copy serves both. The source's
  // connection point is not copied; an arc's copy makes its own.
  const int32_t o = from.CopyPointToLayer(to, org, offset);
  const int32_t e = ext == org ? o : from.CopyPointToLayer(to, ext, offset);
  const int32_t c = from.CopyPointToLayer(to, centre, offset);
  TCircle& source = Slot(from.Circles, index);
  source.Kind = SetBit(source.Kind, AlreadyCopied);
  const int32_t n = to.AddCircle(o, e, c, KindOfCopy(kind));
  if (n >= 0) TakeCurveStyle(Slot(to.Circles, n), source);
  return n;
}

std::optional<int32_t> ElementCopy::EllipseItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset) {
  const TEllipse& s = Slot(from.Ellipses, index);
  const uint64_t kind = s.Kind;
  if (IsOfKind(kind, AlreadyCopied)) return std::nullopt;
  const int32_t org = s.Org, ext = s.Ext, f1 = s.Foyer1, f2 = s.Foyer2;
  const int32_t o = from.CopyPointToLayer(to, org, offset);
  const int32_t e = ext == org ? o : from.CopyPointToLayer(to, ext, offset);
  const int32_t a = from.CopyPointToLayer(to, f1, offset);
  const int32_t b = from.CopyPointToLayer(to, f2, offset);
  TEllipse& source = Slot(from.Ellipses, index);
  source.Kind = SetBit(source.Kind, AlreadyCopied);
  // Derived from the target's points, whatever layer is current.
  const int32_t n = to.AddEllipse(a, b, o, e, KindOfCopy(kind));
  if (n >= 0) TakeCurveStyle(Slot(to.Ellipses, n), source);
  return n;
}

std::optional<int32_t> ElementCopy::BezierItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset) {
  const TBezier& s = Slot(from.Beziers, index);
  const uint64_t kind = s.Kind;
  if (IsOfKind(kind, AlreadyCopied)) return std::nullopt;
  const int32_t org = s.Org, ext = s.Ext, t1 = s.Tend1, t2 = s.Tend2;
  const int32_t o = from.CopyPointToLayer(to, org, offset);
  const int32_t e = from.CopyPointToLayer(to, ext, offset);
  const int32_t c1 = from.CopyPointToLayer(to, t1, offset);
  const int32_t c2 = from.CopyPointToLayer(to, t2, offset);
  TBezier& source = Slot(from.Beziers, index);
  source.Kind = SetBit(source.Kind, AlreadyCopied);
  const int32_t n = to.AddBezier(o, e, c1, c2, KindOfCopy(kind));
  if (n >= 0) TakeCurveStyle(Slot(to.Beziers, n), source);
  return n;
}

int32_t TCircle::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  const std::optional<int32_t> n = ElementCopy::CircleItself(from, to, index, offset);
  return Finish(to, slot, n, to.Circles, Slot(from.Circles, index));
}

int32_t TEllipse::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  const std::optional<int32_t> n = ElementCopy::EllipseItself(from, to, index, offset);
  return Finish(to, slot, n, to.Ellipses, Slot(from.Ellipses, index));
}

int32_t TBezier::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  const std::optional<int32_t> n = ElementCopy::BezierItself(from, to, index, offset);
  return Finish(to, slot, n, to.Beziers, Slot(from.Beziers, index));
}
