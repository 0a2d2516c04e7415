/*
 * Paints a cubic curve as a run of straight chords, first its fill, then its outline with
 * definition lines, arrow heads and extrema frame. Draw settles visibility, colour and pen, then
 * hands over to FillBezier and FinishOutline, which walk the curve separately with the same chord
 * count. Evaluate leaves its results in the element (tangent, pixel positions), so code reading
 * those fields depends on the latest call. Overloads without a context work on the live one.
 */
#include "elements/ElementDrawing.h"
#include "elements/ExtremaFrame.h"
#include "elements/TArrow.h"
#include "elements/TBezier.h"
#include "geometry/Angles.h"
#include "geometry/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "render/PaintContext.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
constexpr double kDegree = 3.14159265 / 180.0;

// Draws the defining points in the order origin, handles, extremity.
void DrawDefiningPoints(const PaintContext& ctx, const TBezier& b) {
  const TLayer& L = ctx.L();
  for (int32_t i : {b.Org, b.Tend1, b.Tend2, b.Ext}) L.PointAt(i).DrawThisPoint(ctx);
}
}  // namespace

void TBezier::Draw() { Draw(PaintContext::Live()); }

void TBezier::Draw(const PaintContext& ctx) {
  if (!IsVisible(Kind)) return;
  Updated = false;
  Evaluate(ctx, 0.0);  // refreshes the pixel caches for this view
  QColor colour;
  int32_t size = 0;
  // A hidden drawing aid stops here with its pixel caches refreshed but its extrema box untouched.
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return;
  // The pen follows the view's zoom and the curve's own size factor, and is
  // never thinner than a pixel.
  const int32_t initWidth = ctx.InitWidth;
  // The product is taken in 64 bits so it cannot overflow. Size 4 at ActualWidth 300 over
  // InitWidth 200 gives 6; a Zoom_ of 0.5 then makes it 3.
  if (initWidth != 0) size = ToInt32(double(int64_t{size} * ctx.ActualWidth) / double(initWidth));
  size = ToInt32(std::max(size * Zoom_, 1.0));
  if (IsOfKind(Kind, Selected)) DrawDefiningPoints(ctx, *this);
  FillBezier(ctx);
  // A path member gets its own outline only when it shows a selection colour. Otherwise
  // FinishOutline is skipped, and with it the heads and the update of Extrema.
  if (!IsOfKind(Kind, PolyBezier) || colour == ctx.ColourSelectedElement.Colour ||
      colour == ctx.ColourMultipleSelectionElement.Colour)
    FinishOutline(ctx, size, colour);
}

