#pragma once
// The membership list of a segment, circle, ellipse or Bézier curve: the
// polygons, paths and groups it belongs to, by owner type and owner index in
// the same layer, each with the member's own type. Nearly every element of a
// drawing holds one and most hold no entry: the lists take a pointer each
// and no block while empty.
#include "platform/CompactVector.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class RecordReader;
class RecordWriter;

class TBelong {
public:
  int32_t BelongsToNbrObjects = 0;
  CompactVector<uint64_t> ObjectsKind;   // owner type of each entry
  CompactVector<int32_t> ObjectsIndex;   // owner index of each entry
  // A list files carry after the entries, kept as a file holds it (a new
  // element's is empty): no query writes it, so that a hover or a listing
  // never changes what a save writes.
  CompactVector<uint64_t> ItemIndexOfKindType;
  CompactVector<uint64_t> AsKind;        // member type of each entry

  // Adds (type of kind, index, type of asKind) unless that owner is listed.
  void SetBelonging(uint64_t kind, int32_t index, uint64_t asKind);
  // Counts the entries owned by kind.
  bool IsElementBelongTo(int32_t& count, uint64_t kind) const;
  // The owner indexes of the entries owned by kind, in entry order.
  std::vector<int32_t> OwnersOf(uint64_t kind) const;
  // Removes the entries that match all three exactly.
  void RemoveBelonging(uint64_t kind, int32_t index, uint64_t asKind);
  // Copies the entries (not ItemIndexOfKindType).
  void Set(const TBelong& other);
  // Entries owned by the type of kind with the member type of asKind take the
  // owner index and asKind itself.
  void Remplace(uint64_t kind, int32_t index, uint64_t asKind);
  // The owner and member type names of every entry.
  QStringList LookAt() const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
