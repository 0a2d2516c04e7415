/*
 * Saves and restores one construction as a flat run of fields on the shared document stream, each
 * group of lists preceded by its count. Write and Read must keep the same order and widths, since
 * nothing in the record names a field. An argument type comes back whole only if bits 32 to 63
 * repeat bit 31, as in a word with every bit set.
 */
#include "constructions/TFunction.h"

#include "platform/DocumentStream.h"

namespace {
constexpr int64_t kMaxEntries = 1 << 20;

// Reads a count and checks it against the bytes left before anything is
// allocated for it.
int32_t ReadCount(BinaryStream& s, int64_t bytesEach) {
  const int32_t n = s.ReadInt32();
  s.CheckCount(n, bytesEach, kMaxEntries);
  return n;
}

// The stored count, not the vector's size, decides how many entries are written: with a count of 3
// and one entry held, the other two go out as zero or false.
template <typename T>
T EntryOr(const std::vector<T>& v, int32_t i) {
  return static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T();
}
}  // namespace

void TFunction::Write() const {
  BinaryStream& s = CGraphModule::Stream();
  s.WriteInt32(ArgumentElementsNbr);
  for (int32_t i = 0; i < ArgumentElementsNbr; ++i) s.WriteInt32(EntryOr(ArgumentElementsIndex, i));
  // The record keeps the low 32 bits of each argument type.
  for (int32_t i = 0; i < ArgumentElementsNbr; ++i)
    s.WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(EntryOr(ArgumentElementsType, i))));
  s.WriteInt32(IntArgumentsNbr);
  for (int32_t i = 0; i < IntArgumentsNbr; ++i) s.WriteInt32(EntryOr(IntArguments, i));
  s.WriteInt32(BooleanArgumentsNbr);
  for (int32_t i = 0; i < BooleanArgumentsNbr; ++i) s.WriteBoolean(EntryOr(BooleanArguments, i));
  s.WriteInt32(DblArgumentsNbr);
  for (int32_t i = 0; i < DblArgumentsNbr; ++i) s.WriteDouble(EntryOr(DblArguments, i));
  s.WriteInt32(ResultatsNbr);
  // Types come before indexes here, the reverse of the arguments' order.
  for (int32_t i = 0; i < ResultatsNbr; ++i) s.WriteInt32(EntryOr(ResultatsType, i));
  for (int32_t i = 0; i < ResultatsNbr; ++i) s.WriteInt32(EntryOr(ResultatsIndex, i));
  s.WriteUInt64(Kind);
  s.WriteInt32(FunctionToken);
  s.WriteBoolean(Wait);
  s.WriteBoolean(Creation);
}

void TFunction::Read() {
  BinaryStream& s = CGraphModule::Stream();
  // Filled apart and moved over this object at the end, so an exception on the way leaves the
  // present construction as it was.
  TFunction f;
  // One argument takes 8 bytes in the record, 4 for its index and 4 for its type, so 3 arguments
  // need 24.
  f.ArgumentElementsNbr = ReadCount(s, 8);
  f.ArgumentElementsIndex.resize(static_cast<size_t>(f.ArgumentElementsNbr));
  f.ArgumentElementsType.resize(static_cast<size_t>(f.ArgumentElementsNbr));
  for (int32_t& v : f.ArgumentElementsIndex) v = s.ReadInt32();
  // Widened back with its sign: bit 31 fills bits 32 to 63.
  for (uint64_t& v : f.ArgumentElementsType) v = static_cast<uint64_t>(static_cast<int64_t>(s.ReadInt32()));
  f.IntArgumentsNbr = ReadCount(s, 4);
  f.IntArguments.resize(static_cast<size_t>(f.IntArgumentsNbr));
  for (int32_t& v : f.IntArguments) v = s.ReadInt32();
  f.BooleanArgumentsNbr = ReadCount(s, 1);
  f.BooleanArguments.resize(static_cast<size_t>(f.BooleanArgumentsNbr));
  // Goes by index because the elements of a vector of bool are proxies, to which a bool& cannot
  // bind.
  for (size_t i = 0; i < f.BooleanArguments.size(); ++i) f.BooleanArguments[i] = s.ReadBoolean();
  f.DblArgumentsNbr = ReadCount(s, 8);
  f.DblArguments.resize(static_cast<size_t>(f.DblArgumentsNbr));
  for (double& v : f.DblArguments) v = s.ReadDouble();
  f.ResultatsNbr = ReadCount(s, 8);
  f.ResultatsType.resize(static_cast<size_t>(f.ResultatsNbr));
  f.ResultatsIndex.resize(static_cast<size_t>(f.ResultatsNbr));
  for (int32_t& v : f.ResultatsType) v = s.ReadInt32();
  for (int32_t& v : f.ResultatsIndex) v = s.ReadInt32();
  f.Kind = s.ReadUInt64();
  f.FunctionToken = s.ReadInt32();
  f.Wait = s.ReadBoolean();
  f.Creation = s.ReadBoolean();
  *this = std::move(f);
}
