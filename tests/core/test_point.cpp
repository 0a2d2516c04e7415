/*
 * Checks one TPoint through its life: the record it writes and reads, copying, hovering, the
 * transforms, its marker on the backdrop and the text that describes it. The bits of Kind steer
 * nearly all of this: they decide whether a point is drawn, in which colour, and whether a walk
 * has already moved it. DrawingFixture supplies the current layer, the live scale and the image
 * that the drawing tests read pixels from. Several tests put Kind back to plain Point between
 * steps, because a transform leaves its AlreadyCopied tag behind.
 */
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

using PointElement = DrawingFixture;

namespace {
TPoint MakePoint(double x, double y, uint64_t kind) {
  TPoint p;
  p.PP.Set(x, y);
  p.Kind = kind;
  return p;
}
}  // namespace

TEST_F(PointElement, RecordOfEveryVersion) {
  TPoint p = MakePoint(1.5, -2.25, Point | Calculated | SegOrg);
  p.FromFunction = 3;
  p.FunctionToken = 7;
  p.CopiedAsPoint = -1;
  p.AnimatedBy = 2;
  const QByteArray bytes = WriteToBytes([&] { p.Write(); });
  EXPECT_EQ(bytes, Bytes().UInt64(Point | Calculated | SegOrg).Int32(3).Int32(7).Int32(-1).Int32(2).Double(1.5).Double(-2.25).data);
  TPoint back;
  // Eight bytes of kind, four integers and two doubles: 8 + 16 + 16 = 40.
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), 40);
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);

  // Version 6 has no AnimatedBy, so its record is 4 bytes shorter and the coordinates follow
  // CopiedAsPoint directly.
  LayerModule::MetaFileVersion = 6;
  const QByteArray old = Bytes().UInt64(Point).Int32(-1).Int32(-1).Int32(-1).Double(4).Double(5).data;
  TPoint fresh;
  EXPECT_EQ(ReadFromBytes(old, [&] { fresh.Read(); }), 36);
  EXPECT_EQ(fresh.AnimatedBy, -1);
  EXPECT_EQ(fresh.PP, TPtDbl(4, 5));
  // Thirty bytes end inside the second coordinate, which starts at byte 28; a record cut short
  // must throw rather than give half a point.
  EXPECT_THROW(ReadFromBytes(old.left(30), [&] { fresh.Read(); }), IOException);
}

TEST_F(PointElement, SetCopiesAllButTheAnimation) {
  TPoint src = MakePoint(1, 2, Point | Selected);
  src.AnimatedBy = 3;
  src.FromFunction = 4;
  TPoint dst;
  dst.Set(src);
  EXPECT_EQ(dst.AnimatedBy, -1);
  EXPECT_EQ(dst.FromFunction, 4);
  EXPECT_EQ(dst.Kind, Point | Selected);
  // The coordinates are copied by value: moving the source afterwards must not move the copy.
  src.PP.Set(9, 9);
  EXPECT_EQ(dst.PP, TPtDbl(1, 2));
}

TEST_F(PointElement, SlotSearchesLookAtTheCurrentLayer) {
  TLayer& L = layer();
  for (int i = 0; i < 4; ++i) L.AddPoint(double(i), 0.0, Point);
  for (int i = 0; i < 3; ++i) L.PointAt(i).Kind |= CanbeDeleted;
  TPoint any;
  // Slots 0 to 2 are marked deleted, so the first live one from 0 is 3. A search starting at 5,
  // past the table's last slot, gives -1.
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 0), 3);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 5), -1);
  EXPECT_EQ(any.GetFirstEmpty(layer()), 0);
}

