#pragma once
// The shape of a new construction of each token, as its row in
// ConstructionTokens gives it: how many argument and result elements it has,
// the element type each argument and each result takes, and no parameters.
// The indexes are left 0: the command that starts the construction, argument
// picking and the first evaluation fill them.
#include <cstdint>

class TFunction;

namespace FunctionShapes {
// Gives f the shape of `token` (token, counts and arrays). A token outside
// 0..26 changes nothing.
void Shape(TFunction& f, int32_t token);
}  // namespace FunctionShapes
