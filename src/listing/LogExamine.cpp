// Examine: the dialog that edits what the selected line names, on the
// line's layer.
#include "listing/LogWindowState.h"

#include "animation/AnimationCommands.h"
#include "model/GraphModuleDefaults.h"
#include "model/editing/TObject.h"
#include "inspector/InspectorCommands.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/ShownElements.h"
#include "style/ElementStyle.h"
#include "canvas/ToolState.h"
#include "commands/TransformCommands.h"

namespace LogW {
namespace {
namespace G = CGraphModule;

// The current layer is the line's for the time of the dialog, and the one
// before it afterwards, also when a dialog throws.
class LineLayer {
public:
  explicit LineLayer(TLayer* layer) : saved_(LayerModule::CurrentLayer) { LayerModule::CurrentLayer = layer; }
  ~LineLayer() { LayerModule::CurrentLayer = saved_; }
  LineLayer(const LineLayer&) = delete;
  LineLayer& operator=(const LineLayer&) = delete;

private:
  TLayer* saved_;
};

constexpr uint64_t kInspectorTypes[] = {G::Point, G::Segment, G::Circle, G::Ellipse, G::Bezier};
constexpr uint64_t kFigureTypes[] = {G::Polygone, G::PolyBezier, G::Group};

void TransformGroup(TLayer& L, int32_t i) {
  if (!L.SelectedObject) return;
  TObject& handle = *L.SelectedObject;
  handle.Index = i;
  handle.Type = G::Group;
  handle.Extrema.Set(L.Groups[size_t(i)]->Extrema);
  G::SetTransform(handle);
}
}  // namespace

void Examine(const QString& selected) {
  State& s = Get();
  TryToInterprete(s.IndexLayer, selected);
  // Nothing recognised, a construction, or a line that names what the
  // drawing no longer holds: no dialog.
  if (s.Cas < 0 || s.Cas > 8 || !s.examineVisible) return;
  TLayer* layer = LayerModule::Layers[size_t(s.IndexLayer)].get();
  LineLayer current(layer);
  TLayer& L = *layer;
  const int32_t i = s.ObjectIndex;
  if (s.Cas <= 4) {
    // The inspector's own entry: the lock and the coordinate system written
    // back after OK, the edits one undo step.
    G::DoIdle();
    CanvasCommands::InspectElement(kInspectorTypes[s.Cas], i);
  } else if (s.Cas <= 7 && !G::ElementShown(L, kFigureTypes[s.Cas - 5], i)) {
    // A figure the view does not show is edited by no dialog, as the
    // inspector opens on no element it does not show.
    return;
  } else if (s.Cas == 5) {
    G::SetElementStyle(i, G::Polygone);
  } else if (s.Cas == 6) {
    G::SetElementStyle(i, G::PolyBezier);
  } else if (s.Cas == 7) {
    TransformGroup(L, i);
  } else {
    const TAnim& a = *L.AnimatedObject[size_t(i)];
    G::DoEditAnimate(L, G::GetKind(a.ObjectKind), a.ObjectIndex);
  }
}

}  // namespace LogW
