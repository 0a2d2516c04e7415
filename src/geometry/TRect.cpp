/*
 * Arithmetic on pixel rectangles held as two 32-bit corners in whatever order they were given.
 * Sizes and far corners are worked out in 64 bits and cut back to 32. The argument-free stream
 * forms open a reader or writer on the document stream and hand over to the forms that take one,
 * where LeftTop goes before RightBottom.
 */
#include "geometry/TRect.h"

#include "geometry/TEchelle.h"
#include "geometry/TRectDbl.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Graphics.h"

#include <algorithm>

namespace {
// Keeps the low 32 bits, so a result out of range wraps instead of overflowing: 2147483647 + 1
// gives -2147483648.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
}  // namespace

int32_t TRect::Width() const { return Wrap(int64_t{RightBottom.x} - LeftTop.x); }
int32_t TRect::Height() const { return Wrap(int64_t{RightBottom.y} - LeftTop.y); }

void TRect::SetRect(int32_t l, int32_t t, int32_t w, int32_t h) { Set(l, t, Wrap(int64_t{l} + w), Wrap(int64_t{t} + h)); }

TRect TRect::InterRect(const TRect& R) const {
  TRect r;
  r.Set(std::max(LeftTop.x, R.LeftTop.x), std::max(LeftTop.y, R.LeftTop.y), std::min(RightBottom.x, R.RightBottom.x),
        std::min(RightBottom.y, R.RightBottom.y));
  return r;
}

TRect TRect::UnionRect(const TRect& R) const {
  TRect r;
  r.Set(std::min(LeftTop.x, R.LeftTop.x), std::min(LeftTop.y, R.LeftTop.y), std::max(RightBottom.x, R.RightBottom.x),
        std::max(RightBottom.y, R.RightBottom.y));
  return r;
}

// LeftTop is held only against R's LeftTop and RightBottom only against R's RightBottom, so the
// inverted (5,5)-(2,2) still counts as inside (0,0)-(10,10).
bool TRect::IsInsideRect(const TRect& R) const { return !InterRect(R).NotTheSameAs(*this); }

void TRect::FillRect(Graphics& g) const { g.FillRect(LeftTop.x, LeftTop.y, Width(), Height()); }

TRectDbl TRect::GetRectInUserUnit(const TEchelle& E) const {
  const TPtDbl A = LeftTop.InvScale(E);
  const TPtDbl B = RightBottom.InvScale(E);
  TRectDbl r;
  // User y grows upward, so the bottom corner B supplies yMin and the top corner A supplies yMax.
  r.Set(A.xx, B.xx, B.yy, A.yy);
  return r;
}

// The argument-free forms write and read at the open document stream.
void TRect::Write() const {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TRect::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

void TRect::Write(RecordWriter& w) const {
  LeftTop.Write(w);
  RightBottom.Write(w);
}

void TRect::Read(RecordReader& r) {
  LeftTop.Read(r);
  RightBottom.Read(r);
}
