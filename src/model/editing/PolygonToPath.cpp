// A polygon of the current layer becomes a smooth closed path of Bézier
// curves through its vertices.
#include "model/GraphModuleDefaults.h"
#include "model/editing/ConversionConstructions.h"
#include "model/editing/ShapeConversion.h"
#include "model/editing/ShapeHandOver.h"
#include "model/editing/SmoothControls.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SharedMembers.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>
#include <vector>

using namespace CGraphModule;

namespace {
// What the conversion has added so far, so that it can be taken back when a
// table cannot grow half-way.
struct Added {
  std::vector<int32_t> points, curves;
  int32_t path = -1;

  void TakeBack(TLayer& L) const {
    for (int32_t p : points) LayerWalks::MarkDeleted(L.PointAt(p).Kind);
    for (int32_t c : curves) LayerWalks::MarkDeleted(SlotTable::Slot(L.Beziers, c).Kind);
    if (path >= 0) LayerWalks::MarkDeleted(SlotTable::Slot(L.PolyBeziers, path).Kind);
  }
};

// The reading mode keeps the new path out of the drawing order: it takes
// the polygon's place there instead.
int32_t AddPathWithoutPlace(TLayer& L) {
  ReadingMode = true;
  int32_t path = -1;
  try {
    path = L.AddPolyBezier();
  } catch (...) {
    ReadingMode = false;
    throw;
  }
  ReadingMode = false;
  return path;
}
}  // namespace

