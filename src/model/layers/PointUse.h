#pragma once
// Whether anything in a layer still needs one of its points: a command that
// gives up a point of its own (an arc closed drops its end point and its
// connection point) may release it only when nothing else refers to it,
// since the slot of a released point goes to the next point added and every
// reference left would silently follow that new point.
#include <cstdint>
#include <utility>
#include <vector>

class TLayer;

namespace LayerWalks {
// Point i is named by a live segment, circle, ellipse or curve (an arc's
// connection point included, a whole curve's unused one not), by a live
// construction among its arguments or its results, by a live group as a
// member, or by a live animation as the animated element or its trajectory.
bool PointIsUsed(const TLayer& L, int32_t i);
// The same, except that a construction naming nothing but points of `own`
// (the joint ties between the points of a path) does not count: it goes
// with those points when they are given up together.
bool PointIsUsed(const TLayer& L, int32_t i, const std::vector<int32_t>& own);
// PointIsUsed(L, p, own) for every p of `points` at once, each source walked
// once: a command giving up thousands of points costs one walk of the layer,
// not one for each point.
std::vector<bool> PointsAreUsed(const TLayer& L, const std::vector<int32_t>& points, const std::vector<int32_t>& own);

// PointIsUsed(L, p, own) asked point after point while deletions go on
// between the questions (what a deletion frees may free another point):
// what names each point is listed once, and a question looks at that
// point's list alone, each lister's liveness read as it is then. Valid
// while nothing is added to L and no reference in it changes.
class PointUses {
public:
  PointUses(const TLayer& L, const std::vector<int32_t>& own);
  bool Used(int32_t i) const;

private:
  enum class Lister : uint8_t { Segment, Circle, Ellipse, Bezier, Construction, Group, Animation };
  const TLayer& layer_;
  std::vector<std::vector<std::pair<Lister, int32_t>>> byPoint_;
};
}  // namespace LayerWalks
