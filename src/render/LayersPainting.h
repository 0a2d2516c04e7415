#pragma once
// The drawing of every layer (LayerModule::PaintLayers) taken in steps, so
// that a redraw of everything may be painted in slices between the events
// of the loop (render/PaintingBehind.h): each layer is evaluated item by
// item, then drawn item by item, in the very order and with the very calls
// of a drawing in one go, hence the same pixels and the same record.
#include "model/KeptVertices.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "model/PaintContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Graphics;
class DrawingView;

namespace LayerModule {
class LayersPainting {
public:
  LayersPainting(DrawingView& canvas, Graphics& g);
  ~LayersPainting();
  LayersPainting(const LayersPainting&) = delete;
  LayersPainting& operator=(const LayersPainting&) = delete;

  // Goes on with the drawing while `more()` allows (asked before each step
  // but the first); true once every layer and the frames are drawn.
  bool Step(const std::function<bool()>& more);
  // Every layer could be drawn whole (PaintLayers's answer), once done.
  bool Complete() const { return complete_; }
  // Whether `L` holds its evaluation for this drawing's view: its step of
  // evaluation is taken (or it is passed over, not shown).
  bool Evaluated(const TLayer& L) const;

private:
  // The layer at place k of the layer order, or null past the last.
  TLayer* LayerAt(int32_t k) const;
  // The layer under way is drawn: its faults reported, its frame united.
  void EndLayer();
  // While the stretches of the layer under way are drawn on the pool: the
  // next visible layer's evaluation, taken on while `until()` allows; its
  // drawing then finds it evaluated (or begun) when it comes to it. The
  // layers' tables are their own: the drawing of one reads nothing that
  // the evaluation of another writes.
  void EvaluateAhead(const std::function<bool()>& until);

  DrawingView& canvas_;
  Graphics& g_;
  int32_t place_ = 1;  // place in LayerOrder of the layer under way
  int stage_ = 0;      // 0: evaluate it, 1: draw it, 2: the frames of the drawing, 3: done
  // The evaluation of the layer under way is begun, and where it stands.
  bool evaluating_ = false;
  TLayer::EvaluateCursor evaluation_;
  std::optional<PaintContext> ctx_;
  // The conics' vertices of the layer under way, from its evaluation to its
  // drawing.
  KeptVertices vertices_;
  std::unique_ptr<DisplayList::LayerRecorder> record_;
  TLayer::DrawCursor at_;
  // The evaluation taken ahead: the layer's place (0: none), its context,
  // its conics' vertices, where it stands, whether it is whole or failed.
  int32_t aheadPlace_ = 0;
  std::optional<PaintContext> aheadCtx_;
  KeptVertices aheadVertices_;
  TLayer::EvaluateCursor ahead_;
  bool aheadWhole_ = false;
  bool aheadFailed_ = false;
  bool failed_ = false;
  bool first_ = true;
  bool complete_ = true;
  TLayer* last_ = nullptr;
};
}  // namespace LayerModule
