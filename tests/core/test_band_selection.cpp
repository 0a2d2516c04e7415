// The rubber band: the rectangle a drag step makes, its frame on the
// control, and the search that marks and lists what lies wholly inside it.
#include "test_hover_fixture.h"

#include "colours/DisplayColours.h"

#include <QImage>
#include <QPainter>
#include <vector>

using namespace CGraphModule;

namespace {
class BandTest : public HoverFixture {
protected:
  // The band (100, 100)-(200, 200) in drawing pixels: user x and y from 10
  // to 20. Frames are set by hand, in user units, as drawing leaves them.
  void SetUp() override {
    HoverFixture::SetUp();
    TLayer& L = layer();
    auto frame = [](TRectDbl& r, double x0, double x1, double y0, double y1) { r.Set(x0, x1, y0, y1); };
    a = Seg(0, 0, 1, 1), b = Seg(2, 2, 3, 3), c = Seg(4, 4, 5, 5), d = Seg(6, 6, 7, 7);
    inside = Polygon({a, b});
    across = Polygon({c, d});
    frame(SlotTable::Slot(L.Polygones, inside).Extrema, 11, 15, 11, 15);
    frame(L.SegmentAt(a).ExtremaRef(), 11, 15, 11, 11);
    frame(L.SegmentAt(b).ExtremaRef(), 15, 15, 11, 15);
    frame(SlotTable::Slot(L.Polygones, across).Extrema, 15, 25, 12, 14);
    frame(L.SegmentAt(c).ExtremaRef(), 15, 18, 12, 12);
    frame(L.SegmentAt(d).ExtremaRef(), 18, 25, 12, 14);
    grouped = Seg(8, 8, 9, 9);
    frame(L.SegmentAt(grouped).ExtremaRef(), 12, 13, 16, 17);
    Join(NewGroup(), L.Segments, grouped, Segment);
    crossing = Seg(10, 10, 11, 11);
    frame(L.SegmentAt(crossing).ExtremaRef(), 19, 21, 15, 15);
    L.SegmentAt(crossing).Kind = SetBit(L.SegmentAt(crossing).Kind, Selected);  // an earlier mark
    deleted = Seg(12, 12, 13, 13);
    frame(L.SegmentAt(deleted).ExtremaRef(), 12, 13, 12, 13);
    L.SegmentAt(deleted).Kind = SetBit(L.SegmentAt(deleted).Kind, CanbeDeleted);
    touching = Round(120, 140, 20);
    frame(SlotTable::Slot(L.Circles, touching).Extrema, 10, 14, 16, 20);  // on the band's edges
    const int32_t e = layer().AddEllipse(Pt(200, 100), Pt(260, 100), Pt(230, 60), Pt(230, 60), Ellipse | Standard);
    frame(SlotTable::Slot(L.Ellipses, e).Extrema, 10, 20.0001, 10, 12);  // over by a hair
    pathCurve = Curve(10, 40, 290);
    path = Path({pathCurve});
    frame(SlotTable::Slot(L.PolyBeziers, path).Extrema, 16, 19, 16, 19);
    frame(SlotTable::Slot(L.Beziers, pathCurve).Extrema, 16, 19, 16, 19);
    loose = Curve(50, 80, 290);
    frame(SlotTable::Slot(L.Beziers, loose).Extrema, 17, 18, 11, 12);
    markedPoint = Pt(150, 150);
    L.PointAt(markedPoint).Kind = SetBit(L.PointAt(markedPoint).Kind, Selected);
    SelectionRect.Set(100, 100, 200, 200);
    Selection = std::make_unique<TSelection>();
  }

