#pragma once
// How far the drawing tool in use has gone: which tool is on, the step each
// family of tools awaits, the points of the element under construction (and
// whether the tool created each of them or took it from the drawing), the
// last press accepted, and whether the rubber line follows the mouse. The
// redraw reads it for the curve under construction; the tools
// (canvas/ToolState.h) write it.
#include "geometry/TPt.h"

#include <QString>
#include <cstdint>

namespace CGraphModule {
// The tool in use. The numbers are the ones the program has always given its
// tools (3, 4 and 8 to 12 went with tools it no longer has); code that needs
// a number converts at its edge.
enum class ToolMode : int32_t {
  None = -1,
  Point = 0,
  Segment = 1,
  Polygon = 2,
  Circle = 5,
  Ellipse = 6,
  Curve = 7,
  Path = 13,
  MultipleSelection = 14,
  PickArguments = 15,     // the arguments of a construction
  AddToGroup = 16,
  Animation = 17,         // animations running
};
inline ToolMode QorCanvasMode = ToolMode::None;
// The step each family awaits (1 to 4); 0 at start, -1 once its tool ended.
inline int32_t SegmentState = 0;
inline int32_t CircleState = 0;
inline int32_t EllipseState = 0;
inline int32_t BezierState = 0;
// Points of the element under construction, in the current layer.
inline int32_t Origine = 0;
inline int32_t Extremite = 0;
inline int32_t Center = 0;
inline int32_t Foyer1 = 0;
inline int32_t Foyer2 = 0;
inline int32_t Tendeur1 = 0;
inline int32_t Tendeur2 = 0;
// Whether the tool created each of those points (true) or took it from the
// drawing: ending a tool early removes only what it created.
struct ToolPointsCreated {
  bool Origine = false, Extremite = false, Center = false, Foyer1 = false, Foyer2 = false, Tendeur1 = false,
       Tendeur2 = false;
  // The construction that holds the first control point of a path's later
  // curve in line with its joint, made with that point; -1 for none.
  int32_t JointFunction = -1;
};
inline ToolPointsCreated ToolCreated;
// The drawing pixel of the last accepted press; far away once a tool ended,
// so that the next tool's first press is never taken for a repeat.
inline TPt Previous(-10000, -10000);
// The layer in which the curve under construction was begun.
inline QString BezierLayerName;
// The rubber line follows the mouse.
inline bool ShowRubber = false;
}  // namespace CGraphModule
