// The path: set-up by the layer, compound transforms that move each joint
// once, lock, centre, information text, record, and its drawing through the
// shared fill figure, its curves' outlines and its frame.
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
class PathElement : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    CurrentStrokeSize = 3;
    CurrentStrokeColor = QColor(0, 0, 0);
    CurrentFillColor = QColor(200, 0, 200);
    // A lens: over the top from (10, 15) to (30, 15), and back underneath.
    left = Pt({10, 15});
    right = Pt({30, 15});
    layer().PolyBezierIsOpen = true;
    top = CurveOn(left, Pt({10, 25}), Pt({30, 25}), right);
    bottom = CurveOn(right, Pt({30, 5}), Pt({10, 5}), left);
    layer().PolyBezierIsOpen = false;
    lens = Path({top, bottom});
  }
  TPolyBezier& L() { return path(lens); }
  void FillFirst() { curve(top).Stroke->StrokeKind |= StrokeFillOpacity; }
  int32_t left = 0, right = 0, top = 0, bottom = 0, lens = 0;
  const QColor black = QColor(0, 0, 0);
  const QColor purple = QColor(200, 0, 200);
};
}  // namespace

TEST_F(PathElement, LayerSetsUpAnEmptyPath) {
  TLayer& Ly = layer();
  EXPECT_EQ(L().Kind, PolyBezier);
  EXPECT_EQ(L().Raideur, -1);
  EXPECT_EQ(L().AnimatedBy, -1);
  EXPECT_EQ(L().NbrBeziersInPolygone, 2);
  EXPECT_EQ(L().Beziers, (std::vector<int32_t>{top, bottom}));
  // The curves were added while the path was open: only the path has an entry.
  ASSERT_EQ(Ly.OrdreDaffichage, 1);
  EXPECT_EQ(Ly.DrawingOrderList[0]->Type, PolyBezier);
  EXPECT_EQ(Ly.DrawingOrderList[0]->Name, "Polybezier");
  EXPECT_EQ(L().DrawingOrder, 0);
  EXPECT_EQ(curve(top).DrawingOrder, -1);
  // The placeholders of the table's growth carry CanbeDeleted alone.
  EXPECT_EQ(Ly.PolyBeziersIndex, 4);
  EXPECT_EQ(Ly.PolyBeziers[3]->Kind, CanbeDeleted);
  ReadingMode = true;
  const int32_t read = Ly.AddPolyBezier();
  ReadingMode = false;
  EXPECT_EQ(Ly.OrdreDaffichage, 1);
  EXPECT_EQ(path(read).Kind, PolyBezier);
  EXPECT_EQ(path(read).Raideur, -1);
}

TEST_F(PathElement, TransformsMoveEachJointOnce) {
  L().Shift(layer(), TPtDbl(2, -1));
  EXPECT_EQ(point(left).PP, TPtDbl(12, 14));
  EXPECT_EQ(point(right).PP, TPtDbl(32, 14));
  EXPECT_EQ(point(curve(top).Tend1).PP, TPtDbl(12, 24));
  layer().ResetTag(AlreadyCopied);
  ZoomCenter.Set(12, 14);
  TRectDbl frame;
  L().Zoom(layer(), TPtDbl(3, 1), frame);
  EXPECT_EQ(point(right).PP, TPtDbl(72, 14));
  EXPECT_EQ(curve(top).Zoom_, 3.0);
  EXPECT_EQ(curve(bottom).Zoom_, 3.0);
  layer().ResetTag(AlreadyCopied);
  // A member already handled in this walk is passed over.
  curve(bottom).Kind |= AlreadyCopied;
  L().Shift(layer(), TPtDbl(0, 10));
  EXPECT_EQ(point(right).PP, TPtDbl(72, 24));                  // moved with the top curve
  EXPECT_EQ(point(curve(bottom).Tend1).PP, TPtDbl(72, 4));     // the bottom's own handle stays
  layer().Modified = false;
  const int32_t empty = layer().AddPolyBezier();
  layer().Modified = false;
  path(empty).Rotate(layer(), 1.0, TPtDbl());
  EXPECT_TRUE(layer().Modified);
}

