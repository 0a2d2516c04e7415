#pragma once
// What circles and ellipses share beyond the pure mathematics: the
// approximating polygon, the pixel forms of a point, the pen size of a
// drawing, the fill figure, the outline with its bounding box, the extrema
// frame, the hover test along the polygon, the walks that move, lock or
// reorient the defining points, the stroke every new element gets, and the
// information text. Both element classes call these; neither knows the
// other.
#include "model/elements/ConicGeometry.h"
#include "model/elements/ElementDrawing.h"
#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"
#include "platform/FigureShape.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "geometry/TEchelle.h"
#include "model/PaintContext.h"

#include <QPoint>

#include <QColor>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TBelong;
class TEchelle;
class TLayer;
class TPoint;
struct PaintContext;

namespace Conic {
// More sides than any drawing needs: a record claiming more is damaged, and
// every walk over the polygon would run that many steps.
inline constexpr int32_t kMaxApproxSeg = 100000;
// The most sides the style dialog offers. A stored count above it is kept
// (saving gives the file back as it was) but no polygon has more sides.
inline constexpr int32_t kMaxUsedApproxSeg = 500;
inline int32_t UsedSides(int32_t n) { return n < kMaxUsedApproxSeg ? n : kMaxUsedApproxSeg; }

// The parameters of the vertices of the approximating polygon of n sides
// (at most kMaxUsedApproxSeg): j * (1.0 / n), the step computed once,
// j = 0..n; 0 alone for n of 0 or less. Held for the thread's life.
const std::vector<double>& PolygonParams(int32_t n);

// The curve's points at the given parameters, in order, `at(t)` giving the
// point at t.
template <typename At>
std::vector<TPtDbl> PointsWith(At at, const std::vector<double>& ts) {
  std::vector<TPtDbl> v;
  v.reserve(ts.size());
  for (double t : ts) v.push_back(at(t));
  return v;
}

// PointsWith(at, PolygonParams(n)), the parameters worked out as they are
// there without being kept.
template <typename At>
std::vector<TPtDbl> PolygonPointsWith(At at, int32_t n) {
  n = UsedSides(n);
  std::vector<TPtDbl> v;
  v.reserve(n > 0 ? static_cast<size_t>(n) + 1 : 1);
  v.push_back(at(0.0));
  if (n <= 0) return v;
  const double h = 1.0 / n;
  for (int32_t j = 1; j <= n; ++j) v.push_back(at(j * h));
  return v;
}

// BoxOfSides(ChainSides(PolygonPointsWith(at, n)), extrema): the same
// points in the same order, the same boxes joined the same way, without
// the vertices or the sides being kept (an evaluation of every element
// wants the box alone).
template <typename At>
void BoxOfPolygonWith(At at, int32_t n, TRectDbl& extrema) {
  n = UsedSides(n);
  TPtDbl prev = at(0.0);
  if (n <= 0) return;
  const double h = 1.0 / n;
  TRectDbl joined;
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = at(j * h);
    const TRectDbl box = CGraphModule::SetExtrema(prev, cur);
    joined = j == 1 ? box : joined.UnionRect(box);
    prev = cur;
  }
  extrema = joined;
}

// A whole curve's polygon ends where it starts: its last vertex, computed
// at a full turn that the turn constant only nearly is, is made its first,
// so that a crossing at the seam is met once, as at any shared side end.
inline void CloseSeam(std::vector<TPtDbl>& v, bool whole) {
  if (whole && v.size() > 1) v.back() = v.front();
}

// The n vertices of the star outline (n at most kMaxUsedApproxSeg): the
// curve's points at k * (1.0 / n), k = 0..n-1 (the end of an arc is not one
// of them); none for n of 0 or less.
template <typename At>
std::vector<TPtDbl> StarVerticesWith(At at, int32_t n) {
  n = UsedSides(n);
  std::vector<TPtDbl> v;
  if (n <= 0) return v;
  const double step = 1.0 / n;
  v.reserve(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) v.push_back(at(k * step));
  return v;
}

