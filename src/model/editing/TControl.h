#pragma once
// One span of a smooth chain of vertices while its Bézier curve is being
// made: the indices of its two end points, where its two control points go,
// and, once they exist, the indices of those control points. Lives only for
// one conversion or stiffness change; never stored.
#include "geometry/TPtDbl.h"

#include <cstdint>

struct TControl {
  int32_t Org = 0;   // the span's first vertex
  int32_t Ext = 0;   // its last vertex
  TPtDbl Control1;   // the control point next to Org
  TPtDbl Control2;   // the control point next to Ext
  int32_t Tend1 = 0; // the point that holds Control1
  int32_t Tend2 = 0; // the point that holds Control2
};