void TBezier::FinishOutline(const PaintContext& ctx, int32_t size, const QColor& colour) {
  const TEchelle& E = ctx.Scale;
  const int32_t h = ToInt32(size / 2.0);
  // The pen hangs down-right of its point: half a pen back centres the line.
  const TPt half(h, h);
  TPtDbl prev = Evaluate(ctx, 0.0);
  Graphics& g = ctx.G;
  g.PenWidth = size;
  g.PenHeight = size;
  g.ForeColor = colour;
  TPt prevPx = prev.Scale(E) - half - ctx.Shift;
  // Repeated from FillBezier, which returns before this step when the stroke has no fill. A stored
  // 0 becomes 3 and stays so in the element.
  if (NbrApproxSeg < 3) NbrApproxSeg = 3;
  const int32_t n = UsedApproxSeg();
  const bool showLine = IsOfKind(Kind, Selected) || IsOfKind(StrokeRef().StrokeKind, StrokeVisible);
  const double step = 1.0 / n;
  std::vector<QPoint> chain;
  if (showLine) {
    chain.reserve(static_cast<size_t>(n) + 1);
    chain.emplace_back(prevPx.x, prevPx.y);
  }
  // The tangent is needed only where the walk ends, which leaves it as it
  // always did: the chords' points alone are computed on the way.
  const BezierMath::Cubic cubic = ControlPoints(ctx.L());
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = j < n ? BezierMath::PointAt(cubic, j * step) : Evaluate(ctx, j * step);
    // The first chord replaces the old box and later ones widen it, even when the line is hidden.
    // It bounds the sampled points, not the pen's thickness.
    Extrema = j == 1 ? SetExtrema(prev, cur) : Extrema.UnionRect(SetExtrema(prev, cur));
    const TPt curPx = cur.Scale(E) - half - ctx.Shift;
    if (showLine) chain.emplace_back(curPx.x, curPx.y);
    prev = cur;
    Framework::YieldToFramework();
  }
  // Stroked before the definition lines, because DrawDefToolSeg leaves its own pen and colour
  // behind.
  if (showLine) g.DrawPolyline(chain);
  if (IsOfKind(Kind, Selected)) {
    DrawDefiningPoints(ctx, *this);
    DrawDefToolSeg(ctx, PO, P1);
    DrawDefToolSeg(ctx, PE, P2);
  }
  const bool selected = IsOfKind(Kind, Selected);
  TStroke& stroke = StrokeRef();
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    // Evaluating at the head's place must come right before Tang is read, which otherwise still
    // belongs to the curve's end. The anchor is not moved by half a pen as the chain is.
    const TPtDbl P = Evaluate(ctx, stroke.ArrowAt(1).ArrowPos);
    const double angle = myAtan2(Tang.xx, Tang.yy) + AdjustRotRight * kDegree;
    DrawRightArrow(ctx, stroke, ctx.Pixel(P), angle, selected, Zoom_);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    const TPtDbl P = Evaluate(ctx, stroke.ArrowAt(0).ArrowPos);
    const double angle = myAtan2(Tang.xx, Tang.yy) + AdjustRotLeft * kDegree;
    DrawLeftArrow(ctx, stroke, ctx.Pixel(P), angle, selected, Zoom_);
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TBezier::FillBezier(const PaintContext& ctx) {
  if (!IsOfKind(StrokeRef().StrokeKind, StrokeFillOpacity)) return;
  TPtDbl prev = Evaluate(ctx, 0.0);
  TPt prevPx = ctx.Pixel(prev);
  if (NbrApproxSeg < 3) NbrApproxSeg = 3;
  const int32_t n = UsedApproxSeg();
  const double step = 1.0 / n;
  // Starts empty, so chords of earlier drawings do not pile up; CommonPoly is only created here,
  // never emptied, and gathers chords across calls.
  Poly = FigureShape();
  const bool pathOpen = ctx.L().PolyBezierIsOpen;
  // Inside a filled path's drawing the chords feed the path's figure.
  const bool toPath = !pathOpen && !FillThisBezier;
  if (toPath && !CommonPoly) CommonPoly = std::make_unique<FigureShape>();
  FigureShape& figure = toPath ? *CommonPoly : Poly;
  const BezierMath::Cubic cubic = ControlPoints(ctx.L());
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = j < n ? BezierMath::PointAt(cubic, j * step) : Evaluate(ctx, j * step);
    const TPt curPx = ctx.Pixel(cur);
    figure.AddLine(float(prevPx.x), float(prevPx.y), float(curPx.x), float(curPx.y));
    prev = cur;
    prevPx = curPx;
    Framework::YieldToFramework();
  }
  // With FillThisBezier set, a path member is painted only while PolyBezierIsOpen; a curve outside
  // a path is painted either way.
  if (FillThisBezier && (pathOpen || !IsOfKind(Kind, PolyBezier))) {
    Poly.Fill = 100;
    Poly.Border = 100;
    Poly.BorderWidth = 1;
    Poly.Rotation = 0;
    Poly.BorderColor = StrokeRef().FillColor;
    Poly.FillColor = StrokeRef().FillColor;
    Poly.X = 0;
    Poly.Y = 0;
    ctx.G.DrawObject(Poly, 0, 0);
  }
}

void TBezier::DrawExtrema() { DrawExtrema(PaintContext::Live()); }

// Frames the box left by the last outline walk; nothing is recomputed here.
void TBezier::DrawExtrema(const PaintContext& ctx) { ExtremaFrame::Draw(ctx, Extrema, ctx.ColourExtremaElement); }

void TBezier::FillBezier() { FillBezier(PaintContext::Live()); }

void TBezier::FinishOutline(int32_t size, const QColor& colour) { FinishOutline(PaintContext::Live(), size, colour); }
