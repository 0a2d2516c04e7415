#include "model/editing/TGroup.h"

#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

namespace {
// A member costs 12 bytes in a record; the bound only keeps a damaged count
// from allocating without limit.
constexpr int64_t kMaxMembers = 1 << 24;
}  // namespace

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TGroup::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TGroup::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TGroup::Write(RecordWriter& w) {
  BinaryStream& s = w.Stream();
  s.WriteInt32(AnimatedBy);
  s.WriteInt32(NbrElementsInGroup);
  s.WriteUInt64(Kind);
  Extrema.Write(w);
  for (int32_t i = 0; i < NbrElementsInGroup; ++i) {
    s.WriteInt32(At(ElementIndex, i));
    s.WriteUInt64(At(ElementKind, i));
    Framework::YieldToFramework();
  }
}

void TGroup::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  if (r.Version() > 7) AnimatedBy = s.ReadInt32();
  const int32_t n = s.ReadInt32();
  s.CheckCount(n, 12, kMaxMembers);
  Kind = s.ReadUInt64();
  TRectDbl frame;
  frame.Read(r);
  std::vector<int32_t> indexes(static_cast<size_t>(n));
  std::vector<uint64_t> kinds(static_cast<size_t>(n));
  for (size_t i = 0; i < indexes.size(); ++i) {
    indexes[i] = s.ReadInt32();
    kinds[i] = s.ReadUInt64();
    Framework::YieldToFramework();
  }
  NbrElementsInGroup = n;
  Extrema = frame;
  ElementIndex = std::move(indexes);
  ElementKind = std::move(kinds);
}

void TGroup::LockUnlock(TLayer& L, bool lock) {
  using namespace CGraphModule;
  Kind = lock ? SetBit(Kind, PointLocked) : ResetBit(Kind, PointLocked);
  for (int32_t k = 0; k < NbrElementsInGroup; ++k) {
    L.WithDrawable(At(ElementKind, k), At(ElementIndex, k), [&L, lock](auto& member) { member.LockUnlock(L, lock); });
    Framework::YieldToFramework();
  }
}
