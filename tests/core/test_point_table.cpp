/*
 * Checks the tables a layer keeps its elements in, and the stack of layers around them. Adding
 * takes the lowest slot marked CanbeDeleted and enlarges the table only when none is left, so an
 * element's index stays valid while others come and go. Copies between layers rely on a tag and a
 * remembered index, which ResetTag clears when a walk is over. The layers, their order and the
 * change flags are globals, so tests without the fixture, or that raise a flag, put them back
 * themselves.
 */
#include "model/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

using PointTable = DrawingFixture;

TEST_F(PointTable, GrowsByFiveAndReusesTheLowestFreeSlot) {
  TLayer& L = layer();
  EXPECT_EQ(L.AddPoint(1.0, 2.0, Point), 0);
  // PointsIndex is the highest slot, not the number of points: one add makes five slots, 0 to 4,
  // and four of them are free.
  EXPECT_EQ(L.PointsIndex, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(IsOfKind(L.PointAt(i).Kind, CanbeDeleted));
  // The placeholder is shared but never the stored point.
  EXPECT_EQ(L.Points[1], L.Points[4]);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(L.AddPoint(double(i), 0.0, Point), i);
  EXPECT_EQ(L.PointsIndex, 4);
  // With slots 0 to 4 taken the table grows by another five, up to index 9.
  EXPECT_EQ(L.AddPoint(5.0, 0.0, Point), 5);
  EXPECT_EQ(L.PointsIndex, 9);
  LayerWalks::MarkDeleted(L.PointAt(2).Kind);
  // Slot 2 is taken although 6 to 9 are free too. The kind is written whole, so no deleted mark is
  // left from the former point.
  EXPECT_EQ(L.AddPoint(7.0, 7.0, Point | Standard), 2);
  EXPECT_EQ(L.PointsIndex, 9);
  EXPECT_EQ(L.PointAt(2).PP, TPtDbl(7, 7));
  EXPECT_EQ(L.PointAt(2).Kind, Point | Standard);
  EXPECT_EQ(L.PointAt(2).AnimatedBy, -1);
  EXPECT_TRUE(L.Modified);
  EXPECT_THROW(L.PointAt(10), OutOfBoundsException);
}

TEST_F(PointTable, PixelPositionsGoThroughTheLiveScale) {
  TEchelle& E = LiveScale();
  E.alpha.Set(2, -2);
  E.beta.Set(100, 300);
  // The integer arguments choose the pixel form of AddPoint, which goes back through the scale:
  // (110 - 100) / 2 = 5 and (280 - 300) / -2 = 10.
  const int32_t i = layer().AddPoint(int32_t{110}, int32_t{280}, Point);
  EXPECT_EQ(layer().PointAt(i).PP, TPtDbl(5, 10));
}

TEST_F(PointTable, CopyToAnotherLayerOncePerWalk) {
  TLayer& source = layer();
  TLayer& target = *LayerModule::Layers[LayerModule::kClipLayer];
  const int32_t p = source.AddPoint(1.0, 2.0, Point | Calculated | Standard);
  source.Modified = false;
  const int32_t c1 = source.CopyPointToLayer(target, p, TPtDbl(10, 0));
  // Asking again within the same walk gives the copy already made; this is how elements that share
  // a point still share it after copying.
  const int32_t c2 = source.CopyPointToLayer(target, p, TPtDbl(10, 0));
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(target.PointAt(c1).PP, TPtDbl(11, 2));
  // The copy loses Calculated but carries the walk's tag.
  EXPECT_EQ(target.PointAt(c1).Kind, Point | Standard | AlreadyCopied);
  EXPECT_FALSE(source.Modified);
  EXPECT_TRUE(target.Modified);
  // Clearing the tag ends the walk and forgets the remembered index, so the next request makes a
  // new point.
  source.ResetTag(AlreadyCopied);
  EXPECT_EQ(source.PointAt(p).CopiedAsPoint, -1);
  EXPECT_NE(source.CopyPointToLayer(target, p, TPtDbl()), c1);
}

TEST_F(PointTable, CopyWithinOneLayerSurvivesTheTableGrowing) {
  TLayer& L = layer();
  for (int i = 0; i < 5; ++i) L.AddPoint(double(i), 0.0, Point);
  // Slots 0 to 4 are full, so making the copy enlarges the very table the source is in. The
  // remembered index must reach the point in slot 4 after that growth, not a reference taken
  // before it.
  const int32_t copy = L.CopyPointToLayer(L, 4, TPtDbl(0, 1));
  EXPECT_EQ(copy, 5);
  EXPECT_EQ(L.PointAt(4).CopiedAsPoint, 5);
  EXPECT_EQ(L.PointAt(5).PP, TPtDbl(4, 1));
}

TEST_F(PointTable, ResetTagClearsWholeMasksOnEveryTableButConstructions) {
  TLayer& L = layer();
  const int32_t p = L.AddPoint(0.0, 0.0, Point | Selected | InAMultipleSelection);
  const int32_t q = L.AddPoint(0.0, 0.0, Point | Selected | CanbeDeleted);
  L.PointAt(p).CopiedAsPoint = 3;
  auto seg = std::make_shared<TSegment>();
  seg->Kind = Segment | Selected;
  L.Segments = {seg};
  // The tables are filled by hand here, so their highest index has to be set as well.
  L.SegmentsIndex = 0;
  auto fn = std::make_shared<TFunction>();
  fn->Kind = Func | Selected;
  L.Functions = {fn};
  L.FunctionsIndex = 0;
  // An empty mask clears no bit, yet the remembered copies are still forgotten.
  L.ResetTag(0);
  EXPECT_EQ(L.PointAt(p).CopiedAsPoint, -1);
  EXPECT_TRUE(IsOfKind(L.PointAt(p).Kind, Selected));
  L.ResetTag(Selected | AlreadyCopied);  // only words holding both lose them
  EXPECT_TRUE(IsOfKind(L.PointAt(p).Kind, Selected));
  L.ResetTag(Selected);
  EXPECT_EQ(L.PointAt(p).Kind, Point | InAMultipleSelection);
  // A deleted slot loses the tag like a live one.
  EXPECT_EQ(L.PointAt(q).Kind, Point | CanbeDeleted);
  EXPECT_EQ(seg->Kind, Segment);
  // Functions are the constructions left out: their kind keeps Selected.
  EXPECT_EQ(fn->Kind, Func | Selected);
}

TEST_F(PointTable, ModifiedIndicatorFollowsChangesButNotAnimations) {
  TLayer& L = layer();
  L.AddModif();
  EXPECT_TRUE(L.Modified);
  EXPECT_FALSE(App::SomeThingHasChanged);  // an empty drawing has nothing to save
  const int before = shell.adjustMenus;
  L.AddPoint(1.0, 1.0, Point);
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_GT(shell.adjustMenus, before);
  L.Modified = false;
  App::SomeThingHasChanged = false;
  // While an animation runs, AddModif records nothing, so playing one does not make the document
  // count as changed. The flag is global and is lowered again at the end.
  LayerModule::AnimationIsLaunched = true;
  L.AddModif();
  EXPECT_FALSE(L.Modified);
  EXPECT_FALSE(App::SomeThingHasChanged);
  LayerModule::AnimationIsLaunched = false;
}

using LayerStack = DrawingFixture;

TEST_F(LayerStack, SetUpGivesClipboardAndOneDrawingLayer) {
  using namespace LayerModule;
  ASSERT_EQ(Layers.size(), 2u);
  EXPECT_EQ(Layers[0]->Name, "ClipBoard");
  EXPECT_EQ(Layers[1]->Name, "Layer 1");
  EXPECT_EQ(LayerOrder, std::vector<int32_t>({0, 1}));
  // LayersIndex is the last index, while NbrLayers and LayerDrawingOrder are counts, so they
  // differ by one.
  EXPECT_EQ(LayersIndex, 1);
  EXPECT_EQ(NbrLayers, 2);
  EXPECT_EQ(LayerDrawingOrder, 2);
  EXPECT_EQ(kClipLayer, 0);
  EXPECT_EQ(kMainLayer, 1);
  EXPECT_EQ(CurrentLayer, Layers[1].get());
  EXPECT_EQ(ClipLayer, Layers[0].get());
  const TLayer& L = *Layers[1];
  // An empty table has -1 as its highest index, so a loop from 0 up to it does not run.
  for (int32_t h : {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex, L.BeziersIndex,
                    L.PolygonesIndex, L.PolyBeziersIndex, L.FunctionsIndex, L.GroupsIndex, L.AnimatedObjectIndex,
                    L.PathsIndex})
    EXPECT_EQ(h, -1);
  EXPECT_TRUE(L.Visible);
  EXPECT_FALSE(L.Modified);
  // The current and the last selection start with different types, so on a new layer they do not
  // compare as the same object.
  EXPECT_EQ(L.SelectedObject->Type, ~uint64_t{0});
  EXPECT_EQ(L.LastSelectedObject->Type, ~uint64_t{0} - 1);
  EXPECT_EQ(L.CopiedObject.size(), 1u);
  EXPECT_EQ(L.ArgumentsFunctionIndex.size(), 11u);
  EXPECT_EQ(AddLayer("Third"), 2);
  EXPECT_EQ(LayerOrder[2], 2);
  EXPECT_EQ(Layers[2]->IndexDuCalque, 2);
  EXPECT_EQ(LayerDrawingOrder, 3);
  // Adding a layer does not make it the current one.
  EXPECT_EQ(CurrentLayer, Layers[1].get());
}

TEST_F(LayerStack, EmptinessAndCountsLeaveOutTheClipboard) {
  using namespace LayerModule;
  EXPECT_TRUE(IsDrawingEmpty());
  ClipLayer->AddPoint(1.0, 1.0, Point);
  EXPECT_TRUE(IsDrawingEmpty());
  layer().AddPoint(1.0, 1.0, Point | Calculated);
  const int32_t gone = layer().AddPoint(2.0, 1.0, Point | Calculated);
  LayerWalks::MarkDeleted(layer().PointAt(gone).Kind);
  EXPECT_FALSE(IsDrawingEmpty());
  GlobalDrawingStatistics();
  EXPECT_EQ(gNbrPoints, 1);
  EXPECT_EQ(gNbrCalculatedPoints, 2);  // deleted calculated points still count
  EXPECT_FALSE(CGraphModule::GlobalImageExist);
}

// The fixture would set up a drawing layer, so this test builds the stack itself and clears the
// three globals it touched.
TEST(LayerStackAlone, ClipboardAloneIsNotAnEmptyDrawing) {
  LayerModule::Layers.clear();
  LayerModule::AddLayer("ClipBoard");
  EXPECT_FALSE(LayerModule::IsDrawingEmpty());
  LayerModule::Layers.clear();
  LayerModule::LayerOrder.clear();
  LayerModule::LayerDrawingOrder = 0;
}

// Adding remembers where its last search ended; whatever frees a slot below
// that point must still see the slot taken again first.
TEST_F(PointTable, SlotsFreedByDeletingOrReadingAreTakenAgainFirst) {
  TLayer& L = layer();
  // Twelve points take slots 0 to 11 of a table that has grown to 15, so 12 is the next one free
  // once every gap is filled.
  for (int k = 0; k < 12; ++k) L.AddPoint(double(k), 0.0, Point);
  const int32_t s = L.AddSegment(3, 4, Segment);
  L.DeletePoint(3);  // takes the segment with it
  EXPECT_EQ(L.AddPoint(1.0, 1.0, Point), 3);
  EXPECT_EQ(L.AddSegment(0, 1, Segment), s);
  EXPECT_EQ(L.AddPoint(1.0, 1.0, Point), 12);

  // A document whose slot 5 was free reads back free, and is filled first.
  L.DeletePoint(5);
  const QByteArray part = WriteToBytes([] { LayerModule::LayersWrite(); });
  LayerModule::InitLayers();
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  // L belongs to the layers from before InitLayers, so the layer read back is fetched anew.
  TLayer& read = *LayerModule::Layers[1];
  EXPECT_EQ(read.AddPoint(2.0, 2.0, Point), 5);
  // Slot 12 was taken before writing and 5 has just been filled, which leaves 13.
  EXPECT_EQ(read.AddPoint(2.0, 2.0, Point), 13);
}

// However a slot turns free (a kind word written by hand, a whole element
// copied over it), the next add takes the lowest free slot, in every table.
TEST_F(PointTable, SlotsFreedAnyWayAreTakenLowestFirst) {
  TLayer& L = layer();
  for (int k = 0; k < 10; ++k) L.AddPoint(double(k), 0.0, Point);
  // Nine segments take slots 0 to 8 of ten; slot 9 stays free for the last check.
  for (int k = 0; k < 9; ++k) L.AddSegment(k, k + 1, Segment);
  // The bits are set directly, without DeletePoint or MarkDeleted, and the higher slot first: the
  // order of freeing must not matter.
  L.PointAt(7).Kind = SetBit(L.PointAt(7).Kind, CanbeDeleted);
  L.PointAt(2).Kind |= CanbeDeleted;
  EXPECT_EQ(L.AddPoint(1.0, 1.0, Point), 2);
  EXPECT_EQ(L.AddPoint(1.0, 1.0, Point), 7);
  EXPECT_EQ(L.AddPoint(1.0, 1.0, Point), 10);

  // A free element copied over a live one frees its slot too.
  TSegment& six = SlotTable::Slot(L.Segments, 6);
  TSegment freed;
  freed.Kind = SetBit(Segment, CanbeDeleted);
  // The kind word alone is what makes the slot free.
  six.Kind = freed.Kind;
  EXPECT_EQ(L.AddSegment(0, 2, Segment), 6);
  EXPECT_EQ(L.AddSegment(0, 2, Segment), 9);
}
