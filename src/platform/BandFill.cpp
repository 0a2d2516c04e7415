#include "platform/BandFill.h"

#ifdef QUILLORA_HAVE_CAIRO
#include <cairo.h>
#endif

bool BandFill::Fits(const QImage& image) {
#ifdef QUILLORA_HAVE_CAIRO
  // cairo's 32-bit layouts are Qt's premultiplied one and the opaque one.
  return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
#else
  (void)image;
  return false;
#endif
}

BandFill::BandFill(QImage& band, int top, int scale) : band_(band), top_(top), scale_(scale) {}

BandFill::~BandFill() {
#ifdef QUILLORA_HAVE_CAIRO
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
#endif
}

void BandFill::Begin() {
#ifdef QUILLORA_HAVE_CAIRO
  const cairo_format_t format =
      band_.format() == QImage::Format_RGB32 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  // Written in place: the band's painter writes these rows as well, and
  // both write at once, without keeping anything back.
  uchar* bits = const_cast<uchar*>(band_.constBits());
  surface_ = cairo_image_surface_create_for_data(bits, format, band_.width(), band_.height(),
                                                 static_cast<int>(band_.bytesPerLine()));
  // The band's pixels are worked out here (Fill), with cairo's own sums:
  // an identity matrix spares cairo a transformation of every point.
  cr_ = cairo_create(surface_);
#endif
}

void BandFill::Fill(const QPointF* points, int count, bool oddEven, QRgb colour) {
#ifdef QUILLORA_HAVE_CAIRO
  if (count < 3) return;
  if (!cr_) Begin();
  cairo_set_fill_rule(cr_, oddEven ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr_, qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0,
                        qAlpha(colour) / 255.0);
  // Scaled by the pixel ratio and moved up by the band's top, as cairo's
  // scale and translation would.
  const double s = scale_, dy = -double(scale_) * double(top_);
  cairo_move_to(cr_, s * points[0].x(), s * points[0].y() + dy);
  for (int i = 1; i < count; ++i) cairo_line_to(cr_, s * points[i].x(), s * points[i].y() + dy);
  cairo_close_path(cr_);
  cairo_fill(cr_);
#else
  (void)points;
  (void)count;
  (void)oddEven;
  (void)colour;
#endif
}
