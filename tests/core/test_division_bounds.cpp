// The number of parts of a division or of the n-sectors of an angle, typed
// or stored: a dialog's answer stays within what it offers, and a document
// asking for more parts than any drawing can show is not read (every redraw
// would place each part).
#include "test_constructions_fixture.h"

#include "model/constructions/ConstructionMath.h"
#include "model/constructions/NbrPartsFields.h"
#include "platform/FrameworkErrors.h"
#include "support/TestSupport.h"

#include <limits>

using namespace CGraphModule;

namespace {
using DivisionBounds = ConstructionsFixture;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST_F(DivisionBounds, ADialogAnswerPastItsRangeIsHeldToIt) {
  shell.Answer<NbrPartsFields>([](NbrPartsFields& fields) {
    fields.parts = kMax;
    return true;
  });
  const int32_t f = Start(21, Segment, 3);
  EXPECT_EQ(function(f).IntArguments, std::vector<int32_t>{10});
  EXPECT_EQ(function(f).ResultatsNbr, 10);
  EXPECT_EQ(gNbrParts, 10);
}

TEST_F(DivisionBounds, AStoredCountPastTheLimitIsARefusedDocument) {
  for (const int32_t token : {20, 21}) {
    for (const int32_t parts : {ConstructionMath::kMaxParts, ConstructionMath::kMaxParts + 1, kMax, -1}) {
      SCOPED_TRACE(std::to_string(token) + " with " + std::to_string(parts));
      TFunction f;
      f.FunctionToken = token;
      f.IntArgumentsNbr = 1;
      f.IntArguments = {parts};
      f.ArgumentElementsNbr = f.BooleanArgumentsNbr = f.DblArgumentsNbr = f.ResultatsNbr = 0;
      const QByteArray bytes = WriteRecordToBytes([&](RecordWriter& w) { f.Write(w); });
      TFunction g;
      const bool fits = parts >= 0 && parts <= ConstructionMath::kMaxParts;
      if (fits) {
        ReadRecordFromBytes(bytes, 14, [&](RecordReader& r) { g.Read(r); });
        EXPECT_EQ(g.IntArguments, std::vector<int32_t>{parts});
      } else {
        EXPECT_THROW(ReadRecordFromBytes(bytes, 14, [&](RecordReader& r) { g.Read(r); }), IOException);
        EXPECT_EQ(g.FunctionToken, -1);  // left as it was
      }
    }
  }
}
}  // namespace
