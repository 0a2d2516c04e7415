// Copying a polygon or a path into another layer. The compound itself is
// always made anew; its members are copied as single elements are (points
// once per walk, the member marked), a member already copied in the walk is
// left out, and each copy belongs to the new compound only. The copy handle
// gets the union of the copied members' source frames.
#include "model/constructions/TFunction.h"
#include "model/elements/ElementCopy.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/SlotTable.h"
#include "platform/Framework.h"

#include <optional>

using namespace CGraphModule;
using SlotTable::Slot;

namespace {
// A member keeps its compound's bit (it belongs to the new compound); its
// group and construction go, the group copy giving the group back.
constexpr uint64_t MemberKindOfCopy(uint64_t kind) {
  return kind & ~(BelongToAGroup | Calculated | AlreadyCopied);
}

// The running union of the copied members' frames.
struct Frame {
  TRectDbl rect;
  bool started = false;
  void Add(const TRectDbl& r) {
    if (started) {
      rect = rect.UnionRect(r);
    } else {
      rect.Set(r);
      started = true;
    }
  }
};

// Raises the layer's flag for the building of a compound, and lowers it at
// the end whatever it was.
struct Building {
  bool& flag;
  explicit Building(bool& f) : flag(f) { flag = true; }
  ~Building() { flag = false; }
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
};

// Point p of L is a path's joint tie: its first control point held in line
// by an alignment.
bool IsTied(const TLayer& L, int32_t p) {
  const TPoint& P = L.PointAt(p);
  return IsOfKind(P.Kind, Calculated) && P.FunctionToken == 0;
}

// Holds point `held` of L on the line through `a` and `b` (the joint and
// the other control point), as the path tool does.
void Tie(TLayer& L, int32_t held, int32_t a, int32_t b) {
  // An alignment takes no undo snapshot of its own.
  const int32_t f = L.NewFunction(0, false);
  if (f < 0) return;
  TFunction& fn = Slot(L.Functions, f);
  fn.ArgumentElementsIndex = {held, a, b};
  fn.ResultatsIndex = {held};
  TPoint& p = L.PointAt(held);
  p.Kind = SetBit(p.Kind, Calculated);
  p.FromFunction = f;
  p.FunctionToken = 0;
  fn.Wait = false;
}
}  // namespace

int32_t ElementCopy::Polygon(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset,
                             const CompoundWay& way, TRectDbl& frame) {
  const int32_t n = to.AddPolygone();
  if (n < 0) return n;
  to.CopiedAt(slot).Index = n;
  Frame united;
  std::optional<Building> open;
  if (way.drawnThroughCompound) open.emplace(to.PolygoneIsOpen);
  for (int32_t j = 0; j < Slot(from.Polygones, index).MemberTotal(); ++j) {
    const int32_t si = Slot(from.Polygones, index).Segments[static_cast<size_t>(j)];
    const uint64_t kind = from.SegmentAt(si).Kind;
    if (!IsOfKind(kind, AlreadyCopied)) {
      const int32_t o = from.CopyPointToLayer(to, from.SegmentAt(si).Org, offset);
      const int32_t e = from.CopyPointToLayer(to, from.SegmentAt(si).Ext, offset);
      TSegment& S = from.SegmentAt(si);
      S.Kind = SetBit(S.Kind, AlreadyCopied);
      const int32_t m = to.AddSegment(o, e, MemberKindOfCopy(kind));
      if (m >= 0) {
        Slot(to.Polygones, n).AddSegment(m);
        TSegment& N = to.SegmentAt(m);
        TakeStyle(N, S);
        N.BelongingTo->SetBelonging(CGraphModule::Polygone, n, CGraphModule::Segment);
        if (IsOfKind(kind, Texte) || S.theString) {
          if (S.theString) N.CopyLabelFrom(S);
          // The label took the heads off; the side keeps its source's stroke.
          N.StrokeRef().SetWithOwnHeads(S.StrokeRef());
        }
        if (way.sidePictures && S.SegPicture && S.SegPicture->Pix) N.CopyPictureFrom(S);
        united.Add(S.ExtremaRef());
      }
    }
    Framework::YieldToFramework();
  }
  frame.Set(united.rect);
  return n;
}

