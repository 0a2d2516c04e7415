#include "constructions/CancelTool.h"

#include "canvas/ToolState.h"
#include "constructions/ArgumentPicking.h"
#include "document/UndoModule.h"
#include "model/ToolFeedback.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

namespace CGraphModule {
namespace {
// The tool window reaches the cancel through its hook: it is set up here,
// once, before anything runs.
const bool kCancelInstalled = [] {
  CancelToolInUse = CancelTool;
  return true;
}();
}  // namespace

void CancelTool() {
  if (TLayer* L = LayerModule::CurrentLayer) {
    L->PolygoneIsOpen = false;
    L->PolyBezierIsOpen = false;
  }
  const ToolMode mode = QorCanvasMode;
  // A tool goes back only to a snapshot it took itself: another would undo
  // an earlier, unrelated command. A tool set by other code, or whose
  // snapshot could not be written, took none; so do the alignment and the
  // union but when the menu started them.
  const bool ownSnapshot = mode == ToolMode::PickArguments ? PickingTookSnapshot() : ToolSnapshotMode == mode;
  switch (mode) {
    case ToolMode::Segment: case ToolMode::Polygon: case ToolMode::Circle: case ToolMode::Ellipse:
    case ToolMode::Curve: case ToolMode::Path: case ToolMode::MultipleSelection: case ToolMode::PickArguments:
    case ToolMode::AddToGroup:
      // A tool given up takes back what it drew, not what the clipboard
      // holds: the Undo keeps the clipboard.
      if (ownSnapshot) UndoModule::RestoreFromUndo();
      break;
    case ToolMode::Animation:
      if (StopAnimations) StopAnimations();
      break;
    default: break;
  }
  DoIdle();
  MyBeep();
}
}  // namespace CGraphModule
