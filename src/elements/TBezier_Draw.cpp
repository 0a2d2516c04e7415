#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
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
#include "preferences/DisplayColours.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
constexpr double kDegree = 3.14159265 / 180.0;

// The backdrop pixel of a user position.
TPt Backdrop(const TCanvas& canvas, const TPtDbl& p) { return p.Scale(canvas.Scale.at(0)) - canvas.Shift; }

// Draws the defining points in the order origin, handles, extremity.
void DrawDefiningPoints(const TBezier& b) {
  const TLayer& L = LayerModule::Current();
  for (int32_t i : {b.Org, b.Tend1, b.Tend2, b.Ext}) L.PointAt(i).DrawThisPoint();
}
}  // namespace

void TBezier::Draw() {
  if (!IsVisible(Kind)) return;
  Updated = false;
  Evaluate(0.0);  // refreshes the pixel caches for this view
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(StrokeRef(), Kind, colour, size)) return;
  const TCanvas& canvas = LiveCanvas();
  // The pen follows the view's zoom and the curve's own size factor, and is
  // never thinner than a pixel.
  const int32_t initWidth = canvas.CSInitRect.Width();
  if (initWidth != 0) size = ToInt32(double(int64_t{size} * canvas.CSActualRect.Width()) / double(initWidth));
  size = ToInt32(std::max(size * Zoom_, 1.0));
  if (IsOfKind(Kind, Selected)) DrawDefiningPoints(*this);
  FillBezier();
  if (!IsOfKind(Kind, PolyBezier) || colour == gColorSelectedElement.Colour ||
      colour == gColorMultipleSelectionElement.Colour)
    FinishOutline(size, colour);
}

void TBezier::FinishOutline(int32_t size, const QColor& colour) {
  TCanvas& canvas = LiveCanvas();
  const TEchelle& E = canvas.Scale.at(0);
  const int32_t h = ToInt32(size / 2.0);
  // The pen hangs down-right of its point: half a pen back centres the line.
  const TPt half(h, h);
  TPtDbl prev = Evaluate(0.0);
  Graphics& g = canvas.BackdropGraphics();
  g.PenWidth = size;
  g.PenHeight = size;
  g.ForeColor = colour;
  TPt prevPx = prev.Scale(E) - half - canvas.Shift;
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
  const BezierMath::Cubic cubic = ControlPoints();
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = j < n ? BezierMath::PointAt(cubic, j * step) : Evaluate(j * step);
    Extrema = j == 1 ? SetExtrema(prev, cur) : Extrema.UnionRect(SetExtrema(prev, cur));
    const TPt curPx = cur.Scale(E) - half - canvas.Shift;
    if (showLine) chain.emplace_back(curPx.x, curPx.y);
    prev = cur;
    Framework::YieldToFramework();
  }
  if (showLine) g.DrawPolyline(chain);
  if (IsOfKind(Kind, Selected)) {
    DrawDefiningPoints(*this);
    DrawDefToolSeg(PO, P1);
    DrawDefToolSeg(PE, P2);
  }
  const bool selected = IsOfKind(Kind, Selected);
  TStroke& stroke = StrokeRef();
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    const TPtDbl P = Evaluate(stroke.ArrowAt(1).ArrowPos);
    const double angle = myAtan2(Tang.xx, Tang.yy) + AdjustRotRight * kDegree;
    DrawRightArrow(stroke, Backdrop(canvas, P), angle, selected, Zoom_);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    const TPtDbl P = Evaluate(stroke.ArrowAt(0).ArrowPos);
    const double angle = myAtan2(Tang.xx, Tang.yy) + AdjustRotLeft * kDegree;
    DrawLeftArrow(stroke, Backdrop(canvas, P), angle, selected, Zoom_);
  }
  if (ShowAll && ShowExtrema) DrawExtrema();
}

void TBezier::FillBezier() {
  if (!IsOfKind(StrokeRef().StrokeKind, StrokeFillOpacity)) return;
  const TCanvas& canvas = LiveCanvas();
  TPtDbl prev = Evaluate(0.0);
  TPt prevPx = Backdrop(canvas, prev);
  if (NbrApproxSeg < 3) NbrApproxSeg = 3;
  const int32_t n = UsedApproxSeg();
  const double step = 1.0 / n;
  Poly = FigureShape();
  const bool pathOpen = LayerModule::Current().PolyBezierIsOpen;
  // Inside a filled path's drawing the chords feed the path's figure.
  const bool toPath = !pathOpen && !FillThisBezier;
  if (toPath && !CommonPoly) CommonPoly = std::make_unique<FigureShape>();
  FigureShape& figure = toPath ? *CommonPoly : Poly;
  const BezierMath::Cubic cubic = ControlPoints();
  for (int32_t j = 1; j <= n; ++j) {
    const TPtDbl cur = j < n ? BezierMath::PointAt(cubic, j * step) : Evaluate(j * step);
    const TPt curPx = Backdrop(canvas, cur);
    figure.AddLine(float(prevPx.x), float(prevPx.y), float(curPx.x), float(curPx.y));
    prev = cur;
    prevPx = curPx;
    Framework::YieldToFramework();
  }
  if (FillThisBezier && (pathOpen || !IsOfKind(Kind, PolyBezier))) {
    Poly.Fill = 100;
    Poly.Border = 100;
    Poly.BorderWidth = 1;
    Poly.Rotation = 0;
    Poly.BorderColor = StrokeRef().FillColor;
    Poly.FillColor = StrokeRef().FillColor;
    Poly.X = 0;
    Poly.Y = 0;
    LiveCanvas().BackdropGraphics().DrawObject(Poly, 0, 0);
  }
}

void TBezier::DrawExtrema() { ExtremaFrame::Draw(Extrema, gColorExtremaElement); }
