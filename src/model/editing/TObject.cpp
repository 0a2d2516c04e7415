// The handle's deletion and its copy into another layer; the transforms are
// in TObject_Transform.cpp, the inline copy in TObject_InlineCopy.cpp.
#include "model/editing/TObject.h"

#include "model/LiveView.h"
#include "geometry/TEchelle.h"
#include "geometry/TPtDbl.h"
#include "model/editing/TGroup.h"
#include "model/layers/LayerRetirement.h"
#include "model/layers/DeletionBatch.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/PointUse.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

// Deletes element `index` of type `type` from `L`, keeping its points (an
// arc's connection point goes in any case); false for a type that is not a
// drawn element.
bool DeleteElement(TLayer& L, uint64_t type, int32_t index) {
  if (type == G::Segment) L.DeleteSegment(index, false);
  else if (type == G::Circle) L.DeleteCircle(index, false);
  else if (type == G::Ellipse) L.DeleteEllipse(index, false);
  else if (type == G::Bezier) L.DeleteBezier(index, false);
  else if (type == G::PolyBezier) L.DeletePolyBezier(index, false);
  else if (type == G::Polygone) L.DeletePolygone(index, false);
  else return false;
  return true;
}

// The points the element is built on, appended to `out` (members' points for
// a polygon or path).
void CollectPoints(const TLayer& L, uint64_t type, int32_t index, std::vector<int32_t>& out) {
  if (type == G::Segment) {
    const TSegment& s = L.SegmentAt(index);
    out.insert(out.end(), {s.Org, s.Ext});
  } else if (type == G::Circle) {
    const TCircle& c = Slot(L.Circles, index);
    out.insert(out.end(), {c.Org, c.Ext, c.Center});
  } else if (type == G::Ellipse) {
    const TEllipse& e = Slot(L.Ellipses, index);
    out.insert(out.end(), {e.Org, e.Ext, e.Foyer1, e.Foyer2});
  } else if (type == G::Bezier) {
    const TBezier& b = Slot(L.Beziers, index);
    out.insert(out.end(), {b.Org, b.Ext, b.Tend1, b.Tend2});
  } else if (type == G::Polygone) {
    const TPolygone& p = Slot(L.Polygones, index);
    for (int32_t k = 0; k < p.MemberTotal(); ++k) CollectPoints(L, G::Segment, p.Segments[static_cast<size_t>(k)], out);
  } else if (type == G::PolyBezier) {
    const TPolyBezier& p = Slot(L.PolyBeziers, index);
    for (int32_t k = 0; k < p.MemberTotal(); ++k) CollectPoints(L, G::Bezier, p.Beziers[static_cast<size_t>(k)], out);
  }
}

// Deletes those of `points` that nothing left in the layer uses. A deletion
// can free another point (a construction that needed both goes with the
// first), so the list is gone through until a pass deletes nothing.
// Within a batch of deletions what names each point is listed once, so that
// thousands of points cost a walk of the layer, not one each.
void DeleteUnusedPoints(TLayer& L, const std::vector<int32_t>& points) {
  if (points.empty()) return;
  std::optional<LayerWalks::PointUses> uses;
  if (LayerWalks::DeletionBatch::Of(L)) uses.emplace(L, points);
  for (bool again = true; again;) {
    again = false;
    for (int32_t p : points) {
      if (!LayerWalks::IsLive(L.Points, p)) continue;
      if (uses ? uses->Used(p) : LayerWalks::PointIsUsed(L, p, points)) continue;
      L.DeletePoint(p);
      again = true;
    }
  }
}

// The frame of a single point: its position.
TRectDbl PointFrame(const TPoint& p) {
  TRectDbl r;
  r.Set(p.PP.xx, p.PP.xx, p.PP.yy, p.PP.yy);
  return r;
}
}  // namespace

std::optional<bool> TObject::AskWhetherPointsGo() const {
  if (Type == G::Point) return false;
  const int answer = ShellModule::Get().MsgBox(ParlanCanvasContainer::StrAlsoThePoints,
                                               MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon, QString());
  if (answer == CancelPressed) return std::nullopt;
  return answer == YesPressed;
}

bool TObject::Erase(bool ask) {
  bool withPoints = true;
  if (ask) {
    const std::optional<bool> answer = AskWhetherPointsGo();
    if (!answer) return false;
    withPoints = *answer;
  }
  EraseAnswered(withPoints);
  return true;
}

