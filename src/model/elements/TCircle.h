#pragma once
// The circle or circular arc of a layer, defined by three points of the
// layer's point table: its centre, its origin (whose distance from the
// centre is the radius and whose direction is the start angle) and its
// extremity (whose direction ends an arc; the origin itself for a full
// circle). An arc runs counter-clockwise from its origin when its kind word
// has SensTrigonometrique, clockwise otherwise, and keeps a calculated
// connection point on the circle at its end.
//
// The radius and angles are derived from the points and cached while
// Updated holds; the evaluation, the hover test and Swap clear the flag, so each of
// them derives the shape once from the current points. Everything that walks
// the curve (drawing, hit test, intersections, tangents) walks the polygon of
// NbrApproxSeg sides between its points at i / NbrApproxSeg. Every operation
// looks its points up in the layer it is handed (or the paint context's),
// which must be the circle's.
#include "geometry/SlotKind.h"
#include "model/elements/TStroke.h"
#include "model/KeptVertices.h"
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

class TCircle {
public:
  TCircle();
  ~TCircle();
  TCircle(const TCircle&) = delete;
  TCircle& operator=(const TCircle&) = delete;

  int32_t Org = 0;        // origin point: start of the arc, at the radius
  int32_t Ext = 0;        // extremity point; Org for a full circle
  int32_t Center = 0;     // centre point
  // Connection point at the end of an arc; meaningful only while Org != Ext
  // (0 for a circle made full, the deleted point of an arc that was closed).
  int32_t PtConnect = 0;
  SlotKind Kind;
  double Rayon = 0;  // radius, user units (cached)
  // Signed extent, radians (cached): the full turn for a full circle, in
  // [0, 6.2831853) counter-clockwise and in (-6.2831853, 0] clockwise.
  double Alpha = 0;
  double Phi = 0;    // start angle in [0, 6.2831853) (cached)
  // Where the last evaluation for a redraw kept the polygon's vertices for
  // the drawing (model/KeptVertices.h).
  KeptVertices::Ticket KeptRun;
  bool Updated = false;
  // Backdrop pixels (scroll offset taken off) of the origin, extremity,
  // centre and connection point at the last derivation.
  TPt PO;
  TPt PE;
  TPt PC;
  TPt PCnt;
  TRectDbl Extrema;  // box of the polygon last evaluated, user units
  int32_t FromFunction = 0;   // construction that made it, -1 for none
  int32_t FunctionToken = 0;  // that construction's token, -1 for none
  std::vector<int32_t> BelongToPaths;  // kept for the layout only; not stored
  int32_t BelongToPathsIndex = -1;
  int32_t BelongToNbrPaths = -1;
  int32_t NbrApproxSeg = 100;  // sides of the approximating polygon
  std::unique_ptr<FigureShape> Poly;  // the last fill figure
  std::unique_ptr<TStroke> Stroke;    // absent only in a free slot's placeholder
  double Theta = 0;  // angle of the point last evaluated
  int32_t DrawingOrder = 0;    // place in the layer's drawing order, -1 for none
  double AdjustRotLeft = 0;    // extra turn of the left head, degrees
  double AdjustRotRight = 0;   // extra turn of the right head, degrees
  std::unique_ptr<TBelong> BelongingTo;  // absent only in a placeholder
  double TArg = 0;  // parameter of the side end nearest the mouse at the last won hover test
  double Zoom_ = 1.0;  // the element's own size factor for pen and heads
  int32_t AnimatedBy = -1;