TEST_F(PointElement, HoverKeepsTheFirstOfEqualDistances) {
  TPoint a = MakePoint(1, 1, Point | Selected), b = MakePoint(1, 1, Point | Selected);
  double best = 1e9;
  uint64_t kind = 0;
  int32_t index = -1;
  // The mouse is 0.2 units above both points. At ten pixels a unit that is 2 pixels, and the
  // distance is kept squared, hence the 4 in best.
  const TPt mouse = TPtDbl(1, 1.2).Scale(LiveScale());
  a.ClosestDistanceSquare(LiveScale(), mouse, 4, best, kind, index);
  b.ClosestDistanceSquare(LiveScale(), mouse, 7, best, kind, index);
  // The second point is exactly as near, and only a strictly smaller distance may replace the one
  // found.
  EXPECT_EQ(index, 4);
  EXPECT_EQ(kind, Point);
  EXPECT_EQ(best, 4);  // two pixels away
  // The search takes Selected off the points it visits, even one that does not win.
  EXPECT_FALSE(IsOfKind(b.Kind, Selected));
}

TEST_F(PointElement, TransformsMoveAPointOncePerWalk) {
  TLayer& L = layer();
  const int32_t i = L.AddPoint(3.0, 5.0, Point);
  TPoint& p = L.PointAt(i);
  ZoomCenter.Set(1, 1);
  TRectDbl frame;
  frame.Set(0, 10, 0, 20);
  // Each coordinate moves away from the centre: 1 + 2 * (3 - 1) = 5 and 1 + 2 * (5 - 1) = 9. The
  // point is now tagged AlreadyCopied, so the shift, rotation and flip below must leave it alone
  // and not mark the layer modified.
  p.Zoom(layer(), TPtDbl(2, 2), frame);
  EXPECT_EQ(p.PP, TPtDbl(5, 9));
  L.Modified = false;
  p.Shift(layer(), TPtDbl(1, 1));
  p.Rotate(layer(), 1.0, TPtDbl());
  p.Flip(layer(), 1, frame);
  EXPECT_EQ(p.PP, TPtDbl(5, 9));
  EXPECT_FALSE(L.Modified);

  // A flip mirrors within the frame, 0 to 10 across and 0 to 20 up: direction 1 turns x = 3 into
  // 7, direction 2 turns y = 5 into 15, and 3 does both. Direction 0 moves nothing but still tags
  // the point.
  struct Case { int direction; TPtDbl expected; };
  for (const Case& c : {Case{1, {7, 5}}, Case{2, {3, 15}}, Case{3, {7, 15}}, Case{0, {3, 5}}}) {
    p.PP.Set(3, 5);
    p.Kind = Point;
    p.Flip(layer(), c.direction, frame);
    EXPECT_EQ(p.PP, c.expected) << "direction " << c.direction;
    EXPECT_TRUE(IsOfKind(p.Kind, AlreadyCopied));
  }
  p.PP.Set(1, 0);
  p.Kind = Point;
  // A quarter turn about the origin; the cosine of M_PI / 2 is not exactly zero in doubles, hence
  // the tolerance.
  p.Rotate(layer(), M_PI / 2, TPtDbl());
  EXPECT_NEAR(p.PP.xx, 0, 1e-12);
  EXPECT_NEAR(p.PP.yy, 1, 1e-12);
  // A pixel shift by nothing snaps the point onto the image of its pixel.
  p.PP.Set(1.04, 2.03);
  p.Kind = Point;
  p.Shift(layer(), TPt(0, 0), LiveScale());
  EXPECT_EQ(p.PP, TPtDbl(1, 2));
  p.Kind = Point;
  // Pixel rows count downwards, so 10 right and 20 up the screen add 1 and 2 units.
  p.Shift(layer(), TPt(10, -20), LiveScale());
  EXPECT_EQ(p.PP, TPtDbl(2, 4));
}

