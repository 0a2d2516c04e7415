/*
 * Carries out what polygons and paths have in common by walking a list of member indices, looking
 * each one up in the layer's table and handing the work to the member found there. MemberTraits
 * supplies what differs between segments and curves, so each walk is written once. Shifts, zoom,
 * rotation and flip share Transform, while locking, the mean centre and the frame union walk the
 * list themselves. The record methods work in pairs: the fields must be read in the order in which
 * they were written.
 */
#include "model/elements/CompoundShape.h"

#include "model/elements/ExtremaFrame.h"
#include "model/elements/TBezier.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "colours/DisplayColours.h"
#include "model/PaintContext.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
// How a compound reaches what differs between its member kinds.
template <typename Member>
struct MemberTraits;

template <>
struct MemberTraits<TSegment> {
  // A const layer still gives out a member that can be changed, so the same lookup serves the
  // const walks and the transforms.
  static TSegment& At(const TLayer& L, int32_t i) { return SlotTable::Slot(L.Segments, i); }
  static TPtDbl Centre(const TLayer& L, const TSegment& s) { return s.GetCDg(L); }
  // May be null, since a segment holds its frame through a pointer; a curve holds its frame by
  // value, so its address is never null.
  static const TRectDbl* Frame(const TSegment& s) { return s.Extrema.get(); }
  static TBelong* Belonging(TSegment& s) { return s.BelongingTo.get(); }
};

template <>
struct MemberTraits<TBezier> {
  static TBezier& At(const TLayer& L, int32_t i) { return SlotTable::Slot(L.Beziers, i); }
  static TPtDbl Centre(const TLayer& L, const TBezier& b) { return b.GetCdg(L); }
  static const TRectDbl* Frame(const TBezier& b) { return &b.Extrema; }
  static TBelong* Belonging(TBezier& b) { return b.BelongingTo.get(); }
};
}  // namespace

template <typename Member>
int32_t TCompound<Member>::MemberTotal() const {
  // The smaller of the stored count and the list's length, and never below zero: a count of 5 over
  // a list of 3 gives 3, a count of -1 gives 0. Walks bounded by it cannot run past the list.
  return std::max(0, std::min(Count(), static_cast<int32_t>(List().size())));
}

template <typename Member>
Member& TCompound<Member>::MemberAt(const TLayer& L, int32_t k) const {
  // k is a place in the list, not an index into the layer: with the list {7, 4}, k = 1 gives the
  // member in slot 4.
  return MemberTraits<Member>::At(L, At(List(), k));
}

template <typename Member>
bool TCompound<Member>::IsDrawable(const Member& m) {
  return IsVisible(m.Kind);
}

template <typename Member>
void TCompound<Member>::Append(int32_t index) {
  List().push_back(index);
  Count() = static_cast<int32_t>(List().size());
}

template <typename Member>
void TCompound<Member>::InsertAfter(int32_t member, int32_t index) {
  std::vector<int32_t>& list = List();
  // Entries beyond the counted ones are cut first; otherwise the count taken from the list's
  // length below would bring them in as members.
  list.resize(static_cast<size_t>(MemberTotal()));
  const auto at = std::find(list.begin(), list.end(), member);
  // With {4, 7, 9}, putting 12 after 7 gives {4, 7, 12, 9}. The end iterator must not be advanced,
  // hence the separate case for a member not found.
  list.insert(at == list.end() ? at : at + 1, index);
  Count() = static_cast<int32_t>(list.size());
}

template <typename Member>
template <typename Op>
void TCompound<Member>::Transform(TLayer& L, Op op) {
  // The total is read again before each step: a member operation may not
  // change the list, but nothing is lost if it does.
  for (int32_t k = 0; k < MemberTotal(); ++k) {
    Member& m = MemberAt(L, k);
    if (!IsOfKind(m.Kind, AlreadyCopied)) op(m);
    Framework::YieldToFramework();
  }
  // Once for the whole walk, not once for each member.
  L.AddModif();
}