  // ---- Element (TCircle.cpp) ----------------------------------------------
  // Derives radius, start angle and extent from the points, places the
  // connection point of an arc on the circle at the arc's end, refreshes the
  // pixel fields, and sets Updated.
  // From the points of `L`, the pixel fields in the view of scale `E` and
  // scroll `shift`.
  void FixeCircle(TLayer& L, const TEchelle& E, const TPt& shift);
  // The point at parameter t (0 the origin's direction, 1 the arc's end);
  // derives first when not Updated; leaves the point's angle in Theta. From
  // the points of `L` (pixel fields of the live view: that form is defined
  // in `model/LiveViewEvaluation.cpp`), or of the
  // context's layer in its view.
  TPtDbl Evaluate(TLayer& L, double t);
  TPtDbl Evaluate(const PaintContext& ctx, TLayer& L, double t);
  // The point at t from the shape the last derivation left, changing
  // nothing (what drawing reads).
  TPtDbl PointAt(const TLayer& L, double t) const;
  // Direction of the tangent at t, the way t grows, in [0, 6.2831853), from
  // the cached shape.
  double EvaluateTg(double t) const;
  // The vertices of the approximating polygon of n sides (vertex 0 alone for
  // n of 0 or less).
  std::vector<TPtDbl> ApproxVertices(TLayer& L, int32_t n);
  // The same from the shape the last derivation left, changing nothing.
  std::vector<TPtDbl> ApproxVertices(const PaintContext& ctx, int32_t n) const;
  // Copies source's definition (source may be this circle), zeroes the arrow
  // turns and gives the stroke the current style.
  void Set(const TCircle& source);
  // Searches of L's circle table: first free slot, first live slot from
  // `from` on; -1 when none.
  int32_t GetFirstEmpty(const TLayer& L) const;
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t from) const;
  // Position of the centre point in L, the circle's layer.
  TPtDbl GetCdg(const TLayer& L) const;
  bool IsArc() const { return Org != Ext; }
  // Centre, origin and, for an arc, extremity: the points the transforms move.
  std::vector<int32_t> DefiningPoints() const;
  // Sets or clears PointLocked on the circle, its centre, origin and
  // extremity (never on the connection point).
  void LockUnlock(TLayer& L, bool lock);
  QString GetInfos() const;
  // The stroke; the nil-object error when absent.
  TStroke& StrokeRef() const;

  // Copying into another layer (the element copy every kind shares). The
  // element `index` of `from` goes to `to` with its points, each copied once
  // per walk (TLayer::CopyPointToLayer, moved by `offset`, user units) and
  // the element marked AlreadyCopied; the copy has the source's kind (less
  // its group, path and construction memberships: it belongs to nothing),
  // stroke with heads of its own, arrow turns, chord count and zoom. The
  // handle to.CopiedAt(slot) receives the new index and the source's frame
  // (not moved by `offset`). The new index, or 0, with nothing done, for an
  // element already copied in this walk. The circle's points: Org, Ext (an
  // arc's), Center; an arc's copy gets a connection point of its own.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);

  // ---- Evaluation and drawing (TCircle_Draw.cpp) ----------------------------
  // Everything a drawing reads, for the view of `ctx` and from the points of
  // `L` (the context's layer): the shape derived afresh with an arc's
  // connection point placed, the side count, Extrema, Theta and the arrow
  // heads. A deleted, virtual or hidden circle is left as it is.
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // Paints the circle from what the evaluation left: its points when
  // selected, fill, outline and heads, definition lines when selected, the
  // extrema frame. A deleted or virtual circle is not drawn.
  void Draw(const PaintContext& ctx) const;
  void DrawExtrema(const PaintContext& ctx) const;
  // The star through NbrApproxSeg points of the curve and the four chords
  // through the points at 0, 1/4, 1/2, 3/4 and 1, in the view `ctx` draws
  // in from layer L, deriving the shape when needed; the outlines bring
  // Extrema up to date. Nothing without sides.
  void FillStar(const PaintContext& ctx, TLayer& L);
  void FinishStar(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour);
  void FillSquare(const PaintContext& ctx, TLayer& L);
  void FinishSquare(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour);

  // ---- Record (TCircle_Record.cpp) ------------------------------------------
  void Write();
  // Reads into what the layer made, by the version of the document read
  // (the argument-free form: LayerModule::MetaFileVersion); the shape is
  // derived again from the points read at the next evaluation.
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);

  // ---- Hit test and transforms (TCircle_Transform.cpp) ----------------------
  // Every operation here takes L, the layer the circle lives in (whatever
  // layer is current), and marks it modified when it changes the circle.
  // Hover test along the polygon at the scale E (drawing pixels, no
  // scroll); always clears Selected and derives the shape afresh. The
  // polygon is not walked when the circle's box lies no nearer than `best`
  // (hover/HoverFrames.h).
  void ClosestDistanceSquare(TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                             uint64_t& bestKind, int32_t& bestIndex);
  // Point i lies strictly inside the whole circle (also for an arc), by the
  // radius its points give now.
  bool IsPtInside(const TLayer& L, int32_t i) const;
  // A shift by pixels d is made at the scale E.
  void Shift(TLayer& L, const TPt& d, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& d);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  // Mirrors the points in the frame (1 across, 2 up-down, 3 both); a single
  // mirror reverses the sense of an arc.
  void Flip(TLayer& L, int32_t direction, const TRectDbl& frame);
  // The same arc run the other way: the origin goes to the old end.
  void Swap(TLayer& L);

  // ---- Intersections and tangents (TCircle_Intersect.cpp) --------------------
  // Each is asked of layer `L` (the one this circle and the other element
  // lie in) whatever layer is current; the layer is not const because
  // placing an arc's cache moves its connection point.
  // With circle i, into InterCirCir (2 slots).
  bool IntersectionWithCir(TLayer& L, bool limited, int32_t i, int32_t& count);
  // One side PQ of another circle's polygon against this one, continuing the
  // count in InterCirCir.
  bool CirCirIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count);
  // With ellipse i, into InterCirEll (4 slots).
  bool IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& count);
  // With Bézier curve i, into InterCirBez (6 slots).
  bool IntersectionWithBez(TLayer& L, bool limited, int32_t i, int32_t& count);
  // Points of contact of the tangents from point i, into InterTgCir; false
  // when the point lies inside.
  bool TgWithCir(TLayer& L, bool limited, int32_t i, int32_t& count);

private:
  // The point at t from the derived shape and the centre of `L`.
  TPtDbl At(const TLayer& L, double t);
  TPtDbl OnCircle(const TLayer& L, double theta) const;
};

namespace CGraphModule {
// Segment PQ (the line through it unless limited) against circle i of `L`:
// at most 2 crossings into InterSegCir, in the circle's walk order.
bool SegPointsIntersectionFromCirIndex(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t i,
                                       int32_t& n);
}  // namespace CGraphModule
