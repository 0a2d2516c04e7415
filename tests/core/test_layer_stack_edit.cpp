// Taking a drawing layer out of the stack, and putting the stack back.
#include "model/layers/LayerStackEdit.h"
#include "support/DrawingFixture.h"

// Tests RemoveLayer and the LayerStackCopy that undoes changes to the stack. The stack is static
// state of LayerModule, with the current layer's index kept apart in CGraphModule, so the tests
// check that both stay in step. Slot 0 is the clipboard, which is why Names starts at 1.
class LayerStackEdit : public DrawingFixture {
protected:
  // Layer 1, A, B, C, drawn in the order C, 1, B, A.
  void FourLayers() {
    for (const char* name : {"A", "B", "C"}) LayerModule::AddLayer(name);
    LayerModule::LayerOrder = {0, 4, 1, 3, 2};
  }
  static QStringList Names() {
    QStringList names;
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i) names << LayerModule::Layers[i]->Name;
    return names;
  }
};

TEST_F(LayerStackEdit, RemovingALayerRenumbersTheOrderAndKeepsTheCurrentOne) {
  FourLayers();
  TLayer* current = LayerModule::CurrentLayer;
  ASSERT_TRUE(LayerModule::RemoveLayer(2));  // A
  EXPECT_EQ(Names(), QStringList({"Layer 1", "B", "C"}));
  // From 0, 4, 1, 3, 2 the entry 2 is dropped and the indexes above it go down by one: 4 becomes 3
  // and 3 becomes 2.
  EXPECT_EQ(LayerModule::LayerOrder, std::vector<int32_t>({0, 3, 1, 2}));
  EXPECT_EQ(LayerModule::LayersIndex, 3);
  EXPECT_EQ(LayerModule::NbrLayers, 4);
  EXPECT_EQ(LayerModule::LayerDrawingOrder, 4);
  EXPECT_EQ(LayerModule::Layers[3]->IndexDuCalque, 3);
  EXPECT_EQ(LayerModule::CurrentLayer, current);
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, 1);
}

TEST_F(LayerStackEdit, RemovingTheCurrentLayerMakesItsSuccessorCurrent) {
  FourLayers();
  ASSERT_TRUE(LayerModule::RemoveLayer(1));
  EXPECT_EQ(LayerModule::CurrentLayer->Name, QString("A"));
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, 1);
  LayerModule::CurrentLayer = LayerModule::Layers[3].get();  // C, the last
  // The pointer and the index name the same layer, so they are set together.
  CGraphModule::CurrentLayerIndex = 3;
  ASSERT_TRUE(LayerModule::RemoveLayer(3));
  // The last layer has no successor, so the one before it becomes current.
  EXPECT_EQ(LayerModule::CurrentLayer->Name, QString("B"));
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, 2);
}

TEST_F(LayerStackEdit, TheClipboardAndTheLastDrawingLayerStay) {
  EXPECT_FALSE(LayerModule::RemoveLayer(1));  // the only drawing layer
  LayerModule::AddLayer("A");
  EXPECT_FALSE(LayerModule::RemoveLayer(0));
  EXPECT_FALSE(LayerModule::RemoveLayer(5));
  EXPECT_EQ(LayerModule::Layers.size(), 3u);
}

TEST_F(LayerStackEdit, TheCopyPutsTheStackBack) {
  FourLayers();
  const auto layers = LayerModule::Layers;
  // Taken before the changes; Restore must bring back the same layer objects, their order and
  // their own indexes.
  const LayerModule::LayerStackCopy copy;
  LayerModule::RemoveLayer(2);
  LayerModule::AddLayer("D");
  copy.Restore();
  EXPECT_EQ(LayerModule::Layers, layers);
  EXPECT_EQ(LayerModule::LayerOrder, std::vector<int32_t>({0, 4, 1, 3, 2}));
  EXPECT_EQ(LayerModule::Layers[4]->IndexDuCalque, 4);
  EXPECT_EQ(LayerModule::CurrentLayer, layers[1].get());
}
