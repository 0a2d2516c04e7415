#pragma once
// A point or vector in user units, y growing upward.
#include <compare>

class TPt;
class TEchelle;
class RecordReader;
class RecordWriter;

class TPtDbl {
public:
  double xx = 0;
  double yy = 0;

  TPtDbl() = default;
  TPtDbl(double x, double y) : xx(x), yy(y) {}

  void Set(double x, double y) { xx = x; yy = y; }
  void Set(const TPtDbl& p) { xx = p.xx; yy = p.yy; }

  // The pixel position through the scale E.
  TPt Scale(const TEchelle& E) const;
  TPtDbl Mul(const TPtDbl& p) const { return {xx * p.xx, yy * p.yy}; }
  double Len() const;
  double LenSquare() const { return xx * xx + yy * yy; }
  // The vector turned by the angle whose (cos, sin) is cs, counter-clockwise.
  TPtDbl Rotate(const TPtDbl& cs) const;
  // The offset from Q turned by cs; Q is not added back.
  TPtDbl Rotate(const TPtDbl& cs, const TPtDbl& Q) const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  friend TPtDbl operator+(const TPtDbl& a, const TPtDbl& b) { return {a.xx + b.xx, a.yy + b.yy}; }
  friend TPtDbl operator-(const TPtDbl& a, const TPtDbl& b) { return {a.xx - b.xx, a.yy - b.yy}; }
  friend TPtDbl operator*(const TPtDbl& a, double f) { return {a.xx * f, a.yy * f}; }
  friend TPtDbl operator*(double f, const TPtDbl& a) { return {a.xx * f, a.yy * f}; }
  friend TPtDbl operator/(const TPtDbl& a, double f) { return {a.xx / f, a.yy / f}; }
  // The dot product.
  friend double operator*(const TPtDbl& a, const TPtDbl& b) { return a.xx * b.xx + a.yy * b.yy; }
  friend bool operator==(const TPtDbl& a, const TPtDbl& b) = default;
};
