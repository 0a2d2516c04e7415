#pragma once
// Solid antialiased fills of polygons straight into the rows of a band of a
// picture, through cairo (pixman): for thin slanted polygons (the pen's
// hulls, the runs of a polyline) it is several times quicker than Qt's
// raster engine, and like it gives a pixel the same value wherever the band
// is painted, whatever else is painted or on which thread, and wherever the
// picture's left and right edges lie (a polygon is never cut at them). It may
// be held to some of the band's rows, whose pixels cairo then gives as in
// the whole band; never to some columns: cut there, the rows where a
// polygon's edges meet the cut came out levels apart. Without cairo in the
// build, nothing is filled here and Qt paints everything.
#include <QImage>
#include <QPointF>
#include <QRgb>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class BandFill {
public:
  // Whether pictures like `image` (its format) can be filled here.
  static bool Fits(const QImage& image);
  // On `band`, whose row 0 is row `top` of the picture (in device-
  // independent pixels), `scale` device pixels to one; nothing is made
  // until the first fill.
  BandFill(QImage& band, int top, int scale);
  ~BandFill();
  BandFill(const BandFill&) = delete;
  BandFill& operator=(const BandFill&) = delete;

  // Fills the polygon `points` (picture coordinates) with `colour`, by the
  // winding rule or the even-odd one.
  void Fill(const QPointF* points, int count, bool oddEven, QRgb colour);
  // Fills only rows [from, to) of the picture (those of the band among
  // them) from here on: before the first fill.
  void HoldToRows(int from, int to);

private:
  void Begin();
  // Fills the polygon on a picture of its own spanning device columns
  // [from, to) and the band's rows, the band's columns copied in and out.
  void FillOwn(const QPointF* points, int count, bool oddEven, QRgb colour, int from, int to);
  QImage& band_;
  int top_, scale_;
  int first_ = 0, last_;  // the band's device rows filled
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};
