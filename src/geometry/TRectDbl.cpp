/*
 * Bounds arithmetic in user units, with a second copy of two corners that pixel conversion and the
 * stored record use. Combining and testing rectangles reads the bounds alone, while GetPixelRect
 * reads U and V alone and so depends on an earlier step having filled them. The stream forms keep
 * bounds and corners together in one fixed order.
 */
#include "geometry/TRectDbl.h"

#include "geometry/TEchelle.h"
#include "geometry/TRect.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <algorithm>

// Zeroes the corners on the first call only; later calls leave U and V as they are.
void TRectDbl::Create() {
  if (!HasCorners) {
    U = TPtDbl();
    V = TPtDbl();
    HasCorners = true;
  }
}

void TRectDbl::Set(double a, double b, double c, double d) {
  xMin = a;
  xMax = b;
  yMin = c;
  yMax = d;
  Create();
  U.Set(a, c);
  V.Set(b, d);
}

TRectDbl TRectDbl::InterRect(const TRectDbl& R) const {
  TRectDbl r;
  // Disjoint inputs give crossed bounds, not an empty rectangle: x ranges [0, 2] and [5, 7] yield
  // xMin 5, xMax 2 and a Width of -3.
  r.Set(std::max(xMin, R.xMin), std::min(xMax, R.xMax), std::max(yMin, R.yMin), std::min(yMax, R.yMax));
  return r;
}

TRectDbl TRectDbl::UnionRect(const TRectDbl& R) const {
  TRectDbl r;
  r.Set(std::min(xMin, R.xMin), std::max(xMax, R.xMax), std::min(yMin, R.yMin), std::max(yMax, R.yMax));
  return r;
}

void TRectDbl::Shift(const TPtDbl& d) {
  xMin += d.xx;
  xMax += d.xx;
  yMin += d.yy;
  yMax += d.yy;
}

bool TRectDbl::InsideRect(const TRectDbl& R) const {
  return R.xMin <= xMin && xMax <= R.xMax && R.yMin <= yMin && yMax <= R.yMax;
}

TRect TRectDbl::GetPixelRect(const TEchelle& E) const {
  if (!HasCorners) throw NilObjectException("rectangle without corner points");
  TPt a = U.Scale(E);
  TPt b = V.Scale(E);
  // Negated with wrap-around, so that the clamped minimum stays defined.
  a.y = static_cast<int32_t>(0u - static_cast<uint32_t>(a.y));
  b.y = static_cast<int32_t>(0u - static_cast<uint32_t>(b.y));
  TRect r;
  // With U at pixel y 300 and V at 100, the negated values are -300 and -100, so Height comes out
  // as 200 rather than -200.
  r.Set(a, b);
  return r;
}

// The argument-free forms write and read at the open document stream.
void TRectDbl::Write() {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TRectDbl::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

void TRectDbl::Write(RecordWriter& w) {
  // The corners are rebuilt from the bounds before storing, which is why this form is not const:
  // it also gives corners to a rectangle that had none.
  Create();
  U.Set(xMin, yMin);
  V.Set(xMax, yMax);
  BinaryStream& s = w.Stream();
  // Each maximum precedes its minimum, and Read takes the values in this same order.
  s.WriteDouble(xMax);
  s.WriteDouble(xMin);
  s.WriteDouble(yMax);
  s.WriteDouble(yMin);
  U.Write(w);
  V.Write(w);
}

void TRectDbl::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  xMax = s.ReadDouble();
  xMin = s.ReadDouble();
  yMax = s.ReadDouble();
  yMin = s.ReadDouble();
  Create();
  U.Read(r);
  V.Read(r);
}

TRectDbl CGraphModule::SetExtrema(const TPtDbl& P, const TPtDbl& Q) {
  // The bounds are assigned directly because Set would also create the corners.
  TRectDbl r;
  r.xMin = std::min(P.xx, Q.xx);
  r.xMax = std::max(P.xx, Q.xx);
  r.yMin = std::min(P.yy, Q.yy);
  r.yMax = std::max(P.yy, Q.yy);
  return r;
}
