#pragma once
// The unit in which the program shows lengths and positions, and the names
// of the user units of the two axes.
#include <QString>
#include <cstdint>

namespace App {
// 0 user units, 1 screen pixels, 2 paper (in the paper unit App::Unit).
inline int32_t UnitDisplay = 0;
// The names of the user units of the x and y axes as the scale dialog set
// them; empty until then, when the language's default names stand.
inline QString UnitX;
inline QString UnitY;
}  // namespace App
