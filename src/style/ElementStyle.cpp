#include "style/ElementStyle.h"

#include "document/DragStepRecord.h"
#include "document/SlotRecords.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/ModifiedIndicator.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "model/style/DrawingOrderSwap.h"
#include "model/style/StrokeStyleFields.h"
#include "model/style/StyleSlots.h"

#include <cmath>
#include <exception>
#include <vector>
#include <type_traits>

namespace CGraphModule {
namespace {
using StyleSlots::Existing;
using StyleSlots::ForEachMember;
using StyleSlots::Styled;

// Curves carry an approximation; a segment has none.
template <typename E>
constexpr bool kHasApprox = !std::is_same_v<E, TSegment>;

// The stroke values that a polygon's or a path's dialog shows from its
// members: the last member's win.
template <typename E>
void LoadStroke(StrokeStyleFields& f, const E& e) {
  f.Kind = e.Kind;
  f.SelectedStrokeSize = e.Stroke->Size;
  f.SelectedStrokeColor = e.Stroke->StrokeColor;
  f.StrokeKind = e.Stroke->StrokeKind;
  f.SelectedFillColor = e.Stroke->FillColor;
}

// A segment, circle, ellipse or curve shows its whole style.
template <typename E>
void LoadWhole(StrokeStyleFields& f, uint64_t kind, const E& e) {
  f.ElementType = kind;
  LoadStroke(f, e);
  const TArrow& left = *e.Stroke->AnArrow[0];
  const TArrow& right = *e.Stroke->AnArrow[1];
  f.SelectedRightArrowPos = right.ArrowPos;
  f.SelectedLeftArrowPos = left.ArrowPos;
  f.SelectedZoomLeftValue = left.ZoomValue;
  f.SelectedZoomRightValue = right.ZoomValue;
  f.SelectedArrowAdjustLeft = ToInt32(e.AdjustRotLeft);
  f.SelectedArrowAdjustRight = ToInt32(e.AdjustRotRight);
  if constexpr (kHasApprox<E>) f.SelectedApprox = e.NbrApproxSeg;
  f.SelectedDrawingOrder = e.DrawingOrder;
}

// The drawing-tool bit as the dialog left it: the one bit of a kind word
// that is part of the style.
uint64_t WithDrawingToolOf(uint64_t kind, const StrokeStyleFields& f) {
  return IsOfKind(f.Kind, UserDrawingTool) ? SetBit(kind, UserDrawingTool) : ResetBit(kind, UserDrawingTool);
}

// The edited style into one element; the drawing order is the caller's. A
// member of a polygon or a path keeps its own kind word but for the
// drawing-tool bit: the dialog shows one member's word, and another member's
// text, group or animation mark is none of the style.
template <typename E>
void WriteStyle(E& e, const StrokeStyleFields& f, bool member = false) {
  e.Kind = member ? WithDrawingToolOf(e.Kind, f) : uint64_t(f.Kind);
  TStroke& s = *e.Stroke;
  s.Size = f.SelectedStrokeSize;
  s.StrokeColor = f.SelectedStrokeColor;
  s.StrokeKind = f.StrokeKind;
  s.FillColor = f.SelectedFillColor;
  if constexpr (kHasApprox<E>) e.NbrApproxSeg = f.SelectedApprox;
  s.ArrowToChange(1).ArrowPos = f.SelectedRightArrowPos;
  s.ArrowToChange(0).ArrowPos = f.SelectedLeftArrowPos;
  s.ArrowToChange(0).ZoomValue = f.SelectedZoomLeftValue;
  s.ArrowToChange(1).ZoomValue = f.SelectedZoomRightValue;
  e.AdjustRotLeft = double(f.SelectedArrowAdjustLeft);
  e.AdjustRotRight = double(f.SelectedArrowAdjustRight);
}

// One head's place, size and turn, as far as they show: a head that is off
// shows none of them.
bool HeadShowsTheSame(const StrokeStyleFields& a, const StrokeStyleFields& b, bool left) {
  if (!IsOfKind(b.StrokeKind, left ? StrokeHasLeftArrow : StrokeHasRightArrow)) return true;
  constexpr double kNear = 1e-9;
  auto near = [](double x, double y) { return std::abs(x - y) <= kNear; };
  if (left)
    return near(a.SelectedLeftArrowPos, b.SelectedLeftArrowPos) && near(a.SelectedZoomLeftValue, b.SelectedZoomLeftValue) &&
           a.SelectedArrowAdjustLeft == b.SelectedArrowAdjustLeft;
  return near(a.SelectedRightArrowPos, b.SelectedRightArrowPos) && near(a.SelectedZoomRightValue, b.SelectedZoomRightValue) &&
         a.SelectedArrowAdjustRight == b.SelectedArrowAdjustRight;
}

// What the dialog's answer would change that the drawing shows: a drawing
// tool is drawn in the display colour and size of the drawing tools, so its
// own colour and thickness show nothing while it stays one.
bool ChangesWhatShows(const StrokeStyleFields& was, const StrokeStyleFields& now) {
  if (now.ResetZoom || was.Kind != now.Kind || was.StrokeKind != now.StrokeKind) return true;
  if (!IsDrawingAid(now.Kind) &&
      (was.SelectedStrokeSize != now.SelectedStrokeSize || was.SelectedStrokeColor != now.SelectedStrokeColor))
    return true;
  return was.SelectedFillColor != now.SelectedFillColor || was.SelectedApprox != now.SelectedApprox ||
         was.SelectedDrawingOrder != now.SelectedDrawingOrder || !HeadShowsTheSame(was, now, true) ||
         !HeadShowsTheSame(was, now, false);
}

void MoveInDrawingOrder(uint64_t kind, int32_t index, int32_t current, const StrokeStyleFields& f) {
  if (current != f.SelectedDrawingOrder) SwapponsMod(kind, f.SelectedDrawingOrder, index);
}

template <typename C, typename M>
void LoadCompound(StrokeStyleFields& f, uint64_t kind, const C& c, const std::vector<std::shared_ptr<M>>& members) {
  f.ElementType = kind;
  ForEachMember(&c, members, [&f](const M& m) {
    LoadStroke(f, m);
    if constexpr (kHasApprox<M>) f.SelectedApprox = m.NbrApproxSeg;
  });
  f.SelectedDrawingOrder = c.DrawingOrder;
}

template <typename C, typename M>
void WriteCompound(C& c, const std::vector<std::shared_ptr<M>>& members, const StrokeStyleFields& f) {
  c.Kind = WithDrawingToolOf(c.Kind, f);
  ForEachMember(&c, members, [&f](M& m) { WriteStyle(m, f, true); });
}

// Loads the dialog from element (kind, index); an element that is not there
// loads nothing.
void Load(TLayer& L, uint64_t kind, int32_t index, StrokeStyleFields& f) {
  auto whole = [&f, kind](const auto* e) {
    if (e) LoadWhole(f, kind, *e);
  };
  if (kind == Segment) whole(Styled(L.Segments, index));
  else if (kind == Circle) whole(Styled(L.Circles, index));
  else if (kind == Ellipse) whole(Styled(L.Ellipses, index));
  else if (kind == Bezier) whole(Styled(L.Beziers, index));
  else if (kind == Polygone) {
    if (const auto* c = Existing(L.Polygones, index)) LoadCompound(f, kind, *c, L.Segments);
  } else if (kind == PolyBezier) {
    if (const auto* c = Existing(L.PolyBeziers, index)) LoadCompound(f, kind, *c, L.Beziers);
  }
}

template <typename E>
void WriteWhole(E* e, uint64_t kind, int32_t index, const StrokeStyleFields& f) {
  if (!e) return;
  WriteStyle(*e, f);
  MoveInDrawingOrder(kind, index, e->DrawingOrder, f);
}

template <typename C, typename M>
void WriteWholeCompound(C* c, const std::vector<std::shared_ptr<M>>& members, uint64_t kind, int32_t index,
                        const StrokeStyleFields& f) {
  if (!c) return;
  WriteCompound(*c, members, f);
  MoveInDrawingOrder(kind, index, c->DrawingOrder, f);
}

void WriteBack(TLayer& L, uint64_t kind, int32_t index, const StrokeStyleFields& f) {
  if (kind == Segment) WriteWhole(Styled(L.Segments, index), kind, index, f);
  else if (kind == Polygone) WriteWholeCompound(Existing(L.Polygones, index), L.Segments, kind, index, f);
  else if (kind == Circle) WriteWhole(Styled(L.Circles, index), kind, index, f);
  else if (kind == Ellipse) WriteWhole(Styled(L.Ellipses, index), kind, index, f);
  else if (kind == Bezier) WriteWhole(Styled(L.Beziers, index), kind, index, f);
  else if (kind == PolyBezier) WriteWholeCompound(Existing(L.PolyBeziers, index), L.Beziers, kind, index, f);
}

// Reset zoom: the element, and every member of a polygon or a path, back
// to its unzoomed size.
void ResetZoom(TLayer& L, uint64_t kind, int32_t index) {
  auto reset = [](auto* e) {
    if (e) e->Zoom_ = 1.0;
  };
  // Every member, also one whose stroke is missing: the zoom is the
  // member's own.
  auto resetCompound = [](auto* c, const auto& members) {
    if (!c) return;
    c->Zoom_ = 1.0;
    for (int32_t i = 0; i <= StyleSlots::MemberCount(*c) - 1; ++i) {
      const std::vector<int32_t>& list = StyleSlots::Members(*c);
      if (i < static_cast<int32_t>(list.size())) {
        if (auto* m = Existing(members, list[static_cast<size_t>(i)])) m->Zoom_ = 1.0;
      }
      Framework::YieldToFramework();
    }
  };
  if (kind == Segment) reset(Existing(L.Segments, index));
  else if (kind == Circle) reset(Existing(L.Circles, index));
  else if (kind == Ellipse) reset(Existing(L.Ellipses, index));
  else if (kind == Bezier) reset(Existing(L.Beziers, index));
  else if (kind == Polygone) resetCompound(Existing(L.Polygones, index), L.Segments);
  else if (kind == PolyBezier) resetCompound(Existing(L.PolyBeziers, index), L.Beziers);
}
}  // namespace

void MarkRestyled(TLayer& L, uint64_t kind, int32_t index) {
  ChangeJournal& j = L.Changes;
  j.MarkElement(GetKind(kind), index);
  ChangeMarks::ForEachPart(L, kind, index, [](int32_t) {}, [&j](uint64_t t, int32_t s) { j.MarkElement(t, s); });
}

namespace {
// The records the style writes: the element's and its members', with the
// points they are drawn from.
std::vector<SlotRecords::KeptRecord> RecordsRestyled(TLayer& L, uint64_t kind, int32_t index) {
  std::vector<SlotRecords::KeptRecord> held;
  size_t layer = 0;
  while (layer + 1 < LayerModule::Layers.size() && LayerModule::Layers[layer + 1].get() != &L) ++layer;
  const SlotPlaces::Table table = SlotRecords::TableOfType(kind);
  if (layer + 1 >= LayerModule::Layers.size() || table == SlotPlaces::kTables || table == SlotPlaces::kGroups)
    return held;
  try {
    if (!L.WithDrawable(GetKind(kind), index, [](auto&) {})) return held;
  } catch (const std::exception&) {
    return held;
  }
  held.push_back({layer, table, index, {}});
  bool all = true;
  // Its points too, which the style leaves as they are: the hover's mark
  // on them, once the element is found, is no write of theirs.
  ChangeMarks::ForEachPart(L, kind, index, [&](int32_t p) { held.push_back({layer, SlotPlaces::kPoints, p, {}}); },
                           [&](uint64_t t, int32_t s) {
    const SlotPlaces::Table m = SlotRecords::TableOfType(t);
    if (m == SlotPlaces::kTables) all = false;
    else held.push_back({layer, m, s, {}});
  });
  if (!all || !SlotRecords::Hold(held)) held.clear();
  return held;
}
}  // namespace

void TakeElementStyleStep(const QString& commandText, TLayer& L, uint64_t kind, int32_t index) {
  // A step held (none, as a rule: a dialog or a menu came between) goes
  // first, before the journals start keeping for this one.
  UndoModule::StoreHeldStep();
  std::shared_ptr<DrawingAside::Writing> writing;
  if (!UndoModule::AppTempoFolder.isEmpty()) writing = DragStepRecord::WriteAside(UndoModule::AppTempoFolder);
  if (!writing) {
    UndoModule::StoreCommandForUndo(commandText);
    return;
  }
  UndoModule::HoldDrawingAsideForUndo(std::move(writing), App::SomeThingHasChanged, commandText);
  UndoModule::StoreHeldStep();
  DragStepRecord::HoldRecords(RecordsRestyled(L, kind, index));
}

void TakeAsCurrentStyle(const StrokeStyleFields& f) {
  CurrentStrokeColor = f.SelectedStrokeColor;
  CurrentStrokeSize = f.SelectedStrokeSize;
  CurrentStrokeKind = SetBit(ResetBit(f.StrokeKind, DrawingTool), StrokeVisible);
  CurrentFillColor = f.SelectedFillColor;
  CurrentLeftArrowPos = f.SelectedLeftArrowPos;
  CurrentRightArrowPos = f.SelectedRightArrowPos;
  CurrentZoomLeftValue = f.SelectedZoomLeftValue;
  CurrentZoomRightValue = f.SelectedZoomRightValue;
}

void SetElementStyle(int32_t index, uint64_t kind) {
  TLayer& L = LayerModule::Current();
  StrokeStyleFields& kept = KeptStrokeStyle;
  kept.SelectedApprox = -1;
  Load(L, kind, index, kept);
  kept.ElementIndex = index;
  kept.LastDrawingOrder = static_cast<int32_t>(L.DrawingOrderList.size()) - 1;
  kept.ResetZoom = false;

  StrokeStyleFields answer = kept;
  if (!ShellModule::Ask(answer)) return;
  const StrokeStyleFields loaded = kept;
  kept = answer;
  kept.ResetZoom = false;
  // On a construction's line, whose colour and thickness are the drawing
  // tools', an OK that changes nothing on the screen takes no undo step and
  // leaves the drawing as it was.
  if (IsOfKind(loaded.Kind, DrawingTool) && !ChangesWhatShows(loaded, answer)) {
    TakeAsCurrentStyle(answer);
    return;
  }

  // A new place in the drawing order moves another element's entry too,
  // and the list of places is none of the elements' records: that step
  // keeps the whole drawing. Otherwise only the element's records change.
  if (loaded.SelectedDrawingOrder != answer.SelectedDrawingOrder)
    UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMElementStyle);
  else
    TakeElementStyleStep(ParlanCanvasContainer::CMElementStyle, L, kind, index);
  // Reset zoom acts here, after OK and inside this undo step, so that Undo
  // gives the zoom back and the change is saved with the drawing.
  if (answer.ResetZoom) ResetZoom(L, kind, index);
  WriteBack(L, kind, index, answer);
  // The element and its members are drawn in the new style.
  MarkRestyled(L, kind, index);
  TakeAsCurrentStyle(answer);
  L.AddModif();
}

}  // namespace CGraphModule
