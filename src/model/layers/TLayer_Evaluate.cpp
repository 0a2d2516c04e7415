// Working out everything a layer's drawing reads, for one view, before it
// is painted: drawing itself changes nothing, so that it can be repeated,
// cut into parts or sent to another device with the same result.
#include "geometry/KindWord.h"
#include "model/KeptVertices.h"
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

// The frame of group slot i, unless it is deleted; one step of the walk.
void EvaluateGroupFrame(const TLayer& L, int32_t i) {
  TGroup& g = *L.Groups[static_cast<size_t>(i)];
  if (!IsOfKind(g.Kind, CanbeDeleted)) CollectGroupExtrema(L, g);
  Framework::YieldToFramework();
}
}  // namespace

void TLayer::Evaluate(const PaintContext& ctx) {
  EvaluateCursor at;
  EvaluateOn(ctx, at, [] { return true; });
}

bool TLayer::EvaluateOn(const PaintContext& ctx, EvaluateCursor& at, const std::function<bool()>& more) {
  if (!Visible) return true;
  // No animation step: the step loop makes it before its redraw (see
  // AnimationLoop), so that evaluating again changes nothing.
  if (at.pass == 0) {
    RunConstructions();
    at.pass = 1;
    at.next = 0;
  }
  // In drawing order, the table read afresh at each step: an arc places its
  // connection point, which the entries after it are drawn from, and an
  // ellipse that gives way to a circle adds that circle's entry. An entry
  // drawn from an arc's connection point may also come before the arc
  // (a segment from an elliptic arc's end, the arc moved by a curve it
  // shares a point with): evaluated from where the end stood, it would lag
  // one redraw behind. The entries drawn from the ends the walk moved are
  // evaluated again, up to the last arc that moved its end, until no end
  // moves any more.
  const auto evaluate = [&](size_t k, std::vector<int32_t>& ends, size_t& last) {
    const TDrawingOrder& entry = *DrawingOrderList[k];
    const int32_t end = ArcConnection(entry.Type, entry.Index);
    const TPtDbl was = end >= 0 ? Points[static_cast<size_t>(end)]->PP : TPtDbl();
    if (ctx.Vertices) ctx.Vertices->SetEntry(k);
    EvaluateEntry(ctx, entry);
    if (end >= 0 && LayerWalks::IsLive(Points, end) && !(Points[static_cast<size_t>(end)]->PP == was)) {
      ends.push_back(end);
      last = k;
    }
  };
  while (at.pass == 1) {
    if (at.next >= DrawingOrderList.size()) {
      at.pass = 2;
      at.round = 0;
      at.next = 0;
      break;
    }
    if (!more()) return false;
    evaluate(at.next++, at.moved, at.reach);
    Framework::YieldToFramework();
  }
  while (at.pass == 2) {
    if (at.round >= kArcEndRounds || at.moved.empty()) {
      at.pass = 3;
      at.next = 0;
      break;
    }
    if (at.next == 0) {
      std::sort(at.moved.begin(), at.moved.end());
      at.again.clear();
      at.reachNext = 0;
    }
    if (at.next > at.reach || at.next >= DrawingOrderList.size()) {
      // The round is over: the next looks at the ends it moved.
      at.moved = std::move(at.again);
      at.again.clear();
      at.reach = at.reachNext;
      at.next = 0;
      ++at.round;
      continue;
    }
    if (!more()) return false;
    const size_t k = at.next++;
    const TDrawingOrder& entry = *DrawingOrderList[k];
    bool drawnFromMoved = false;
    ChangeMarks::ForEachPart(*this, entry.Type, entry.Index, [&](int32_t p) {
      drawnFromMoved = drawnFromMoved || std::binary_search(at.moved.begin(), at.moved.end(), p);
    });
    if (drawnFromMoved) evaluate(k, at.again, at.reachNext);
    Framework::YieldToFramework();
  }
  while (at.pass == 3) {
    if (static_cast<int64_t>(at.next) > LayerWalks::LastSlot(Groups, GroupsIndex)) {
      at.pass = 4;
      break;
    }
    if (!more()) return false;
    EvaluateGroupFrame(*this, static_cast<int32_t>(at.next++));
  }
  return true;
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
  for (int32_t i = 0, last = LayerWalks::LastSlot(Groups, GroupsIndex); i <= last; ++i) EvaluateGroupFrame(*this, i);
}
