// A path of the current layer becomes the polygon of the chords of its
// curves, and a path's control points are placed anew for another stiffness.
#include "model/GraphModuleDefaults.h"
#include "model/editing/ConversionConstructions.h"
#include "model/editing/ShapeConversion.h"
#include "model/editing/ShapeHandOver.h"
#include "model/editing/SmoothControls.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/PointUse.h"
#include "model/layers/SharedMembers.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>
#include <vector>

using namespace CGraphModule;

namespace {
size_t CurveCount(const TPolyBezier& path) {
  return std::min(static_cast<size_t>(std::max(path.NbrBeziersInPolygone, 0)), path.Beziers.size());
}

// The reading mode keeps the new polygon out of the drawing order: it takes
// the path's place there instead.
int32_t AddPolygonWithoutPlace(TLayer& L) {
  ReadingMode = true;
  int32_t polygon = -1;
  try {
    polygon = L.AddPolygone();
  } catch (...) {
    ReadingMode = false;
    throw;
  }
  ReadingMode = false;
  return polygon;
}

// The control points of the curves that go (all but those another path
// keeps), each with the alignment that held it in line at its joint, unless
// something besides the path's own points and ties still uses it: such a
// point stays, freed from its alignment.
void ReleaseControlPoints(TLayer& L, const TPolyBezier& path, const std::vector<bool>& kept) {
  std::vector<int32_t> own, controls;
  for (size_t i = 0, n = CurveCount(path); i < n; ++i) {
    if (kept[i]) continue;
    const TBezier& c = SlotTable::Slot(L.Beziers, path.Beziers[i]);
    own.insert(own.end(), {c.Org, c.Ext, c.Tend1, c.Tend2});
    controls.insert(controls.end(), {c.Tend1, c.Tend2});
  }
  // The alignments go first, then what still uses each point is found in
  // one walk of the layer for all of them: a path of n curves costs one
  // walk, not n.
  std::vector<int32_t> live;
  std::vector<bool> aligned;
  for (const int32_t p : controls) {
    if (!LayerWalks::IsLive(L.Points, p)) continue;
    TPoint& point = L.PointAt(p);
    const bool tie = IsOfKind(point.Kind, Calculated) && point.FunctionToken == 0;
    if (tie) {
      L.DeleteFunction(point.FromFunction, point.FunctionToken);
      point.FromFunction = -1;
      point.FunctionToken = -1;
    }
    live.push_back(p);
    aligned.push_back(tie);
    Framework::YieldToFramework();
  }
  const std::vector<bool> used = LayerWalks::PointsAreUsed(L, live, own);
  for (size_t k = 0; k < live.size(); ++k) {
    TPoint& point = L.PointAt(live[k]);
    if (used[k]) {
      if (aligned[k]) point.Kind = ResetBit(point.Kind, Calculated);
    } else {
      LayerWalks::MarkDeleted(point.Kind);
    }
  }
}

}  // namespace