int32_t ShapeConversion::ConvertToBezier(int32_t polygonIndex) {
  TLayer& L = LayerModule::Current();
  TPolygone& polygon = SlotTable::Slot(L.Polygones, polygonIndex);
  const size_t n = std::min(static_cast<size_t>(std::max(polygon.NbrSegsInPolygone, 0)), polygon.Segments.size());
  if (n == 0) return -1;

  // Vertex i is the end side i is entered by going round the polygon (its
  // origin, but for a side swapped against the figure), so that the path
  // goes through every vertex; curve i runs as side i does, its text and
  // heads keeping their direction. The path is closed whatever the
  // polygon's last side does.
  MemberChain::Ends ends(n);
  for (size_t i = 0; i < n; ++i) {
    const TSegment& side = L.SegmentAt(polygon.Segments[i]);
    ends[i] = {side.Org, side.Ext};
  }
  const std::vector<bool> reversed = MemberChain::Reversals(ends);
  std::vector<TControl> spans =
      LayerModule::MemberChainControls(ends, reversed, [&](int32_t p) { return L.PointAt(p).PP; });

  // All first control points, then all second ones.
  Added added;
  for (const bool first : {true, false}) {
    const uint64_t kind = SetBit(SetBit(Point, Standard), first ? PolyBezierTendeur1 : PolyBezierTendeur2);
    for (TControl& span : spans) {
      const int32_t p = L.AddPoint(first ? span.Control1 : span.Control2, kind);
      if (p < 0) {
        added.TakeBack(L);
        return -1;
      }
      added.points.push_back(p);
      (first ? span.Tend1 : span.Tend2) = p;
      Framework::YieldToFramework();
    }
  }

  const int32_t pathIndex = AddPathWithoutPlace(L);
  if (pathIndex < 0) {
    added.TakeBack(L);
    return -1;
  }
  added.path = pathIndex;
  TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, pathIndex);
  path.Raideur = LayerModule::StiffnessOf(Stiffness);
  path.NbrBeziersInPolygone = 0;

  // The curves are drawn with their path: no drawing-order place of their own.
  const bool wasOpen = L.PolyBezierIsOpen;
  L.PolyBezierIsOpen = true;
  const uint64_t curveKind = SetBit(SetBit(Bezier, Standard), PolyBezier);
  for (const TControl& span : spans) {
    const size_t i = added.curves.size();
    // A swapped side gives a swapped curve.
    const uint64_t kind = IsOfKind(L.SegmentAt(polygon.Segments[i]).Kind, Swapped) ? SetBit(curveKind, Swapped) : curveKind;
    const int32_t c = L.AddBezier(span.Org, span.Ext, span.Tend1, span.Tend2, kind);
    if (c < 0) {
      L.PolyBezierIsOpen = wasOpen;
      added.TakeBack(L);
      return -1;
    }
    added.curves.push_back(c);
    path.AddBezier(c);
    TBezier& curve = SlotTable::Slot(L.Beziers, c);
    curve.BelongingTo->SetBelonging(PolyBezier, pathIndex, curve.Kind);
    Framework::YieldToFramework();
  }
  L.PolyBezierIsOpen = wasOpen;

  // From here on nothing can fail: the polygon gives way to the path. A
  // side that another polygon lists too stays that polygon's, and only
  // leaves this one; every other side goes, and a division of it divides its
  // curve from now on.
  std::vector<int32_t> goes, curvesOfGoes;
  std::vector<bool> kept(n, false);
  for (size_t i = 0; i < n; ++i) {
    kept[i] = SharedMembers::ListedByAnother(L, Polygone, polygonIndex, polygon.Segments[i]);
    if (kept[i]) continue;
    goes.push_back(polygon.Segments[i]);
    curvesOfGoes.push_back(path.Beziers[i]);
  }
  ConversionConstructions::CarryOver(L, Segment, goes, Bezier, curvesOfGoes);
  for (size_t i = 0; i < n; ++i) {
    if (kept[i]) {
      SharedMembers::Leave(L, Polygone, polygonIndex, polygon.Segments[i]);
    } else {
      // A group that lists the side itself lists its curve from now on.
      TSegment& side = L.SegmentAt(polygon.Segments[i]);
      TBezier& curve = SlotTable::Slot(L.Beziers, path.Beziers[i]);
      ShapeHandOver::HandOverMemberGroups(L, Segment, polygon.Segments[i], side.BelongingTo.get(), Bezier,
                                          path.Beziers[i], curve.Kind, curve.BelongingTo.get());
      LayerWalks::MarkDeleted(side.Kind);
    }
  }
  LayerWalks::MarkDeleted(polygon.Kind);
  for (size_t i = 0; i < n; ++i) {
    ShapeHandOver::CopyStyle(L.SegmentAt(polygon.Segments[i]), SlotTable::Slot(L.Beziers, path.Beziers[i]));
    Framework::YieldToFramework();
  }

  // Every vertex ends one curve and starts the next.
  for (const TControl& span : spans) {
    SlotKind& o = L.PointAt(span.Org).Kind;
    o = SetBit(SetBit(ResetBit(ResetBit(o, SegOrg), PolygoneOrg), BezierOrg), PolyBezierOrg);
    SlotKind& e = L.PointAt(span.Ext).Kind;
    e = SetBit(SetBit(ResetBit(ResetBit(e, SegExt), PolygoneExt), BezierExt), PolyBezierExt);
    Framework::YieldToFramework();
  }
  // The ends of a side that stays keep its roles.
  for (size_t i = 0; i < n; ++i) {
    if (!kept[i]) continue;
    const TSegment& side = L.SegmentAt(polygon.Segments[i]);
    SlotKind& o = L.PointAt(side.Org).Kind;
    o = SetBit(SetBit(o, SegOrg), PolygoneOrg);
    SlotKind& e = L.PointAt(side.Ext).Kind;
    e = SetBit(SetBit(e, SegExt), PolygoneExt);
  }

  if (IsOfKind(polygon.Kind, BelongToAGroup)) {
    const int32_t g = ShapeHandOver::GroupOf(L, L.SegmentAt(polygon.Segments[0]).BelongingTo.get(), Polygone,
                                             polygonIndex);
    if (g >= 0) {
      path.Kind = SetBit(path.Kind, BelongToAGroup);
      for (const int32_t c : path.Beziers) {
        TBezier& curve = SlotTable::Slot(L.Beziers, c);
        curve.Kind = SetBit(curve.Kind, BelongToAGroup);
        curve.BelongingTo->SetBelonging(Group, g, Bezier);
        Framework::YieldToFramework();
      }
      SlotTable::Slot(L.Groups, g).Replace(Polygone, polygonIndex, PolyBezier, pathIndex);
    }
  }

  ShapeHandOver::HandOverAnimation(L, Polygone, polygonIndex, polygon.Kind, PolyBezier, pathIndex, path.Kind,
                                   path.AnimatedBy);

  path.DrawingOrder = ShapeHandOver::HandOverDrawingOrder(L, Polygone, polygonIndex, polygon.DrawingOrder, PolyBezier,
                                                          pathIndex, path.Kind);
  L.CheckDrawingOrderList();
  L.UpdateDrawingOrder();
  // Any other construction on a side has lost it: it goes, with what is
  // built on its results, rather than stay where the side left it.
  L.MarkFunctionsWithLostArguments();
  // What went with them (their result lines) leaves the drawing order too,
  // as a save would leave it out.
  L.UpdateDrawingOrder();
  L.AddModif();
  return pathIndex;
}
