#include "style/ElementStyleCommands.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "strings/ParlanCanvasContainer.h"
#include "style/ElementStyle.h"
#include "model/style/StyleClipboard.h"
#include "model/style/StyleSlots.h"

#include <type_traits>

namespace CGraphModule {
namespace {
using StyleSlots::Existing;
using StyleSlots::ForEachMember;
using StyleSlots::Styled;

// A segment or a polygon has no approximation; the clipboard says 100 for
// them, the approximation of a new curve.
constexpr int32_t kStraightApprox = 100;

template <typename E>
int32_t ApproxOf(const E& e) {
  if constexpr (std::is_same_v<E, TSegment>) return kStraightApprox;
  else return e.NbrApproxSeg;
}

// The clipboard takes values, never the element's objects. The width is
// taken as the element shows it, its zoom included.
template <typename E>
void CopyFrom(const E& e) {
  TStroke& c = *ClipboardStroke;
  const TStroke& s = *e.Stroke;
  c.Size = ToInt32(double(s.Size) * e.Zoom_);
  c.StrokeColor = s.StrokeColor;
  c.StrokeKind = s.StrokeKind;
  c.FillColor = s.FillColor;
  for (size_t k = 0; k < 2; ++k) {
    TArrow& head = c.ArrowToChange(k);
    head.ArrowPos = s.AnArrow[k]->ArrowPos;
    head.ZoomValue = s.AnArrow[k]->ZoomValue;
    head.Rotation = s.AnArrow[k]->Rotation;
  }
  ClipBoardStrokeAdjustRotationLeft = e.AdjustRotLeft;
  ClipBoardStrokeAdjustRotationRight = e.AdjustRotRight;
  ClipBoardNbrApproxSeg = ApproxOf(e);
}

// The element keeps its own heads: only their place, size and turn change.
template <typename E>
void PasteOnto(E& e) {
  const TStroke& c = *ClipboardStroke;
  TStroke& s = *e.Stroke;
  s.Size = c.Size;
  s.StrokeColor = c.StrokeColor;
  s.StrokeKind = c.StrokeKind;
  s.FillColor = c.FillColor;
  for (size_t k = 0; k < 2; ++k) {
    TArrow& head = s.ArrowToChange(k);
    head.ArrowPos = c.AnArrow[k]->ArrowPos;
    head.ZoomValue = c.AnArrow[k]->ZoomValue;
    head.Rotation = c.AnArrow[k]->Rotation;
  }
  e.AdjustRotLeft = ClipBoardStrokeAdjustRotationLeft;
  e.AdjustRotRight = ClipBoardStrokeAdjustRotationRight;
  if constexpr (!std::is_same_v<E, TSegment>) e.NbrApproxSeg = ClipBoardNbrApproxSeg;
}

// Whether the paste changes anything of `e` that the drawing shows: a
// drawing tool is drawn in the display colour and size of the drawing
// tools, whatever its own (any other element takes the paste as it comes).
template <typename E>
bool PasteShowsOn(const E& e) {
  const TStroke& c = *ClipboardStroke;
  const TStroke& s = *e.Stroke;
  if (!IsDrawingAid(e.Kind)) return true;
  if (s.StrokeKind != c.StrokeKind || s.FillColor != c.FillColor) return true;
  for (size_t k = 0; k < 2; ++k) {
    const TArrow& mine = *s.AnArrow[k];
    const TArrow& given = *c.AnArrow[k];
    if (mine.ArrowPos != given.ArrowPos || mine.ZoomValue != given.ZoomValue || mine.Rotation != given.Rotation)
      return true;
  }
  if (e.AdjustRotLeft != ClipBoardStrokeAdjustRotationLeft || e.AdjustRotRight != ClipBoardStrokeAdjustRotationRight)
    return true;
  if constexpr (!std::is_same_v<E, TSegment>) return e.NbrApproxSeg != ClipBoardNbrApproxSeg;
  return false;
}

// Runs `one` on the element (type, i) of `L`, or on each member of a
// polygon or a path; a type word other than the six bare kinds, as the
// whole word, runs nothing.
template <typename F>
void OnElement(TLayer& L, uint64_t type, int32_t i, F&& one) {
  auto single = [&one](auto* e) {
    if (e) one(*e);
  };
  if (type == Segment) single(Styled(L.Segments, i));
  else if (type == Polygone) ForEachMember(Existing(L.Polygones, i), L.Segments, one);
  else if (type == Circle) single(Styled(L.Circles, i));
  else if (type == Ellipse) single(Styled(L.Ellipses, i));
  else if (type == Bezier) single(Styled(L.Beziers, i));
  else if (type == PolyBezier) ForEachMember(Existing(L.PolyBeziers, i), L.Beziers, one);
}
}  // namespace

void DoElementStyleMod() {
  const TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  SetElementStyle(L.SelectedObject->Index, L.SelectedObject->Type);
}

void CMCopyElementStyle() {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  const int32_t idx = L.SelectedObject->Index;
  if (!ClipboardStroke) ClipboardStroke = std::make_unique<TStroke>();
  for (auto& head : ClipboardStroke->AnArrow)
    if (!head) head = std::make_shared<TArrow>();
  OnElement(L, L.SelectedObject->Type, idx, [](const auto& e) { CopyFrom(e); });
  ClipBoardStrokeExist = true;
}

void CMPasteElementStyle() {
  TLayer& L = LayerModule::Current();
  // The menu offers the paste only after a copy; without one there is
  // nothing to give.
  if (!L.SelectedObject || !ClipBoardStrokeExist || !ClipboardStroke || !StyleSlots::HasWholeStroke(ClipboardStroke))
    return;
  // A paste onto a drawing tool that changes nothing on the screen takes no
  // undo step.
  bool shows = false;
  OnElement(L, L.SelectedObject->Type, L.SelectedObject->Index, [&shows](const auto& e) {
    if (!shows && StyleSlots::HasWholeStroke(e.Stroke)) shows = PasteShowsOn(e);
  });
  if (!shows) return;
  // Only the element's records change: its step is read back alone.
  TakeElementStyleStep(ParlanCanvasContainer::CMPasteStyle, L, L.SelectedObject->Type, L.SelectedObject->Index);
  OnElement(L, L.SelectedObject->Type, L.SelectedObject->Index, [](auto& e) { PasteOnto(e); });
  MarkRestyled(L, L.SelectedObject->Type, L.SelectedObject->Index);
  L.AddModif();
  LiveCanvas().UpdateDrawing();
}

}  // namespace CGraphModule
