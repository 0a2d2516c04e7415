// The polygon: set-up by the layer, members, compound transforms that move
// each shared vertex once, lock, centre, information text, record, and its
// drawing with fill figure, sides and frame.
#include "model/ViewSwitches.h"
#include "support/DrawNow.h"
#include "model/layers/MetaFileVersion.h"
#include "colours/DisplayColours.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "support/TestSupport.h"
#include "test_bezier_fixture.h"

using namespace CGraphModule;

namespace {
class PolygonElement : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    CurrentStrokeSize = 3;
    CurrentStrokeColor = QColor(0, 0, 0);
    CurrentFillColor = QColor(0, 0, 200);
    a = Pt({10, 5});
    b = Pt({30, 5});
    c = Pt({20, 25});
    tri = Polygon({a, b, c, a});
  }
  TPolygone& P() { return polygon(tri); }
  int32_t a = 0, b = 0, c = 0, tri = 0;
  const QColor black = QColor(0, 0, 0);
  const QColor blue = QColor(0, 0, 200);
};
}  // namespace

TEST_F(PolygonElement, LayerSetsUpAnEmptyPolygon) {
  TLayer& L = layer();
  EXPECT_EQ(P().Kind, Polygone);
  EXPECT_EQ(P().DrawingOrder, 0);
  EXPECT_EQ(P().AnimatedBy, -1);
  EXPECT_EQ(P().Zoom_, 1.0);
  EXPECT_EQ(P().NbrSegsInPolygone, 3);
  EXPECT_EQ(P().Segments, (std::vector<int32_t>{0, 1, 2}));
  // Its sides were added while it was open: the polygon alone has an entry.
  ASSERT_EQ(L.OrdreDaffichage, 1);
  EXPECT_EQ(L.DrawingOrderList[0]->Type, Polygone);
  EXPECT_EQ(L.DrawingOrderList[0]->Name, "Polygone");
  EXPECT_EQ(segment(0).DrawingOrder, -1);
  // The placeholders of the table's growth carry the type bit as well.
  EXPECT_EQ(L.PolygonesIndex, 4);
  EXPECT_EQ(L.Polygones[2]->Kind, Polygone | CanbeDeleted);
  EXPECT_EQ(L.Polygones[2]->NbrSegsInPolygone, 0);
  L.Modified = false;
  const int32_t empty = L.AddPolygone();
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(L.Modified);
  EXPECT_EQ(polygon(empty).NbrSegsInPolygone, 0);
  EXPECT_TRUE(polygon(empty).Segments.empty());
  EXPECT_EQ(polygon(empty).DrawingOrder, 1);
  EXPECT_EQ(polygon(empty).Extrema.xMax, 0.0);
}

TEST_F(PolygonElement, TransformsMoveEachSharedVertexOnce) {
  TLayer& L = layer();
  P().Shift(layer(), TPtDbl(1, 2));
  EXPECT_EQ(point(a).PP, TPtDbl(11, 7));
  EXPECT_EQ(point(b).PP, TPtDbl(31, 7));
  EXPECT_EQ(point(c).PP, TPtDbl(21, 27));
  L.ResetTag(AlreadyCopied);

  ZoomCenter.Set(11, 7);
  TRectDbl frame;
  frame.Set(0, 40, 0, 30);
  P().Zoom(layer(), TPtDbl(2, 0.5), frame);
  EXPECT_EQ(point(b).PP, TPtDbl(51, 7));
  EXPECT_EQ(point(c).PP, TPtDbl(31, 17));
  EXPECT_EQ(segment(0).Zoom_, 2.0);  // each side multiplies its own factor
  EXPECT_EQ(P().Zoom_, 1.0);         // the polygon's is left alone
  L.ResetTag(AlreadyCopied);

  P().Flip(layer(), 1, frame);
  EXPECT_EQ(point(a).PP, TPtDbl(29, 7));
  L.ResetTag(AlreadyCopied);
  P().Rotate(layer(), M_PI, TPtDbl(29, 7));
  EXPECT_TRUE(Near(point(b).PP, {69, 7}, 1e-9));  // flipped to -11, then turned about a
  L.ResetTag(AlreadyCopied);

  // A side already handled in this walk is passed over: its own vertex that
  // no other side shares stays.
  const int32_t d = Pt({0, 0});
  const int32_t open = Polygon({d, a});
  segment(polygon(open).Segments[0]).Kind |= AlreadyCopied;
  polygon(open).Shift(layer(), TPtDbl(5, 5));
  EXPECT_EQ(point(d).PP, TPtDbl(0, 0));
  // A pixel shift: ten pixels are one unit.
  L.ResetTag(AlreadyCopied);
  P().Shift(layer(), TPt(10, -10), LiveScale());
  EXPECT_TRUE(Near(point(a).PP, {30, 8}, 1e-9));
}

