#pragma once
// The ellipse or elliptic arc of a layer, defined by four points of the
// layer's point table: two foci, an origin the curve passes through, and an
// extremity whose direction from the centre ends an arc (the origin itself
// for a full ellipse). An arc runs counter-clockwise from its origin when its
// kind word has SensTrigonometrique, clockwise otherwise, and keeps a
// calculated connection point on the curve at its end.
//
// Centre, axes, eccentricity and angles are derived from the points and
// cached while Updated holds; the evaluation, the hover test, Swap and reading a
// record clear the flag. The curve is walked through one parametrisation,
// Evaluate(t) for t from 0 to 1, linear in the polar angle about the centre
// measured from the major axis; everything that walks the curve walks the
// polygon of NbrApproxSeg sides between its points at i / NbrApproxSeg.
// Every operation looks its points up in the layer it is handed (or the
// paint context's), which must be the ellipse's.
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

class TEllipse {
public:
  TEllipse();
  ~TEllipse();
  TEllipse(const TEllipse&) = delete;
  TEllipse& operator=(const TEllipse&) = delete;

  int32_t Foyer1 = 0;  // first focus point
  int32_t Foyer2 = 0;  // second focus point
  int32_t Org = 0;     // origin point: on the curve, start of an arc
  int32_t Ext = 0;     // extremity point; Org for a full ellipse
  // Connection point at the end of an arc; -1 for an ellipse made full (an
  // arc closed later keeps the index of its deleted point).
  int32_t PtConnect = 0;
  SlotKind Kind;
  TRectDbl Extrema;  // box of the polygon last evaluated, user units
  int32_t FromFunction = 0;  // construction that made it, -1 for none
  // Sides of the approximating polygon; 4 selects the four-sided drawing.
  int32_t NbrApproxSeg = 100;
  // Signed extent, radians: the full turn for a full ellipse, in
  // [0, 6.2831853) counter-clockwise and in (-6.2831853, 0] clockwise.
  double Alpha = 0;
  double Phi = 0;  // start angle about the centre, from the major axis
  std::vector<int32_t> BelongToPaths;  // kept for the layout only; not stored
  int32_t BelongToPathsIndex = -1;
  int32_t FunctionToken = 0;  // that construction's token, -1 for none
  int32_t BelongToNbrPaths = 0;
  TPtDbl PCenter;          // midpoint of the foci
  double GrandAxe = 0;     // semi-major axis a
  double DistanceFoyers = 0;  // distance between the foci, 2c
  double PetitAxe = 0;     // semi-minor axis b
  double Excentricity = 0;  // c / a
  double Theta = 0;        // direction of the major axis, focus 1 to focus 2
  bool Updated = false;
  // Scaled pixels of the origin, centre and extremity at the last derivation,
  // without the scroll offset (who draws with them takes it off).
  TPt PO;
  TPt PC;
  TPt PE;
  double ExcentricitySquare = 0;
  double CosTheta = 0;
  double SinTheta = 0;
  // Tangent at the point last evaluated, along the way the arc runs (for a
  // full ellipse: counter-clockwise with SensTrigonometrique, else clockwise).
  TPtDbl Tang;
  // Where the last evaluation for a redraw kept the polygon's vertices for
  // the drawing (model/KeptVertices.h).
  KeptVertices::Ticket KeptRun;
  TPt Focus1;  // scaled pixels of the foci, without the scroll offset
  TPt Focus2;
  std::unique_ptr<FigureShape> Poly;  // the last fill figure
  std::unique_ptr<TStroke> Stroke;    // absent only in a free slot's placeholder
  int32_t DrawingOrder = 0;   // place in the layer's drawing order, -1 for none
  double AdjustRotLeft = 0;   // extra turn of the left head, degrees
  double AdjustRotRight = 0;  // extra turn of the right head, degrees
  std::unique_ptr<TBelong> BelongingTo;  // absent only in a placeholder
  double TArg = 0;  // parameter of the side end nearest the mouse at the last won hover test
  double Zoom_ = 1.0;  // the element's own size factor for pen and heads
  int32_t AnimatedBy = -1;

