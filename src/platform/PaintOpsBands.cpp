// A picture painted in fixed bands of rows, side by side on the pool when
// there are many, and for a region that few bands hold, in columns or
// pieces of those bands.
#include "platform/PaintOps.h"
#include "platform/MemoryShortage.h"

#include "platform/BandFill.h"
#include "platform/PaintScratch.h"
#include "platform/ParallelFor.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {
// Below these, one painter on the calling thread is quicker than starting
// bands.
constexpr size_t kFewestOps = 256;
// The rows of a band.
constexpr int kBandRows = 96;
// A band painted for a region is cut into columns no narrower than this.
constexpr int kNarrowestColumn = 64;
// Or into pieces of rows no lower than this.
constexpr int kLowestPiece = 4;

std::atomic<int> mostBands{0};
}  // namespace

void PaintOps::SetMostBands(int bands) { mostBands = std::max(0, bands); }

int PaintOps::MostBands() {
  const int set = mostBands;
  // Asked once: each asking is a call into the system, and every part of a
  // drawing handed to the pool asks.
  static const int cores = std::max(1, QThread::idealThreadCount());
  return set > 0 ? set : cores;
}

bool PaintOps::PaintsInBands(const QImage* image) {
  if (!image || image->isNull() || image->depth() != 32) return false;
  const double dpr = image->devicePixelRatio();
  return dpr >= 1 && dpr == static_cast<int>(dpr);
}

int PaintOps::BandOffset(int origin) { return static_cast<int>(((int64_t{origin} % kBandRows) + kBandRows) % kBandRows); }

namespace {
// The band of a row, band 0 starting at row -offset.
int64_t BandOfRow(int64_t row, int offset) {
  const int64_t r = row + offset;
  return r >= 0 ? r / kBandRows : -((-r + kBandRows - 1) / kBandRows);
}
}  // namespace

std::vector<int> PaintOps::BandsToPaint(const QImage& image, const QRegion* only, int offset) const {
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int rows = image.height() / scale;
  const int bands = (rows + offset + kBandRows - 1) / kBandRows;
  std::vector<char> reached(static_cast<size_t>(bands), 0);
  for (const Op& op : ops_) {
    const int64_t first = std::max<int64_t>(0, BandOfRow(op.reach.top(), offset));
    const int64_t last = std::min<int64_t>(bands - 1, BandOfRow(op.reach.bottom(), offset));
    for (int64_t b = first; b <= last; ++b) reached[static_cast<size_t>(b)] = 1;
  }
  std::vector<int> todo;
  for (int b = 0; b < bands; ++b)
    if (reached[static_cast<size_t>(b)] &&
        (!only || only->intersects(QRect(0, b * kBandRows - offset, image.width() / scale, kBandRows))))
      todo.push_back(b);
  return todo;
}

std::function<void(size_t, size_t)> PaintOps::BandPainter(QImage& image, std::vector<int> todo, int offset,
                                                          QRegion only) const {
  // The painter on the whole image stays open but idle: the bands write the
  // very rows it would have written.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width();
  const QImage::Format format = image.format();
  const int height = image.height() / scale;
  return [this, bits, stride, scale, height, width, format, offset, todo = std::move(todo),
          only = std::move(only)](size_t begin, size_t end) {
    const PaintScratch::Painting painting;
    for (size_t k = begin; k < end; ++k) {
      const int top = todo[k] * kBandRows - offset, bottom = top + kBandRows;
      const int from = std::max(0, top), to = std::min(height, bottom);
      // A band the picture holds only part of is painted whole on a picture
      // of its own, its rows copied there and back: its device is the same
      // as every other band's.
      thread_local PaintScratch::Kept<QImage> wholeKept;
      QImage& whole = wholeKept.value;
      const bool part = from != top || to != bottom;
      if (part && (whole.width() != width || whole.height() != kBandRows * scale || whole.format() != format))
        whole = QImage(width, kBandRows * scale, format);
      // Its memory refused: the band stays as it was rather than be painted
      // through a picture that is not there.
      if (part && whole.isNull()) {
        MemoryShortage::Note();
        continue;
      }
      const qsizetype rowBytes = std::min(stride, whole.bytesPerLine());
      auto copy = [&](bool in) {
        for (int y = from * scale; y < to * scale; ++y) {
          uchar* picture = bits + qsizetype(y) * stride;
          uchar* own = whole.bits() + qsizetype(y - top * scale) * whole.bytesPerLine();
          std::memcpy(in ? own : picture, in ? picture : own, static_cast<size_t>(rowBytes));
        }
      };
      if (part) copy(true);
      QImage band = part ? QImage(whole.bits(), width, kBandRows * scale, whole.bytesPerLine(), format)
                         : QImage(bits + qsizetype(top) * scale * stride, width, kBandRows * scale, stride, format);
      band.setDevicePixelRatio(scale);
      {
        QPainter p(&band);
        BandFill fill(band, top, scale);
        try {
          PaintBand(p, top, bottom, QTransform::fromTranslate(0, -top),
                    only.isEmpty() ? QRegion() : only & QRect(0, top, width, kBandRows),
                    BandFill::Fits(band) ? &fill : nullptr, only.isEmpty());
        } catch (...) {
          // A shape that fails to paint leaves its band as far as it got.
        }
      }
      if (part) copy(false);
    }
  };
}

