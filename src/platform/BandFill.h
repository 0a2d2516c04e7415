#pragma once
// Solid antialiased fills of polygons straight into the rows of a band of a
// picture, by a scan converter of its own: the area of each pixel that the
// polygon covers, summed exactly on a grid of 1/256 of a device pixel, in
// integers. For the thin slanted polygons of the pens (the hulls, the runs
// of a polyline) it is several times quicker than Qt's raster engine or a
// general library's filler, since it does no more than walk each edge
// across the pixels it crosses, once per row, and fill between.
//
// A pixel gets the same value wherever the band is painted, whatever else
// is painted or on which thread, and wherever the picture's left and right
// edges lie: every crossing of an edge with a pixel's sides is worked out
// from the edge's own ends (never from where the walk began), so that a
// polygon moved by whole pixels crosses them at the very same places. It
// may be held to some of the band's rows, whose pixels are then those of
// the whole band.
#include <QImage>
#include <QPointF>
#include <QRgb>

class BandFill {
public:
  // Sweeps every fill's rows cell by cell, as the filler first did, rather
  // than by runs (the same pixels, more work): for tests that compare.
  static void SetPlainSweep(bool on);
  // Whether pictures like `image` (its format) can be filled here.
  static bool Fits(const QImage& image);
  // On `band`, whose row 0 is row `top` of the picture (in device-
  // independent pixels), `scale` device pixels to one.
  BandFill(QImage& band, int top, int scale);
  BandFill(const BandFill&) = delete;
  BandFill& operator=(const BandFill&) = delete;

  // Fills the polygon `points` (picture coordinates) with `colour`, by the
  // winding rule or the even-odd one.
  void Fill(const QPointF* points, int count, bool oddEven, QRgb colour);
  // Fills only rows [from, to) of the picture (those of the band among
  // them) from here on: before the first fill.
  void HoldToRows(int from, int to);
  // Writes only columns [from, to) of the picture from here on (before the
  // first fill): their pixels are those of the whole width, the others are
  // left as they are (a polygon across a picture much wider than the part
  // painted costs only that part's pixels).
  void HoldToColumns(int from, int to);

private:
  QImage& band_;
  int top_, scale_;
  int first_ = 0, last_;  // the band's device rows filled
  int leftmost_ = 0, pastRight_;  // the band's device columns written
  bool begun_ = false;
};
