#include "model/constructions/TFunction.h"

#include "model/constructions/ConstructionMath.h"
#include "model/constructions/ConstructionTokens.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
constexpr int64_t kMaxEntries = 1 << 20;

// Reads a count and checks it against the bytes left before anything is
// allocated for it; a negative count refuses the document.
int32_t ReadCount(BinaryStream& s, int64_t bytesEach) {
  const int32_t n = s.ReadInt32();
  s.CheckCount(n, bytesEach, kMaxEntries);
  return n;
}

template <typename T>
T EntryOr(const std::vector<T>& v, int32_t i) {
  return static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T();
}

// Copies the first n entries of `from` into `to`, which keeps its identity
// and ends with exactly n entries (new ones zero).
template <typename T>
void CopyEntries(std::vector<T>& to, const std::vector<T>& from, int32_t n) {
  to.assign(static_cast<size_t>(std::max(n, 0)), T());
  const size_t k = std::min(to.size(), from.size());
  for (size_t i = 0; i < k; ++i) to[i] = from[i];
}
}  // namespace

TFunction TFunction::Placeholder() {
  TFunction f;
  f.IntArgumentsNbr = f.DblArgumentsNbr = f.BooleanArgumentsNbr = 0;
  f.ArgumentElementsNbr = f.ResultatsNbr = 0;
  f.Wait = false;
  f.Creation = true;
  f.Kind = CanbeDeleted;
  return f;
}

void TFunction::Set(const TFunction& other) {
  Creation = other.Creation;
  Wait = other.Wait;
  Kind = other.Kind;
  ArgumentElementsNbr = other.ArgumentElementsNbr;
  BooleanArgumentsNbr = other.BooleanArgumentsNbr;
  IntArgumentsNbr = other.IntArgumentsNbr;
  DblArgumentsNbr = other.DblArgumentsNbr;
  ResultatsNbr = other.ResultatsNbr;
  // The compaction of the tables moves a construction with Set: the copy
  // must evaluate like the original, so the token goes along.
  FunctionToken = other.FunctionToken;
  CopyEntries(ArgumentElementsType, other.ArgumentElementsType, ArgumentElementsNbr);
  CopyEntries(ArgumentElementsIndex, other.ArgumentElementsIndex, ArgumentElementsNbr);
  CopyEntries(ResultatsType, other.ResultatsType, ResultatsNbr);
  CopyEntries(ResultatsIndex, other.ResultatsIndex, ResultatsNbr);
  CopyEntries(BooleanArguments, other.BooleanArguments, BooleanArgumentsNbr);
  CopyEntries(IntArguments, other.IntArguments, IntArgumentsNbr);
  CopyEntries(DblArguments, other.DblArguments, DblArgumentsNbr);
}

int32_t TFunction::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Functions, L.FunctionsIndex, from, false);
}

int32_t TFunction::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Functions, L.FunctionsIndex, 0, true);
}

bool TFunction::IsEvaluated() const { return !Wait && !IsOfKind(Kind, CanbeDeleted) && !IsOfKind(Kind, Virtual); }

uint64_t TFunction::ArgumentType(int32_t j) const {
  const uint64_t type = EntryOr(ArgumentElementsType, j);
  if (type != 0) return type;
  if (FunctionToken == 1) return Point;
  // A construction that records no kind for an argument reads the kind its
  // token takes there, as its evaluation does.
  const ConstructionTokens::Row* row = ConstructionTokens::Find(FunctionToken);
  if (!row || j < 0 || j >= row->arity || static_cast<size_t>(j) >= row->arguments.size()) return type;
  return row->arguments[static_cast<size_t>(j)];
}

bool TFunction::HasResult(int32_t type, int32_t index) const {
  for (int32_t j = 0; j < ResultatsNbr; ++j)
    if (EntryOr(ResultatsType, j) == type && EntryOr(ResultatsIndex, j) == index) return true;
  return false;
}

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TFunction::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TFunction::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TFunction::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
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
  for (int32_t i = 0; i < ResultatsNbr; ++i) s.WriteInt32(EntryOr(ResultatsType, i));
  for (int32_t i = 0; i < ResultatsNbr; ++i) s.WriteInt32(EntryOr(ResultatsIndex, i));
  s.WriteUInt64(Kind);
  s.WriteInt32(FunctionToken);
  s.WriteBoolean(Wait);
  s.WriteBoolean(Creation);
}

void TFunction::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  // Read whole before anything is replaced: a record cut short leaves this
  // construction as it was.
  TFunction f;
  f.ArgumentElementsNbr = ReadCount(s, 8);
  f.ArgumentElementsIndex.resize(static_cast<size_t>(f.ArgumentElementsNbr));
  f.ArgumentElementsType.resize(static_cast<size_t>(f.ArgumentElementsNbr));
  for (int32_t& v : f.ArgumentElementsIndex) v = s.ReadInt32();
  // Widened back with its sign: bit 31 fills bits 32 to 63, so the all-ones
  // word of a missing trajectory comes back whole.
  for (uint64_t& v : f.ArgumentElementsType) v = static_cast<uint64_t>(static_cast<int64_t>(s.ReadInt32()));
  f.IntArgumentsNbr = ReadCount(s, 4);
  f.IntArguments.resize(static_cast<size_t>(f.IntArgumentsNbr));
  for (int32_t& v : f.IntArguments) v = s.ReadInt32();
  f.BooleanArgumentsNbr = ReadCount(s, 1);
  f.BooleanArguments.resize(static_cast<size_t>(f.BooleanArgumentsNbr));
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
  // The n-sectors (20) and the division (21) place one result for each of
  // their parts at every redraw: a count past what any dialog makes is a
  // damaged document, not a drawing.
  if ((f.FunctionToken == 20 || f.FunctionToken == 21) && !f.IntArguments.empty() &&
      (f.IntArguments[0] < 0 || f.IntArguments[0] > ConstructionMath::kMaxParts))
    throw IOException("a construction asks for more parts than can be shown");
  f.S = std::move(S);
  *this = std::move(f);
}
