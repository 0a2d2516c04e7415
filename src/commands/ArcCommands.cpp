// Closing an arc into its whole circle or ellipse, and opening a whole one
// into an arc. The circle and the ellipse commands differ only in the table,
// the shape's own derivation, the role bit of the new end point and the
// layer operation that rebuilds the element: ArcKind says which.
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/PointUse.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "canvas/ToolState.h"

#include <memory>

using namespace CGraphModule;

namespace {
template <typename C>
struct ArcKind;

template <>
struct ArcKind<TCircle> {
  static constexpr uint64_t kEndRole = CircleExt;
  static Table<TCircle>& Of(TLayer& L) { return L.Circles; }
  static void Derive(TLayer& L, const TCanvas& canvas, TCircle& c) { c.FixeCircle(L, canvas.Scale.at(0), canvas.Shift); }
  static bool Rebuild(TLayer& L, int32_t i, const TCircle& c, int32_t end) {
    L.SetCircle(i, c.Org, end, c.Center, c.Kind);
    return true;
  }
};

template <>
struct ArcKind<TEllipse> {
  static constexpr uint64_t kEndRole = EllipseExt;
  static Table<TEllipse>& Of(TLayer& L) { return L.Ellipses; }
  static void Derive(TLayer& L, const TCanvas&, TEllipse& e) { e.FixeEllipse(L, nullptr); }
  static bool Rebuild(TLayer& L, int32_t i, const TEllipse& e, int32_t end) {
    return L.SetEllipse(i, e.Foyer1, e.Foyer2, e.Org, end, e.Kind);
  }
};

// Releases point i unless something still needs it: its slot would go to
// the next point added, and whatever named it would follow that point.
void ReleaseUnlessUsed(TLayer& L, int32_t i) {
  if (!LayerWalks::IsLive(L.Points, i) || LayerWalks::PointIsUsed(L, i)) return;
  LayerWalks::MarkDeleted(L.PointAt(i).Kind);
}

template <typename C>
void CloseArc(TCanvas& canvas) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  C& c = SlotTable::Slot(ArcKind<C>::Of(L), L.SelectedObject->Index);
  // A whole curve's connection field names no point of its own: there is
  // nothing to give up.
  if (c.IsArc()) {
    const int32_t end = c.Ext;
    const int32_t connection = c.PtConnect;
    // The curve gives up points: the layer's shape changes.
    L.Changes.MarkStructure();
    c.Ext = c.Org;
    ArcKind<C>::Derive(L, canvas, c);
    // Asked once the curve is whole, so that the curve itself counts only
    // for the points it still uses.
    ReleaseUnlessUsed(L, connection);
    ReleaseUnlessUsed(L, end);
    // The drawing changed: quitting must ask about it.
    L.AddModif();
  }
  canvas.UpdateDrawing();
}

template <typename C>
void OpenWhole(TCanvas& canvas) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  const int32_t i = L.SelectedObject->Index;
  Table<C>& table = ArcKind<C>::Of(L);
  SlotTable::Slot(table, i);  // the out-of-bounds or nil-object error first
  // Held: the rebuilding puts a new object into the slot.
  const std::shared_ptr<C> whole = At(table, i);
  const int32_t sides = whole->NbrApproxSeg;
  // A quarter of a turn on from the origin, from the points as they are now,
  // then a little aside on the screen so that the new end point does not sit
  // on the curve's own quarter mark.
  whole->Updated = false;
  TPt q = whole->Evaluate(L, 0.25).Scale(LiveScale());
  q.x += 5;
  q.y += 5;
  const uint64_t kind = SetBit(ResetBit(SetBit(Point, Standard), Virtual), ArcKind<C>::kEndRole);
  const int32_t end = L.AddPoint(q.x, q.y, kind);
  if (end >= 0) {
    if (ArcKind<C>::Rebuild(L, i, *whole, end)) {
      C& arc = SlotTable::Slot(table, i);
      arc.NbrApproxSeg = sides;
      // The groups, animations, constructions and drawing order still name
      // this slot: the arc keeps the links that answer them.
      arc.DrawingOrder = whole->DrawingOrder;
      arc.AnimatedBy = whole->AnimatedBy;
      arc.FromFunction = whole->FromFunction;
      arc.FunctionToken = whole->FunctionToken;
      if (whole->BelongingTo) arc.BelongingTo = std::move(whole->BelongingTo);
    } else {
      // The whole curve stays; so must the point table, but for a free slot.
      LayerWalks::MarkDeleted(L.PointAt(end).Kind);
      L.Changes.MarkStructure();
    }
  }
  canvas.UpdateDrawing();
}
}  // namespace

namespace CanvasCommands {
void CMCloseCircle(TCanvas& canvas) { CloseArc<TCircle>(canvas); }
void CMOpenCircle(TCanvas& canvas) { OpenWhole<TCircle>(canvas); }
void CMCloseEllipse(TCanvas& canvas) { CloseArc<TEllipse>(canvas); }
void CMOpenEllipse(TCanvas& canvas) { OpenWhole<TEllipse>(canvas); }
}  // namespace CanvasCommands
