#pragma once
// A group: a list of member elements of its layer, by type and slot, with
// its own kind word and frame.
#include "geometry/SlotKind.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class RecordReader;
class RecordWriter;
class TEchelle;
class TLayer;

class TGroup {
public:
  int32_t NbrElementsInGroup = 0;
  std::vector<int32_t> ElementIndex;  // slot of each member in its table
  std::vector<uint64_t> ElementKind;  // type constant of each member
  SlotKind Kind;
  TRectDbl Extrema;
  int32_t AnimatedBy = -1;
  double Zoom_ = 1.0;  // animation zoom; never stored

  // Record: AnimatedBy (from version 8 on), member count, Kind, Extrema, then
  // each member's index and type.
  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);

  // Sets (true) or clears PointLocked on the group, then on each segment,
  // circle, ellipse, curve, polygon and path among its members, through
  // that member's own LockUnlock in L, the group's layer; other members are
  // left as they are. Nothing is marked modified.
  void LockUnlock(TLayer& L, bool lock);

  // This group becomes a copy of `source`'s members, kind word and frame
  // (its own AnimatedBy and Zoom stay).
  void Set(const TGroup& source);
  // The group's information text.
  QString GetInfos() const;
  // The first member (oldKind, oldIndex) becomes (newKind, newIndex).
  void Replace(uint64_t oldKind, int32_t oldIndex, uint64_t newKind, int32_t newIndex);

  // The member walks (TGroup_Walks.cpp). Each hands its operation to every
  // member in L, the group's layer, in member order (a polygon or path to
  // its own walk over its sides or curves); a member not yet marked
  // AlreadyCopied takes it, and every point moves once, marking itself.
  // The caller clears the marks of the layer afterwards. L is marked
  // modified once at the end. A member that names no live element is
  // passed over. A shift by pixels is made at the scale E.
  void Shift(TLayer& L, const TPt& d, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& d);
  void Flip(TLayer& L, int32_t direction, const TRectDbl& frame);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  // Sets or clears Selected on every member and on the sides and curves of
  // member polygons and paths; the group's own kind word is the caller's.
  void SetSelected(bool selected);
  // The mean of the members' defining points (a point counted once for
  // each member, side or curve that uses it), in user units. A group with
  // no member that has points has no centre. The members are those of L.
  std::optional<TPtDbl> GetCdg(const TLayer& L) const;
  // Zooms about, or turns about, the centre of gravity, marking cleared
  // before and after; a group without a centre is left as it is. False
  // then.
  bool ZoomAboutCentre(TLayer& L, const TPtDbl& factors);
  bool RotateAboutCentre(TLayer& L, double angle);

  // Copies group `index` of `from` into `to` (TGroup_Copy.cpp): a new group
  // of the copies of its members (each by its own kind's copy, points once
  // per walk; a member already copied in this walk is left out). The handle
  // to.CopiedAt(slot) receives the new group and the union of its members'
  // frames. The new group's index.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);
};