  // ---- Element (TEllipse.cpp) ----------------------------------------------
  // Derives the shape from the four points and places the connection point of
  // an arc at the arc's end. When the points cannot be reached (an extremity
  // or connection point outside the table, no live canvas) the ellipse gives
  // way to a circle about its first focus through its origin, once, and is
  // marked deleted; Updated then stays false. From the points of `L`, the
  // pixel fields at scale `E` (null: the live view's; that form is defined
  // in `model/LiveViewEvaluation.cpp`).
  void FixeEllipse(TLayer& L, const TEchelle* E);
  // The same at scale `E`; without one (null) there is no view to place the
  // pixel fields in, and the ellipse gives way as above.
  void FixeEllipseIn(TLayer& L, const TEchelle* E);
  // The point at parameter t; derives first when not Updated; leaves the
  // tangent there in Tang. From the layer alone, the pixel fields are the
  // live view's (defined with the canvas).
  TPtDbl Evaluate(TLayer& L, double t);
  TPtDbl Evaluate(const PaintContext& ctx, TLayer& L, double t);
  // The point at t from the shape the last derivation left, changing
  // nothing (what drawing reads); with the tangent there.
  TPtDbl PointAt(double t) const;
  TPtDbl PointAt(double t, TPtDbl& tangent) const;
  // The vertices of the approximating polygon of n sides (vertex 0 alone for
  // n of 0 or less).
  std::vector<TPtDbl> ApproxVertices(TLayer& L, int32_t n);
  // The same from the shape the last derivation left, unclosed, changing
  // nothing.
  std::vector<TPtDbl> DrawnVertices(int32_t n) const;
  // The box (left, top, right, bottom, user units) of the ellipse's points
  // at angles th0 to th1 from its major axis (PointAt's); false when it
  // cannot be told.
  bool ArcBox(double th0, double th1, double box[4]) const;
  // Copies source's definition (source may be this ellipse), zeroes the arrow
  // turns and gives the stroke the current style.
  void Set(const TEllipse& source);
  int32_t GetFirstEmpty(const TLayer& L) const;
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t from) const;
  // Midpoint of the foci of L, the ellipse's layer, as they are now (not the
  // cached centre).
  TPtDbl GetCdg(const TLayer& L) const;
  bool IsArc() const { return Org != Ext; }
  // Foci, origin and, for an arc, extremity: the points the transforms move.
  std::vector<int32_t> DefiningPoints() const;
  void LockUnlock(TLayer& L, bool lock);
  QString GetInfos() const;
  TStroke& StrokeRef() const;
  // True once the ellipse has given way to a circle.
  bool GaveWayToCircle() const { return gaveWay_; }

  // Copies ellipse `index` of `from` into `to`, as TCircle::CopyTo copies a
  // circle: points Org, Ext (an arc's), Foyer1, Foyer2; the copy takes the
  // tools' sense, as every new ellipse does. -1 when the ellipse cannot be
  // set up in `to`.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);

  // ---- Evaluation and drawing (TEllipse_Draw.cpp) ---------------------------
  // Everything a drawing reads, for the view of `ctx` and from the points of
  // `L` (the context's layer): the shape derived afresh with an arc's
  // connection point placed (or the circle the ellipse gives way to), the
  // side count, Extrema, Tang and the arrow heads. A deleted, virtual or
  // hidden ellipse is left as it is.
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // Paints the ellipse from what the evaluation left: its points when
  // selected, then the polygon form (or the four-sided form when
  // NbrApproxSeg is 4), the extrema frame. A deleted or virtual ellipse is
  // not drawn.
  void Draw(const PaintContext& ctx) const;
  void DrawExtrema(const PaintContext& ctx) const;
  // The star through NbrApproxSeg points of the curve, in the view `ctx`
  // draws in from layer L, deriving the shape when needed; both bring
  // Extrema up to date.
  void FillStar(const PaintContext& ctx, TLayer& L);
  void FinishStar(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour);

  // ---- Record (TEllipse_Record.cpp) -----------------------------------------
  void Write();
  // Reads into what the layer made, by the version of the document read
  // (the argument-free form: LayerModule::MetaFileVersion); the shape is
  // derived again from the points read at the next evaluation.
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);

  // ---- Hit test and transforms (TEllipse_Transform.cpp) ---------------------
  // As for circles, each takes L, the ellipse's layer, whatever layer is
  // current. Hover test at the scale E along the polygon or the four-sided
  // form (drawing pixels, no scroll); always clears Selected and derives the
  // shape afresh. The sides are not walked when the box of the centre and
  // the semi-major axis lies no nearer than `best` (hover/HoverFrames.h).
  void ClosestDistanceSquare(TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                             uint64_t& bestKind, int32_t& bestIndex);
  // Point i lies strictly inside the whole ellipse (also for an arc).
  bool IsPtInside(const TLayer& L, int32_t i) const;
  void Shift(TLayer& L, const TPt& d, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& d);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  // Mirrors the points in the frame (1 across, 2 up-down, 3 both); a single
  // mirror reverses the sense.
  void Flip(TLayer& L, int32_t direction, const TRectDbl& frame);
  void Swap(TLayer& L);

  // ---- Intersections and tangents (TEllipse_Intersect.cpp) ------------------
  // As for circles: of layer `L` whatever layer is current (not const:
  // deriving the ellipse may write to its points).
  // One side PQ of a circle's polygon against this ellipse, continuing the
  // count in InterCirEll (4 slots).
  bool EllCirIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count);
  // With ellipse i, into InterEllEll (4 slots).
  bool IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& count);
  // One side PQ of another ellipse's polygon against this one, continuing the
  // count in InterEllEll.
  bool EllEllIntersection(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t& count);
  // With Bézier curve i, into InterEllBez (6 slots).
  bool IntersectionWithBez(TLayer& L, bool limited, int32_t i, int32_t& count);
  // Points of contact of the tangents from point i, into InterTgEll; false
  // when the point lies inside.
  bool TgWithEll(TLayer& L, bool limited, int32_t i, int32_t& count);

private:
  // Steps of the derivation that can fail.
  void DeriveFromAxes(TLayer& L, const TEchelle* E, const TPtDbl& origin);
  void GiveWayToCircle(TLayer& L);
  // The point at t of the derived shape.
  TPtDbl At(double t);
  bool gaveWay_ = false;
};

namespace CGraphModule {
// Segment PQ (the line through it unless limited) against ellipse i of
// `L`: at most 2 crossings into InterSegEll, in the ellipse's walk order.
bool SegPointsIntersectionFromEllIndex(TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, int32_t i,
                                       int32_t& n);
}  // namespace CGraphModule
