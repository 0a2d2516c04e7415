// Absurd numbers in an animation, stored in a document or set straight: the
// limits come back within what the dialog lets a user type, and a run with
// limits at the ends of the integer range turns the element by a finite
// angle without overflowing on the way.
#include "test_animation_fixture.h"

#include "model/animation/AnimationFields.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>

using namespace CGraphModule;

namespace {
using AnimationBounds = AnimationFixture;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST_F(AnimationBounds, AStoredAnimationIsHeldToTheDialogsLimits) {
  TAnim a;
  a.HasRotation = a.HasZoom = a.HasVisu = true;
  a.RotMin = -kMax;
  a.RotMax = kMax;
  a.ZoomMax = 1e300;
  a.ZoomMin = std::nan("");
  a.ZoomInitial = -std::numeric_limits<double>::infinity();
  a.SensTrigo = kMax;
  a.PeriodDurationRotation = kMax;
  a.PeriodDurationZoom = -5;
  a.TVisuMin = -3;
  a.TVisuMax = 1e9;
  const QByteArray bytes = WriteRecordToBytes([&](RecordWriter& w) { a.Write(w); });
  TAnim b;
  ASSERT_EQ(ReadRecordFromBytes(bytes, 14, [&](RecordReader& r) { b.Read(r); }), bytes.size());
  EXPECT_EQ(b.RotMin, 0);
  EXPECT_EQ(b.RotMax, 360);
  EXPECT_EQ(b.ZoomMax, AnimationLimits::kMaxZoom);
  EXPECT_GE(b.ZoomMin, AnimationLimits::kMinZoom);
  EXPECT_LE(b.ZoomMin, b.ZoomMax);
  EXPECT_EQ(b.ZoomInitial, 0.0);
  EXPECT_EQ(b.SensTrigo, 1);
  EXPECT_EQ(b.PeriodDurationRotation, AnimationLimits::kMaxPeriodSeconds);
  EXPECT_EQ(b.PeriodDurationZoom, 0);
  EXPECT_EQ(b.TVisuMin, 0.0);
  EXPECT_EQ(b.TVisuMax, 1.0);
  // What the program's own dialog makes reads back as it was.
  TAnim typical;
  typical.HasRotation = true;
  typical.RotMin = 30;
  typical.RotMax = 90;
  typical.PeriodDurationRotation = 6;
  const QByteArray good = WriteRecordToBytes([&](RecordWriter& w) { typical.Write(w); });
  TAnim c;
  ReadRecordFromBytes(good, 14, [&](RecordReader& r) { c.Read(r); });
  EXPECT_EQ(WriteRecordToBytes([&](RecordWriter& w) { c.Write(w); }), good);
}

TEST_F(AnimationBounds, LimitsAtTheEndsOfTheIntegerRangeTurnByAFiniteAngle) {
  const int32_t a = Pt(10, 10), b = Pt(14, 10);
  const int32_t s = layer().AddSegment(a, b, Segment | Standard);
  TAnim& anim = Animate(Segment, s);
  anim.HasRotation = true;
  anim.PeriodDurationRotation = 10;
  // Set straight, past the reader's bounds: the sum of the two overflowed
  // an int.
  anim.RotMin = -kMax;
  anim.RotMax = kMax;
  anim.SensTrigo = kMax;
  Start();
  for (int32_t t : {5000, 5150, 5300}) {
    PassAt(t);
    EXPECT_TRUE(std::isfinite(At(a).xx) && std::isfinite(At(b).yy)) << t;
    // A turn keeps the segment's length.
    EXPECT_NEAR(std::hypot(At(b).xx - At(a).xx, At(b).yy - At(a).yy), 4.0, 1e-6) << t;
  }
  Stop();
  EXPECT_EQ(At(a), TPtDbl(10, 10));
}
}  // namespace