TEST_F(PathElement, LockCentreAndInformationText) {
  curve(top).Kind |= AlreadyCopied;
  L().LockUnlock(layer(), true);
  EXPECT_TRUE(IsOfKind(L().Kind, PointLocked));
  EXPECT_TRUE(IsOfKind(curve(top).Kind, PointLocked));
  EXPECT_TRUE(IsOfKind(point(curve(bottom).Tend2).Kind, PointLocked));
  L().LockUnlock(layer(), false);
  EXPECT_FALSE(IsOfKind(point(left).Kind, PointLocked));

  // The mean of the curves' centres: (20, 20) and (20, 10); a marked curve
  // is left out but counted.
  curve(top).Kind &= ~AlreadyCopied;
  EXPECT_EQ(L().GetCdg(layer()), TPtDbl(20, 15));
  curve(top).Kind |= AlreadyCopied;
  EXPECT_EQ(L().GetCdg(layer()), TPtDbl(10, 5));
  EXPECT_EQ(path(layer().AddPolyBezier()).GetCdg(layer()), TPtDbl(0, 0));

  for (int lang : {0, 1}) {
    SetLanguage(lang);
    const QString group = ParlanCanvasContainer::StrParam[12];
    const QString order = ParlanCanvasContainer::StrDrawingOrderInfos;
    L().Kind = PolyBezier;
    L().DrawingOrder = -1;
    EXPECT_EQ(L().GetInfos(layer()), "");
    L().DrawingOrder = 3;
    L().Kind |= BelongToAGroup;
    // The blank after the group text takes the place of the comma.
    EXPECT_EQ(L().GetInfos(layer()), group + " " + order + "3");
    curve(top).BelongingTo->SetBelonging(Group, 7, Bezier);
    EXPECT_EQ(L().GetInfos(layer()), group + " (7), " + order + "3");
    curve(top).BelongingTo = std::make_unique<TBelong>();
  }
  SetLanguage(0);
  curve(top).BelongingTo->SetBelonging(Group, 7, Bezier);
  EXPECT_EQ(L().GetInfos(layer()), "Belong to a group (7), drawing order:3");
  // A grouped path without curves reads no curve.
  const int32_t empty = layer().AddPolyBezier();
  path(empty).Kind |= BelongToAGroup;
  EXPECT_EQ(path(empty).GetInfos(layer()), "Belong to a group drawing order:2");
}

TEST_F(PathElement, RecordOfEveryVersion) {
  L().AnimatedBy = 1;
  L().Extrema.Set(10, 30, 5, 25);
  L().Raideur = 3;
  const QByteArray rect = Bytes().Double(30).Double(10).Double(25).Double(5).Double(10).Double(5).Double(30).Double(25).data;
  const QByteArray bytes = WriteToBytes([&] { L().Write(); });
  const QByteArray expected = Bytes().Int32(1).Int32(0).data + rect +
                              Bytes().UInt64(PolyBezier).Int32(3).Int32(2).Int32(top).Int32(bottom).data;
  ASSERT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 88 + 4 * 2);
  TPolyBezier back;
  back.Raideur = -1;
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), bytes.size());
  EXPECT_EQ(back.Raideur, 3);
  EXPECT_EQ(back.Beziers, L().Beziers);
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);

  // Version 7: no AnimatedBy, Raideur present.
  LayerModule::MetaFileVersion = 7;
  TPolyBezier old;
  old.Raideur = -1;
  EXPECT_EQ(ReadFromBytes(bytes.mid(4), [&] { old.Read(); }), bytes.size() - 4);
  EXPECT_EQ(old.AnimatedBy, -1);
  EXPECT_EQ(old.Raideur, 3);
  EXPECT_EQ(old.NbrBeziersInPolygone, 2);
  LayerModule::MetaFileVersion = 14;

  // A path of the path tool keeps -1 through a round trip.
  const int32_t drawn = layer().AddPolyBezier();
  TPolyBezier again;
  ReadFromBytes(WriteToBytes([&] { path(drawn).Write(); }), [&] { again.Read(); });
  EXPECT_EQ(again.Raideur, -1);
  EXPECT_EQ(again.NbrBeziersInPolygone, 0);

  for (int32_t n : {-3, 3, 1 << 30}) {
    const QByteArray bad = bytes.left(84) + Bytes().Int32(n).Int32(0).Int32(1).data;
    TPolyBezier b;
    EXPECT_THROW(ReadFromBytes(bad, [&] { b.Read(); }), IOException) << n;
    EXPECT_TRUE(b.Beziers.empty());
  }
}

