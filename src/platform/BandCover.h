#pragma once
// The pixels of a band of rows that opaque fills cover whole: every pixel
// of a fill's interior that lies clear of its edges (by a margin wider than
// any rasterizer's rounding) comes out in the fill's very colour, whatever
// lay below. Walking a band's primitives from the last one back, one whose
// every pixel lies in what the later ones cover leaves no trace in the
// picture and need not be painted.
#include <QPointF>
#include <QRect>
#include <utility>
#include <vector>

class BandCover {
public:
  // Forgets what was covered; from now on about rows [top, bottom) of the
  // picture (device-independent pixels).
  void Reset(int top, int bottom);
  bool Empty() const { return rowsCovered_ == 0; }
  // Whether every pixel of `r` in the band's rows is covered (false for a
  // rectangle that misses the band's rows altogether).
  bool Covers(const QRect& r) const;
  // Adds what a solid fill of the polygon `points` covers whole, by the
  // even-odd rule or the winding one.
  void AddPolygon(const QPointF* points, int count, bool oddEven);
  // Adds a fill of whole pixels.
  void AddRect(const QRect& r);
  // What is covered, row by row from the top, each row's spans from the
  // left: rectangles one pixel high, in the order QRegion::setRects takes.
  void CoveredRows(std::vector<QRect>& out) const;
  // The bytes its rows and scratch hold.
  size_t HeldBytes() const;

private:
  using Span = std::pair<int, int>;  // columns [first, second)
  void AddSpan(int row, int left, int right);

  int top_ = 0, bottom_ = 0;
  int rowsCovered_ = 0;
  QRect box_;  // what any row covers at most
  std::vector<std::vector<Span>> rows_;
  // Scratch of AddPolygon, kept for its memory.
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<std::vector<std::pair<double, double>>> dirty_;
  std::vector<std::vector<Crossing>> crossings_;
  std::vector<unsigned char> dense_;  // rows too many edges pass through
};
