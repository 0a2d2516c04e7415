// The commands of the Tools menu and the tool menu items' handling around
// them (the undo snapshot).
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/UndoModule.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TPoint.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "strings/ParlanCanvasContainer.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace CGraphModule {
namespace {

void SwitchTool(ToolMode mode, int32_t* state, std::optional<bool> trigo) {
  if (QorCanvasMode == mode) {
    DoIdle();
    return;
  }
  LeaveCompoundTool(QorCanvasMode);
  QorCanvasMode = mode;
  if (state) *state = 1;
  if (trigo) TrigoOrientation = *trigo;
}

void Command(ToolMode mode, int32_t* state, std::optional<bool> trigo = std::nullopt) {
  SwitchTool(mode, state, trigo);
  ResetToolsCheck();
}

}  // namespace

void DoMenuPoints() { Command(ToolMode::Point, nullptr); }
void DoMenuSegments() { Command(ToolMode::Segment, &SegmentState); }
void DoMenuPolygone() {
  SwitchTool(ToolMode::Polygon, &SegmentState, std::nullopt);
  if (LayerModule::CurrentLayer) LayerModule::CurrentLayer->PolygoneIsOpen = false;
  ResetToolsCheck();
}
void DoMenuCirclePos() { Command(ToolMode::Circle, &CircleState, true); }
void DoMenuCircleNeg() { Command(ToolMode::Circle, &CircleState, false); }
void DoMenuEllipsePos() { Command(ToolMode::Ellipse, &EllipseState, true); }
void DoMenuEllipseNeg() { Command(ToolMode::Ellipse, &EllipseState, false); }
void DoMenuBezier() { Command(ToolMode::Curve, &BezierState); }
void DoMenuPathBeziers() { Command(ToolMode::Path, &BezierState); }
void DoMenuSelectionMultiple() { Command(ToolMode::MultipleSelection, nullptr); }

bool DoToolMenu(const QString& itemName) {
  namespace P = ParlanCanvasContainer;
  struct Item {
    const char* name;
    QString* text;
    void (*command)();
    ToolMode mode;
  };
  static const Item items[] = {
      {"MenuPoint", &P::MenuPoint, DoMenuPoints, ToolMode::Point},
      {"MenuSegment", &P::MenuSegment, DoMenuSegments, ToolMode::Segment},
      {"MenuPolygone", &P::MenuPolygone, DoMenuPolygone, ToolMode::Polygon},
      {"MenuCirclePos", &P::MenuCirclePos, DoMenuCirclePos, ToolMode::Circle},
      {"MenuCircleNeg", &P::MenuCircleNeg, DoMenuCircleNeg, ToolMode::Circle},
      {"MenuEllipsePos", &P::MenuEllipsePos, DoMenuEllipsePos, ToolMode::Ellipse},
      {"MenuEllipseNeg", &P::MenuEllipseNeg, DoMenuEllipseNeg, ToolMode::Ellipse},
      {"MenuBezier", &P::MenuBezier, DoMenuBezier, ToolMode::Curve},
      {"MenuPathBeziers", &P::MenuPathBeziers, DoMenuPathBeziers, ToolMode::Path},
      {"MenuSelectionMultiple", &P::MenuSelectionMultiple, DoMenuSelectionMultiple, ToolMode::MultipleSelection},
  };
  for (const Item& item : items) {
    if (itemName != QLatin1String(item.name)) continue;
    // The point tool changes nothing by being chosen (each point is a step
    // of its own); every other tool is undone as a whole, back to before it
    // was chosen. Choosing the tool in use ends it: what it did is already
    // in its step, and a step of its own would make the next Undo take
    // nothing back.
    // A construction still waiting for its elements is given up, as Escape
    // gives it up (back to the step it took, the waiting construction gone),
    // before the new tool takes its own step: left waiting, it would stay
    // in the drawing, the listing and the saved file with no elements.
    if (QorCanvasMode == ToolMode::PickArguments && CancelToolInUse) CancelToolInUse();
    const bool ends = QorCanvasMode == item.mode;
    const bool snapshot = item.mode != ToolMode::Point && !ends && UndoModule::StoreCommandForUndo(*item.text);
    item.command();
    ToolSnapshotMode = snapshot ? QorCanvasMode : ToolMode::None;
    return true;
  }
  return false;
}

bool ThisPointIsNew(int32_t x, int32_t y) {
  const TLayer& L = LayerModule::Current();
  const TEchelle& E = LiveScale();
  for (int32_t i = 0; i <= L.PointsIndex; ++i) {
    const TPoint& p = L.PointAt(i);
    if (!IsOfKind(p.Kind, CanbeDeleted)) {
      const TPt q = p.PP.Scale(E);
      const double dx = double(int64_t{q.x} - x), dy = double(int64_t{q.y} - y);
      if (std::abs(dx) < 2.0 && std::abs(dy) < 2.0) return false;
    }
    Framework::YieldToFramework();
  }
  return true;
}

}  // namespace CGraphModule
