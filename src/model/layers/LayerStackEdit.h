#pragma once
// Editing the layer stack as a whole: taking a drawing layer out, and
// keeping a copy of the stack to put back.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TLayer;

namespace LayerModule {
// Takes drawing layer d out of the stack: the layers after it move down one
// index, the drawing order loses d and names the moved layers by their new
// indices, and when d was the current layer the layer now at its place (or
// the last one) becomes current. The last drawing layer is never taken out;
// false for that, for the clipboard layer and for an index out of the stack.
bool RemoveLayer(int32_t d);
// Makes drawing layer i current when the stack has it; false (the current
// layer left as it is) for the clipboard layer or an index out of the stack.
bool MakeCurrentIfLive(int32_t i);

// The layer stack as it stands (the layers themselves are shared, not
// copied): putting it back undoes additions, removals and reorderings of
// layers, not changes made inside a layer.
class LayerStackCopy {
public:
  LayerStackCopy();
  void Restore() const;

private:
  std::vector<std::shared_ptr<TLayer>> layers_;
  std::vector<int32_t> indices_;  // each layer's own index
  std::vector<int32_t> layerOrder_;
  int32_t layersIndex_, nbrLayers_, layerDrawingOrder_, clipIndex_, mainIndex_, currentIndex_;
  TLayer* clip_;
  TLayer* current_;
};
}  // namespace LayerModule
