// The unsaved-changes indicator: which layers count, and what an empty
// drawing or a background picture changes.
#include "document/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"

using namespace CGraphModule;

class ModifiedIndicator : public DrawingFixture {};

TEST_F(ModifiedIndicator, TruthTable) {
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
    SetUp();
    const int32_t index = LayerModule::AddLayer("Second");
    TLayer& L = *LayerModule::Layers.at(static_cast<size_t>(index));
    if (c.content) L.AddPoint(1, 1, Point | Standard);
    for (auto& layer : LayerModule::Layers) layer->Modified = false;
    L.Modified = c.modified;
    if (c.freeSlot) L.Kind = SetBit(L.Kind, CanbeDeleted);
    if (c.picture) LayerModule::BackGroundPicture = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(ModifIndicatorRefresh(), c.result) << c.what;
    TearDown();
  }
}

TEST_F(ModifiedIndicator, NoDrawingLayerIsNoChange) {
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
  ASSERT_TRUE(App::SomeThingHasChanged);
  const int adjustments = shell.adjustMenus;
  ModifIndicatorReset();
  EXPECT_FALSE(layer().Modified);
  EXPECT_TRUE(freed.Modified);
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(shell.adjustMenus, adjustments + 1);
}
