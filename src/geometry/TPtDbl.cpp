/*
 * Maps user-unit points to pixels, turns and measures vectors, and stores them as two doubles, xx
 * first.
 */
#include "geometry/TPtDbl.h"

#include "platform/DoubleToInt.h"
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <cmath>

TPt TPtDbl::Scale(const TEchelle& E) const {
  const double px = xx * E.alpha.xx + E.beta.xx;
  const double py = yy * E.alpha.yy + E.beta.yy;
  TPt r;
  // Pixels are whole numbers, so TPt::InvScale on the result need not give back the exact point.
  r.Set(ToInt32(px), ToInt32(py));
  return r;
}

double TPtDbl::Len() const { return std::sqrt(xx * xx + yy * yy); }

TPtDbl TPtDbl::Rotate(const TPtDbl& cs) const {
  const double c = cs.xx, s = cs.yy;
  // (1, 0) turned by cosine 0 and sine 1 gives (0, 1), counter-clockwise with y upward.
  return {xx * c - yy * s, xx * s + yy * c};
}

// The result stays relative to Q, which is not added back: (3, 2) about (2, 2) by a quarter turn
// gives (0, 1).
TPtDbl TPtDbl::Rotate(const TPtDbl& cs, const TPtDbl& Q) const { return (*this - Q).Rotate(cs); }

// The argument-free forms write and read at the open document stream.
void TPtDbl::Write() const {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TPtDbl::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

void TPtDbl::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteDouble(xx);
  s.WriteDouble(yy);
}

void TPtDbl::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  xx = s.ReadDouble();
  yy = s.ReadDouble();
}