  int32_t a = 0, b = 0, c = 0, d = 0, inside = 0, across = 0, grouped = 0, crossing = 0, deleted = 0, touching = 0,
          pathCurve = 0, path = 0, loose = 0, markedPoint = 0;
};

TEST_F(BandTest, WhatLiesWhollyInsideIsMarkedAndListedKindByKind) {
  const auto S = [](int32_t i) { return "S" + std::to_string(i); };
  SearchSelectedObjects(canvas());
  const TSelection& r = *Selection;
  ASSERT_EQ(r.NbrSelections, 5);
  EXPECT_EQ(r.Kind, (std::vector<uint64_t>{Polygone, Segment, Circle, PolyBezier, Bezier}));
  EXPECT_EQ(r.Index, (std::vector<int32_t>{inside, grouped, touching, path, loose}));
  EXPECT_EQ(r.IsInGroupIndex, (std::vector<int32_t>{-1, 0, -1, -1, -1}));  // the group comes with the entry
  EXPECT_EQ(r.GroupIndex, std::vector<int32_t>{0});
  // The sides and the curve inside are marked though not listed; the points
  // keep their marks as they were; the crossing segment loses its mark.
  EXPECT_EQ(Marked(), (std::set<std::string>{"Poly" + std::to_string(inside), S(a), S(b), S(c), S(grouped),
                                             "C" + std::to_string(touching), "Path" + std::to_string(path),
                                             "B" + std::to_string(pathCurve), "B" + std::to_string(loose),
                                             "P" + std::to_string(markedPoint)}));
  EXPECT_FALSE(IsOfKind(layer().SegmentAt(deleted).Kind, Selected));
  EXPECT_EQ(canvas().ThereIsNSelectedObjets, 5);
}

// Through the canvas's drag with nothing under the mouse: a band dragged
// up and left catches what the same band dragged down and right does.
TEST_F(BandTest, ABandDraggedEitherWayCatchesTheSame) {
  for (const TPt& from : {TPt(100, 100), TPt(200, 200)}) {
    SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y);
    const TPt to = TPt(300, 300) - from;
    canvas().Shift = TPt(10, 20);
    layer().SelectedObject->Type = kNothing;
    canvas().MouseDown = true;
    canvas().MousePosDownInDrawing = from;
    canvas().Event_MouseDrag(to.x - 10, to.y - 20, Qt::NoModifier);
    ASSERT_TRUE(SelectionRectIsOn);
    EXPECT_EQ(SelectionRect.LeftTop, TPt(100, 100));
    EXPECT_EQ(SelectionRect.RightBottom, TPt(200, 200));
    EXPECT_EQ(Selection->Index, (std::vector<int32_t>{inside, grouped, touching, path, loose}));
    // The frame at the control's pixels.
    ASSERT_FALSE(BandsOnScreen.empty());
    EXPECT_EQ(BandsOnScreen.back().LeftTop, TPt(90, 80));
  }
}

TEST_F(BandTest, OnlyAChangeInTheNumberCaughtAsksForARebuild) {
  SearchSelectedObjects(canvas());  // 0 before, 5 now
  EXPECT_FALSE(canvas().BackdropDrawed);
  canvas().BackdropDrawed = true;
  SelectionRect.Set(99, 100, 200, 200);  // a different band catching as many
  SearchSelectedObjects(canvas());
  EXPECT_TRUE(canvas().BackdropDrawed);
  SelectionRect.Set(300, 10, 390, 20);  // nothing
  SearchSelectedObjects(canvas());
  EXPECT_FALSE(canvas().BackdropDrawed);
  EXPECT_EQ(canvas().ThereIsNSelectedObjets, 0);
  EXPECT_EQ(Selection->NbrSelections, 0);
  EXPECT_FALSE(IsOfKind(layer().SegmentAt(a).Kind, Selected));
}

TEST_F(BandTest, NothingChangesWhileAnimationsRun) {
  Selection->Add(Segment, c);
  LayerModule::AnimationIsLaunched = true;
  SearchSelectedObjects(canvas());
  LayerModule::AnimationIsLaunched = false;
  EXPECT_EQ(Selection->NbrSelections, 1);
  EXPECT_EQ(Marked(), (std::set<std::string>{"S" + std::to_string(crossing), "P" + std::to_string(markedPoint)}));
  EXPECT_EQ(canvas().ThereIsNSelectedObjets, 0);
}

