#pragma once
// The unit in which the program shows lengths and positions, and the names
// of the user units as the scale dialog set them. Read them through
// view/UserUnits.h, which gives the names in force.
#include <QString>
#include <cstdint>

namespace App {
// 0 user units, 1 screen pixels, 2 paper (in the paper unit App::Unit).
inline int32_t UnitDisplay = 0;
// The names of the user units of the x and y axes and of lengths as the
// scale dialog set them; empty until then (or when the user kept the
// language's own name), when the language's default names stand.
inline QString UnitX;
inline QString UnitY;
inline QString UnitL;
}  // namespace App
