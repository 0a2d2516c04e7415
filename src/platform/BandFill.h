#pragma once
// Solid antialiased fills of polygons straight into the rows of a band of a
// picture, through cairo (pixman): for thin slanted polygons (the pen's
// hulls, the runs of a polyline) it is several times quicker than Qt's
// raster engine, and like it gives a pixel the same value wherever the band
// is painted, whatever else is painted or on which thread. It is never held
// to part of the band: held to some rows or columns, the rows where a
// polygon's edges meet the cut came out a level apart. Without cairo in
// the build, nothing is filled here and Qt paints everything.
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

private:
  void Begin();
  QImage& band_;
  int top_, scale_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};
