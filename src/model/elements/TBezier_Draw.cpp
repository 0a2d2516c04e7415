// A Bézier curve's evaluation for a view (pixel caches, frame, tangent,
// heads) and its painting from what the evaluation left.
#include "model/elements/ConicShared.h"
#include "model/elements/ElementDrawing.h"
#include "model/elements/ExtremaFrame.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "geometry/Angles.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
constexpr double kDegree = 3.14159265 / 180.0;

// Draws the defining points in the order origin, handles, extremity.
void DrawDefiningPoints(const PaintContext& ctx, const TBezier& b) {
  const TLayer& L = ctx.L();
  for (int32_t i : {b.Org, b.Tend1, b.Tend2, b.Ext}) L.PointAt(i).DrawThisPoint(ctx);
}

// The chord count of a drawing: never fewer than three.
int32_t Chords(const TBezier& b) { return b.NbrApproxSeg < 3 ? 3 : b.UsedApproxSeg(); }

// The outline is drawn on its own only for a curve outside a path, or for a
// path's curve in a selection colour (the path draws its curves' outlines).
bool OwnOutline(const PaintContext& ctx, const TBezier& b, const QColor& colour) {
  return !IsOfKind(b.Kind, PolyBezier) || colour == ctx.ColourSelectedElement.Colour ||
         colour == ctx.ColourMultipleSelectionElement.Colour;
}
}  // namespace

// A curve moves no point: the context's layer is read only.
void TBezier::Evaluate(const PaintContext& ctx, TLayer& L) {
  if (!IsVisible(Kind)) return;
  Updated = false;
  Evaluate(ctx, 0.0);  // refreshes the pixel caches for this view
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return;
  if (IsOfKind(StrokeRef().StrokeKind, StrokeFillOpacity)) {
    // The fill walks the curve to its end.
    if (NbrApproxSeg < 3) NbrApproxSeg = 3;
    Evaluate(ctx, UsedApproxSeg() * (1.0 / UsedApproxSeg()));
  }
  if (OwnOutline(ctx, *this, colour)) EvaluateOutline(ctx, L);
}

void TBezier::EvaluateOutline(const PaintContext& ctx, TLayer&) {
  TPtDbl prev = Evaluate(ctx, 0.0);
  if (NbrApproxSeg < 3) NbrApproxSeg = 3;
  const int32_t n = UsedApproxSeg();
  const double step = 1.0 / n;
  // The tangent is needed only where the walk ends, which leaves it as it
  // always did: the chords' points alone are computed on the way.
  const BezierMath::Cubic cubic = ControlPoints(ctx.L());
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = j < n ? BezierMath::PointAt(cubic, j * step) : Evaluate(ctx, j * step);
    Extrema = j == 1 ? SetExtrema(prev, cur) : Extrema.UnionRect(SetExtrema(prev, cur));
    prev = cur;
    Framework::YieldToFramework();
  }
  TStroke& stroke = StrokeRef();
  const bool selected = IsOfKind(Kind, Selected);
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    Evaluate(ctx, stroke.ArrowAt(1).ArrowPos);
    PlaceRightArrow(ctx, stroke, myAtan2(Tang.xx, Tang.yy) + AdjustRotRight * kDegree, selected, Zoom_);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    Evaluate(ctx, stroke.ArrowAt(0).ArrowPos);
    PlaceLeftArrow(ctx, stroke, myAtan2(Tang.xx, Tang.yy) + AdjustRotLeft * kDegree, selected, Zoom_);
  }
}

void TBezier::Draw(const PaintContext& ctx) const { Draw(ctx, nullptr); }

void TBezier::Draw(const PaintContext& ctx, FigureShape* path, bool backwards) const {
  if (!IsVisible(Kind)) return;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return;
  // The pen follows the view's zoom and the curve's own size factor, and is
  // never thinner than a pixel.
  const int32_t initWidth = ctx.InitWidth;
  if (initWidth != 0) size = ToInt32(double(int64_t{size} * ctx.ActualWidth) / double(initWidth));
  size = ToInt32(std::max(size * Zoom_, 1.0));
  if (IsOfKind(Kind, Selected)) DrawDefiningPoints(ctx, *this);
  FillBezier(ctx, path, backwards);
  if (OwnOutline(ctx, *this, colour)) DrawOutline(ctx, size, colour);
}