template <typename Member>
void TCompound<Member>::Shift(TLayer& L, const TPt& v, const TEchelle& E) {
  Transform(L, [&](Member& m) { m.Shift(L, v, E); });
}

template <typename Member>
void TCompound<Member>::Shift(TLayer& L, const TPtDbl& v) {
  Transform(L, [&](Member& m) { m.Shift(L, v); });
}

template <typename Member>
void TCompound<Member>::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  Transform(L, [&](Member& m) { m.Zoom(L, factors, frame); });
}

template <typename Member>
void TCompound<Member>::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  Transform(L, [&](Member& m) { m.Rotate(L, angle, centre); });
}

template <typename Member>
void TCompound<Member>::Flip(TLayer& L, int32_t mode, const TRectDbl& frame) {
  Transform(L, [&](Member& m) { m.Flip(L, mode, frame); });
}

// Walks by itself because Transform would pass over marked members and add a modification to the
// layer.
template <typename Member>
void TCompound<Member>::LockUnlock(TLayer& L, bool lock) {
  Kind = lock ? SetBit(Kind, PointLocked) : ResetBit(Kind, PointLocked);
  for (int32_t k = 0; k < MemberTotal(); ++k) {
    MemberAt(L, k).LockUnlock(L, lock);
    Framework::YieldToFramework();
  }
}

template <typename Member>
TPtDbl TCompound<Member>::GetCdg(const TLayer& L) const {
  TPtDbl sum;
  const int32_t total = MemberTotal();
  // Without members there is nothing to average: the sum stays the zero
  // point instead of becoming a division by zero.
  if (total == 0) return sum;
  for (int32_t k = 0; k < total; ++k) {
    const Member& m = MemberAt(L, k);
    // Centres at x = 3, 6 and 9 give 18 / 3 = 6; were the last member marked, the sum would be 9
    // and the result 3. Each member weighs the same, whatever its length.
    if (!IsOfKind(m.Kind, AlreadyCopied)) sum = sum + MemberTraits<Member>::Centre(L, m);
    Framework::YieldToFramework();
  }
  // Members passed over still count: the callers clear the marks first.
  return sum / double(total);
}

template <typename Member>
void TCompound<Member>::DrawExtrema(const PaintContext& ctx) const {
  ExtremaFrame::Draw(ctx, Extrema, ctx.ColourExtremaObject);
}

template <typename Member>
QString TCompound<Member>::Infos(const TLayer& L, bool blankAfterGroup) const {
  namespace P = ParlanCanvasContainer;
  QString s;
  if (IsOfKind(Kind, BelongToAGroup)) {
    const QString group = At(P::StrParam, 12);
    s = P::AjouteA(s, blankAfterGroup ? group + QLatin1Char(' ') : group);
    // The compound keeps no owner list: its first member tells the group.
    if (MemberTotal() > 0) {
      TBelong* belong = MemberTraits<Member>::Belonging(MemberAt(L, 0));
      // A member without an owner record, or one that names no group, leaves the group text
      // without a number.
      const std::vector<int32_t> groups = belong ? belong->OwnersOf(Group) : std::vector<int32_t>();
      if (!groups.empty())
        s = P::AjouteA(s, QStringLiteral("(") + QString::number(groups.front()) + QStringLiteral(")"));
    }
  }
  if (DrawingOrder >= 0) s = P::AjouteA(s, P::StrDrawingOrderInfos + QString::number(DrawingOrder));
  return s;
}

template <typename Member>
void TCompound<Member>::WriteHead(RecordWriter& w) {
  BinaryStream& s = w.Stream();
  s.WriteInt32(AnimatedBy);
  s.WriteInt32(DrawingOrder);
  Extrema.Write(w);
  s.WriteUInt64(Kind);
}

