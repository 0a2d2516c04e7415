// Painting a segment into a paint context's drawing, with its picture, its
// arrow heads, its label and its extrema frame, and keeping its bounding box
// up to date on the way.
#include "elements/ElementDrawing.h"
#include "elements/TArrow.h"
#include "elements/TPoint.h"
#include "elements/TSegment.h"

#include "elements/ExtremaFrame.h"
#include "geometry/Angles.h"
#include "geometry/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"
#include "render/PaintContext.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

namespace {
// The quarter turn and the degree, as the stored drawings were placed with.
constexpr double kQuarterTurn = 1.570796325;
constexpr double kHalfTurn = 3.14159265;
}  // namespace

void TSegment::Draw() { Draw(PaintContext::Live()); }

void TSegment::Draw(const PaintContext& ctx) {
  if (!IsVisible(Kind)) return;
  // The zoom of the canvas: pictures, labels and heads follow the paper's
  // height, the pen its width.
  const double zf = ctx.ZoomRatio();
  const TLayer& L = ctx.L();
  const TPoint& P1 = L.PointAt(Org);
  const TPoint& P2 = L.PointAt(Ext);
  const TRectDbl box = SetExtrema(P1.PP, P2.PP);
  if (Extrema)
    *Extrema = box;
  else
    Extrema = std::make_unique<TRectDbl>(box);
  const TEchelle& E = ctx.Scale;
  TPt A = P1.PP.Scale(E);
  TPt B = P2.PP.Scale(E);

  TStroke& stroke = StrokeRef();
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, stroke, Kind, colour, size)) return;
  // A paper without width has no zoom; dividing by it would give a pen
  // beyond any picture.
  const int32_t wi = ctx.InitWidth;
  if (wi != 0) size = ToInt32(double(int64_t{size} * ctx.ActualWidth) / double(wi));
  size = ToInt32(std::max(double(size) * Zoom_, 1.0));

  if (IsOfKind(Kind, Selected)) {
    P1.DrawThisPoint(ctx);
    P2.DrawThisPoint(ctx);
  }
  Graphics& g = ctx.G;
  g.ForeColor = colour;
  ctx.PenSize(size);

  // The pen hangs down-right of its position: the line is moved up-left by
  // half the pen so that it runs centred on the two points.
  const TPt half(ToInt32(double(size) / 2.0), ToInt32(double(size) / 2.0));
  A = (A - half) - ctx.Shift;
  B = (B - half) - ctx.Shift;
  const TPtDbl d = P2.PP - P1.PP;
  Theta = myAtan2(d.xx, d.yy);

  if (PictureRef().Pix) DrawPicture(ctx, zf, A, B);

  const bool selected = IsOfKind(Kind, Selected);
  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    const double pos = stroke.ArrowAt(1).ArrowPos;
    const TPt Q = (((B - A) * pos) + A) + half;
    DrawRightArrow(ctx, stroke, Q, Theta + (AdjustRotRight * kHalfTurn) / 180.0, selected, Zoom_);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    const double pos = stroke.ArrowAt(0).ArrowPos;
    const TPt Q = (((B - A) * pos) + A) + half;
    DrawLeftArrow(ctx, stroke, Q, Theta + (AdjustRotLeft * kHalfTurn) / 180.0, selected, Zoom_);
  }

  if (IsOfKind(Kind, Texte) && theString) DrawLabel(ctx, zf, A, B);

  // A head with an outline leaves its own pen behind.
  ctx.PenSize(size);
  if (selected || IsOfKind(stroke.StrokeKind, StrokeVisible)) g.DrawLine(A.x, A.y, B.x, B.y);

  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TSegment::GrowExtrema(const PaintContext& ctx, const TPt& c1, const TPt& c2, const TPtDbl& cs, const TPt& M) {
  // M is a backdrop position; the box is in user units of the drawing, so
  // the scroll offset is added back before converting.
  const TEchelle& E = ctx.Scale;
  const TPt origin = M + ctx.Shift;
  const TPtDbl u1 = (c1.Rotate(cs) + origin).InvScale(E);
  const TPtDbl u2 = (c2.Rotate(cs) + origin).InvScale(E);
  TRectDbl& box = ExtremaRef();
  box = box.UnionRect(SetExtrema(u1, u2));
}

