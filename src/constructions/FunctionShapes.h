#pragma once
// The shape of a new construction of each token: how many argument and
// result elements it has, the element type each argument and each result
// takes, and no parameters. The indexes are left 0: the command that starts
// the construction, argument picking and the first evaluation fill them.
#include <cstdint>

class TFunction;

namespace FunctionShapes {
// The first token and the last.
constexpr int32_t kFirstToken = 0;
constexpr int32_t kLastToken = 26;

// Gives f the shape of `token` (token, counts and arrays). A token outside
// 0..26 changes nothing.
void Shape(TFunction& f, int32_t token);

// An intersection token (2..17): the kind position (segment 0, circle 1,
// ellipse 2, curve 3) of the element the construction is started on and of
// the one still to pick.
bool IsIntersection(int32_t token);
int32_t FirstKindPosition(int32_t token);
int32_t SecondKindPosition(int32_t token);
// The type constant of a kind position.
uint64_t KindAt(int32_t position);
}  // namespace FunctionShapes
