/*
 * Checks with worked numbers the pixel rectangle, the user-unit rectangle and the scale between
 * them. On each axis a pixel is alpha times the user coordinate plus beta, with alpha negative in
 * y because user y grows upwards. Records are compared byte for byte.
 */
#include "geometry/TEchelle.h"
#include "geometry/TRect.h"
#include "geometry/TRectDbl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
TRect R(int l, int t, int r, int b) {
  TRect x;
  x.Set(l, t, r, b);
  return x;
}
// Arguments go axis by axis (xMin, xMax, yMin, yMax), unlike the left, top, right, bottom of R.
TRectDbl X(double a, double b, double c, double d) {
  TRectDbl x;
  x.Set(a, b, c, d);
  return x;
}
void ExpectBounds(const TRectDbl& r, double xMin, double xMax, double yMin, double yMax) {
  EXPECT_DOUBLE_EQ(r.xMin, xMin);
  EXPECT_DOUBLE_EQ(r.xMax, xMax);
  EXPECT_DOUBLE_EQ(r.yMin, yMin);
  EXPECT_DOUBLE_EQ(r.yMax, yMax);
}
}  // namespace

TEST(TRect, SizesOverlapUnion) {
  TRect r;
  EXPECT_EQ(r.Width(), 0);
  r.SetRect(10, 20, 30, 40);
  EXPECT_EQ(r.RightBottom, TPt(40, 60));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  const TRect a = R(0, 0, 10, 10), b = R(20, 20, 30, 30);
  // The overlap is not clamped: rectangles that do not meet give a negative width, here 10 - 20 =
  // -10.
  const TRect i = a.InterRect(b);
  EXPECT_FALSE(i.NotTheSameAs(R(20, 20, 10, 10)));
  EXPECT_EQ(i.Width(), -10);
  EXPECT_FALSE(a.UnionRect(b).NotTheSameAs(R(0, 0, 30, 30)));
  // IsEgalTo accepts equal sizes at different places; NotTheSameAs also looks at the position, so
  // the two are not opposites.
  EXPECT_TRUE(a.IsEgalTo(R(50, 50, 60, 60)));
  EXPECT_TRUE(a.NotTheSameAs(R(50, 50, 60, 60)));
  EXPECT_TRUE(R(2, 2, 8, 8).IsInsideRect(a));
  EXPECT_TRUE(a.IsInsideRect(a));
  EXPECT_FALSE(R(5, 5, 15, 15).IsInsideRect(a));
}

TEST(TRect, UserUnitsAndRecord) {
  TEchelle E;
  E.alpha.Set(2, -2);
  E.beta.Set(100, 300);
  // Row 300 gives y = 0 and row 260 gives (260 - 300) / -2 = 20, so the top row becomes yMax.
  const TRectDbl u = R(100, 260, 120, 300).GetRectInUserUnit(E);
  ExpectBounds(u, 0, 10, 0, 20);
  EXPECT_EQ(u.U, TPtDbl(0, 0));
  EXPECT_EQ(u.V, TPtDbl(10, 20));
  EXPECT_EQ(WriteToBytes([] { R(1, 2, 3, 4).Write(); }), Bytes().Int32(1).Int32(2).Int32(3).Int32(4).data);
}

TEST(TRectDbl, SetFormsAndCorners) {
  const TRectDbl r = X(1, 5, 2, 8);
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 6);
  EXPECT_EQ(r.U, TPtDbl(1, 2));
  EXPECT_EQ(r.V, TPtDbl(5, 8));
  TRectDbl unordered;
  // Set keeps the points in the order given, hence 1 - 5 = -4; SetExtrema sorts them but leaves
  // the result without corners.
  unordered.Set(TPtDbl(5, 8), TPtDbl(1, 2));
  EXPECT_EQ(unordered.Width(), -4);
  const TRectDbl e = CGraphModule::SetExtrema(TPtDbl(5, 8), TPtDbl(1, 2));
  ExpectBounds(e, 1, 5, 2, 8);
  EXPECT_FALSE(e.HasCorners);
  EXPECT_TRUE(e.UnionRect(X(0, 1, 0, 1)).HasCorners);
  EXPECT_EQ(X(0, 10, 0, 10).InterRect(X(20, 30, 20, 30)).Width(), -10);
  EXPECT_TRUE(X(2, 8, 2, 8).InsideRect(X(0, 10, 0, 10)));
  EXPECT_TRUE(X(0, 10, 0, 10).InsideRect(X(0, 10, 0, 10)));
  EXPECT_FALSE(X(0, 11, 0, 10).InsideRect(X(0, 10, 0, 10)));
}