void TSegment::DrawPicture(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) {
  TPicture& pict = PictureRef();
  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  const double d = double(pict.VerticalPictShift) - pict.Pix->Height() / 2.0;
  // The shift runs along the segment's left-hand normal on the screen: with
  // no shift the picture hangs from the line.
  VertShift->x = ToInt32(((d * std::cos(Theta + kQuarterTurn)) * zf) * Zoom_);
  VertShift->y = ToInt32(((-d * std::sin(Theta + kQuarterTurn)) * zf) * Zoom_);
  const TPt K = ((A + B) * 0.5) + *VertShift;

  const bool standIn = ctx.DragIsOn && IsOfKind(Kind, Selected);
  if (standIn && !pict.PixShadow) throw NilObjectException("picture without its stand-in");
  PixmapShape& S = standIn ? *pict.PixShadow : *pict.Pix;
  S.Rotation = -Theta;
  S.Scale = zf * Zoom_;
  ctx.G.DrawObject(S, K.x, K.y);

  // The box takes in the whole picture, all four corners turned the way the
  // picture is drawn.
  const double W = S.Width(), H = S.Height();
  const int32_t x1 = ToInt32(((W * 0.5) * zf) * Zoom_), x2 = ToInt32((((-W) * 0.5) * zf) * Zoom_);
  const int32_t y1 = ToInt32(((H * 0.5) * zf) * Zoom_), y2 = ToInt32((((-H) * 0.5) * zf) * Zoom_);
  const TPtDbl turn(std::cos(Theta), std::sin(Theta));
  GrowExtrema(ctx, TPt(x1, y1), TPt(x2, y1), turn, K);
  GrowExtrema(ctx, TPt(x1, y2), TPt(x2, y2), turn, K);
}

void TSegment::DrawLabel(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) {
  TStringShape& label = *theString;
  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  const double shift = double(VerticalTextShift);
  VertShift->x = ToInt32(((shift * std::cos(Theta + kQuarterTurn)) * zf) * Zoom_);
  VertShift->y = ToInt32(((-shift * std::sin(Theta + kQuarterTurn)) * zf) * Zoom_);
  const TPt T = ((A + B) * 0.5) + *VertShift;

  label.Scale = zf * Zoom_;
  label.Rotation = -Theta;
  // A stored size beyond the dialog's would make each redraw lay out a
  // gigantic font; the label is drawn at the dialog's largest instead.
  const double size = std::min(label.TextSize, TStringShape::kMaxTextSize);
  Graphics& g = ctx.G;
  if (size == label.TextSize) {
    g.DrawObject(label, T.x, T.y);
  } else {
    TStringShape drawn = label;
    drawn.TextSize = size;
    g.DrawObject(drawn, T.x, T.y);
  }
  if (label.Text.isEmpty()) return;

  // The label's font stays in the context, italic aside.
  g.TextFont = label.TextFont;
  g.TextSize = static_cast<float>(size);
  g.Bold = label.Bold;
  g.Underline = label.Underline;
  const int32_t w = ToInt32((g.StringWidth(label.Text) * zf) * Zoom_);
  const int32_t ascent = g.TextAscent();
  const int32_t h = ToInt32((double(-int64_t{ascent}) * zf) * Zoom_);
  const TPtDbl turn(std::cos(Theta), std::sin(Theta));
  // The top edge of the text, above its baseline ...
  GrowExtrema(ctx, TPt(ToInt32(double(w) * 0.5), h), TPt(ToInt32(double(-int64_t{w}) * 0.5), h), turn, T);
  // ... and its bottom edge, below it.
  const int32_t wrap = static_cast<int32_t>(std::clamp<int64_t>(int64_t{w} * 2, INT32_MIN, INT32_MAX));
  const int32_t h2 = g.StringHeight(label.Text, wrap) - ascent;
  GrowExtrema(ctx, TPt(ToInt32(double(w) * 0.5), h2), TPt(ToInt32(double(-int64_t{w}) * 0.5), h2), turn, T);
}

void TSegment::DrawExtrema() const { DrawExtrema(PaintContext::Live()); }

void TSegment::DrawExtrema(const PaintContext& ctx) const {
  ExtremaFrame::Draw(ctx, ExtremaRef(), ctx.ColourExtremaElement);
}
