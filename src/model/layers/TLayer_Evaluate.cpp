// Working out everything a layer's drawing reads, for one view, before it
// is painted: drawing itself changes nothing, so that it can be repeated,
// cut into parts or sent to another device with the same result.
#include "geometry/KindWord.h"
#include "model/LiveView.h"
#include "model/constructions/Dependencies.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "model/PaintContext.h"

#include <algorithm>
#include <vector>

using namespace CGraphModule;

namespace {
// How many times at most the entries drawn from arcs' ends are evaluated
// again after the walk (an end may stand on another arc's end).
constexpr int kArcEndRounds = 8;

// Rebuilds a group's frame from its members' frames, as the element pass
// just left them; a group without a drawable member keeps its frame.
void CollectGroupExtrema(const TLayer& L, TGroup& g) {
  bool counted = false;
  for (int32_t j = 0; j < g.NbrElementsInGroup && static_cast<size_t>(j) < g.ElementKind.size(); ++j) {
    const uint64_t kind = g.ElementKind[static_cast<size_t>(j)];
    const bool drawable = kind == Segment || kind == Circle || kind == Ellipse || kind == Bezier ||
                          kind == Polygone || kind == PolyBezier;
    if (drawable) {
      L.WithDrawable(kind, At(g.ElementIndex, j), [&](const auto& e) {
        const TRectDbl& frame = ExtremaOf(e);
        if (!counted)
          g.Extrema.Set(frame);
        else
          g.Extrema = g.Extrema.UnionRect(frame);
        counted = true;
      });
    }
    Framework::YieldToFramework();
  }
}
}  // namespace

void TLayer::Evaluate(const PaintContext& ctx) {
  if (!Visible) return;
  // No animation step: the step loop makes it before its redraw (see
  // AnimationLoop), so that evaluating again changes nothing.
  RunConstructions();
  // In drawing order, the table read afresh at each step: an arc places its
  // connection point, which the entries after it are drawn from, and an
  // ellipse that gives way to a circle adds that circle's entry. An entry
  // drawn from an arc's connection point may also come before the arc
  // (a segment from an elliptic arc's end, the arc moved by a curve it
  // shares a point with): evaluated from where the end stood, it would lag
  // one redraw behind. The entries drawn from the ends the walk moved are
  // evaluated again, up to the last arc that moved its end, until no end
  // moves any more.
  std::vector<int32_t> moved;
  size_t reach = 0;
  const auto evaluate = [&](size_t k, std::vector<int32_t>& ends, size_t& last) {
    const TDrawingOrder& entry = *DrawingOrderList[k];
    const int32_t end = ArcConnection(entry.Type, entry.Index);
    const TPtDbl was = end >= 0 ? Points[static_cast<size_t>(end)]->PP : TPtDbl();
    EvaluateEntry(ctx, entry);
    if (end >= 0 && LayerWalks::IsLive(Points, end) && !(Points[static_cast<size_t>(end)]->PP == was)) {
      ends.push_back(end);
      last = k;
    }
  };
  for (size_t k = 0; k < DrawingOrderList.size(); ++k) {
    evaluate(k, moved, reach);
    Framework::YieldToFramework();
  }
  for (int round = 0; round < kArcEndRounds && !moved.empty(); ++round) {
    std::sort(moved.begin(), moved.end());
    std::vector<int32_t> again;
    size_t next = 0;
    for (size_t k = 0; k <= reach && k < DrawingOrderList.size(); ++k) {
      const TDrawingOrder& entry = *DrawingOrderList[k];
      bool drawnFromMoved = false;
      ChangeMarks::ForEachPart(*this, entry.Type, entry.Index, [&](int32_t p) {
        drawnFromMoved = drawnFromMoved || std::binary_search(moved.begin(), moved.end(), p);
      });
      if (drawnFromMoved) evaluate(k, again, next);
      Framework::YieldToFramework();
    }
    moved = std::move(again);
    reach = next;
  }
  EvaluateGroupFrames();
}

void TLayer::RunConstructions() {
  // The constructions that the changes since the last redraw reach (all of
  // them when everything changed), each after those its arguments are drawn
  // from, so that the elements drawn after them stand where they compute
  // them and none reads what this redraw is still to move. A construction
  // shows its results as it places them (for the tools that make one);
  // while the drawing is redrawn the points' own pass draws them on top of
  // everything, so nothing is painted here. What the evaluation moves is
  // marked in the journal, for the drawing that follows.
  LiveView::PaintingSuspended quiet;
  Dependencies::EvaluateConstructions(*this);
}

void TLayer::EvaluateEntry(const PaintContext& ctx, const TDrawingOrder& entry) {
  WithDrawable(entry.Type, entry.Index, [&](auto& e) {
    if (IsOfKind(e.Kind, CanbeDeleted)) return;
    e.Evaluate(ctx, *this);
    // Its frame, which the layer's extent unites.
    MarkFrameChanged(entry.Type, entry.Index);
  });
}

void TLayer::EvaluateGroupFrames() {
  for (int32_t i = 0, last = LayerWalks::LastSlot(Groups, GroupsIndex); i <= last; ++i) {
    TGroup& g = *Groups[static_cast<size_t>(i)];
    if (!IsOfKind(g.Kind, CanbeDeleted)) CollectGroupExtrema(*this, g);
    Framework::YieldToFramework();
  }
}
