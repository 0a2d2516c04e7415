#pragma once
// A group: a list of member elements of its layer, by type and slot, with
// its own kind word and frame.
#include "geometry/SlotKind.h"
#include "geometry/TRectDbl.h"

#include <cstdint>
#include <vector>

class RecordReader;
class RecordWriter;
class TLayer;
class TPtDbl;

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
  // that member's own LockUnlock in the current layer; other members are
  // left as they are. Nothing is marked modified.
  void LockUnlock(bool lock);

  // Copies group `index` of `from` into `to` (TGroup_Copy.cpp): a new group
  // of the copies of its members (each by its own kind's copy, points once
  // per walk; a member already copied in this walk is left out). The handle
  // to.CopiedAt(slot) receives the new group and the union of its members'
  // frames. The new group's index.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);
};