std::vector<PaintOps::Piece> PaintOps::Pieces(const QImage& image, const std::vector<int>& bands, int offset,
                                              const QRegion& only) {
  // Each band's part of the region is cut into columns, more of them than
  // threads so that the busy ones share out. Filled through the band
  // filler, a polygon's edges are walked across the band's whole width in
  // every piece it reaches (only the piece's pixels written): then the
  // part is cut into rows instead, no more of them than threads.
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width() / scale, height = image.height() / scale;
  const bool byRows = BandFill::Fits(image);
  const int share = byRows ? MostBands() : 2 * MostBands();
  const int wanted =
      std::max(1, (share + static_cast<int>(bands.size()) - 1) / std::max(1, static_cast<int>(bands.size())));
  std::vector<Piece> pieces;
  for (int b : bands) {
    const int top = b * kBandRows - offset;
    const QRegion inBand = only & QRect(0, top, width, kBandRows) & QRect(0, 0, width, height);
    const QRect box = inBand.boundingRect();
    if (box.isEmpty()) continue;
    if (byRows) {
      const int parts = std::clamp(box.height() / kLowestPiece, 1, wanted);
      for (int c = 0; c < parts; ++c) {
        const int from = box.top() + static_cast<int>(int64_t{box.height()} * c / parts);
        const int to = box.top() + static_cast<int>(int64_t{box.height()} * (c + 1) / parts);
        const QRegion within = inBand & QRect(box.left(), from, box.width(), to - from);
        if (!within.isEmpty()) pieces.push_back(Piece{top, within});
      }
      continue;
    }
    const int columns = std::clamp(box.width() / kNarrowestColumn, 1, wanted);
    for (int c = 0; c < columns; ++c) {
      const int left = box.left() + static_cast<int>(int64_t{box.width()} * c / columns);
      const int right = box.left() + static_cast<int>(int64_t{box.width()} * (c + 1) / columns);
      const QRegion within = inBand & QRect(left, box.top(), right - left, box.height());
      if (!within.isEmpty()) pieces.push_back(Piece{top, within});
    }
  }
  return pieces;
}