TEST_F(PointElement, MarkersOnTheBackdrop) {
  MarkerSize = 6;
  TPoint p = MakePoint(10, 25, Point);  // pixel (100, 50)
  p.Draw();
  EXPECT_EQ(ColourAt(TPt(100, 50)), gColorPoint.Colour);
  EXPECT_EQ(ColourAt(TPt(100, 43)), QColor(Qt::white));
  p.Kind = Point | Selected;
  p.Draw();
  EXPECT_EQ(ColourAt(TPt(100, 50)), gColorSelectedElement.Colour);
  EXPECT_EQ(ColourAt(TPt(100, 44)).red(), 255);  // top of the ring
  EXPECT_LT(ColourAt(TPt(100, 44)).green(), 200);

  struct Case { uint64_t kind; bool showAll, showPoints; bool painted; };
  // Virtual and deleted points are not painted whatever the switches say. A plain point needs both
  // switches, while the calculated one shows without showPoints and the selected one without
  // either.
  const Case cases[] = {
      {Point | Virtual | Selected, true, true, false}, {Point | CanbeDeleted, true, true, false},
      {Point, true, false, false}, {Point | Calculated, true, false, true},
      {Point, false, true, false}, {Point | Selected, false, false, true},
  };
  for (const Case& c : cases) {
    image().fill(Qt::white);
    ShowAll = c.showAll;
    ShowPoints = c.showPoints;
    MakePoint(10, 25, c.kind).Draw();
    EXPECT_EQ(ColourAt(TPt(100, 50)) != QColor(Qt::white), c.painted) << std::hex << c.kind;
  }
  ShowAll = ShowPoints = true;
  image().fill(Qt::white);
  // DrawThisPoint paints even the virtual point that Draw passes over.
  MakePoint(10, 25, Point | Virtual).DrawThisPoint();
  EXPECT_EQ(ColourAt(TPt(100, 50)), QColor(Qt::black));
  // The canvas shift is subtracted from the pixel position: 100 - 20 = 80.
  canvas().Shift = TPt(20, 0);
  MakePoint(10, 25, Point | Calculated).DrawThisPoint();
  EXPECT_EQ(ColourAt(TPt(80, 50)), gColorCalculated.Colour);
}

TEST_F(PointElement, InformationTextInBothLanguages) {
  namespace P = ParlanCanvasContainer;
  TPoint calc = MakePoint(0, 0, Point | Calculated);
  calc.FromFunction = 3;
  calc.FunctionToken = 0;
  EXPECT_EQ(calc.GetInfos(), P::CalculatedStr + "3) " + P::FuncName[0]);
  calc.FromFunction = -1;
  EXPECT_EQ(calc.GetInfos(), "Calculated by function(?)");
  calc.FromFunction = 1;
  // The token lies beyond the table of function names; the text must still come out, with the
  // function's number in it.
  calc.FunctionToken = 999;  // only a damaged document can say this
  EXPECT_TRUE(calc.GetInfos().startsWith("Calculated by function(1) "));

  // The separators belong to the expected text: a selected point's text has its comma even when
  // nothing stands before it.
  struct Case { uint64_t kind; QString english, french; };
  const Case cases[] = {
      {Point | SegOrg | SegExt, "Origin from segment, Extremity from segment", "Origine d'un segment, Extrémité d'un segment"},
      {Point | Selected | CircleCenter, ", Selected, Circle center", ", Sélectionné, Centre d'un cercle"},
      {Point | Virtual | Selected, "virtual, , Selected", "virtuel, , Sélectionné"},
      {Point | CircleCenter, "Circle center", "Centre d'un cercle"},
      {Point | Standard, "", ""},
  };
  for (const Case& c : cases) {
    SetLanguage(0);
    EXPECT_EQ(MakePoint(0, 0, c.kind).GetInfos(), c.english);
    SetLanguage(1);
    EXPECT_EQ(MakePoint(0, 0, c.kind).GetInfos(), c.french);
  }
  // The loop ends in French, and the language is shared state, so English is set again before the
  // last check.
  SetLanguage(0);
  EXPECT_EQ(MakePoint(0, 0, Point | PolyBezierExt).GetInfos(), "Curve extremity from polycurve");
}
