// A segment's evaluation (its bounding box with its picture and label, its
// direction, the offset of what hangs from it, its arrow heads) and its
// painting into a paint context's drawing from what the evaluation left.
#include "model/elements/ElementDrawing.h"
#include "model/elements/TArrow.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"

#include "model/elements/ExtremaFrame.h"
#include "geometry/Angles.h"
#include "geometry/Clipping.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace CGraphModule;

namespace {
// The middle of A and B (backdrop positions), rounded on the paper: a half
// pixel rounds away from zero, and rounded in backdrop pixels a label or a
// picture whose middle lies beyond the backdrop's left or top edge would
// move by a pixel against the rest with a scroll that brings it in.
TPt Middle(const PaintContext& ctx, const TPt& A, const TPt& B) {
  return ((A + ctx.Shift) + (B + ctx.Shift)) * 0.5 - ctx.Shift;
}

// The quarter turn and the degree, as the stored drawings were placed with.
constexpr double kQuarterTurn = 1.570796325;
constexpr double kHalfTurn = 3.14159265;

// The graphics' text settings a label's measuring changes; the evaluation
// gives them back, so that the drawing after it finds the context as the
// element before it left it.
class TextStateKeeper {
public:
  explicit TextStateKeeper(Graphics& g) : g_(g), font_(g.TextFont), size_(g.TextSize), bold_(g.Bold), underline_(g.Underline) {}
  ~TextStateKeeper() {
    g_.TextFont = font_;
    g_.TextSize = size_;
    g_.Bold = bold_;
    g_.Underline = underline_;
  }
  TextStateKeeper(const TextStateKeeper&) = delete;
  TextStateKeeper& operator=(const TextStateKeeper&) = delete;

private:
  Graphics& g_;
  QString font_;
  float size_;
  bool bold_, underline_;
};
}  // namespace

bool TSegment::PenOf(const PaintContext& ctx, QColor& colour, int32_t& size, uint64_t kind) const {
  if (GetElementColorAndSize(ctx, StrokeRef(), kind, colour, size)) return true;
  // A paper without width has no zoom; dividing by it would give a pen
  // beyond any picture.
  const int32_t wi = ctx.InitWidth;
  if (wi != 0) size = ToInt32(double(int64_t{size} * ctx.ActualWidth) / double(wi));
  size = ToInt32(std::max(double(size) * Zoom_, 1.0));
  return false;
}

bool TSegment::PenOf(const PaintContext& ctx, QColor& colour, int32_t& size) const {
  return PenOf(ctx, colour, size, Kind);
}

int32_t TSegment::AttachmentPen(const PaintContext& ctx) const {
  // The hover mark thickens the line, but what hangs from it stays put: a
  // label placed from the marked pen would sit a pixel or so off, and its
  // frame with it, until the segment happened to be evaluated again.
  QColor colour;
  int32_t size = 0;
  PenOf(ctx, colour, size, ResetBit(uint64_t{Kind}, Selected));
  return size;
}

void TSegment::Ends(const PaintContext& ctx, const TLayer& L, int32_t size, TPt& A, TPt& B, TPt& half) const {
  const TEchelle& E = ctx.Scale;
  // The pen hangs down-right of its position: the line is moved up-left by
  // half the pen so that it runs centred on the two points.
  half = TPt(ToInt32(double(size) / 2.0), ToInt32(double(size) / 2.0));
  ScaleLine(L.PointAt(Org).PP, L.PointAt(Ext).PP, E, A, B);
  A = (A - half) - ctx.Shift;
  B = (B - half) - ctx.Shift;
}

TPt TSegment::ShiftAcross(double d, double zf) const {
  // Along the segment's left-hand normal on the screen.
  return TPt(ToInt32(((d * std::cos(Theta + kQuarterTurn)) * zf) * Zoom_),
             ToInt32(((-d * std::sin(Theta + kQuarterTurn)) * zf) * Zoom_));
}

TPt TSegment::PictureShift(double zf) const {
  const TPicture& pict = PictureRef();
  // With no shift the picture hangs from the line.
  return ShiftAcross(double(pict.VerticalPictShift) - pict.Pix->Height() / 2.0, zf);
}

PixmapShape& TSegment::PictureShown(const PaintContext& ctx) const {
  const TPicture& pict = PictureRef();
  const bool standIn = ctx.DragIsOn && IsOfKind(Kind, Selected);
  if (standIn && !pict.PixShadow) throw NilObjectException("picture without its stand-in");
  return standIn ? *pict.PixShadow : *pict.Pix;
}