// The evaluation of the arrow heads that the stroke shows, the right one
// then the left one. `at(pos, adjust)` evaluates the curve at a head's place
// `pos` with its extra turn `adjust` (degrees) and gives the tip (backdrop
// pixels) and the direction the head points along.
template <typename At>
void PlaceHeads(const PaintContext& ctx, TStroke& stroke, uint64_t kind, double elementZoom, double adjustLeft, double adjustRight, At at) {
  using namespace CGraphModule;
  const bool selected = IsOfKind(kind, Selected);
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    const auto [tip, angle] = at(stroke.ArrowAt(1).ArrowPos, adjustRight);
    PlaceRightArrow(ctx, stroke, angle, selected, elementZoom);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    const auto [tip, angle] = at(stroke.ArrowAt(0).ArrowPos, adjustLeft);
    PlaceLeftArrow(ctx, stroke, angle, selected, elementZoom);
  }
}

// Drawing the heads the evaluation placed; `tip(pos)` gives the backdrop
// pixel of the head at `pos`.
template <typename Tip>
void DrawHeads(const PaintContext& ctx, const TStroke& stroke, double elementZoom, Tip tip) {
  using namespace CGraphModule;
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) DrawRightArrow(ctx, stroke, tip(stroke.ArrowAt(1).ArrowPos), elementZoom);
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) DrawLeftArrow(ctx, stroke, tip(stroke.ArrowAt(0).ArrowPos), elementZoom);
}

// A side of an outline, in user units.
using Side = std::pair<TPtDbl, TPtDbl>;
// The sides between consecutive vertices.
std::vector<Side> ChainSides(const std::vector<TPtDbl>& v);
// The star outline through the vertices (see StarWalk).
std::vector<Side> StarSides(const std::vector<TPtDbl>& v);

// The drawing's side count: below 3 it becomes 3.
inline int32_t AtLeastThree(int32_t n) { return n < 3 ? 3 : n; }

// A user-unit point in backdrop pixels of the given view: scaled, less the
// scroll offset.
TPt PlainPixel(const TPtDbl& p, const TEchelle& scale, const TPt& shift);
// The half-pen vector of a pen of `size` pixels.
TPt HalfPen(int32_t size);
// The pen of an element drawn at `size` pixels: it follows the canvas zoom
// and the element's own zoom, and is never thinner than one pixel.
int32_t ElementPenSize(const PaintContext& ctx, int32_t size, double elementZoom);
int32_t ElementPenSize(int32_t size, double elementZoom);

// Replaces `poly` by a figure of the given backdrop lines and draws it
// opaque, bordered one pixel wide.
void FillFigure(const PaintContext& ctx, std::unique_ptr<FigureShape>& poly, const std::vector<std::pair<TPt, TPt>>& lines,
                const QColor& border, const QColor& fill);
// The pixels that the figure of the closed chain `lines`, filled opaque,
// paints whole whatever lies below: a square about the mean of its vertices
// within the figure, clear of its antialiased edge and border; null when
// the chain is not closed, does not go round that mean once, or is too
// small for one.
QRect OpaqueCore(const std::vector<std::pair<TPt, TPt>>& lines);
// After a figure of `lines` is drawn filled with `fill`: its core noted on
// the frame open, when the fill is opaque (Graphics::NoteCore).
void NoteOpaqueCore(const PaintContext& ctx, const std::vector<std::pair<TPt, TPt>>& lines, const QColor& fill);
// The same figure drawn, kept nowhere.
void FillFigure(const PaintContext& ctx, const std::vector<std::pair<TPt, TPt>>& lines, const QColor& border,
                const QColor& fill);