void TBezier::DrawOutline(const PaintContext& ctx, int32_t size, const QColor& colour) const {
  const TEchelle& E = ctx.Scale;
  const int32_t h = ToInt32(size / 2.0);
  // The pen hangs down-right of its point: half a pen back centres the line.
  const TPt half(h, h);
  const BezierMath::Cubic cubic = ControlPoints(ctx.L());
  Graphics& g = ctx.G;
  g.PenWidth = size;
  g.PenHeight = size;
  g.ForeColor = colour;
  const int32_t n = Chords(*this);
  const double step = 1.0 / n;
  if (IsOfKind(Kind, Selected) || IsOfKind(StrokeRef().StrokeKind, StrokeVisible)) {
    // About as long as its control polygon. Where the context is thin, a
    // block of chords (see Conic::StrokeBlocks) is left out by the box of
    // its stretch of the curve's control points, which holds the stretch.
    const double length = (cubic.P1 - cubic.P0).Len() + (cubic.P2 - cubic.P1).Len() + (cubic.P3 - cubic.P2).Len();
    Conic::StrokeBlocks(
        g, n, Conic::OutlineBlocks(length * Conic::PixelsPerUnit(ctx), n),
        [&](int32_t j) {
          const TPt px = BezierMath::PointAt(cubic, j * step).Scale(E) - half - ctx.Shift;
          return QPoint(px.x, px.y);
        },
        [&](int32_t j0, int32_t j1, double box[4]) {
          double user[4];
          BezierMath::StretchBox(cubic, j0 * step, j1 * step, user);
          Conic::StrokePixelBox(ctx, half, user, box);
          return true;
        });
  }
  if (IsOfKind(Kind, Selected)) {
    DrawDefiningPoints(ctx, *this);
    // The pixels of the points in this view (a scroll since the evaluation
    // moves them), as the evaluation's pixel fields hold them in its own.
    const TPt shift = ctx.Shift;
    DrawDefToolSeg(ctx, cubic.P0.Scale(E) - shift, cubic.P1.Scale(E) - shift);
    DrawDefToolSeg(ctx, cubic.P3.Scale(E) - shift, cubic.P2.Scale(E) - shift);
  }
  const TStroke& stroke = StrokeRef();
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow))
    DrawRightArrow(ctx, stroke, ctx.Pixel(BezierMath::PointAt(cubic, stroke.ArrowAt(1).ArrowPos)), Zoom_);
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow))
    DrawLeftArrow(ctx, stroke, ctx.Pixel(BezierMath::PointAt(cubic, stroke.ArrowAt(0).ArrowPos)), Zoom_);
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TBezier::FillBezier(const PaintContext& ctx, FigureShape* path, bool backwards) const {
  if (!IsOfKind(StrokeRef().StrokeKind, StrokeFillOpacity)) return;
  BezierMath::Cubic cubic = ControlPoints(ctx.L());
  // The same curve run from its other end.
  if (backwards) cubic = {cubic.P3, cubic.P2, cubic.P1, cubic.P0};
  TPt prevPx = ctx.Pixel(BezierMath::PointAt(cubic, 0.0));
  const int32_t n = Chords(*this);
  const double step = 1.0 / n;
  const bool pathOpen = ctx.L().PolyBezierIsOpen;
  // Inside a filled path's drawing the chords feed the path's figure.
  const bool fillThis = path ? false : FillThisBezier;
  FigureShape own;
  FigureShape& figure = path && !pathOpen ? *path : own;
  if (&figure == &own) own.Reserve(static_cast<size_t>(std::max(n, 0)));
  for (int32_t j = 1; j <= n; ++j) {
    const TPt curPx = ctx.Pixel(BezierMath::PointAt(cubic, j * step));
    figure.AddLine(float(prevPx.x), float(prevPx.y), float(curPx.x), float(curPx.y));
    prevPx = curPx;
    Framework::YieldToFramework();
  }
  if (fillThis && ctx.Fills && (pathOpen || !IsOfKind(Kind, PolyBezier))) {
    own.Fill = 100;
    own.Border = 100;
    own.BorderWidth = 1;
    own.Rotation = 0;
    own.BorderColor = StrokeRef().FillColor;
    own.FillColor = StrokeRef().FillColor;
    own.X = 0;
    own.Y = 0;
    ctx.G.DrawObject(own, 0, 0);
  }
}

void TBezier::DrawExtrema(const PaintContext& ctx) const { ExtremaFrame::Draw(ctx, Extrema, ctx.ColourExtremaElement); }