TEST_F(PolygonElement, EveryTransformMarksTheLayerEvenWithoutMembers) {
  const int32_t empty = layer().AddPolygone();
  TRectDbl frame;
  const std::function<void(TPolygone&)> ops[] = {
      [](TPolygone& p) { p.Shift(LayerModule::Current(), TPt(1, 1), LiveScale()); },
      [](TPolygone& p) { p.Shift(LayerModule::Current(), TPtDbl(1, 1)); },
      [&](TPolygone& p) { p.Zoom(LayerModule::Current(), TPtDbl(2, 2), frame); },
      [](TPolygone& p) { p.Rotate(LayerModule::Current(), 1.0, TPtDbl()); },
      [&](TPolygone& p) { p.Flip(layer(), 3, frame); },
  };
  for (const auto& op : ops) {
    layer().Modified = false;
    op(polygon(empty));
    EXPECT_TRUE(layer().Modified);
  }
}

TEST_F(PolygonElement, LockReachesEverySide) {
  segment(1).Kind |= AlreadyCopied;  // marks do not stop the lock
  layer().Modified = false;
  P().LockUnlock(layer(), true);
  EXPECT_TRUE(IsOfKind(P().Kind, PointLocked));
  for (int32_t s : P().Segments) EXPECT_TRUE(IsOfKind(segment(s).Kind, PointLocked));
  for (int32_t p : {a, b, c}) EXPECT_TRUE(IsOfKind(point(p).Kind, PointLocked));
  EXPECT_FALSE(layer().Modified);
  P().LockUnlock(layer(), false);
  EXPECT_FALSE(IsOfKind(P().Kind, PointLocked));
  EXPECT_FALSE(IsOfKind(point(c).Kind, PointLocked));
  // Without members only the polygon's own bit changes.
  const int32_t empty = layer().AddPolygone();
  polygon(empty).LockUnlock(layer(), true);
  EXPECT_EQ(polygon(empty).Kind, Polygone | PointLocked);
}

TEST_F(PolygonElement, CentreOfTheSidesMidpoints) {
  // Closed: the mean of the vertices.
  EXPECT_TRUE(Near(P().GetCdg(layer()), {20, 35.0 / 3}, 1e-12));
  // Open: the end vertices weigh half as much.
  const int32_t open = Polygon({a, b, c});
  EXPECT_TRUE(Near(polygon(open).GetCdg(layer()), {(20 + 25) / 2.0, (5 + 15) / 2.0}, 1e-12));
  // A marked side is left out but still counted.
  segment(P().Segments[2]).Kind |= AlreadyCopied;
  EXPECT_TRUE(Near(P().GetCdg(layer()), {(20 + 25) / 3.0, (5 + 15) / 3.0}, 1e-12));
  // Without members: the zero point, not a division by zero.
  const TPtDbl none = polygon(layer().AddPolygone()).GetCdg(layer());
  EXPECT_EQ(none, TPtDbl(0, 0));
}

