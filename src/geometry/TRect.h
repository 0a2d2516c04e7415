#pragma once
// A rectangle in canvas pixels given by two corners, never normalised: Width
// and Height are negative when RightBottom lies left of or above LeftTop.
#include "geometry/TPt.h"

class TRectDbl;
class TEchelle;
class Graphics;
class RecordReader;
class RecordWriter;

class TRect {
public:
  TPt LeftTop;
  TPt RightBottom;

  int32_t Width() const;
  int32_t Height() const;
  void Set(const TPt& a, const TPt& b) { LeftTop.Set(a); RightBottom.Set(b); }
  void Set(const TRect& R) { Set(R.LeftTop, R.RightBottom); }
  void Set(int32_t l, int32_t t, int32_t r, int32_t b) { LeftTop.Set(l, t); RightBottom.Set(r, b); }
  void SetRect(int32_t l, int32_t t, int32_t w, int32_t h);
  void Create() { Set(0, 0, 0, 0); }

  // The overlap; a negative Width or Height when the rectangles are disjoint.
  TRect InterRect(const TRect& R) const;
  TRect UnionRect(const TRect& R) const;
  // Clipping this rectangle to R changes none of its coordinates.
  bool IsInsideRect(const TRect& R) const;
  // Same width and height, wherever the rectangles lie.
  bool IsEgalTo(const TRect& R) const { return Width() == R.Width() && Height() == R.Height(); }
  bool NotTheSameAs(const TRect& R) const { return !(LeftTop == R.LeftTop && RightBottom == R.RightBottom); }
  void FillRect(Graphics& g) const;
  TRectDbl GetRectInUserUnit(const TEchelle& E) const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