TEST_F(BandTest, OtherLayersAreNeverLookedAt) {
  TLayer* first = &layer();
  LayerModule::CurrentLayer = LayerModule::Layers.at(size_t(LayerModule::AddLayer("other"))).get();
  const int32_t s = Seg(0, 0, 1, 1);
  layer().SegmentAt(s).ExtremaRef().Set(12, 13, 12, 13);
  LayerModule::CurrentLayer = first;
  SearchSelectedObjects(canvas());
  EXPECT_FALSE(IsOfKind(LayerModule::Layers.back()->SegmentAt(s).Kind, Selected));
}

TEST_F(BandTest, TheFrameIsDrawnOnlyWhenTheBandChanges) {
  SelectionRect.Set(10, 10, 110, 40);
  DrawASelectionRect(true, Qt::ShiftModifier);
  EXPECT_TRUE(BandsOnScreen.empty());  // no band on
  EXPECT_EQ(SelectionRect.RightBottom, TPt(110, 40));

  SelectionRectIsOn = true;
  const int repaints = pane->repaints;
  DrawASelectionRect(true, Qt::ShiftModifier);  // the first band is always drawn
  EXPECT_EQ(SelectionRect.RightBottom, TPt(110, 110));
  ASSERT_EQ(BandsOnScreen.size(), 1u);
  EXPECT_EQ(BandsOnScreen[0].LeftTop, TPt(10, 10));
  EXPECT_EQ(BandsOnScreen[0].RightBottom, TPt(110, 110));
  EXPECT_FALSE(OldSelectionRect.NotTheSameAs(SelectionRect));
  EXPECT_EQ(pane->repaints, repaints + 1);

  DrawASelectionRect(false, Qt::NoModifier);  // the same band: nothing
  EXPECT_EQ(BandsOnScreen.size(), 1u);
  EXPECT_EQ(pane->repaints, repaints + 1);

  canvas().Shift = TPt(200, 50);  // drawn at the control's pixels
  SelectionRect.Set(250, 80, 300, 120);
  DrawASelectionRect(false, Qt::NoModifier);
  ASSERT_EQ(BandsOnScreen.size(), 2u);  // without erasing, over the old one
  EXPECT_EQ(BandsOnScreen[1].LeftTop, TPt(50, 30));
  EXPECT_EQ(BandsOnScreen[1].RightBottom, TPt(100, 70));
  SelectionRect.Set(250, 80, 310, 120);
  DrawASelectionRect(true, Qt::NoModifier);
  EXPECT_EQ(BandsOnScreen.size(), 1u);
}

// The frame as the control paints it: inside its rectangle, pen-size thick,
// in the selection-rectangle colour; nothing once the band is off.
TEST_F(BandTest, TheFrameIsPaintedInsideItsRectangle) {
  gColorSelectionRect.Colour = QColor(200, 0, 100);
  gColorSelectionRect.Size = 2;
  SelectionRectIsOn = true;
  SelectionRect.Set(100, 120, 220, 165);
  DrawASelectionRect(true, Qt::NoModifier);
  auto paint = [] {
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintSelectionBand(p);
    return img;
  };
  const QImage img = paint();
  const QColor band(200, 0, 100), white(Qt::white);
  EXPECT_EQ(img.pixelColor(100, 140), band);
  EXPECT_EQ(img.pixelColor(101, 140), band);
  EXPECT_EQ(img.pixelColor(102, 140), white);
  EXPECT_EQ(img.pixelColor(219, 164), band);
  EXPECT_EQ(img.pixelColor(220, 165), white);
  EXPECT_EQ(img.pixelColor(99, 140), white);
  EXPECT_EQ(img.pixelColor(160, 140), white);
  // The size stands on the top edge: some of its pixels lie just above.
  int text = 0;
  for (int x = 100; x < 160; ++x)
    for (int y = 105; y < 120; ++y)
      if (img.pixelColor(x, y) != white) ++text;
  EXPECT_GT(text, 10);

  SelectionRectIsOn = false;
  EXPECT_EQ(paint().pixelColor(100, 140), white);
  ResetFactory();
}
}  // namespace
