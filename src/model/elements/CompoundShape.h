#pragma once
// What the polygon (a list of segments) and the path (a list of Bézier
// curves) share: a compound owns no geometry, only an ordered list of member
// indices into its layer's table of its member kind, with its own
// kind word, frame, drawing-order place, animation link and size factor.
// Every whole-element operation is passed on to the members in list order.
//
// The transforms never mark anything themselves: the point operations the
// members call move each point once per walk and mark it, so a vertex shared
// by two members moves once; a member already marked AlreadyCopied is passed
// over. The callers clear the marks around each walk.
#include "geometry/SlotKind.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"
#include "model/elements/MemberChain.h"

#include <QString>
#include <cstdint>
#include <vector>

class RecordReader;
class RecordWriter;
class TEchelle;
class TLayer;
struct PaintContext;

template <typename Member>
class TCompound {
public:
  virtual ~TCompound() = default;

  SlotKind Kind;
  TRectDbl Extrema;  // union of the drawn members' frames, user units
  int32_t DrawingOrder = 0;
  int32_t AnimatedBy = -1;
  // The compound's own size factor beside its members'; the animations and
  // the style dialog keep it, nothing here reads it.
  double Zoom_ = 1.0;

  // No compound holds more members than this: a record claiming more is
  // damaged.
  static constexpr int32_t kMaxMembers = 1 << 24;

  // Each member's operation of the same name, in list order, on the members
  // in L (the compound's layer, whatever layer is current); L is then
  // marked modified, also when nothing moved. A shift by pixels is made at
  // the scale E.
  void Shift(TLayer& L, const TPt& v, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& v);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  void Flip(TLayer& L, int32_t mode, const TRectDbl& frame);
  // Sets or clears PointLocked on the compound and on every member (marked
  // ones included); nothing is marked modified.
  void LockUnlock(TLayer& L, bool lock);
  // The mean of the members' centres; the zero point when there is none.
  TPtDbl GetCdg(const TLayer& L) const;
  // The frame of Extrema in the compounds' frame colour.
  void DrawExtrema(const PaintContext& ctx) const;

  // The number of members that really are in the list.
  int32_t MemberTotal() const;
  // Puts `index` into the list right after the first place of `member`, so
  // that a member cut in two keeps its pieces next to each other; at the end
  // when `member` is not in the list. Nothing is checked, marked or drawn.
  void InsertAfter(int32_t member, int32_t index);
  // The same, right before the first place of `member` (at the end when it
  // is not in the list).
  void InsertBefore(int32_t member, int32_t index);
  // The members' ends (Org, Ext) in list order, and for each whether the
  // figure's chain of vertices runs through it against its own direction
  // (MemberChain::Reversals).
  MemberChain::Ends ChainEnds(const TLayer& L) const;
  std::vector<bool> ChainReversals(const TLayer& L) const;
  // The member at position k of the list, from the table of `L`.
  Member& MemberAt(const TLayer& L, int32_t k) const;

protected:
  // The list and its count, under the names each compound gives them.
  virtual std::vector<int32_t>& List() = 0;
  virtual const std::vector<int32_t>& List() const = 0;
  virtual int32_t& Count() = 0;
  virtual int32_t Count() const = 0;

  // Appends a member: nothing is checked, marked or drawn.
  void Append(int32_t index);
  // The information text; `blankAfterGroup` is the path's spelling, whose
  // group number follows the group text after a blank instead of a comma.
  QString Infos(const TLayer& L, bool blankAfterGroup) const;
  // The record's opening fields: AnimatedBy, DrawingOrder, Extrema, Kind.
  void WriteHead(RecordWriter& w);
  void ReadHead(RecordReader& r);
  // The member count and the member indices.
  void WriteMembers(RecordWriter& w) const;
  void ReadMembers(RecordReader& r);
  // Extrema becomes the union of the frames of the members that are drawn
  // (neither deleted nor virtual); unchanged when there is none.
  void UniteMemberFrames(const TLayer& L);
  // The member is drawn at all: neither deleted nor virtual.
  static bool IsDrawable(const Member& m);

private:
  template <typename Op>
  void Transform(TLayer& L, Op op);
};