void TSegment::Evaluate(const PaintContext& ctx, TLayer& L) {
  if (!IsVisible(Kind)) return;
  // The zoom of the canvas: pictures, labels and heads follow the paper's
  // height, the pen its width.
  const double zf = ctx.ZoomRatio();
  const TPoint& P1 = L.PointAt(Org);
  const TPoint& P2 = L.PointAt(Ext);
  const TRectDbl box = SetExtrema(P1.PP, P2.PP);
  if (Extrema)
    *Extrema = box;
  else
    Extrema = std::make_unique<TRectDbl>(box);
  QColor colour;
  int32_t size = 0;
  if (PenOf(ctx, colour, size)) return;
  TPt A, B, half;
  Ends(ctx, L, AttachmentPen(ctx), A, B, half);
  const TPtDbl d = P2.PP - P1.PP;
  Theta = myAtan2(d.xx, d.yy);

  if (std::as_const(*this).PictureRef().Pix) PlacePicture(ctx, zf, A, B);
  TStroke& stroke = StrokeRef();
  const bool selected = IsOfKind(Kind, Selected);
  PlaceRightArrow(ctx, stroke, Theta + (AdjustRotRight * kHalfTurn) / 180.0, selected, Zoom_);
  PlaceLeftArrow(ctx, stroke, Theta + (AdjustRotLeft * kHalfTurn) / 180.0, selected, Zoom_);
  if (IsOfKind(Kind, Texte) && theString) PlaceLabel(ctx, zf, A, B);
}

void TSegment::Draw(const PaintContext& ctx) const {
  if (!IsVisible(Kind)) return;
  const double zf = ctx.ZoomRatio();
  const TLayer& L = ctx.L();
  const TStroke& stroke = StrokeRef();
  QColor colour;
  int32_t size = 0;
  if (PenOf(ctx, colour, size)) return;

  if (IsOfKind(Kind, Selected)) {
    L.PointAt(Org).DrawThisPoint(ctx);
    L.PointAt(Ext).DrawThisPoint(ctx);
  }
  Graphics& g = ctx.G;
  g.ForeColor = colour;
  ctx.PenSize(size);
  TPt A, B, half;
  Ends(ctx, L, size, A, B, half);
  TPt hangA = A, hangB = B;
  if (const int32_t own = AttachmentPen(ctx); own != size) {
    TPt ownHalf;
    Ends(ctx, L, own, hangA, hangB, ownHalf);
  }

  if (PictureRef().Pix) DrawPicture(ctx, zf, hangA, hangB);

  if (IsOfKind(stroke.StrokeKind, StrokeHasRightArrow)) {
    const double pos = stroke.ArrowAt(1).ArrowPos;
    DrawRightArrow(ctx, stroke, (((B - A) * pos) + A) + half, Zoom_);
  }
  if (IsOfKind(stroke.StrokeKind, StrokeHasLeftArrow)) {
    const double pos = stroke.ArrowAt(0).ArrowPos;
    DrawLeftArrow(ctx, stroke, (((B - A) * pos) + A) + half, Zoom_);
  }

  if (IsOfKind(Kind, Texte) && theString) DrawLabel(ctx, zf, hangA, hangB);

  // A head with an outline leaves its own pen behind.
  ctx.PenSize(size);
  if (IsOfKind(Kind, Selected) || IsOfKind(stroke.StrokeKind, StrokeVisible)) g.DrawLine(A.x, A.y, B.x, B.y);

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

void TSegment::PlacePicture(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) {
  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  *VertShift = PictureShift(zf);
  const TPt K = Middle(ctx, A, B) + *VertShift;
  PixmapShape& S = PictureShown(ctx);
  S.Rotation = -Theta;
  S.Scale = zf * Zoom_;

  // The box takes in the whole picture, all four corners turned the way the
  // picture is drawn.
  const double W = S.Width(), H = S.Height();
  const int32_t x1 = ToInt32(((W * 0.5) * zf) * Zoom_), x2 = ToInt32((((-W) * 0.5) * zf) * Zoom_);
  const int32_t y1 = ToInt32(((H * 0.5) * zf) * Zoom_), y2 = ToInt32((((-H) * 0.5) * zf) * Zoom_);
  const TPtDbl turn(std::cos(Theta), std::sin(Theta));
  GrowExtrema(ctx, TPt(x1, y1), TPt(x2, y1), turn, K);
  GrowExtrema(ctx, TPt(x1, y2), TPt(x2, y2), turn, K);
}

void TSegment::DrawPicture(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) const {
  const TPt K = Middle(ctx, A, B) + PictureShift(zf);
  ctx.G.DrawObject(PictureShown(ctx), K.x, K.y);
}

void TSegment::PlaceLabel(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) {
  TStringShape& label = *theString;
  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  *VertShift = ShiftAcross(double(VerticalTextShift), zf);
  const TPt T = Middle(ctx, A, B) + *VertShift;
  label.Scale = zf * Zoom_;
  label.Rotation = -Theta;
  if (label.Text.isEmpty()) return;

  // Measured in the font the drawing leaves in the context, italic aside.
  Graphics& g = ctx.G;
  const TextStateKeeper kept(g);
  const double size = std::min(label.TextSize, TStringShape::kMaxTextSize);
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

void TSegment::DrawLabel(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) const {
  const TStringShape& label = *theString;
  const TPt T = Middle(ctx, A, B) + ShiftAcross(double(VerticalTextShift), zf);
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
}

void TSegment::DrawExtrema(const PaintContext& ctx) const {
  ExtremaFrame::Draw(ctx, ExtremaRef(), ctx.ColourExtremaElement);
}