template <typename Member>
void TCompound<Member>::ReadHead(RecordReader& r) {
  BinaryStream& s = r.Stream();
  // Records up to version 7 do not hold this field: it keeps the value it had, and reading it
  // would take the bytes of DrawingOrder instead.
  if (r.Version() > 7) AnimatedBy = s.ReadInt32();
  DrawingOrder = s.ReadInt32();
  Extrema.Read(r);
  Kind = s.ReadUInt64();
}

template <typename Member>
void TCompound<Member>::WriteMembers(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  // The total written is the number of indices that follow, even where the stored count differs
  // from the list's length.
  const int32_t total = MemberTotal();
  s.WriteInt32(total);
  for (int32_t k = 0; k < total; ++k) {
    s.WriteInt32(List()[static_cast<size_t>(k)]);
    Framework::YieldToFramework();
  }
}

template <typename Member>
void TCompound<Member>::ReadMembers(RecordReader& r) {
  BinaryStream& s = r.Stream();
  const int32_t n = s.ReadInt32();
  // Checked against the bytes left before anything is allocated.
  s.CheckCount(n, 4, kMaxMembers);
  // Filled aside and moved into place at the end, so a refused record leaves the former list and
  // count untouched.
  std::vector<int32_t> members(static_cast<size_t>(n));
  for (int32_t& m : members) {
    m = s.ReadInt32();
    Framework::YieldToFramework();
  }
  // No operation lists a member twice; a damaged list that names one member
  // thousands of times would make every walk over it as much longer.
  std::vector<int32_t> sorted = members;
  // Sorting a copy brings equal indices together and keeps the list's own order: {5, 2, 5} becomes
  // {2, 5, 5} and is refused. Repeated negative entries pass.
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 1; k < sorted.size(); ++k)
    if (sorted[k] >= 0 && sorted[k] == sorted[k - 1]) throw IOException("a member named twice in a polygon or path");
  List() = std::move(members);
  Count() = n;
}

template <typename Member>
void TCompound<Member>::UniteMemberFrames(const TLayer& L) {
  bool first = true;
  for (int32_t k = 0; k < MemberTotal(); ++k) {
    const Member& m = MemberAt(L, k);
    const TRectDbl* r = MemberTraits<Member>::Frame(m);
    if (r && IsDrawable(m)) {
      // The first drawn member replaces the old frame instead of joining it; otherwise the frame
      // could grow but never shrink.
      if (first) Extrema.Set(*r);
      else Extrema = Extrema.UnionRect(*r);
      first = false;
    }
    Framework::YieldToFramework();
  }
}

template <typename Member>
void TCompound<Member>::InsertBefore(int32_t member, int32_t index) {
  std::vector<int32_t>& list = List();
  list.resize(static_cast<size_t>(MemberTotal()));
  // With {4, 7, 9}, putting 12 before 7 gives {4, 12, 7, 9}. A member not found yields the end,
  // where inserting appends.
  list.insert(std::find(list.begin(), list.end(), member), index);
  Count() = static_cast<int32_t>(list.size());
}

template <typename Member>
MemberChain::Ends TCompound<Member>::ChainEnds(const TLayer& L) const {
  MemberChain::Ends ends;
  const int32_t total = MemberTotal();
  ends.reserve(static_cast<size_t>(total));
  for (int32_t k = 0; k < total; ++k) {
    const Member& m = MemberAt(L, k);
    // One entry for each list position, marked or undrawn members included, so that the reversals
    // can be looked up by the member's place in the list.
    ends.emplace_back(m.Org, m.Ext);
  }
  return ends;
}

template <typename Member>
std::vector<bool> TCompound<Member>::ChainReversals(const TLayer& L) const {
  return MemberChain::Reversals(ChainEnds(L));
}

// The bodies above are instantiated here for both member kinds, after all of them are defined.
// Another kind needs its own MemberTraits and a line here.
template class TCompound<TSegment>;
template class TCompound<TBezier>;
