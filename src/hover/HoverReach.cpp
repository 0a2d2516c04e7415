#include "hover/HoverReach.h"

#include "hover/HoverIndex.h"
#include "hover/HoverSearch.h"
#include "model/GraphModuleDefaults.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "render/DrawingView.h"
#include "render/HoverState.h"
#include "render/ToolProgress.h"

#include <cmath>
#include <vector>

using namespace CGraphModule;

namespace {
// Half the side of the box kept about the mouse, in pixels: a quick move
// goes some 8 pixels, and a slow one stays in it for many.
constexpr int32_t kHalfBox = 16;
constexpr int32_t kSmallBox = 3;
// The most elements and points a move in the box measures.
constexpr size_t kMostListed = 24;

// What a search's answer stands on: anything of it changed, a search may
// find otherwise.
struct Grounds {
  uint64_t layer = 0;
  uint64_t writes = 0;
  uint64_t index = 0;
  uint64_t changes = 0;
  TPt shift;
  double zoom = 0;
  int32_t width = 0, height = 0;
  char mode = 'X';
  int32_t moveSelection = 0;
  bool visible = false, drawingAids = false, polygonOpen = false, pathOpen = false;
  ToolMode tool = ToolMode::None;
  // What the search left: the element named and how, and its partner.
  uint64_t type = 0;
  int32_t slot = -1;
  bool found = false;
  bool partner = false;
  uint64_t argKind = 0;
  int32_t argSlot = -1;
  bool operator==(const Grounds&) const = default;
};

Grounds GroundsNow(const DrawingView& canvas, const TLayer& L, char mode) {
  Grounds g;
  g.layer = L.Serial;
  g.writes = L.Changes.Writes();
  g.index = HoverIndex::Live().Generation();
  g.changes = LayerModule::DrawingChanges;
  g.shift = canvas.Shift;
  g.zoom = canvas.Zoom;
  g.width = canvas.CSActualRect.Width();
  g.height = canvas.CSActualRect.Height();
  g.mode = mode;
  g.moveSelection = MoveSelection;
  g.visible = L.Visible;
  g.drawingAids = ShowDrawingTools;
  g.polygonOpen = L.PolygoneIsOpen;
  g.pathOpen = L.PolyBezierIsOpen;
  g.tool = QorCanvasMode;
  if (L.SelectedObject) {
    g.type = L.SelectedObject->Type;
    g.slot = L.SelectedObject->Index;
  }
  g.found = HoverFoundUnderMouse;
  g.partner = PPArgExist;
  g.argKind = ArgKind;
  g.argSlot = ArgIndex;
  return g;
}

struct Kept {
  bool valid = false;
  Grounds grounds;
  int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  std::vector<int32_t> points;
  std::vector<HoverIndex::Entry> curves;
};
Kept kept;
}  // namespace

void CGraphModule::ForgetReach() { kept.valid = false; }

void CGraphModule::KeepReach(const DrawingView& canvas, const TPt& mouse, char mode) {
  kept.valid = false;
  const TLayer* L = LayerModule::CurrentLayer;
  if (!HoverIndexOn || !L || !L->SelectedObject || L->Changes.Everything()) return;
  const HoverIndex& index = HoverIndex::Live();
  if (!index.Whole(*L, LiveScale())) return;
  // Found below where the search starts, a point's squared distance
  // counting a quarter. Where many elements crowd about the mouse the box
  // is a few pixels, and none where they crowd even those: a move would
  // measure more than the search's own look.
  const double start = SearchStart();
  for (const int32_t half : {kHalfBox, kSmallBox}) {
    kept.x0 = mouse.x - half;
    kept.y0 = mouse.y - half;
    kept.x1 = mouse.x + half;
    kept.y1 = mouse.y + half;
    if (index.ListedAbout(kept.x0, kept.y0, kept.x1, kept.y1, start, start / 4.0, kMostListed, kept.points,
                          kept.curves)) {
      kept.grounds = GroundsNow(canvas, *L, mode);
      kept.valid = true;
      return;
    }
  }
}

bool CGraphModule::FindsTheSame(const DrawingView& canvas, const TPt& mouse, char mode) {
  if (!kept.valid || !HoverIndexOn || mouse.x < kept.x0 || mouse.x > kept.x1 || mouse.y < kept.y0 ||
      mouse.y > kept.y1)
    return false;
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L || !L->SelectedObject || L->Changes.Everything() || !(GroundsNow(canvas, *L, mode) == kept.grounds) ||
      !HoverIndex::Live().Whole(*L, LiveScale()))
    return false;
  if (kept.points.empty() && kept.curves.empty()) return !kept.grounds.found;
  const HoverCandidate c = MeasureListed(HoverIndex::Live(), kept.points, kept.curves, mouse, mode);
  const bool found = c.best < double(MoveSelection);
  if (found != kept.grounds.found) return false;
  return !found || (c.kind == kept.grounds.type && c.index == kept.grounds.slot);
}
