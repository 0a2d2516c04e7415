#pragma once
// An axis-parallel rectangle in user units: the Extrema of elements, layers
// and groups, and the user window of the paper and of a scale. The bounds are
// the rectangle and are never reordered; U and V are a copy of the corners
// (xMin, yMin) and (xMax, yMax) that the Set forms and Write refresh, Read
// takes as stored, and Shift leaves alone.
#include "geometry/TPtDbl.h"

class TRect;
class TEchelle;
class RecordReader;
class RecordWriter;

class TRectDbl {
public:
  double xMin = 0;
  double xMax = 0;
  double yMin = 0;
  double yMax = 0;
  TPtDbl U;
  TPtDbl V;
  // False until Create, a Set form, Write or Read gave the rectangle its
  // corner points (a rectangle made by SetExtrema has none).
  bool HasCorners = false;

  double Width() const { return xMax - xMin; }
  double Height() const { return yMax - yMin; }
  void Set(double a, double b, double c, double d);
  void Set(const TPtDbl& P, const TPtDbl& Q) { Set(P.xx, Q.xx, P.yy, Q.yy); }
  void Set(const TRectDbl& R) { Set(R.xMin, R.xMax, R.yMin, R.yMax); }
  TRectDbl InterRect(const TRectDbl& R) const;
  TRectDbl UnionRect(const TRectDbl& R) const;
  void Shift(const TPtDbl& d);
  bool InsideRect(const TRectDbl& R) const;
  // The pixel size of the rectangle through E, in a pixel frame whose y axis
  // points up (y negated); not a rectangle of screen positions. Throws
  // NilObjectException when the rectangle has no corner points.
  TRect GetPixelRect(const TEchelle& E) const;
  void Create();

  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);
};

namespace CGraphModule {
// The bounding box of two points, ordered, without corner points.
TRectDbl SetExtrema(const TPtDbl& P, const TPtDbl& Q);
}  // namespace CGraphModule
