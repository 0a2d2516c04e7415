// The unsaved-changes indicator: which layers count, and what an empty
// drawing or a background picture changes.
#include "model/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "model/layers/MetaFileVersion.h"
#include "support/DrawingFixture.h"

using namespace CGraphModule;

class ModifiedIndicator : public DrawingFixture {};

TEST_F(ModifiedIndicator, TruthTable) {
  // Each row sets up one added layer and gives the answer expected. Both rows that answer true
  // have the flag raised together with something to save, either a point or a background picture.
  // The free slot row has flag and point alike and still answers false.
  struct Case {
    const char* what;
    bool modified, freeSlot, content, picture, result;
  };
  const Case cases[] = {
      {"nothing modified", false, false, true, false, false},
      {"a modified layer with elements", true, false, true, false, true},
      {"modified but emptied", true, false, false, false, false},
      {"emptied, with a background picture", true, false, false, true, true},
      {"a free slot counts for nothing", true, true, true, false, false},
      {"a background picture on an unmodified drawing", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // All rows run inside one test, so each builds its own drawing here and takes it down at the
    // end of the loop.
    SetUp();
    const int32_t index = LayerModule::AddLayer("Second");
    TLayer& L = *LayerModule::Layers.at(static_cast<size_t>(index));
    if (c.content) L.AddPoint(1, 1, Point | Standard);
    // Cleared only after the layer and its point are added, because a flag raised by either step
    // would count as well. From here c.modified alone decides whether any layer is modified.
    for (auto& layer : LayerModule::Layers) layer->Modified = false;
    L.Modified = c.modified;
    if (c.freeSlot) L.Kind = SetBit(L.Kind, CanbeDeleted);
    if (c.picture) LayerModule::BackGroundPicture = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(ModifIndicatorRefresh(), c.result) << c.what;
    TearDown();
  }
}

TEST_F(ModifiedIndicator, NoDrawingLayerIsNoChange) {
  // With one entry left, the answer can come only from Layers[0], and its raised flag must not
  // count as a change.
  LayerModule::Layers.resize(1);
  LayerModule::Layers[0]->Modified = true;
  EXPECT_FALSE(ModifIndicatorRefresh());
}

TEST_F(ModifiedIndicator, ResetMarksEverythingSavedButFreeSlots) {
  const int32_t index = LayerModule::AddLayer("Freed");
  TLayer& freed = *LayerModule::Layers.at(static_cast<size_t>(index));
  freed.Kind = SetBit(freed.Kind, CanbeDeleted);
  freed.Modified = true;
  layer().AddPoint(1, 1, Point | Standard);
  // Without a change already showing, a reset that did nothing would pass the check for false
  // below.
  ASSERT_TRUE(App::SomeThingHasChanged);
  // Read after the set-up, so the difference of 1 belongs to the reset alone.
  const int adjustments = shell.adjustMenus;
  ModifIndicatorReset();
  EXPECT_FALSE(layer().Modified);
  EXPECT_TRUE(freed.Modified);
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(shell.adjustMenus, adjustments + 1);
}

// A drawing read back as a whole (undo, merge, recovery) is unsaved in all
// its layers, whatever layer is current, even one that counts for nothing.
TEST_F(ModifiedIndicator, MarkCountsForTheWholeDrawing) {
  struct Case {
    const char* what;
    bool currentIsFree, animating, reading;
    bool result;
    int adjustments;
  };
  const Case cases[] = {
      {"current layer in use", false, false, false, true, 1},
      {"current layer a free slot", true, false, false, true, 1},
      {"while animations run", false, true, false, false, 0},
      {"while a document is read", false, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    layer().AddPoint(1, 1, Point | Standard);
    const int32_t index = LayerModule::AddLayer("Second");
    TLayer& second = *LayerModule::Layers.at(static_cast<size_t>(index));
    if (c.currentIsFree) second.Kind = SetBit(second.Kind, CanbeDeleted);
    // The added layer is current, while the check below reads Layers.at(1): marking just the
    // current layer would not be enough.
    LayerModule::CurrentLayer = &second;
    ModifIndicatorReset();
    LayerModule::AnimationIsLaunched = c.animating;
    ReadingMode = c.reading;
    const int adjustments = shell.adjustMenus;
    ModifIndicatorMark();
    LayerModule::AnimationIsLaunched = false;
    ReadingMode = false;
    EXPECT_EQ(App::SomeThingHasChanged, c.result) << c.what;
    // Reading and animating differ here. While a document is read the layers are still marked and
    // only the indicator and the menus stay as they were; while animations run not even the layers
    // are marked.
    EXPECT_EQ(LayerModule::Layers.at(1)->Modified, !c.animating) << c.what;
    EXPECT_EQ(shell.adjustMenus, adjustments + c.adjustments) << c.what;
    TearDown();
  }
}