int32_t ElementCopy::Path(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset,
                          const CompoundWay& way, TRectDbl& frame) {
  const int32_t n = to.AddPolyBezier();
  if (n < 0) return n;
  to.CopiedAt(slot).Index = n;
  if (way.stiffness) Slot(to.PolyBeziers, n).Raideur = Slot(from.PolyBeziers, index).Raideur;
  Frame united;
  // The new indices the ties need: the first curve's start and first
  // control point, the second control point of the curve copied last; -1
  // while no such curve was copied in this call, and then no tie is made.
  int32_t firstOrg = -1, firstTend1 = -1, lastTend2 = -1;
  // The ties follow the path round: a curve swapped against it enters the
  // joint by its Ext and its second control point.
  const std::vector<bool> backwards = Slot(from.PolyBeziers, index).ChainReversals(from);
  {
    std::optional<Building> open;
    if (way.drawnThroughCompound) open.emplace(to.PolyBezierIsOpen);
    for (int32_t j = 0; j < Slot(from.PolyBeziers, index).MemberTotal(); ++j) {
      const int32_t bi = Slot(from.PolyBeziers, index).Beziers[static_cast<size_t>(j)];
      const TBezier& s = Slot(from.Beziers, bi);
      const uint64_t kind = s.Kind;
      if (!IsOfKind(kind, AlreadyCopied)) {
        const int32_t org = s.Org, ext = s.Ext, t1 = s.Tend1, t2 = s.Tend2;
        const int32_t nOrg = from.CopyPointToLayer(to, org, offset);
        const int32_t nExt = from.CopyPointToLayer(to, ext, offset);
        const int32_t nT1 = from.CopyPointToLayer(to, t1, offset);
        const int32_t nT2 = from.CopyPointToLayer(to, t2, offset);
        TBezier& B = Slot(from.Beziers, bi);
        B.Kind = SetBit(B.Kind, AlreadyCopied);
        const int32_t c = to.AddBezier(nOrg, nExt, nT1, nT2, MemberKindOfCopy(kind));
        if (c >= 0) {
          Slot(to.PolyBeziers, n).AddBezier(c);
          TBezier& N = Slot(to.Beziers, c);
          if (way.curveFrames) N.Extrema.Set(B.Extrema);
          TakeStyle(N, B);
          N.NbrApproxSeg = B.NbrApproxSeg;
          N.BelongingTo->SetBelonging(CGraphModule::PolyBezier, n, Bezier);
          united.Add(B.Extrema);
          const bool back = backwards[static_cast<size_t>(j)];
          const int32_t entry = back ? nExt : nOrg, entryHandle = back ? nT2 : nT1;
          if (j == 0) {
            firstOrg = entry;
            firstTend1 = entryHandle;
          }
          if (j > 0 && lastTend2 >= 0 && IsTied(from, back ? t2 : t1)) Tie(to, entryHandle, lastTend2, entry);
          lastTend2 = back ? nT1 : nT2;
        }
      }
      Framework::YieldToFramework();
    }
    // A closed path's first control point is tied with the last curve; the
    // source's tie alone tells that the path is closed.
    const TPolyBezier& P = Slot(from.PolyBeziers, index);
    const TBezier* front = P.MemberTotal() > 0 ? &Slot(from.Beziers, P.Beziers.front()) : nullptr;
    if (front && firstTend1 >= 0 && lastTend2 >= 0 && IsTied(from, backwards.front() ? front->Tend2 : front->Tend1))
      Tie(to, firstTend1, lastTend2, firstOrg);
  }
  frame.Set(united.rect);
  return n;
}

int32_t TPolygone::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  TRectDbl frame;
  const int32_t n = ElementCopy::Polygon(from, to, slot, index, offset, ElementCopy::CompoundWay{}, frame);
  if (n >= 0) to.CopiedAt(slot).Extrema.Set(frame);
  return n;
}

int32_t TPolyBezier::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  TRectDbl frame;
  const int32_t n = ElementCopy::Path(from, to, slot, index, offset, ElementCopy::CompoundWay{}, frame);
  if (n >= 0) ElementCopy::Report(to, slot, n, frame);
  return n;
}
