#pragma once
// The cubic Bézier curve of a layer: four points of the layer's point table
// define it (origin, its handle, the extremity's handle, extremity). The curve
// is never handed to the painter as a cubic: drawing, fill, hit test, extent
// and intersections all run on the polygon of NbrApproxSeg chords between its
// points at t = j / NbrApproxSeg. Every operation resolves the point indices
// in the layer it is handed, which must be the curve's layer.
#include "geometry/SlotKind.h"
#include "model/elements/BezierMath.h"
#include "model/elements/TStroke.h"
#include "model/TBelong.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"
#include "platform/FigureShape.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class RecordReader;
class RecordWriter;
class TEchelle;
class TLayer;
struct PaintContext;

class TBezier {
public:
  int32_t Org = 0;    // point at t = 0
  int32_t Ext = 0;    // point at t = 1
  int32_t Tend1 = 0;  // the origin's handle
  int32_t Tend2 = 0;  // the extremity's handle
  SlotKind Kind;
  // True while PO, PE, P1, P2 hold the backdrop pixels of the four points
  // for the view of the last evaluation, which refreshes them (a path's
  // outline evaluation clears it first).
  bool Updated = false;
  TPt PO;
  TPt PE;
  TPt P1;
  TPt P2;
  TRectDbl Extrema;  // frame of the approximating polygon, user units
  int32_t FromFunction = 0;
  int32_t FunctionToken = 0;
  int32_t NbrApproxSeg = 100;
  std::unique_ptr<TBelong> BelongingTo;  // absent only in a free slot's placeholder
  std::unique_ptr<TStroke> Stroke;  // absent only in a free slot's placeholder
  TPtDbl Tang;         // derivative at the last evaluation
  int32_t DrawingOrder = 0;
  double AdjustRotLeft = 0.0;   // degrees added to the left head's direction
  double AdjustRotRight = 0.0;  // degrees added to the right head's direction
  double angleTg = 0.0;         // direction of Tang, 0 .. 6.2831853
  // Whether the curve, drawn outside a path, fills itself (set as a curve
  // is added); without it its fill chords go to no figure.
  bool FillThisBezier = false;
  double TArg = 0.0;  // parameter of the chord end nearest to the mouse
  double Zoom_ = 1.0;  // the curve's own size factor for pen and heads
  int32_t AnimatedBy = -1;

  // More chords than any drawing needs: a record claiming more is damaged.
  static constexpr int32_t kMaxApproxSeg = 100000;
  // The most chords the style dialog offers. A stored count above it is
  // kept (saving gives the file back as it was) but walks use no more.
  static constexpr int32_t kMaxUsedApproxSeg = 500;
  // The chord count every walk over the curve runs.
  int32_t UsedApproxSeg() const { return NbrApproxSeg < kMaxUsedApproxSeg ? NbrApproxSeg : kMaxUsedApproxSeg; }

