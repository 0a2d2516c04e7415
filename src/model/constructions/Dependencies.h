#pragma once
// What depends on what in a layer: an element is placed from its points,
// and a point that a construction computes is placed from that
// construction's arguments. A construction that would make a point depend on
// itself (a point joined to a point computed from an element drawn on it) is
// refused when it is made: its evaluation would feed its own argument and
// move it at every redraw, without end.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TFunction;
class TLayer;

namespace Dependencies {
// An element as (kind, slot): the kind is a point, segment, circle, ellipse
// or curve kind word.
using Element = std::pair<uint64_t, int32_t>;

// The construction that computes each point, from the result lists of the
// constructions evaluated: one still waiting for its arguments, or not yet
// run, has made no result, and one that lost an argument moves nothing.
// The lowest slot when two name the same point.
std::unordered_map<int32_t, int32_t> Producers(const TLayer& L);
// The points element (type, index) is drawn from (an arc's connection point
// among them); none for a slot that is not live.
std::vector<int32_t> PointsOf(TLayer& L, uint64_t type, int32_t index);
// The arguments of construction k as elements.
std::vector<Element> ArgumentsOf(const TLayer& L, int32_t k);

// Whether element (type, index) of L is placed from point `point`: it is the
// point, or one of its points is, or one of its points is computed by a
// construction whose arguments are, or is the connection point of an arc
// whose points are, and so on.
bool DependsOnPoint(TLayer& L, uint64_t type, int32_t index, int32_t point);
// Whether completing construction f of L, whose arguments are all picked,
// would make a point depend on itself (or would align three points of one
// arc or ellipse, which folds it onto their line). Only the alignment and the union
// turn a point already in the drawing into a computed one; every other
// construction computes new elements, which nothing depends on yet. A
// point that an alignment holds is not aligned a second time: each
// alignment reads where the other put it.
bool WouldCloseACycle(TLayer& L, const TFunction& f);
// The slots of the constructions of L that a redraw evaluates, each after
// the constructions whose results its arguments are drawn from (for an
// arc's connection point, the arc's own points), so that each reads its
// arguments where this redraw puts them. Among those free to
// go, the lowest slot goes first: constructions that follow their slots
// keep the slot order. Constructions caught in a cycle (a document made
// before cycles were refused) come last, in slot order, each once.
std::vector<int32_t> EvaluationOrder(TLayer& L);
// The same, with `caught` set to how many at its end are caught in a cycle
// or wait on one.
std::vector<int32_t> EvaluationOrder(TLayer& L, size_t& caught);

// The redraw's pass over the constructions of L: those downstream of what
// L's journal lists, in that order (ConstructionGraph::Evaluate).
void EvaluateConstructions(TLayer& L);
}  // namespace Dependencies