std::function<void(size_t, size_t)> PaintOps::PiecePainter(QImage& image, std::vector<Piece> pieces) const {
  // A column is painted on a band of its own, the same device as the
  // band's, held to the column (which gives the pixels of an unheld
  // painting there); only the column's pixels are copied in and out, texts
  // and pictures painted whole land on the side.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width();
  const QImage::Format format = image.format();
  return [this, bits, stride, scale, width, format, pieces = std::move(pieces)](size_t begin, size_t end) {
    const PaintScratch::Painting painting;
    for (size_t k = begin; k < end; ++k) {
      const Piece& piece = pieces[k];
      thread_local PaintScratch::Kept<QImage> ownKept;
      QImage& own = ownKept.value;
      if (own.width() != width || own.height() != kBandRows * scale || own.format() != format)
        own = QImage(width, kBandRows * scale, format);
      if (own.isNull()) {
        MemoryShortage::Note();
        continue;
      }
      const QRect box = piece.within.boundingRect();
      const size_t bytes = static_cast<size_t>(box.width()) * static_cast<size_t>(scale) * 4;
      auto copy = [&](bool in) {
        for (int y = box.top() * scale; y < (box.bottom() + 1) * scale; ++y) {
          uchar* picture = bits + qsizetype(y) * stride + qsizetype(box.left()) * scale * 4;
          uchar* mine =
              own.bits() + qsizetype(y - piece.top * scale) * own.bytesPerLine() + qsizetype(box.left()) * scale * 4;
          std::memcpy(in ? mine : picture, in ? picture : mine, bytes);
        }
      };
      copy(true);
      {
        QImage band(own.bits(), width, kBandRows * scale, own.bytesPerLine(), format);
        band.setDevicePixelRatio(scale);
        QPainter p(&band);
        BandFill fill(band, piece.top, scale);
        try {
          PaintBand(p, piece.top, piece.top + kBandRows, QTransform::fromTranslate(0, -piece.top), piece.within,
                    BandFill::Fits(band) ? &fill : nullptr);
        } catch (...) {
          // A shape that fails to paint leaves its column as far as it got.
        }
      }
      copy(false);
    }
  };
}

void PaintOps::PaintInto(QImage* image, QPainter& direct, const QRegion* only, int origin, QRegion* cover) {
  if (ops_.empty()) return;
  if (!PaintsInBands(image)) {
    const PaintScratch::Painting painting;
    direct.save();
    PaintBand(direct, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), direct.transform());
    direct.restore();
    Clear();
    return;
  }
  // The bands are the same whatever the number of threads and whatever is
  // painted, so that a primitive painted again over part of the image (a
  // repair) gets the very pixels it got in a painting of everything: the
  // rasterizer cuts what lies far outside its device, and that cut moves a
  // few antialiased levels.
  const int offset = BandOffset(origin);
  std::vector<int> todo = BandsToPaint(*image, only, offset);
  const size_t count = todo.size();
  const int threads = std::min<int>(MostBands(), static_cast<int>(count));
  if (only && count > 0 && static_cast<int>(count) < MostBands() && ops_.size() >= kFewestOps) {
    // Few bands hold the region (a scroll's strip, a repair): each is cut
    // into columns painted side by side, this thread taking its share.
    if (const std::unique_ptr<Parallel::Later> later = PaintLater(image, origin, only)) later->Wait();
    if (cover && only) AddCover(*cover, *only);
    Clear();
    return;
  }
  // Painting for a region, each band is painted only within it.
  auto paint = BandPainter(*image, std::move(todo), offset, only ? *only : QRegion());
  if (threads <= 1 || ops_.size() < kFewestOps) {
    paint(0, count);
  } else {
    // Band by band, each thread taking the next band not begun (this one
    // too): bands differ in cost, and stretches of several bands would
    // leave some threads idle at the end.
    size_t tasks = count;
    const auto work = Outlining(std::move(paint), tasks, only);
    Parallel::Later later(tasks, tasks, work, static_cast<size_t>(threads - 1));
    later.Wait();
  }
  if (cover && only) AddCover(*cover, *only);
  Clear();
}

std::unique_ptr<Parallel::Later> PaintOps::PaintLater(QImage* image, int origin, const QRegion* only) const {
  if (ops_.empty() || !PaintsInBands(image) || MostBands() <= 1) return nullptr;
  const int offset = BandOffset(origin);
  std::vector<int> todo = BandsToPaint(*image, only, offset);
  const size_t count = todo.size();
  if (only && static_cast<int>(count) < MostBands()) {
    std::vector<Piece> pieces = Pieces(*image, todo, offset, *only);
    size_t n = pieces.size();
    auto work = Outlining(PiecePainter(*image, std::move(pieces)), n, only);
    return std::make_unique<Parallel::Later>(n, n, std::move(work));
  }
  // One band a stretch, taken by whichever thread is free (see PaintInto).
  size_t tasks = count;
  auto work = Outlining(BandPainter(*image, std::move(todo), offset, only ? *only : QRegion()), tasks, only);
  return std::make_unique<Parallel::Later>(tasks, tasks, std::move(work), static_cast<size_t>(MostBands()));
}
