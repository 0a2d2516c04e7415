#include "hover/BandSearch.h"

#include "render/CanvasHost.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "render/DrawingView.h"
#include "geometry/KindWord.h"
#include "model/ShownElements.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;

namespace {
// Walks one table of the current layer: `table` and `highest` name it anew
// before every slot, since a walk may see the layer change. `owner` is the
// kind of compound that stands for a member in the list (0 for none).
template <typename T>
int32_t CatchInBand(Table<T> TLayer::*table, int32_t TLayer::*highest, uint64_t type, uint64_t owner,
                    const TRectDbl& band, TSelection& record) {
  int32_t listed = 0;
  for (int32_t i = 0;; ++i) {
    TLayer& L = LayerModule::Current();
    if (i > LayerWalks::LastSlot(L.*table, L.*highest)) break;
    T& e = SlotTable::Slot(L.*table, i);
    const uint64_t was = e.Kind;
    if (!IsOfKind(e.Kind, CanbeDeleted)) {
      // What the view does not show is not caught, wherever its frame lies.
      if (ElementShown(L, type, i) && ExtremaOf(e).InsideRect(band)) {
        e.Kind = SetBit(e.Kind, Selected);
        int32_t count = 0;
        bool member = false;
        if constexpr (requires { e.BelongingTo; })
          member = owner != 0 && e.BelongingTo && e.BelongingTo->IsElementBelongTo(count, owner);
        if (!member) {
          ++listed;
          record.Add(e.Kind, i);
        }
      } else {
        e.Kind = ResetBit(e.Kind, Selected);
      }
    }
    if (was != uint64_t{e.Kind}) L.Changes.MarkElement(GetKind(was), i);
    Framework::YieldToFramework();
  }
  return listed;
}
}  // namespace

void CGraphModule::SearchSelectedObjects(DrawingView& canvas) {
  if (LayerModule::AnimationIsLaunched) return;
  const TRectDbl band = SelectionRect.GetRectInUserUnit(LiveScale());
  const int32_t before = canvas.ThereIsNSelectedObjets;
  // A search with no record to fill (no band dragged yet) starts one.
  if (!Selection) Selection = std::make_unique<TSelection>();
  TSelection& record = *Selection;
  record.Init();
  int32_t n = 0;
  n += CatchInBand(&TLayer::Polygones, &TLayer::PolygonesIndex, Polygone, 0, band, record);
  n += CatchInBand(&TLayer::Segments, &TLayer::SegmentsIndex, Segment, Polygone, band, record);
  n += CatchInBand(&TLayer::Circles, &TLayer::CirclesIndex, Circle, 0, band, record);
  n += CatchInBand(&TLayer::Ellipses, &TLayer::EllipsesIndex, Ellipse, 0, band, record);
  n += CatchInBand(&TLayer::PolyBeziers, &TLayer::PolyBeziersIndex, PolyBezier, 0, band, record);
  n += CatchInBand(&TLayer::Beziers, &TLayer::BeziersIndex, Bezier, PolyBezier, band, record);
  if (n == before) return;
  canvas.ThereIsNSelectedObjets = n;
  // The new marks show when the drawing is next rebuilt, at the next paint.
  canvas.BackdropDrawed = false;
  DrawASelectionRect(true);
  if (canvas.GraphOwner) canvas.GraphOwner->RepaintCanvas();
}

void CGraphModule::SelectWholePaper(DrawingView& canvas) {
  if (LayerModule::AnimationIsLaunched) return;
  // The paper in drawing pixels: its top left is the drawing's origin.
  SelectionRect.SetRect(0, 0, canvas.CSActualRect.Width(), canvas.CSActualRect.Height());
  SelectionRectIsOn = true;
  Selection = std::make_unique<TSelection>();
  SearchSelectedObjects(canvas);
  DrawASelectionRect(true);
  canvas.BackdropDrawed = false;
  if (canvas.GraphOwner) canvas.GraphOwner->RepaintCanvas();
}
