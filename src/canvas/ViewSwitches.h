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
}  // namespace CGraphModule
