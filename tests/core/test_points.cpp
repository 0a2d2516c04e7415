/*
 * Pins down the number and point arithmetic that coordinates rely on: rounding doubles to int32,
 * integer and double points, their scaling, and their binary records. The rounding test compares
 * ToInt32 with a plain reference over edge values and a repeatable pseudo-random sweep. The point
 * tests use small hand-checked figures, and the record tests write points to bytes and read them
 * back in the same order.
 */
#include "platform/DoubleToInt.h"
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRect.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// Maps (10, 20) to (2 * 10 + 100, -2 * 20 + 300) = (120, 260); the negative y factor turns the
// axis over.
TEchelle Scale2() {
  TEchelle E;
  E.alpha.Set(2, -2);
  E.beta.Set(100, 300);
  return E;
}
}  // namespace

TEST(DoubleToInt, RoundsAndNeverFails) {
  EXPECT_EQ(ToInt32(2.5), 3);
  EXPECT_EQ(ToInt32(-2.5), -3);
  EXPECT_EQ(ToInt32(2.49), 2);
  EXPECT_EQ(ToInt32(std::nan("")), 0);
  EXPECT_EQ(ToInt32(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ToInt32(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
}

TEST(DoubleToInt, RoundsAsTheLibraryDoesToTheLastBit) {
  // The library's rounding, clamped: what every pixel was worked out with.
  auto reference = [](double v) {
    // NaN fails both comparisons below, so without this line it would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return int32_t{0};
    const double r = std::round(v);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
  };
  // 0.49999999999999994 catches rounding done as floor(v + 0.5): the sum itself rounds up to 1.0,
  // giving 1 instead of 0.
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 0.49999999999999994, -0.49999999999999994, 1.5, -1.5,
                                2147483646.5, 2147483646.4999998, 2147483647.0, 2147483647.5, -2147483647.5,
                                -2147483647.4999998, -2147483648.0, -2147483648.5, 4503599627370495.5, 1e15 + 0.5,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity()};
  // Each half and its neighbours on either side, over the range.
  for (double k : {0.0, 1.0, 2.0, 7.0, 1023.0, 65535.0, 1e6, 123456789.0, 2147483645.0}) {
    for (double h : {k + 0.5, -(k + 0.5)}) {
      values.push_back(h);
      values.push_back(std::nextafter(h, 0.0));
      // Doubling h keeps its sign, so this steps away from zero for positive and negative halves
      // alike.
      values.push_back(std::nextafter(h, h * 2));
    }
  }
  // A fixed seed and wrapping unsigned arithmetic give the same values on every run.
  uint64_t seed = 0x9e3779b97f4a7c15u;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The top 53 bits fit a double exactly, so unit lies in [0, 1).
    const double unit = double(seed >> 11) / double(uint64_t{1} << 53);
    // Odd rounds stay within 3000 of zero; even ones reach 3e9 either way, past int32, so the
    // clamps are exercised too.
    values.push_back((unit - 0.5) * (i % 2 ? 6000.0 : 6e9));
    // A half about a random integer of the range, and the doubles beside it.
    const double half = std::floor((unit - 0.5) * 4.2e9) + 0.5;
    values.push_back(half);
    values.push_back(std::nextafter(half, -1e300));
    values.push_back(std::nextafter(half, 1e300));
  }
  int differing = 0;
  for (double v : values) {
    differing += ToInt32(v) != reference(v);
    differing += ToInt32(-v) != reference(-v);
  }
  EXPECT_EQ(differing, 0);
}

TEST(TPt, LengthIsCachedOnlyByLen) {
  TPt p(3, 4);
  EXPECT_EQ(p.Len(), 5);
  p.Set(6, 8);
  // Set leaves the cached 5 in place although the new length is 10; Len must be called again to
  // refresh it.
  EXPECT_EQ(p.Length, 5);
  EXPECT_EQ((p + TPt(1, 1)).Length, 0);
}

TEST(TPt, DistancesDoNotOverflow) {
  TPt o;
  EXPECT_EQ(o.D2ToP(TPt(50000, 0)), 2500000000.0);
  EXPECT_EQ(o.DistanceTo(TPt(50000, 0)), 50000);
  // The difference, 4e9, exceeds int32, and its square exceeds even int64.
  EXPECT_EQ(TPt(-2000000000, 0).D2ToP(2000000000, 0), 16e18);
}

TEST(TPt, DistanceToLine) {
  const TPt A(0, 0), B(10, 0);
  struct Case { TPt p; double d2, t; };
  // t is the position along AB and is not clamped: (20, 5) gives t = 2 and is measured to the
  // extended line, hence 25 rather than 125.
  for (const Case& c : {Case{{5, 3}, 9, 0.5}, Case{{20, 5}, 25, 2}, Case{{-4, 0}, 0, -0.4}, Case{{0, 0}, 0, 0}}) {
    double t = 99;
    EXPECT_DOUBLE_EQ(c.p.D2ToS(A, B, t), c.d2);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
  double t = 0;
  // With both ends equal the line has no direction, so callers get NaN in both results.
  const double d = TPt(3, 3).D2ToS(A, A, t);
  EXPECT_TRUE(std::isnan(d));
  EXPECT_TRUE(std::isnan(t));
}

TEST(TPt, InsideRectIsStrict) {
  TRect R;
  R.Set(0, 0, 10, 10);
  EXPECT_TRUE(TPt(5, 5).IsInsideRect(R));
  for (TPt p : {TPt(0, 5), TPt(10, 5), TPt(5, 0), TPt(5, 10)}) EXPECT_FALSE(p.IsInsideRect(R));
  TRect swapped;
  swapped.Set(10, 10, 0, 0);
  EXPECT_FALSE(TPt(5, 5).IsInsideRect(swapped));
}

TEST(TPt, RotateAndScale) {
  EXPECT_EQ(TPt(10, 0).Rotate(M_PI / 2), TPt(0, -10));  // points up on the screen
  EXPECT_EQ(TPt(10, 0).Rotate(TPtDbl(0, 1)), TPt(0, -10));
  EXPECT_EQ(TPt(3, -4) * 1.5, TPt(5, -6));
  const TPtDbl u = TPt(120, 260).InvScale(Scale2());
  EXPECT_EQ(u, TPtDbl(10, 20));
  EXPECT_EQ(TPtDbl(10, 20).Scale(Scale2()), TPt(120, 260));
}

TEST(TPtDbl, Arithmetic) {
  EXPECT_EQ(TPtDbl(3, 4).Len(), 5);
  EXPECT_EQ(TPtDbl(3, 4).LenSquare(), 25);
  // The offset from (1, 1) is (1, 0), turned to (0, 1); the centre is not added back.
  EXPECT_EQ(TPtDbl(2, 1).Rotate(TPtDbl(0, 1), TPtDbl(1, 1)), TPtDbl(0, 1));
  EXPECT_EQ(TPtDbl(1, 0).Rotate(TPtDbl(0, 1)), TPtDbl(0, 1));
  EXPECT_EQ(TPtDbl(1, 2) * TPtDbl(3, 4), 11);
  EXPECT_EQ(TPtDbl(4, 6) / 2, TPtDbl(2, 3));
  EXPECT_EQ(2.0 * TPtDbl(4, 6), TPtDbl(8, 12));
  // Division by zero does not throw: 1/0 gives infinity and 0/0 gives NaN.
  const TPtDbl inf = TPtDbl(1, 0) / 0.0;
  EXPECT_TRUE(std::isinf(inf.xx));
  EXPECT_TRUE(std::isnan(inf.yy));
}

TEST(PointRecords, RoundTripBitForBit) {
  const TPtDbl p(0.1, -1e-300);
  const QByteArray bytes = WriteToBytes([&] { p.Write(); TPt(-7, 123456).Write(); });
  EXPECT_EQ(bytes, Bytes().Double(0.1).Double(-1e-300).Int32(-7).Int32(123456).data);
  TPtDbl q;
  TPt r;
  // Two doubles and two int32 values make 8 + 8 + 4 + 4 = 24 bytes.
  EXPECT_EQ(ReadFromBytes(bytes, [&] { q.Read(); r.Read(); }), 24);
  EXPECT_EQ(q, p);
  EXPECT_EQ(r, TPt(-7, 123456));
}

TEST(PointRecords, NeedAnOpenStream) {
  EXPECT_THROW(TPtDbl().Write(), NilObjectException);
  TPt p;
  EXPECT_THROW(p.Read(), NilObjectException);
}
