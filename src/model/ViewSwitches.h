#pragma once
// The display switches of the View menu and the pen size of elements.
#include <cstdint>

namespace CGraphModule {
inline bool ShowAll = true;           // false hides every drawing aid
inline bool ShowPoints = true;
inline bool ShowDefTools = true;      // definition-tool lines
inline bool ShowDrawingTools = true;  // elements marked as drawing tools
inline bool ShowExtrema = false;
inline int32_t TailleDePlume = 1;     // pen size for drawing elements

// What the canvas shows of the aids that Show all gates: each switch of its
// own shows its aid only while Show all is on. The menu items read these.
inline bool PointsShown() { return ShowAll && ShowPoints; }
inline bool DefToolsShown() { return ShowAll && ShowDefTools; }
inline bool ExtremaShown() { return ShowAll && ShowExtrema; }

// Shows or hides one of those aids by its switch `flag`. Showing one while
// Show all is off turns Show all on with the other gated aids off, so that
// the one asked for appears and nothing else does.
inline void ShowGatedAid(bool& flag, bool shown) {
  if (shown && !ShowAll) {
    ShowAll = true;
    ShowPoints = ShowDefTools = ShowExtrema = false;
  }
  flag = shown;
}
}  // namespace CGraphModule