TEST_F(PolygonElement, InformationTextInBothLanguages) {
  const int32_t empty = layer().AddPolygone();
  for (int lang : {0, 1}) {
    SetLanguage(lang);
    const QString group = ParlanCanvasContainer::StrParam[12];
    const QString order = ParlanCanvasContainer::StrDrawingOrderInfos;
    P().Kind = Polygone;
    P().DrawingOrder = -1;
    EXPECT_EQ(P().GetInfos(layer()), "");
    P().DrawingOrder = 3;
    EXPECT_EQ(P().GetInfos(layer()), order + "3");
    P().Kind |= BelongToAGroup;
    EXPECT_EQ(P().GetInfos(layer()), group + ", " + order + "3");
    segment(P().Segments[0]).BelongingTo->SetBelonging(Group, 7, Segment);
    EXPECT_EQ(P().GetInfos(layer()), group + ", (7), " + order + "3");
    segment(P().Segments[0]).BelongingTo = std::make_unique<TBelong>();
    // A grouped polygon without sides reads no side.
    polygon(empty).Kind |= BelongToAGroup;
    EXPECT_EQ(polygon(empty).GetInfos(layer()), group + ", " + order + "1");
  }
  SetLanguage(0);
  EXPECT_EQ(P().GetInfos(layer()), "Belong to a group, drawing order:3");
  SetLanguage(1);
  EXPECT_EQ(P().GetInfos(layer()), QString::fromUtf8("Appartient à un groupe, ordre d'affichage:3"));
}

TEST_F(PolygonElement, RecordOfEveryVersion) {
  P().AnimatedBy = 2;
  P().DrawingOrder = 6;
  P().Extrema.Set(10, 30, 5, 25);
  P().Kind = Polygone | PointLocked;
  const QByteArray rect = Bytes().Double(30).Double(10).Double(25).Double(5).Double(10).Double(5).Double(30).Double(25).data;
  const QByteArray bytes = WriteToBytes([&] { P().Write(); });
  const QByteArray expected = Bytes().Int32(2).Int32(6).data + rect +
                              Bytes().UInt64(Polygone | PointLocked).Int32(3).Int32(0).Int32(1).Int32(2).data;
  ASSERT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 84 + 4 * 3);

  TPolygone back;
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), bytes.size());
  EXPECT_EQ(back.NbrSegsInPolygone, 3);
  EXPECT_EQ(back.Segments, P().Segments);
  EXPECT_EQ(back.AnimatedBy, 2);
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);

  // Version 7 has no AnimatedBy: the record starts with DrawingOrder.
  LayerModule::MetaFileVersion = 7;
  TPolygone old;
  const QByteArray v7 = bytes.mid(4) + Bytes().Int32(0x11111111).data;
  EXPECT_EQ(ReadFromBytes(v7, [&] { old.Read(); }), v7.size() - 4);
  EXPECT_EQ(old.AnimatedBy, -1);
  EXPECT_EQ(old.DrawingOrder, 6);
  EXPECT_EQ(old.Segments, P().Segments);
  LayerModule::MetaFileVersion = 14;

  // No members: n = 0 and nothing after it.
  TPolygone empty;
  const QByteArray none = WriteToBytes([&] { empty.Write(); });
  EXPECT_EQ(none.size(), 84);
  EXPECT_EQ(none.right(4), Bytes().Int32(0).data);
  TPolygone readEmpty;
  readEmpty.Segments = {4, 5};
  readEmpty.NbrSegsInPolygone = 2;
  ReadFromBytes(none, [&] { readEmpty.Read(); });
  EXPECT_EQ(readEmpty.NbrSegsInPolygone, 0);
  EXPECT_TRUE(readEmpty.Segments.empty());
}