TEST(TRectDbl, RecordRefreshesCornersOnWriteAndKeepsThemOnRead) {
  EXPECT_EQ(WriteToBytes([] { X(1, 5, 2, 8).Write(); }),
            Bytes().Double(5).Double(1).Double(8).Double(2).Double(1).Double(2).Double(5).Double(8).data);
  TRectDbl s = X(0, 10, 0, 10);
  // Shift moves the bounds and leaves U and V behind; Write takes the corners from the bounds, and
  // they start at byte 32, after four doubles.
  s.Shift(TPtDbl(1, 1));
  EXPECT_EQ(s.U, TPtDbl(0, 0));
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });
  EXPECT_EQ(bytes.mid(32), Bytes().Double(1).Double(1).Double(11).Double(11).data);
  // Corners that contradict the bounds are read back as stored, not recomputed.
  const QByteArray stale = Bytes().Double(5).Double(1).Double(8).Double(2).Double(-1).Double(-2).Double(-3).Double(-4).data;
  TRectDbl r;
  EXPECT_EQ(ReadFromBytes(stale, [&] { r.Read(); }), 64);
  ExpectBounds(r, 1, 5, 2, 8);
  EXPECT_EQ(r.U, TPtDbl(-1, -2));
  EXPECT_EQ(r.V, TPtDbl(-3, -4));
}

TEST(TRectDbl, PixelRect) {
  TEchelle E;
  E.alpha.Set(2, -2);
  E.beta.Set(100, 300);
  const TRect p = X(0, 10, 0, 20).GetPixelRect(E);
  EXPECT_EQ(p.LeftTop, TPt(100, -300));
  EXPECT_EQ(p.RightBottom, TPt(120, -260));
  // The pixel rectangle needs the corners, which SetExtrema does not make.
  EXPECT_THROW(CGraphModule::SetExtrema(TPtDbl(0, 0), TPtDbl(1, 1)).GetPixelRect(E), NilObjectException);
}

TEST(TEchelle, SetWithAndWithoutEqualScale) {
  struct Case {
    TRect view;
    TRectDbl user;
    TPtDbl alpha, beta;
    double xMin, xMax, yMin, yMax;
  };
  // With equal scales the smaller factor serves both axes and the other axis's bounds are
  // multiplied by the ratio, so they grow about zero: in the fourth case 200 / 10 = 20 and 100 /
  // 10 = 10, and x from 10 to 20 becomes 20 to 40.
  const Case cases[] = {
      {R(0, 0, 200, 100), X(0, 10, 0, 10), {10, -10}, {0, 100}, 0, 20, 0, 10},
      {R(0, 0, 100, 200), X(0, 10, 0, 10), {10, -10}, {0, 200}, 0, 10, 0, 20},
      {R(0, 0, 200, 100), X(-10, 10, -10, 10), {5, -5}, {100, 50}, -20, 20, -10, 10},
      {R(0, 0, 200, 100), X(10, 20, 0, 10), {10, -10}, {-200, 100}, 20, 40, 0, 10},
      {R(0, 0, 100, 100), X(0, 20, 0, 20), {5, -5}, {0, 100}, 0, 20, 0, 20},
  };
  for (const Case& c : cases) {
    TEchelle E;
    E.Set(c.view, c.user, true);
    EXPECT_EQ(E.alpha, c.alpha);
    EXPECT_EQ(E.beta, c.beta);
    ExpectBounds(E.xRect, c.xMin, c.xMax, c.yMin, c.yMax);
    EXPECT_TRUE(E.SameScaleXY);
  }
  TEchelle E;
  E.Set(R(0, 0, 200, 100), X(0, 10, 0, 10), false);
  EXPECT_EQ(E.alpha, TPtDbl(20, -10));
  ExpectBounds(E.xRect, 0, 10, 0, 10);
}

TEST(TEchelle, DegenerateRectanglesLeaveTheScale) {
  TEchelle E;
  E.Set(R(0, 0, 200, 100), X(0, 10, 0, 10), true);
  const TPtDbl alpha = E.alpha;
  // A view without width, then a user range without width: neither yields a usable factor, so the
  // earlier alpha must survive.
  E.Set(R(0, 0, 0, 100), X(0, 10, 0, 10), true);
  E.Set(R(0, 0, 200, 100), X(5, 5, 0, 10), true);
  EXPECT_EQ(E.alpha, alpha);
}

TEST(TEchelle, CopyCreateAndRecord) {
  TEchelle S;
  S.Set(R(0, 0, 200, 100), X(0, 10, 0, 10), true);
  TEchelle C;
  C.AssignTo(S);
  S.Set(R(0, 0, 50, 50), X(0, 1, 0, 1), false);
  EXPECT_EQ(C.alpha, TPtDbl(10, -10));
  // Create on a scale already set empties its rectangles but keeps alpha.
  C.Create();
  EXPECT_EQ(C.alpha, TPtDbl(10, -10));
  EXPECT_EQ(C.iRect.Width(), 0);
  EXPECT_EQ(C.xRect.xMax, 0);
  const QByteArray bytes = WriteToBytes([&] { S.Write(); });
  EXPECT_EQ(bytes.size(), 113);
  TEchelle back;
  ReadFromBytes(bytes, [&] { back.Read(); });
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);
}
