#pragma once
// The state of the drawing tools beyond how far the one in use has gone
// (render/ToolProgress.h): the group the add-to-group mode adds to, the
// tool and help window, the end of a tool and the commands that switch the
// tools on and off. One tool runs at a time.
#include "render/ToolProgress.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace CGraphModule {
// The group that the add-to-group mode adds to.
inline int32_t SelectedForAddIndex = -1;
// Stands in for the making of the group of the multiple selection when the
// tool that collects it ends (CGraphModule::GroupTheMultiSelection when
// empty).
inline std::function<void()> CreateGroupOfMultiSelection;
// Stops running animations and puts their elements back.
inline std::function<void()> StopAnimations;
// The group of the elements the multiple selection lists, made in the
// current layer when it lists two or more (the canvas is then redrawn);
// the list is left to the caller. The new group's slot, else -1.
int32_t GroupTheMultiSelection();

struct ToolSigns;

// The tool and help window: it shows the tool in use and its step, and what
// the mouse is over. Without it the menus alone follow the tool.
class ToolWindow {
public:
  virtual ~ToolWindow() = default;
  // The step picture and the help line of the tool in use.
  virtual void ShowToolSigns(const ToolSigns& signs) = 0;
  // The description of the element under the mouse and the position line
  // (HintDescription, HintPathText, HintLocked) changed.
  virtual void ShowHover() = 0;
};
inline ToolWindow* HintWindow = nullptr;
// Cancels the tool in use when the tool window's picture is clicked
// (CGraphModule::CancelTool, which installs itself); while it is empty
// nothing happens.
inline void (*CancelToolInUse)() = nullptr;
// The check marks of the Tools menu items, the window's step picture and
// help line follow the tool mode and its step; the multiple selection is
// emptied and the canvas repainted.
void ResetToolsCheck();
// The tool that the Tools menu started took an undo snapshot when it
// started: this is its mode (None when the tool in use took none).
inline ToolMode ToolSnapshotMode = ToolMode::None;

// Ends the current tool: what it had under way is finished or, for the
// points it created for an unfinished element, taken away; the mode
// becomes None.
void DoIdle();
// Leaving the polygon or the path tool, however it happens, closes the
// element under way: a segment or curve made later with another tool must
// neither lose its own place in the drawing order nor join it.
void LeaveCompoundTool(ToolMode mode);

// The commands of the Tools menu: each switches its tool on at step 1, or
// off when it is the tool in use.
void DoMenuPoints();
void DoMenuSegments();
void DoMenuPolygone();
void DoMenuCirclePos();
void DoMenuCircleNeg();
void DoMenuEllipsePos();
void DoMenuEllipseNeg();
void DoMenuBezier();
void DoMenuPathBeziers();
void DoMenuSelectionMultiple();

// A Tools menu item chosen, by its name ("MenuSegment" ...): every item but
// the point tool's first takes an undo snapshot named after the item's text,
// then runs its command. False for a name that is no tool item.
bool DoToolMenu(const QString& itemName);

// No live point of the current layer lies within one pixel of drawing pixel
// (x, y) on both axes.
bool ThisPointIsNew(int32_t x, int32_t y);
}  // namespace CGraphModule
