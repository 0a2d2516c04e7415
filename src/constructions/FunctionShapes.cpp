/*
 * Turns a token into the argument and result layout of a construction. Shape sends tokens 2 to 17
 * to ShapeIntersection, which computes the two kinds from the token, and takes the others from
 * literal rows; both go through Fill, which replaces any earlier layout.
 */
#include "constructions/FunctionShapes.h"

#include "constructions/TFunction.h"
#include "geometry/KindWord.h"

#include <initializer_list>

using namespace CGraphModule;

namespace FunctionShapes {
namespace {
constexpr int32_t P = static_cast<int32_t>(Point);
constexpr int32_t S = static_cast<int32_t>(Segment);

// Crossings kept by each intersection token, from token 2 on.
constexpr int32_t kCrossings[16] = {1, 2, 2, 3, 2, 2, 4, 6, 2, 4, 4, 6, 2, 6, 6, 6};

// Parameter counts drop to 0, but the parameter arrays themselves are not touched.
void Fill(TFunction& f, int32_t token, std::initializer_list<uint64_t> args, std::initializer_list<int32_t> results) {
  f.FunctionToken = token;
  f.IntArgumentsNbr = 0;
  f.DblArgumentsNbr = 0;
  f.BooleanArgumentsNbr = 0;
  f.ArgumentElementsNbr = static_cast<int32_t>(args.size());
  f.ResultatsNbr = static_cast<int32_t>(results.size());
  f.ArgumentElementsType.assign(args);
  f.ArgumentElementsIndex.assign(args.size(), 0);
  f.ResultatsType.assign(results);
  f.ResultatsIndex.assign(results.size(), 0);
}

// Token 11 gives positions 9 / 4 = 2 and 9 % 4 = 1, so the arguments become circle then ellipse,
// with kCrossings[9] = 4 point results. The token must be in 2..17, which Shape checks first, or
// the table is read out of bounds.
void ShapeIntersection(TFunction& f, int32_t token) {
  const int32_t a = FirstKindPosition(token), b = SecondKindPosition(token);
  // Argument 0 is always the element whose kind comes first.
  const uint64_t low = KindAt(a < b ? a : b), high = KindAt(a < b ? b : a);
  Fill(f, token, {low, high}, {});
  const int32_t n = kCrossings[token - 2];
  f.ResultatsNbr = n;
  f.ResultatsType.assign(static_cast<size_t>(n), P);
  f.ResultatsIndex.assign(static_cast<size_t>(n), 0);
}
}  // namespace

bool IsIntersection(int32_t token) { return token >= 2 && token <= 17; }
int32_t FirstKindPosition(int32_t token) { return (token - 2) / 4; }
int32_t SecondKindPosition(int32_t token) { return (token - 2) % 4; }

// Position 3 and any value outside 0..3 give Bezier.
uint64_t KindAt(int32_t position) {
  switch (position) {
    case 0: return Segment;
    case 1: return Circle;
    case 2: return Ellipse;
    default: return Bezier;
  }
}

void Shape(TFunction& f, int32_t token) {
  if (IsIntersection(token)) {
    ShapeIntersection(f, token);
    return;
  }
  switch (token) {
    case 0: Fill(f, token, {Point, Point, Point}, {P}); break;
    case 1: Fill(f, token, {0, 0}, {P}); break;
    case 18:
    case 19:
    case 22: Fill(f, token, {Point, Segment}, {P, P, S}); break;
    // Three results match two sectors; NSectors resizes them to (n - 1) * 3 once the number is
    // known, so 5 parts give 12.
    case 20: Fill(f, token, {Segment, Segment}, {P, P, S}); break;
    // One result is a placeholder: Divide replaces it with n points.
    case 21: Fill(f, token, {0}, {P}); break;
    case 23: Fill(f, token, {Point, Circle}, {P, P, P, S, P, P, P, S}); break;
    case 24: Fill(f, token, {Point, Ellipse}, {P, P, P, S, P, P, P, S}); break;
    case 25: Fill(f, token, {Point, Bezier}, {P, P, P, S, P, P, P, S}); break;
    case 26: Fill(f, token, {0, 0}, {}); break;
    default: break;
  }
}
}  // namespace FunctionShapes