  // ---- Element, record and description ----------------------------------
  // Takes source's points, identity, frame and chord count; empties the
  // membership list and gives the stroke the current style, with arrow
  // heads at 0 and 1 where the stroke has none.
  void Set(const TBezier& source);
  // First live slot at or after from in L's curve table, or -1.
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t from) const;
  // First deleted slot of L's curve table, or -1.
  int32_t GetFirstEmpty(const TLayer& L) const;
  // Runs the curve the other way: ends and handles exchanged, Swapped
  // toggled; marks L, the curve's layer, modified.
  void Swap(TLayer& L);
  QString GetInfos() const;
  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);

  // Copies curve `index` of `from` into `to`, as TCircle::CopyTo copies a
  // circle: points Org, Ext, Tend1, Tend2; the copy is no path's member.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);

  // ---- Evaluation --------------------------------------------------------
  // The point at t, user units; leaves the derivative in Tang and its
  // direction in angleTg, and refreshes the pixel caches when not Updated.
  // From the points of `L` (the pixel fields of the live view: that form is
  // defined in `model/LiveViewEvaluation.cpp`); with a
  // context, the pixel fields are those of its view.
  TPtDbl Evaluate(const TLayer& L, double t);
  TPtDbl Evaluate(const PaintContext& ctx, double t);
  // The four control points, from L.
  BezierMath::Cubic ControlPoints(const TLayer& L) const;
  // The vertices of the approximating polygon, each through Evaluate.
  std::vector<TPtDbl> ApproxVertices(const TLayer& L);

  // ---- Evaluation and drawing (TBezier_Draw.cpp) -------------------------
  // Everything a drawing reads, for the view of `ctx` and from the points of
  // `L` (the context's layer): the pixel caches, the chord count, Extrema,
  // Tang and the arrow heads. A deleted, virtual or hidden curve is left as
  // it is.
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // What the outline's drawing reads: the pixel caches, the chord count,
  // Extrema and the heads (a path evaluates its curves' outlines so).
  void EvaluateOutline(const PaintContext& ctx, TLayer& L);
  // Paints the curve from what the evaluation left: its points when
  // selected, its fill, its outline and heads, its frame. A path's curve
  // (`path` given) feeds its fill chords to the path's figure, from its
  // Ext back to its Org when `backwards` (the path's chain runs through it
  // against its own direction).
  void Draw(const PaintContext& ctx) const;
  void Draw(const PaintContext& ctx, FigureShape* path, bool backwards = false) const;
  void FillBezier(const PaintContext& ctx, FigureShape* path, bool backwards = false) const;
  void DrawOutline(const PaintContext& ctx, int32_t size, const QColor& colour) const;
  void DrawExtrema(const PaintContext& ctx) const;

  // ---- Hit test and centre -----------------------------------------------
  // Hover test of a curve of L against the chords at the scale E (drawing
  // pixels, no scroll); lowers best and names the curve the winner when a
  // chord's foot lies on it strictly nearer. Always clears Selected. The
  // chords are not walked when the box of the four points lies no nearer
  // than `best` (hover/HoverFrames.h).
  void ClosestDistanceSquare(const TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                             uint64_t& kind, int32_t& winner);
  // The mean of the four defining points of L.
  TPtDbl GetCdg(const TLayer& L) const;
  // The stroke; the nil-object error for a free slot's placeholder.
  TStroke& StrokeRef() const;

  // ---- Transforms and lock -----------------------------------------------
  // Each moves the four points of L, the curve's layer, through the point's
  // own operation, which moves a point once per walk, and marks L modified.
  // A shift by pixels is made at the scale E.
  void Shift(TLayer& L, const TPt& v, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& v);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  void Flip(TLayer& L, int32_t mode, const TRectDbl& frame);
  void LockUnlock(TLayer& L, bool lock);

  // ---- Intersections and tangents ----------------------------------------
  // One straight side PQ of a circle's (ellipse's, other curve's) polygon
  // against this curve's chords; the caller has sized the buffer and counts
  // in n. True when this call stored a crossing. All of L, the curve's
  // layer, whatever layer is current.
  bool CirBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n);
  bool EllBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n);
  bool BezBezIntersection(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& n);
  // This curve against curve i of `L`, into InterBezBez.
  bool IntersectionWithBez(const TLayer& L, bool limited, int32_t i, int32_t& n);
  // Points of contact of the tangents from point i, into InterTgBez.
  bool TgWithBez(const TLayer& L, bool limited, int32_t i, int32_t& n);

private:
  // The pixel fields of the four points in a view; sets Updated.
  void PlacePixels(const BezierMath::Cubic& c, const TEchelle& E, const TPt& shift);
  // The point at t of `c`, leaving Tang and angleTg.
  TPtDbl At(const BezierMath::Cubic& c, double t);
};

namespace CGraphModule {
// Segment PQ against curve i of `L`, into InterSegBez (three slots, sized
// and cleared here); n counts the crossings stored.
bool SegPointsIntersectionFromBezIndex(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t i,
                                       int32_t& n);
}  // namespace CGraphModule
