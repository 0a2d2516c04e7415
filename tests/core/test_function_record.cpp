// The construction record: its layout byte by byte, round trips, the
// narrowing of argument types, and damaged records.
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "support/TestSupport.h"
#include "test_constructions_fixture.h"

using namespace CGraphModule;

namespace {
using FunctionRecord = ConstructionsFixture;

QByteArray RecordOf(const TFunction& f) {
  return WriteToBytes([&] { f.Write(); });
}

// Reads `bytes` into f and checks that the record was consumed whole.
void ReadInto(TFunction& f, const QByteArray& bytes) {
  EXPECT_EQ(ReadFromBytes(bytes, [&] { f.Read(); }), bytes.size());
}

// An intersection of segment 4 and circle 1 (token 3) that has made its two
// points 12 and 13, with one parameter of each kind so that every field of
// the record holds something.
TFunction CompleteIntersection() {
  TFunction f;
  f.FunctionToken = 3;
  f.Kind = Func;
  f.ArgumentElementsNbr = 2;
  f.ArgumentElementsIndex = {4, 1};
  f.ArgumentElementsType = {Segment, Circle};
  f.IntArgumentsNbr = 1;
  f.IntArguments = {-3};
  f.BooleanArgumentsNbr = 2;
  f.BooleanArguments = {true, false};
  f.DblArgumentsNbr = 1;
  f.DblArguments = {0.25};
  f.ResultatsNbr = 2;
  f.ResultatsType = {1, 1};
  f.ResultatsIndex = {12, 13};
  f.Wait = false;
  f.Creation = false;
  return f;
}
}  // namespace

TEST_F(FunctionRecord, CompleteIntersectionByteForByte) {
  const TFunction f = CompleteIntersection();
  Bytes expected;
  expected.Int32(2).Int32(4).Int32(1).Int32(2).Int32(4);  // arguments: count, indexes, types
  expected.Int32(1).Int32(-3);                             // integers
  expected.Int32(2).Boolean(true).Boolean(false);          // Booleans
  expected.Int32(1).Double(0.25);                          // reals
  expected.Int32(2).Int32(1).Int32(1).Int32(12).Int32(13); // results: count, types, indexes
  expected.UInt64(Func).Int32(3).Boolean(false).Boolean(false);
  const QByteArray bytes = RecordOf(f);
  EXPECT_EQ(bytes, expected.data);
  // 4 x (6 + 2n + k + 2m) + b + 8d + 10
  EXPECT_EQ(bytes.size(), 4 * (6 + 4 + 1 + 4) + 2 + 8 + 10);

  // Read into a blank of the reader, then written again: the same bytes.
  TFunction& blank = function(layer().AddFunction(0, static_cast<int32_t>(Func)));
  blank.S = {"kept", "", ""};
  ReadInto(blank, bytes);
  EXPECT_EQ(RecordOf(blank), bytes);
  EXPECT_EQ(blank.FunctionToken, 3);
  EXPECT_EQ(blank.ArgumentElementsType, (std::vector<uint64_t>{Segment, Circle}));
  EXPECT_EQ(blank.BooleanArguments, (std::vector<bool>{true, false}));
  EXPECT_FALSE(blank.Wait || blank.Creation);
  EXPECT_EQ(blank.S[0], "kept");  // never stored, never replaced
}