void TObject::EraseAnswered(bool withPoints) {
  if (!OwnedBy) throw NilObjectException("object handle without its layer");
  if (Index < 0) return;
  TLayer& L = *OwnedBy;
  if (Type == G::Point) {
    // The point itself was asked for: it goes with what is built on it.
    if (withPoints) L.DeletePoint(Index);
    return;
  }
  // The members' deletions, and their points', as one batch: each step's
  // renewal of the drawing order and search for the users of a point do
  // not walk the whole layer again.
  LayerWalks::DeletionBatch batch(L);
  std::vector<int32_t> points;
  if (Type == G::Group) {
    // The group is freed first: the deletion of its members then leaves its
    // lists as they are (only live groups drop the members deleted), and
    // the freed slot keeps them. The members are read from a copy.
    const TGroup members = Slot(L.Groups, Index);
    TGroup& g = Slot(L.Groups, Index);
    g.Kind = G::SetBit(g.Kind, G::CanbeDeleted);
    const size_t n = std::min({static_cast<size_t>(std::max(members.NbrElementsInGroup, 0)), members.ElementKind.size(),
                               members.ElementIndex.size()});
    for (size_t m = 0; m < n; ++m) {
      const uint64_t type = members.ElementKind[m];
      const int32_t index = members.ElementIndex[m];
      if (withPoints) CollectPoints(L, type, index, points);
      DeleteElement(L, type, index);
      Framework::YieldToFramework();
    }
    // An animation of the group goes with it, also when no member's
    // deletion looked (a group of points alone).
    LayerRetirement::RetireAnimationsOfDeleted(L);
  } else {
    if (withPoints) CollectPoints(L, Type, Index, points);
    if (!DeleteElement(L, Type, Index)) return;
  }
  DeleteUnusedPoints(L, points);
}

TPtDbl TObject::CopyOffset(const TRectDbl& frame, bool atMouse) {
  if (!atMouse) return TPtDbl(0, 0);
  // The copy's top-left corner goes where the live view says a paste of its
  // size is seen: at the mouse on the paper, on the paper nearest to it
  // otherwise.
  const TEchelle& E = LiveView::Scale();
  const TPt corner = TPtDbl(frame.xMin, frame.yMax).Scale(E);
  const TPt far = TPtDbl(frame.xMax, frame.yMin).Scale(E);
  const TPt size(std::abs(far.x - corner.x), std::abs(far.y - corner.y));
  const TPtDbl mouse = LiveView::Get().PasteCorner(size).InvScale(E);
  return mouse - TPtDbl(frame.xMin, frame.yMax);
}

TObject& TObject::CopyTo(TLayer& to, int32_t slot, bool atMouse) {
  if (!OwnedBy) throw NilObjectException("object handle without its layer");
  TLayer& from = *OwnedBy;
  TObject& E = to.CopiedAt(slot);
  const uint64_t type = Type;
  const int32_t index = Index;
  // Read before the copy: this handle may be the entry itself (a paste from
  // the clipboard into the clipboard).
  const TRectDbl frame = Extrema;
  E.Type = type;
  const TPtDbl offset = CopyOffset(frame, atMouse);
  if (type == G::Point) {
    E.Index = from.CopyPointToLayer(to, index, offset);
    // The frame of the point copied, so that its paste under the mouse puts
    // it there.
    E.Extrema.Set(PointFrame(from.PointAt(index)));
  } else if (type == G::Segment) {
    E.Index = TSegment::CopyTo(from, to, slot, index, offset);
  } else if (type == G::Polygone) {
    E.Index = TPolygone::CopyTo(from, to, slot, index, offset);
  } else if (type == G::Circle) {
    E.Index = TCircle::CopyTo(from, to, slot, index, offset);
  } else if (type == G::Ellipse) {
    E.Index = TEllipse::CopyTo(from, to, slot, index, offset);
  } else if (type == G::Bezier) {
    E.Index = TBezier::CopyTo(from, to, slot, index, offset);
  } else if (type == G::PolyBezier) {
    E.Index = TPolyBezier::CopyTo(from, to, slot, index, offset);
  } else if (type == G::Group) {
    E.Index = TGroup::CopyTo(from, to, slot, index, offset);
  }
  return E;
}
