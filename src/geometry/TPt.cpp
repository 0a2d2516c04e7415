/*
 * Does arithmetic on pixel points and vectors, measures distances and stores points in the
 * document. Sums, differences and Mul wrap at 32 bits, while scaled and rotated points are worked
 * out in double and pass through ToInt32.
 */
#include "geometry/TPt.h"

#include "platform/DoubleToInt.h"
#include "geometry/TEchelle.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRect.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <cmath>

namespace {
// Integer arithmetic wraps around at 32 bits instead of being undefined.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
}  // namespace

// Summing in 64 bits and then cutting to 32 makes 2147483647 + 1 give -2147483648.
TPt operator+(const TPt& a, const TPt& b) { return {Wrap(int64_t{a.x} + b.x), Wrap(int64_t{a.y} + b.y)}; }
TPt operator-(const TPt& a, const TPt& b) { return {Wrap(int64_t{a.x} - b.x), Wrap(int64_t{a.y} - b.y)}; }
TPt operator*(const TPt& a, double f) { return {ToInt32(double(a.x) * f), ToInt32(double(a.y) * f)}; }
TPtDbl operator/(const TPt& a, const TPtDbl& d) { return {double(a.x) / d.xx, double(a.y) / d.yy}; }

TPt TPt::Rotate(double angle) const { return Rotate(TPtDbl(std::cos(angle), std::sin(angle))); }

// cs holds the cosine and sine. As y grows downward, the sine signs are opposite to those in
// TPtDbl::Rotate: (10, 0) turned by (0, 1) gives (0, -10), which is up on the screen.
TPt TPt::Rotate(const TPtDbl& cs) const {
  const double c = cs.xx, s = cs.yy;
  const double dx = x, dy = y;
  return {ToInt32(dx * c + dy * s), ToInt32(-dx * s + dy * c)};
}

double TPt::D2ToP(int32_t i, int32_t j) const {
  // Widened first, since the difference of two 32-bit coordinates can overflow 32 bits.
  const double dx = double(int64_t{i} - x), dy = double(int64_t{j} - y);
  return dx * dx + dy * dy;
}

double TPt::DistanceTo(int32_t i, int32_t j) const { return std::sqrt(D2ToP(i, j)); }

double TPt::D2ToS(const TPt& A, const TPt& B, double& t) const {
  const double ux = double(int64_t{B.x} - A.x), uy = double(int64_t{B.y} - A.y);
  const double wx = double(int64_t{x} - A.x), wy = double(int64_t{y} - A.y);
  // Projects onto AB: with A (0, 0), B (10, 0) and this point (3, 4), t is 30 / 100 = 0.3, the
  // foot is (3, 0) and the result 16. A and B must differ, or 0 / 0 makes both NaN.
  t = (ux * wx + uy * wy) / (ux * ux + uy * uy);
  const double fx = double(A.x) + ux * t, fy = double(A.y) + uy * t;
  const double ex = fx - double(x), ey = fy - double(y);
  return ex * ex + ey * ey;
}

TPt TPt::Mul(const TPt& p) const { return {Wrap(int64_t{x} * p.x), Wrap(int64_t{y} * p.y)}; }

TPtDbl TPt::InvScale(const TEchelle& E) const {
  return {(double(x) - E.beta.xx) / E.alpha.xx, (double(y) - E.beta.yy) / E.alpha.yy};
}

double TPt::Len() {
  Length = std::sqrt(double(x) * double(x) + double(y) * double(y));
  return Length;
}

bool TPt::IsInsideRect(const TRect& R) const {
  return R.LeftTop.x < x && x < R.RightBottom.x && R.LeftTop.y < y && y < R.RightBottom.y;
}

// The argument-free forms write and read at the open document stream.
void TPt::Write() const {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TPt::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

// Length is left out of the record; like Set, Read leaves its old value until Len runs again.
void TPt::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteInt32(x);
  s.WriteInt32(y);
}

void TPt::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  x = s.ReadInt32();
  y = s.ReadInt32();
}
