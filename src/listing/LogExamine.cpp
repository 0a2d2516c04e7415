// Examine: the dialog that edits what the selected line names, on the
// line's layer.
#include "listing/LogWindowState.h"

#include "animation/AnimationCommands.h"
#include "canvas/GraphModuleDefaults.h"
#include "editing/TObject.h"
#include "hover/HintTexts.h"
#include "inspector/InspectorFields.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TLayer.h"
#include "platform/Shell.h"
#include "style/ElementStyle.h"
#include "tools/ToolState.h"
#include "view/TransformCommands.h"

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

bool IsLiveElement(TLayer& L, uint64_t type, int32_t i) {
  if (type == G::Point) return LayerWalks::IsLive(L.Points, i);
  if (type == G::Segment) return LayerWalks::IsLive(L.Segments, i);
  if (type == G::Circle) return LayerWalks::IsLive(L.Circles, i);
  if (type == G::Ellipse) return LayerWalks::IsLive(L.Ellipses, i);
  return LayerWalks::IsLive(L.Beziers, i);
}

uint64_t KindOf(TLayer& L, uint64_t type, int32_t i) {
  if (type == G::Point) return L.Points[size_t(i)]->Kind;
  if (type == G::Segment) return L.Segments[size_t(i)]->Kind;
  if (type == G::Circle) return L.Circles[size_t(i)]->Kind;
  if (type == G::Ellipse) return L.Ellipses[size_t(i)]->Kind;
  return L.Beziers[size_t(i)]->Kind;
}

// The lock as the inspector left it: a point's own bit; an element's bit
// and those of its defining points.
void WriteLock(TLayer& L, uint64_t type, int32_t i, bool lock) {
  if (type == G::Point) {
    TPoint& p = *L.Points[size_t(i)];
    p.Kind = lock ? G::SetBit(p.Kind, G::PointLocked) : G::ResetBit(p.Kind, G::PointLocked);
  } else if (type == G::Segment) {
    L.Segments[size_t(i)]->LockUnlock(lock);
  } else if (type == G::Circle) {
    L.Circles[size_t(i)]->LockUnlock(lock);
  } else if (type == G::Ellipse) {
    L.Ellipses[size_t(i)]->LockUnlock(lock);
  } else {
    L.Beziers[size_t(i)]->LockUnlock(lock);
  }
  G::HintLocked = lock;
  if (G::HintWindow) G::HintWindow->ShowHover();
}

void Inspect(TLayer& L, uint64_t type, int32_t i) {
  G::DoIdle();
  InspectorFields fields;
  fields.type = type;
  fields.arc = false;
  fields.geometry = G::Geometry;
  fields.elementIndex = i;
  fields.locked = G::IsOfKind(KindOf(L, type, i), G::PointLocked);
  if (!ShellModule::Ask(fields)) return;
  // The dialog may have freed the slot (a live edit undone): nothing to
  // write the lock to then.
  if (!IsLiveElement(L, type, i)) return;
  WriteLock(L, type, i, fields.locked);
  G::Geometry = fields.geometry;
}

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
    Inspect(L, kInspectorTypes[s.Cas], i);
  } else if (s.Cas == 5) {
    G::SetElementStyle(i, G::Polygone);
  } else if (s.Cas == 6) {
    G::SetElementStyle(i, G::PolyBezier);
  } else if (s.Cas == 7) {
    TransformGroup(L, i);
  } else {
    const TAnim& a = *L.AnimatedObject[size_t(i)];
    G::DoEditAnimate(G::GetKind(a.ObjectKind), a.ObjectIndex);
  }
}

}  // namespace LogW