// The lines between the plain pixels of consecutive vertices.
std::vector<std::pair<TPt, TPt>> PixelChain(const PaintContext& ctx, const TPtDbl* v, size_t count);
inline std::vector<std::pair<TPt, TPt>> PixelChain(const PaintContext& ctx, const std::vector<TPtDbl>& v) {
  return PixelChain(ctx, v.data(), v.size());
}

// The bounding box of the sides' ends, made anew from the first side; left
// as it was without sides.
void BoxOfSides(const std::vector<Side>& sides, TRectDbl& extrema);
// Sets the backdrop pen to `size` and its colour, then, side by side, grows
// the bounding box (made anew from the first side) and, when `draw`, draws
// the side between its stroke pixels (plain pixels less the half pen).
// Without sides the box is left as it was.
void StrokeSides(const PaintContext& ctx, const std::vector<Side>& sides, int32_t size, const QColor& colour, bool draw, TRectDbl& extrema);
// The same, the box left alone (it is the evaluation's).
void StrokeSides(const PaintContext& ctx, const std::vector<Side>& sides, int32_t size, const QColor& colour, bool draw);

// How many blocks of sides an outline of `sides` sides about `lengthPx`
// pixels long is stroked in (see StrokeBlocks): one for a short outline,
// else one for every kBlockLength pixels, of four sides at least.
inline constexpr double kBlockLength = 128;
int32_t OutlineBlocks(double lengthPx, int32_t sides);
// The longest a unit of user length is in pixels of this view.
double PixelsPerUnit(const PaintContext& ctx);

// The box, in user units, of the points c + rho (cos(th + rot), sin(th + rot))
// for rho in [rMin, rMax] and th between th0 and th1 (either way), the turn
// rot given by its cosine and sine: an arc of a circle or an ellipse between
// two angles about its centre.
void SectorBox(const TPtDbl& c, double rMin, double rMax, double cosRot, double sinRot, double th0, double th1,
               double box[4]);

// Strokes the polygon through the vertices 0 .. n in `blocks` chains of
// sides (block b from vertex n * b / blocks to n * (b + 1) / blocks), in
// whatever context alike, so that the pixels of a block do not depend on
// what else is painted. Where the context is thin (Graphics::Thin), a block
// whose pen cannot reach the region culled to is left out before its
// vertices are worked out. `pixelAt(j)` gives the stroke pixel of vertex j
// (the pen's top-left corner); `boxOf(j0, j1, box)` puts in box (left, top,
// right, bottom) the device pixels that the stroke pixels of the vertices
// j0 .. j1 lie within, or says false when it cannot tell.
template <typename PixelAt, typename BoxOf>
void StrokeBlocks(Graphics& g, int32_t n, int32_t blocks, PixelAt pixelAt, BoxOf boxOf) {
  if (n < 1) return;
  if (blocks < 1) blocks = 1;
  // Room kept from one outline to the next: a redraw strokes thousands.
  thread_local std::vector<QPoint> chain;
  for (int32_t b = 0; b < blocks; ++b) {
    const auto j0 = static_cast<int32_t>(int64_t{n} * b / blocks);
    const auto j1 = static_cast<int32_t>(int64_t{n} * (b + 1) / blocks);
    if (g.Thin()) {
      double box[4];
      if (boxOf(j0, j1, box) && g.PenMissesCull(box[0], box[1], box[2], box[3])) continue;
    }
    chain.clear();
    for (int32_t j = j0; j <= j1; ++j) {
      chain.push_back(pixelAt(j));
      Framework::YieldToFramework();
    }
    g.DrawPolyline(chain);
  }
}

// The box of the stroke pixels (the pen's top-left corner, `half` a pen
// back from the backdrop pixel) of the points within the user units' box
// `user` (left, top, right, bottom), before their rounding.
void StrokePixelBox(const PaintContext& ctx, const TPt& half, const double user[4], double box[4]);

