/*
 * Stores, searches, hit-tests, moves and paints a point. The moves all pass through Transform,
 * which uses the AlreadyCopied bit of Kind so that elements sharing a point do not move it twice.
 * Painting goes through PaintMarker, which converts PP to pixels.
 */
#include "model/elements/TPoint.h"

#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/DocumentStream.h"
#include "platform/Framework.h"
#include "colours/DisplayColours.h"
#include "model/PaintContext.h"
#include "platform/Graphics.h"

#include <cmath>

using namespace CGraphModule;

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TPoint::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TPoint::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TPoint::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteUInt64(Kind);
  s.WriteInt32(FromFunction);
  s.WriteInt32(FunctionToken);
  s.WriteInt32(CopiedAsPoint);
  s.WriteInt32(AnimatedBy);
  PP.Write(w);
}

// Fields are read in the order Write puts them; a change to one side must be made in the other.
void TPoint::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  Kind = s.ReadUInt64();
  FromFunction = s.ReadInt32();
  FunctionToken = s.ReadInt32();
  CopiedAsPoint = s.ReadInt32();
  // Records up to version 6 hold no such field. Reading it there would take bytes that belong to
  // PP, so AnimatedBy keeps its present value.
  if (r.Version() > 6) AnimatedBy = s.ReadInt32();
  PP.Read(r);
}

void TPoint::Set(const TPoint& p) {
  CopiedAsPoint = p.CopiedAsPoint;
  FromFunction = p.FromFunction;
  FunctionToken = p.FunctionToken;
  // The whole kind word comes over, state bits such as Selected included.
  Kind = p.Kind;
  PP.Set(p.PP);
}

int32_t TPoint::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Points, L.PointsIndex, from, false);
}

int32_t TPoint::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Points, L.PointsIndex, 0, true);
}

// On a tie the earlier find stays: with best at 25, a distance of 25 changes nothing. Selected is
// cleared even when the point is not the nearest.
void TPoint::ClosestDistanceSquare(const TEchelle& E, const TPt& m, int32_t index, double& best, uint64_t& bestKind,
                                   int32_t& bestIndex) {
  Kind = ResetBit(Kind, Selected);
  const double d = PP.Scale(E).D2ToP(m);
  if (d < best) {
    best = d;
    bestIndex = index;
    bestKind = Point;
  }
}

// The bit is set after the move and not cleared here, so it must be cleared before another walk
// can move the point. Two segments sharing a point and both shifted by 5 move it by 5, not 10.
template <typename Move>
void TPoint::Transform(TLayer& L, Move move) {
  if (IsOfKind(Kind, AlreadyCopied)) return;
  move();
  L.AddModif();
  Kind = SetBit(Kind, AlreadyCopied);
}

void TPoint::Shift(TLayer& L, const TPt& d, const TEchelle& E) {
  Transform(L, [&] { PP = (PP.Scale(E) + d).InvScale(E); });
}

void TPoint::Shift(TLayer& L, const TPtDbl& d) {
  Transform(L, [&] { PP = PP + d; });
}

// ZoomCenter must be set beforehand; the frame is not used. With the centre at 10 and a factor of
// 2, a coordinate of 14 becomes 18.
void TPoint::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl&) {
  Transform(L, [&] {
    const TPtDbl c = ZoomCenter;
    PP.Set(c.xx + (PP.xx - c.xx) * factors.xx, c.yy + (PP.yy - c.yy) * factors.yy);
  });
}

void TPoint::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  Transform(L, [&] { PP = centre + (PP - centre).Rotate(TPtDbl(std::cos(angle), std::sin(angle))); });
}

// Direction 1 mirrors x, 2 mirrors y and 3 both. In a frame from 0 to 10, an x of 3 becomes 7.
void TPoint::Flip(TLayer& L, int32_t direction, const TRectDbl& frame) {
  Transform(L, [&] {
    if (direction == 1 || direction == 3) PP.xx = frame.xMin + (frame.xMax - PP.xx);
    if (direction == 2 || direction == 3) PP.yy = frame.yMin + (frame.yMax - PP.yy);
  });
}

void TPoint::PaintMarker(const PaintContext& ctx, const QColor& colour) const {
  const TPt c = ctx.Pixel(PP);
  const int32_t M = ctx.MarkerSize;
  Graphics& g = ctx.G;
  g.ForeColor = colour;
  // Dividing by 2.0 keeps the half pixel of an odd size until ToInt32: centre 100 and size 5 give
  // 97.5.
  g.FillOval(ToInt32(c.x - M / 2.0), ToInt32(c.y - M / 2.0), M, M);
}

void TPoint::Draw() const { Draw(PaintContext::Live()); }

void TPoint::Draw(const PaintContext& ctx) const {
  if (!IsVisible(Kind)) return;
  ctx.PenSize(1);
  const bool calculated = IsOfKind(Kind, Calculated);
  Graphics& g = ctx.G;
  g.ForeColor = calculated ? ctx.ColourCalculated.Colour : ctx.ColourPoint.Colour;
  // A point that an animation moves is what the user watches: it shows
  // while the animations run, though they hide the drawing aids.
  const bool animated = ctx.AnimationsRun && IsOfKind(Kind, ObjectAnimated);
  if ((ctx.ShowAll && (ctx.ShowPoints || calculated)) || animated) PaintMarker(ctx, g.ForeColor);
  // Selection shows even when the display switches hide the plain marker. PaintMarker leaves
  // ForeColor at the selection colour, which the ring then uses, so it has to come first.
  if (IsOfKind(Kind, Selected)) {
    PaintMarker(ctx, ctx.ColourSelectedElement.Colour);
    const TPt c = ctx.Pixel(PP);
    const int32_t M = ctx.MarkerSize;
    // A point far off the paper scales to the edge of the integer range;
    // the ring's corner is worked out in doubles so that it cannot wrap.
    g.DrawOval(ToInt32(double(c.x) - M), ToInt32(double(c.y) - M), 2 * M - 1, 2 * M - 1);
  }
}

void TPoint::DrawThisPoint() const { DrawThisPoint(PaintContext::Live()); }

void TPoint::DrawThisPoint(const PaintContext& ctx) const {
  ctx.PenSize(1);
  PaintMarker(ctx, IsOfKind(Kind, Calculated) ? ctx.ColourCalculated.Colour : ctx.PointColour);
}