int32_t ShapeConversion::ConvertToPolygone(int32_t pathIndex) {
  TLayer& L = LayerModule::Current();
  TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, pathIndex);
  const size_t n = CurveCount(path);
  if (n == 0) return -1;

  // One new side per curve, drawn with the polygon. A segment already
  // joining the same two points is another figure's (a free segment, the
  // side of another polygon on the same vertices): taken as this polygon's
  // side, it would go with this polygon, or this one with it.
  std::vector<int32_t> sides(n), added;
  auto takeBack = [&] {
    for (const int32_t s : added) LayerWalks::MarkDeleted(L.SegmentAt(s).Kind);
  };
  const bool wasOpen = L.PolygoneIsOpen;
  L.PolygoneIsOpen = true;
  for (size_t i = 0; i < n; ++i) {
    const TBezier& curve = SlotTable::Slot(L.Beziers, path.Beziers[i]);
    // The polygon tool's kind of side; a swapped curve gives a swapped side.
    const uint64_t kind = SetBit(SetBit(Segment, Standard), Polygone);
    const int32_t side = L.AddSegment(curve.Org, curve.Ext, IsOfKind(curve.Kind, Swapped) ? SetBit(kind, Swapped) : kind);
    if (side < 0) {
      L.PolygoneIsOpen = wasOpen;
      takeBack();
      return -1;
    }
    added.push_back(side);
    sides[i] = side;
    Framework::YieldToFramework();
  }
  L.PolygoneIsOpen = wasOpen;
  const int32_t polygonIndex = AddPolygonWithoutPlace(L);
  if (polygonIndex < 0) {
    takeBack();
    return -1;
  }
  TPolygone& polygon = SlotTable::Slot(L.Polygones, polygonIndex);

  // From here on nothing can fail: the path gives way to the polygon. A
  // curve that another path lists too stays that path's, and only leaves
  // this one; every other curve goes, and a division of it divides its side
  // from now on.
  std::vector<bool> kept(n, false);
  std::vector<int32_t> goes, sidesOfGoes;
  for (size_t i = 0; i < n; ++i) {
    kept[i] = SharedMembers::ListedByAnother(L, PolyBezier, pathIndex, path.Beziers[i]);
    if (kept[i]) continue;
    goes.push_back(path.Beziers[i]);
    sidesOfGoes.push_back(sides[i]);
  }
  ConversionConstructions::CarryOver(L, Bezier, goes, Segment, sidesOfGoes);
  for (size_t i = 0; i < n; ++i) {
    polygon.AddSegment(sides[i]);
    TSegment& side = L.SegmentAt(sides[i]);
    side.BelongingTo->SetBelonging(Polygone, polygonIndex, side.Kind);
    if (kept[i]) {
      SharedMembers::Leave(L, PolyBezier, pathIndex, path.Beziers[i]);
    } else {
      // A group that lists the curve itself lists its side from now on.
      TBezier& curve = SlotTable::Slot(L.Beziers, path.Beziers[i]);
      ShapeHandOver::HandOverMemberGroups(L, Bezier, path.Beziers[i], curve.BelongingTo.get(), Segment, sides[i],
                                          side.Kind, side.BelongingTo.get());
      LayerWalks::MarkDeleted(curve.Kind);
    }
    Framework::YieldToFramework();
  }
  LayerWalks::MarkDeleted(path.Kind);
  ReleaseControlPoints(L, path, kept);

  for (size_t i = 0; i < n; ++i) {
    ShapeHandOver::CopyStyle(SlotTable::Slot(L.Beziers, path.Beziers[i]), L.SegmentAt(sides[i]));
    Framework::YieldToFramework();
  }

  for (const int32_t s : sides) {
    const TSegment& side = L.SegmentAt(s);
    SlotKind& o = L.PointAt(side.Org).Kind;
    o = ResetBit(ResetBit(SetBit(SetBit(o, SegOrg), PolygoneOrg), PolyBezierOrg), BezierOrg);
    SlotKind& e = L.PointAt(side.Ext).Kind;
    e = ResetBit(ResetBit(SetBit(SetBit(e, SegExt), PolygoneExt), PolyBezierExt), BezierExt);
    Framework::YieldToFramework();
  }

  if (IsOfKind(path.Kind, BelongToAGroup)) {
    const int32_t g = ShapeHandOver::GroupOf(L, SlotTable::Slot(L.Beziers, path.Beziers[0]).BelongingTo.get(),
                                             PolyBezier, pathIndex);
    if (g >= 0) {
      polygon.Kind = SetBit(polygon.Kind, BelongToAGroup);
      for (const int32_t s : sides) {
        TSegment& side = L.SegmentAt(s);
        side.Kind = SetBit(side.Kind, BelongToAGroup);
        side.BelongingTo->SetBelonging(Group, g, Segment);
        Framework::YieldToFramework();
      }
      SlotTable::Slot(L.Groups, g).Replace(PolyBezier, pathIndex, Polygone, polygonIndex);
    }
  }

  ShapeHandOver::HandOverAnimation(L, PolyBezier, pathIndex, path.Kind, Polygone, polygonIndex, polygon.Kind,
                                   polygon.AnimatedBy);

  polygon.DrawingOrder = ShapeHandOver::HandOverDrawingOrder(L, PolyBezier, pathIndex, path.DrawingOrder, Polygone,
                                                             polygonIndex, polygon.Kind);
  L.UpdateDrawingOrder();
  L.CheckDrawingOrderList();
  // Any other construction on a curve or a control point that went has lost
  // it: it goes, with what is built on its results.
  L.MarkFunctionsWithLostArguments();
  // What went with them (their result lines) leaves the drawing order too,
  // as a save would leave it out.
  L.UpdateDrawingOrder();
  L.AddModif();
  return polygonIndex;
}

void ShapeConversion::ChangeStiffness(int32_t pathIndex) {
  TLayer& L = LayerModule::Current();
  TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, pathIndex);
  const size_t n = CurveCount(path);
  // Taken as closed through the vertex each curve is entered by, in the
  // path's order, each curve keeping its own direction (one swapped against
  // the path included): an open path's last end point plays no part.
  const std::vector<TControl> spans = LayerModule::MemberChainControls(
      path.ChainEnds(L), path.ChainReversals(L), [&](int32_t p) { return L.PointAt(p).PP; });
  for (size_t i = 0; i < n; ++i) {
    const TBezier& curve = SlotTable::Slot(L.Beziers, path.Beziers[i]);
    L.PointAt(curve.Tend1).PP.Set(spans[i].Control1);
    L.PointAt(curve.Tend2).PP.Set(spans[i].Control2);
    Framework::YieldToFramework();
  }
  path.Raideur = LayerModule::StiffnessOf(Stiffness);
  // The path and every control point it moved, for the repair of the screen.
  ChangeMarks::MarkMoved(L, PolyBezier, pathIndex);
}