TEST_F(PathElement, FilledThroughTheSharedFigure) {
  FillFirst();
  DrawNow(L());
  // Only the first curve asks: the figure is its chords, closed across.
  EXPECT_EQ(ColourAt(PixelOf(20, 18)), purple);
  EXPECT_TRUE(IsWhite(PixelOf(20, 10)));
  EXPECT_EQ(ColourAt(curve(top).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
  EXPECT_EQ(ColourAt(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
  EXPECT_TRUE(IsWhite(PixelOf(20, 24)));
  EXPECT_TRUE(curve(top).FillThisBezier);
  EXPECT_TRUE(curve(bottom).FillThisBezier);
  // The frame unites the curves' frames.
  EXPECT_DOUBLE_EQ(L().Extrema.xMin, 10);
  EXPECT_DOUBLE_EQ(L().Extrema.yMin, 7.5);
  EXPECT_DOUBLE_EQ(L().Extrema.yMax, 22.5);

  // With both curves asking, the figure is the whole lens.
  ClearBackdrop();
  curve(bottom).Stroke->StrokeKind |= StrokeFillOpacity;
  DrawNow(L());
  EXPECT_EQ(ColourAt(PixelOf(20, 10)), purple);
  EXPECT_EQ(ColourAt(PixelOf(20, 18)), purple);
  // Drawn last, the path's frame in the compounds' frame colour.
  ShowExtrema = true;
  DrawNow(L());
  EXPECT_EQ(ColourAt(PixelOf(10, 20)), gColorExtremaObject.Colour);
  EXPECT_EQ(ColourAt(PixelOf(20, 22.5)), gColorExtremaObject.Colour);
  ShowExtrema = false;

  // Not filled when the first curve does not ask, whatever the others say.
  ClearBackdrop();
  curve(top).Stroke->StrokeKind = StrokeVisible;
  DrawNow(L());
  EXPECT_TRUE(IsWhite(PixelOf(20, 18)));
  EXPECT_TRUE(IsWhite(PixelOf(20, 10)));
  EXPECT_EQ(ColourAt(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
}

TEST_F(PathElement, NoFillWhileAPathIsBeingBuilt) {
  FillFirst();
  layer().PolyBezierIsOpen = true;
  DrawNow(L());
  EXPECT_TRUE(IsWhite(PixelOf(20, 15)));
  EXPECT_EQ(ColourAt(curve(top).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
}

TEST_F(PathElement, HiddenFirstCurveHidesAFilledPath) {
  FillFirst();
  curve(top).Kind |= DrawingTool;
  ShowDrawingTools = false;
  L().Extrema.Set(1, 2, 3, 4);
  DrawNow(L());
  EXPECT_TRUE(IsWhite(PixelOf(20, 15)));
  EXPECT_TRUE(IsWhite(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())));
  EXPECT_EQ(L().Extrema.xMax, 2);
  // Not filled, the path draws its other curves and unites every frame.
  curve(top).Stroke->StrokeKind = StrokeVisible;
  curve(top).Extrema.Set(0, 40, 0, 30);
  DrawNow(L());
  EXPECT_EQ(ColourAt(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
  EXPECT_TRUE(IsWhite(curve(top).Evaluate(layer(), 0.5).Scale(LiveScale())));
  EXPECT_EQ(L().Extrema.xMax, 40);
  ShowDrawingTools = true;
}

TEST_F(PathElement, DeletedCurvesAreNeitherDrawnNorFilled) {
  FillFirst();
  curve(bottom).Stroke->StrokeKind |= StrokeFillOpacity;
  curve(bottom).Kind |= CanbeDeleted;
  curve(bottom).Extrema.Set(0, 40, 0, 30);  // a stale frame
  DrawNow(L());
  EXPECT_TRUE(IsWhite(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())));
  EXPECT_TRUE(IsWhite(PixelOf(20, 10)));  // the bottom half is not filled
  EXPECT_DOUBLE_EQ(L().Extrema.yMin, 15);
  EXPECT_DOUBLE_EQ(L().Extrema.xMax, 30);
}

TEST_F(PathElement, SelectedCurveIsOutlinedInTheSelectedColour) {
  curve(bottom).Kind |= Selected;
  DrawNow(L());
  EXPECT_EQ(ColourAt(curve(bottom).Evaluate(layer(), 0.5).Scale(LiveScale())), gColorSelectedElement.Colour);
  EXPECT_EQ(ColourAt(curve(top).Evaluate(layer(), 0.5).Scale(LiveScale())), black);
}

TEST_F(PathElement, AFailingCurveGivesItsFigureBack) {
  FillFirst();
  curve(bottom).Stroke->StrokeKind |= StrokeFillOpacity;
  curve(bottom).Tend1 = 999;  // a damaged index
  EXPECT_THROW(DrawNow(L()), OutOfBoundsException);
  EXPECT_TRUE(curve(bottom).FillThisBezier);
}

TEST_F(PathElement, EmptyPathDrawsNothing) {
  const int32_t empty = layer().AddPolyBezier();
  path(empty).Extrema.Set(1, 2, 3, 4);
  ShowExtrema = true;
  EXPECT_NO_THROW(DrawNow(path(empty)));
  EXPECT_EQ(path(empty).Extrema.xMax, 2);
}