TEST_F(FunctionRecord, PlaceholderAndSetUpRecords) {
  Bytes placeholder;
  placeholder.Int32(0).Int32(0).Int32(0).Int32(0).Int32(0).UInt64(CanbeDeleted).Int32(-1).Boolean(false).Boolean(true);
  EXPECT_EQ(RecordOf(TFunction::Placeholder()), placeholder.data);
  EXPECT_EQ(placeholder.data.size(), 34);

  // A perpendicular with its two arguments and three results: 74 bytes that
  // read back into a new alignment give the same construction.
  TFunction& perpendicular = function(layer().AddFunction(18, static_cast<int32_t>(Func)));
  perpendicular.ArgumentElementsIndex = {7, 2};
  perpendicular.Wait = false;
  const QByteArray bytes = RecordOf(perpendicular);
  EXPECT_EQ(bytes.size(), 74);
  TFunction& blank = function(layer().AddFunction(0, static_cast<int32_t>(Func)));
  ReadInto(blank, bytes);
  EXPECT_EQ(blank.FunctionToken, 18);
  EXPECT_EQ(blank.ArgumentElementsIndex, (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(blank.ArgumentElementsType, (std::vector<uint64_t>{Point, Segment}));
  EXPECT_EQ(blank.ResultatsType, (std::vector<int32_t>{1, 1, 2}));
  EXPECT_EQ(blank.ResultatsIndex, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(blank.Wait);
  EXPECT_TRUE(blank.Creation);
  EXPECT_EQ(RecordOf(blank), bytes);
}

// Argument types keep their low 32 bits and come back widened with bit 31.
TEST_F(FunctionRecord, ArgumentTypesAreNarrowed) {
  const struct {
    uint64_t written;
    uint64_t read;
  } cases[] = {
      {Point, Point},
      {Bezier, Bezier},
      {~uint64_t{0}, ~uint64_t{0}},  // an animation without trajectory
      {Polygone, 0},                 // above bit 31: gone
      {Group, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TFunction f = TFunction::Placeholder();
    f.FunctionToken = 26;
    f.ArgumentElementsNbr = 2;
    f.ArgumentElementsType = {c.written, c.written};
    f.ArgumentElementsIndex = {3, -1};
    TFunction back;
    ReadInto(back, RecordOf(f));
    EXPECT_EQ(back.ArgumentElementsType, (std::vector<uint64_t>{c.read, c.read}));
  }
}

TEST_F(FunctionRecord, ReadingReplacesWhatTheObjectHeld) {
  TFunction f = CompleteIntersection();
  ReadInto(f, RecordOf(TFunction::Placeholder()));
  EXPECT_TRUE(f.ArgumentElementsIndex.empty() && f.ArgumentElementsType.empty() && f.ResultatsIndex.empty() &&
              f.IntArguments.empty() && f.DblArguments.empty() && f.BooleanArguments.empty());
  EXPECT_EQ(uint64_t(f.Kind), CanbeDeleted);
}

// A damaged record is refused before anything is allocated or replaced.
TEST_F(FunctionRecord, DamagedRecordsLeaveTheConstructionAsItWas) {
  const QByteArray good = RecordOf(CompleteIntersection());
  Bytes negative;
  negative.Int32(-1);
  Bytes huge;
  huge.Int32(1 << 30).Int32(0);
  const QByteArray cases[] = {good.left(good.size() - 1), good.left(10), negative.data, huge.data};
  for (const QByteArray& bytes : cases) {
    TFunction f = TFunction::Placeholder();
    EXPECT_THROW(ReadFromBytes(bytes, [&] { f.Read(); }), IOException);
    EXPECT_EQ(RecordOf(f), RecordOf(TFunction::Placeholder()));
  }
}

// The layer writes every construction slot, free ones included, and reads
// them back into the same slots, free again.
TEST_F(FunctionRecord, LayerRoundTripKeepsEverySlot) {
  TLayer& L = layer();
  L.AddFunction(3, static_cast<int32_t>(Func));
  L.AddFunction(18, static_cast<int32_t>(Func));
  function(0).Set(CompleteIntersection());
  L.DeleteFunction(1, 18);
  const QByteArray bytes = WriteToBytes([&] { L.Write(); });

  LayerModule::InitLayers();
  const int32_t snapshotsBefore = UndoModule::NbrTempoUndo;
  TLayer& fresh = layer();
  ReadFromBytes(bytes, [&] { fresh.Read(); });
  ASSERT_EQ(fresh.FunctionsIndex, 4);
  EXPECT_EQ(RecordOf(function(0)), RecordOf(CompleteIntersection()));
  EXPECT_TRUE(Deleted(function(1).Kind));
  for (int32_t k = 2; k <= 4; ++k) EXPECT_EQ(RecordOf(function(k)), RecordOf(TFunction::Placeholder())) << k;
  EXPECT_EQ(WriteToBytes([&] { fresh.Write(); }), bytes);
  // Reading took no snapshot, and the freed slot is the next one taken.
  EXPECT_EQ(UndoModule::NbrTempoUndo, snapshotsBefore);
  EXPECT_EQ(fresh.AddFunction(0, static_cast<int32_t>(Func)), 1);
}
