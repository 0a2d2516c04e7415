#pragma once
// What shows the tool in use: the Tools menu items checked, the step picture
// and the help line of the tool and help window. One table, from the tool
// mode and the step of that mode's own tool.
#include <QString>
#include <cstdint>
#include <vector>

namespace CGraphModule {
enum class ToolMode : int32_t;  // tools/ToolState.h

struct ToolSigns {
  // The names of the Tools menu items to check; every other is unchecked.
  std::vector<QString> checked;
  // The asset name of the step picture; empty: the picture stays as it is.
  QString picture;
  // The help line, a text variable of a string module, which the tool window
  // reads again after a language switch; null: it stays as it is.
  const QString* help = nullptr;
  // No tool: the description of the hovered element is emptied and the
  // padlock hidden.
  bool noTool = false;
};

// The signs for a mode and the steps of the tools (only the mode's own
// tool's step is read, and the sense only for circles and ellipses).
ToolSigns SignsFor(ToolMode mode, int32_t segmentState, int32_t circleState, int32_t ellipseState,
                   int32_t bezierState, bool trigo);
// The signs for the tool state as it stands.
ToolSigns CurrentToolSigns();
// Every Tools menu item that a tool checks.
const std::vector<QString>& ToolItemNames();
}  // namespace CGraphModule
