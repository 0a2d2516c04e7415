#include "platform/BandFill.h"
#include "platform/PaintScratch.h"

#ifdef QUILLORA_HAVE_CAIRO
#include <cairo.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef QUILLORA_HAVE_CAIRO
#ifdef QUILLORA_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif

namespace {
// cairo keeps the contexts, patterns and other small objects it is done
// with in pools of its own and hands them to whichever thread makes the
// next one, through atomics of its own: built without the thread checker,
// cairo shows it nothing of that hand-off but the memory copies and frees it
// makes on those objects, which then look like races between the bands.
// Under the checker, each making or giving back of a context or a surface
// is one step of a hand-off every band takes part in (what one band gave
// back comes before what the next makes), and what cairo itself does to its
// recycled objects meanwhile (clearing them, freeing them, often in a tail
// call that leaves no frame of cairo's) is not looked at. Nothing of the
// program's own memory is touched there: the band's pixels are drawn only
// by the fills.
#ifdef QUILLORA_THREAD_SANITIZER
char handOff;
#endif
template <typename Call>
auto Recycling(Call call) {
#ifdef QUILLORA_THREAD_SANITIZER
  struct Quiet {
    Quiet() {
      __tsan_acquire(&handOff);
      AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
      AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    }
    ~Quiet() {
      AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
      AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
      __tsan_release(&handOff);
    }
  } quiet;
#endif
  return call();
}
}  // namespace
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

BandFill::BandFill(QImage& band, int top, int scale) : band_(band), top_(top), scale_(scale), last_(band.height()) {}

void BandFill::HoldToRows(int from, int to) {
  if (cr_) return;
  const int64_t h = band_.height();
  first_ = static_cast<int>(std::clamp<int64_t>((int64_t{from} - top_) * scale_, 0, h));
  last_ = static_cast<int>(std::clamp<int64_t>((int64_t{to} - top_) * scale_, first_, h));
}

BandFill::~BandFill() {
#ifdef QUILLORA_HAVE_CAIRO
  if (cr_) Recycling([this] { cairo_destroy(cr_); });
  if (surface_) Recycling([this] { cairo_surface_destroy(surface_); });
#endif
}

void BandFill::Begin() {
#ifdef QUILLORA_HAVE_CAIRO
  const cairo_format_t format =
      band_.format() == QImage::Format_RGB32 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  // Written in place: the band's painter writes these rows as well, and
  // both write at once, without keeping anything back.
  // Held to some rows, the surface is those rows: cut along whole rows, a
  // polygon keeps the pixels it has there in the whole band.
  uchar* bits = const_cast<uchar*>(band_.constBits()) + qsizetype(first_) * band_.bytesPerLine();
  surface_ = Recycling([&] {
    return cairo_image_surface_create_for_data(bits, format, band_.width(), last_ - first_,
                                               static_cast<int>(band_.bytesPerLine()));
  });
  // The band's pixels are worked out here (Fill), with cairo's own sums:
  // an identity matrix spares cairo a transformation of every point.
  cr_ = Recycling([this] { return cairo_create(surface_); });
#endif
}

#ifdef QUILLORA_HAVE_CAIRO
namespace {
// The widest polygon filled on a picture of its own width: wider ones (far
// beyond the paper, at a large zoom) are cut where the band ends.
constexpr double kWidestOwn = 1 << 14;

void Trace(cairo_t* cr, const QPointF* points, int count, double s, double dx, double dy) {
  cairo_move_to(cr, s * points[0].x() + dx, s * points[0].y() + dy);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, s * points[i].x() + dx, s * points[i].y() + dy);
  cairo_close_path(cr);
}
}  // namespace
#endif

void BandFill::Fill(const QPointF* points, int count, bool oddEven, QRgb colour) {
#ifdef QUILLORA_HAVE_CAIRO
  if (count < 3 || last_ <= first_) return;
  if (!cr_) Begin();
  // Scaled by the pixel ratio and moved up by the top of the band's rows
  // filled, as cairo's scale and translation would.
  const double s = scale_, dy = -double(scale_) * double(top_) - double(first_);
  double left = points[0].x(), right = left;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x());
    right = std::max(right, points[i].x());
  }
  left *= s;
  right *= s;
  const int width = band_.width();
  // cairo cuts what crosses its picture's left or right edge, and the rows
  // where an edge was cut are worked out otherwise (sampled, not summed in
  // whole rows): the polygon's pixels across those rows, well inside the
  // band, come out levels apart from where it lies inside. The edges lying
  // where the picture's do, those pixels would not move with a sideways
  // scroll. Such a polygon is filled on a picture as wide as it is, the
  // band's columns copied there and back: uncut, as inside the band.
  // Wholly beside the band, it covers none of its pixels. (Far off, at the
  // ends of the integers in a hostile document, the columns of a picture of
  // its own would not even be ints.)
  if (right < 0 || left > width) return;
  if ((left < 0 || right > width) && right - left < kWidestOwn) {
    FillOwn(points, count, oddEven, colour, static_cast<int>(std::floor(left)) - 1,
            static_cast<int>(std::ceil(right)) + 1);
    return;
  }
  cairo_set_fill_rule(cr_, oddEven ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr_, qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0,
                        qAlpha(colour) / 255.0);
  Trace(cr_, points, count, s, 0, dy);
  cairo_fill(cr_);
#else
  (void)points;
  (void)count;
  (void)oddEven;
  (void)colour;
#endif
}

void BandFill::FillOwn(const QPointF* points, int count, bool oddEven, QRgb colour, int from, int to) {
#ifdef QUILLORA_HAVE_CAIRO
  const cairo_format_t format = band_.format() == QImage::Format_RGB32 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  const int width = to - from, height = last_ - first_;
  const int stride = cairo_format_stride_for_width(format, width);
  thread_local PaintScratch::Kept<std::vector<uint32_t>> ownKept;
  std::vector<uint32_t>& own = ownKept.value;
  own.resize(static_cast<size_t>(stride / 4) * static_cast<size_t>(height));
  uchar* ownBits = reinterpret_cast<uchar*>(own.data());
  uchar* bits = const_cast<uchar*>(band_.constBits()) + qsizetype(first_) * band_.bytesPerLine();
  const qsizetype bandStride = band_.bytesPerLine();
  // The band's columns the polygon's picture shares.
  const int first = std::max(0, from), last = std::min(band_.width(), to);
  const size_t bytes = last > first ? static_cast<size_t>(last - first) * 4 : 0;
  auto copy = [&](bool in) {
    if (bytes == 0) return;
    for (int y = 0; y < height; ++y) {
      uchar* picture = bits + qsizetype(y) * bandStride + qsizetype(first) * 4;
      uchar* mine = ownBits + qsizetype(y) * stride + qsizetype(first - from) * 4;
      std::memcpy(in ? mine : picture, in ? picture : mine, bytes);
    }
  };
  copy(true);
  cairo_surface_t* surface =
      Recycling([&] { return cairo_image_surface_create_for_data(ownBits, format, width, height, stride); });
  cairo_t* cr = Recycling([&] { return cairo_create(surface); });
  cairo_set_fill_rule(cr, oddEven ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr, qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0,
                        qAlpha(colour) / 255.0);
  Trace(cr, points, count, scale_, -double(from), -double(scale_) * double(top_) - double(first_));
  cairo_fill(cr);
  Recycling([&] { cairo_destroy(cr); });
  cairo_surface_flush(surface);
  Recycling([&] { cairo_surface_destroy(surface); });
  copy(false);
#else
  (void)points;
  (void)count;
  (void)oddEven;
  (void)colour;
  (void)from;
  (void)to;
#endif
}
