/*
 * Keeps an element's list of owners in three parallel arrays, where one position gives the owner's
 * kind, its index and its AsKind word. Adding and removing touch all three at the same position,
 * then set BelongsToNbrObjects to their length. Read takes the fields in the order Write puts
 * them, so the two must change together.
 */
#include "model/TBelong.h"

#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Framework.h"

using namespace CGraphModule;

namespace {
// No element belongs to more owners than a layer can hold in practice; the
// bound only keeps a damaged count from allocating without limit.
constexpr int64_t kMaxEntries = 1 << 24;
}  // namespace

// asKind plays no part in the match: an owner found in the list keeps the AsKind it has.
void TBelong::SetBelonging(uint64_t kind, int32_t index, uint64_t asKind) {
  for (size_t i = 0; i < ObjectsKind.size(); ++i) {
    if (ObjectsKind[i] == kind && ObjectsIndex[i] == index) return;
    Framework::YieldToFramework();
  }
  ObjectsKind.push_back(GetKind(kind));
  ObjectsIndex.push_back(index);
  AsKind.push_back(GetKind(asKind));
  BelongsToNbrObjects = static_cast<int32_t>(ObjectsKind.size());
}

bool TBelong::IsElementBelongTo(int32_t& count, uint64_t kind) const {
  count = 0;
  for (uint64_t k : ObjectsKind)
    if (k == kind) ++count;
  return count > 0;
}

std::vector<int32_t> TBelong::OwnersOf(uint64_t kind) const {
  std::vector<int32_t> owners;
  for (size_t i = 0; i < ObjectsKind.size() && i < ObjectsIndex.size(); ++i)
    if (ObjectsKind[i] == kind) owners.push_back(ObjectsIndex[i]);
  return owners;
}

// An entry goes only when all three values match exactly. After an erase the next entry slides
// into place i, so i advances only when nothing was removed; with matches at 1 and 2, both are
// seen at i = 1.
void TBelong::RemoveBelonging(uint64_t kind, int32_t index, uint64_t asKind) {
  for (size_t i = 0; i < ObjectsKind.size();) {
    if (ObjectsKind[i] == kind && ObjectsIndex[i] == index && AsKind[i] == asKind) {
      ObjectsKind.erase(ObjectsKind.begin() + static_cast<std::ptrdiff_t>(i));
      ObjectsIndex.erase(ObjectsIndex.begin() + static_cast<std::ptrdiff_t>(i));
      AsKind.erase(AsKind.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
    Framework::YieldToFramework();
  }
  BelongsToNbrObjects = static_cast<int32_t>(ObjectsKind.size());
}

void TBelong::Set(const TBelong& other) {
  BelongsToNbrObjects = other.BelongsToNbrObjects;
  ObjectsKind = other.ObjectsKind;
  ObjectsIndex = other.ObjectsIndex;
  AsKind = other.AsKind;
}

// The old index is not compared: every entry that agrees in both kinds takes the new one.
void TBelong::Remplace(uint64_t kind, int32_t index, uint64_t asKind) {
  for (size_t i = 0; i < ObjectsKind.size(); ++i) {
    if (GetKind(ObjectsKind[i]) == GetKind(kind) && GetKind(AsKind[i]) == GetKind(asKind)) {
      ObjectsIndex[i] = index;
      AsKind[i] = asKind;
    }
    Framework::YieldToFramework();
  }
}

QStringList TBelong::LookAt() const {
  QStringList names;
  for (size_t i = 0; i < ObjectsKind.size(); ++i)
    names << GetElementName(ObjectsKind[i]) + "/" + GetElementName(AsKind[i]);
  return names;
}

// The argument-free forms write and read at the open document stream.
void TBelong::Write() const {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TBelong::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

void TBelong::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  // The count comes from the array, not from BelongsToNbrObjects, so it agrees with the entries
  // that follow.
  s.WriteInt32(static_cast<int32_t>(ObjectsKind.size()));
  for (size_t i = 0; i < ObjectsKind.size(); ++i) {
    s.WriteInt32(ObjectsIndex[i]);
    s.WriteUInt64(ObjectsKind[i]);
    s.WriteUInt64(AsKind[i]);
  }
  // The last index is written, not the count: 3 items give 2, none gives -1, and Read adds the 1
  // back.
  s.WriteInt32(static_cast<int32_t>(ItemIndexOfKindType.size()) - 1);
  for (uint64_t v : ItemIndexOfKindType) s.WriteUInt64(v);
}

void TBelong::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  const int32_t count = s.ReadInt32();
  // An entry takes 4 + 8 + 8 = 20 bytes; the count is checked before any vector is sized by it.
  s.CheckCount(count, 20, kMaxEntries);
  std::vector<uint64_t> kinds(static_cast<size_t>(count)), asKinds(static_cast<size_t>(count));
  std::vector<int32_t> indexes(static_cast<size_t>(count));
  for (size_t i = 0; i < kinds.size(); ++i) {
    indexes[i] = s.ReadInt32();
    kinds[i] = s.ReadUInt64();
    asKinds[i] = s.ReadUInt64();
  }
  const int32_t last = s.ReadInt32();
  if (last < -1) throw IOException("bad membership record");
  // Widened to 64 bits before adding 1, which would overflow the largest int32_t.
  s.CheckCount(int64_t{last} + 1, 8, kMaxEntries);
  std::vector<uint64_t> items(static_cast<size_t>(int64_t{last} + 1));
  for (uint64_t& v : items) v = s.ReadUInt64();
  // The members are assigned only once everything is read, so an exception above leaves the old
  // lists whole.
  BelongsToNbrObjects = count;
  ObjectsKind = std::move(kinds);
  ObjectsIndex = std::move(indexes);
  AsKind = std::move(asKinds);
  ItemIndexOfKindType = std::move(items);
}