// Sets the backdrop pen to `size` and its colour, then, when `draw`,
// strokes the polygon of n sides whose vertex j is `vertexAt(j)` (user
// units) between its stroke pixels, in the blocks an outline `lengthPx`
// long takes; `sectorOf(j0, j1, box)` gives the user units' box that the
// vertices j0 .. j1 lie within, or false.
template <typename VertexAt, typename SectorOf>
void StrokeArc(const PaintContext& ctx, int32_t n, double lengthPx, int32_t size, const QColor& colour, bool draw,
               VertexAt vertexAt, SectorOf sectorOf) {
  ctx.PenSize(size);
  Graphics& g = ctx.G;
  g.ForeColor = colour;
  if (!draw) return;
  const TPt h = HalfPen(size);
  StrokeBlocks(
      g, n, OutlineBlocks(lengthPx, n),
      [&](int32_t j) {
        const TPt p = ctx.Pixel(vertexAt(j)) - h;
        return QPoint(p.x, p.y);
      },
      [&](int32_t j0, int32_t j1, double box[4]) {
        double user[4];
        if (!sectorOf(j0, j1, user)) return false;
        StrokePixelBox(ctx, h, user, box);
        return true;
      });
}

// The frame of an element's extent in the extrema colour, grown by the
// element pen size.
void DrawExtremaFrame(const PaintContext& ctx, const TRectDbl& extrema);

// Hover test at the scale E along the polyline v whose vertex k sits at
// parameter t[k]:
// the side whose foot of the mouse lies on it (ends included) and that is
// strictly nearer than `best` makes this element the candidate, and `tArg`
// the parameter of that side's end. Drawing pixels, no scroll offset.
void HitSides(const TEchelle& E, const std::vector<TPtDbl>& v, const std::vector<double>& t, const TPt& mouse, int32_t index,
              uint64_t kind, double& best, uint64_t& bestKind, int32_t& bestIndex, double& tArg);

// The vertices of the approximating polygon of Bézier curve i of L (the
// out-of-bounds error for a bad index).
std::vector<TPtDbl> BezierVertices(TLayer& L, int32_t i);

// The defining point i of L.
TPoint& PointOf(TLayer& L, int32_t i);
// Each defining point of L through `move` (the point's own transform, which
// moves a point once per walk).
template <typename Move>
void WalkPoints(TLayer& L, const std::vector<int32_t>& points, Move move) {
  for (int32_t i : points) move(PointOf(L, i));
}

// Reverses the sense of an arc (or the heads of a full curve) and marks L,
// the element's layer, modified.
void ToggleOrientation(TLayer& L, SlotKind& kind);
// Sets or clears PointLocked on the element and each of its points.
void LockUnlock(TLayer& L, SlotKind& kind, const std::vector<int32_t>& points, bool lock);

// The stroke a new element gets: made when missing, given the current style,
// with heads at 0 and 1 made where missing. Existing heads keep theirs.
void GiveCurrentStyle(std::unique_ptr<TStroke>& stroke);
// The stroke; the nil-object error when the element has none.
TStroke& StrokeOf(const std::unique_ptr<TStroke>& stroke);
// A stroke with two empty heads for a record to be read into.
void MakeStrokeToRead(std::unique_ptr<TStroke>& stroke);

// What a record whose stroke or membership flag is False leaves: a live
// element keeps its part (made by `make` when it has none), a free slot's
// element goes without.
template <typename T, typename Make>
void KeepUnlessFree(std::unique_ptr<T>& part, uint64_t kind, Make make) {
  if (CGraphModule::IsOfKind(kind, CGraphModule::CanbeDeleted))
    part.reset();
  else if (!part)
    make(part);
}

// The information line of the drawing listing: after `start`, whether the
// element is calculated, selected or a group member, what it belongs to and
// its place in the drawing order.
QString Infos(const QString& start, uint64_t kind, const TBelong* belonging, int32_t drawingOrder);
}  // namespace Conic
