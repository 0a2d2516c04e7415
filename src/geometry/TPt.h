#pragma once
// An integer point or vector in canvas pixels, y growing downward.
#include <cstdint>

class TPtDbl;
class TEchelle;
class TRect;
class RecordReader;
class RecordWriter;

class TPt {
public:
  int32_t x = 0;
  int32_t y = 0;
  double Length = 0;  // the length last computed by Len

  TPt() = default;
  TPt(int32_t i, int32_t j) : x(i), y(j) {}

  void Set(int32_t i, int32_t j) { x = i; y = j; }
  void Set(const TPt& p) { x = p.x; y = p.y; }

  // The vector turned by an angle (counter-clockwise on the screen).
  TPt Rotate(double angle) const;
  TPt Rotate(const TPtDbl& cs) const;
  double DistanceTo(int32_t i, int32_t j) const;
  double DistanceTo(const TPt& p) const { return DistanceTo(p.x, p.y); }
  double D2ToP(const TPt& p) const { return D2ToP(p.x, p.y); }
  double D2ToP(int32_t i, int32_t j) const;
  // Squared distance to the line AB; t receives the line parameter of the
  // foot of the perpendicular (0 at A, 1 at B, not clamped).
  double D2ToS(const TPt& A, const TPt& B, double& t) const;
  TPt Mul(const TPt& p) const;
  TPtDbl InvScale(const TEchelle& E) const;
  double Len();
  // Strictly inside R, R taken as given (not normalised).
  bool IsInsideRect(const TRect& R) const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  friend TPt operator+(const TPt& a, const TPt& b);
  friend TPt operator-(const TPt& a, const TPt& b);
  friend TPt operator*(const TPt& a, double f);
  friend TPt operator*(double f, const TPt& a) { return a * f; }
  friend TPtDbl operator/(const TPt& a, const TPtDbl& d);
  friend bool operator==(const TPt& a, const TPt& b) { return a.x == b.x && a.y == b.y; }
};