TEST_F(PolygonElement, DamagedMemberCountsAreRefusedBeforeAllocating) {
  const QByteArray head = WriteToBytes([&] { P().Write(); }).left(80);
  for (int32_t n : {-1, 4, 0x7FFFFFFF, TPolygone::kMaxMembers + 1}) {
    const QByteArray bytes = head + Bytes().Int32(n).Int32(0).Int32(1).Int32(2).data;
    TPolygone back;
    EXPECT_THROW(ReadFromBytes(bytes, [&] { back.Read(); }), IOException) << n;
    EXPECT_TRUE(back.Segments.empty());
  }
}

TEST_F(PolygonElement, DrawsFillFigureSidesAndFrame) {
  segment(P().Segments[0]).StrokeRef().StrokeKind |= StrokeFillOpacity;
  DrawNow(P());
  EXPECT_EQ(ColourAt(PixelOf(20, 12)), blue);
  EXPECT_EQ(ColourAt(PixelOf(20, 5)), black);  // the base, on top of the fill
  EXPECT_EQ(ColourAt(PixelOf(25, 15)), black);
  EXPECT_TRUE(IsWhite(PixelOf(20, 3)));
  // The frame unites the sides' extents, in the compounds' frame colour.
  EXPECT_EQ(P().Extrema.xMin, 10);
  EXPECT_EQ(P().Extrema.xMax, 30);
  EXPECT_EQ(P().Extrema.yMin, 5);
  EXPECT_EQ(P().Extrema.yMax, 25);
  EXPECT_TRUE(IsWhite(PixelOf(12, 25)));
  // Drawn last, the polygon's frame lies over its sides' own frames.
  ShowExtrema = true;
  DrawNow(P());
  EXPECT_EQ(ColourAt(PixelOf(12, 25)), gColorExtremaObject.Colour);
  EXPECT_EQ(ColourAt(PixelOf(10, 15)), gColorExtremaObject.Colour);

  // Only the first side's fill bit counts.
  ClearBackdrop();
  segment(P().Segments[0]).StrokeRef().StrokeKind = StrokeVisible;
  segment(P().Segments[1]).StrokeRef().StrokeKind |= StrokeFillOpacity;
  ShowExtrema = false;
  DrawNow(P());
  EXPECT_TRUE(IsWhite(PixelOf(20, 12)));
  EXPECT_TRUE(IsWhite(PixelOf(12, 25)));
}

TEST_F(PolygonElement, OpenPolygonIsFilledWithoutAClosingLine) {
  const int32_t open = Polygon({a, b, c});
  segment(polygon(open).Segments[0]).StrokeRef().StrokeKind |= StrokeFillOpacity;
  DrawNow(polygon(open));
  EXPECT_EQ(ColourAt(PixelOf(20, 12)), blue);
  EXPECT_NE(ColourAt(PixelOf(15, 15)), black);  // no side from c back to a
}

TEST_F(PolygonElement, DeletedSidesAreNeitherDrawnNorFilled) {
  segment(P().Segments[0]).StrokeRef().StrokeKind |= StrokeFillOpacity;
  segment(P().Segments[1]).Kind |= CanbeDeleted;
  segment(P().Segments[1]).ExtremaRef().Set(0, 40, 0, 30);  // a stale frame
  DrawNow(P());
  EXPECT_TRUE(IsWhite(PixelOf(25, 15)));  // the deleted side
  EXPECT_TRUE(IsWhite(PixelOf(20, 12)));  // no fill through it
  EXPECT_EQ(ColourAt(PixelOf(20, 5)), black);
  EXPECT_EQ(P().Extrema.xMax, 30);        // its stale frame is left out
  EXPECT_EQ(P().Extrema.yMax, 25);
}

TEST_F(PolygonElement, EmptyPolygonDrawsNothing) {
  const int32_t empty = layer().AddPolygone();
  polygon(empty).Extrema.Set(1, 2, 3, 4);
  ShowExtrema = true;
  EXPECT_NO_THROW(DrawNow(polygon(empty)));
  EXPECT_EQ(polygon(empty).Extrema.xMax, 2);
  EXPECT_TRUE(IsWhite(PixelOf(1, 4)));
}
