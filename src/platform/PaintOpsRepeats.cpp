// A figure copied onto itself again and again (a stack of the same filled
// shape): its copies are kept one after the other, the same primitives in
// the same order, and each copy over the last one changes only the pixels
// its antialiased edges mix. Those stop changing after a few copies; from
// the first copy that leaves every pixel it may reach as it was, every next
// copy would too, so that the rest is passed over with the very pixels a
// painting of every copy gives.
#include "platform/PaintOps.h"

#include "platform/Object2D.h"
#include "platform/PaintScratch.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
// The most primitives one copy may have (a filled figure of many sides, its
// points' marks).
constexpr size_t kLongestCopy = 32;
// Fewer copies in a row are painted as they come.
constexpr size_t kFewestCopies = 4;
// A run whose pixels still change after this many copies is painted to its
// end without looking again.
constexpr size_t kMostLooks = 256;

// Exactly the same points (QPointF's own comparison lets tiny differences
// pass).
bool CopiesHaveSamePoints(const QPointF* a, const QPointF* b, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (a[i].x() != b[i].x() || a[i].y() != b[i].y()) return false;
  return true;
}

// The pixels of `box` (device pixels of `image`) as a copy to compare with.
void PixelsBeforeACopy(const QImage& image, const QRect& box, std::vector<uint32_t>& into) {
  const size_t width = static_cast<size_t>(box.width());
  into.resize(width * static_cast<size_t>(box.height()));
  for (int y = box.top(); y <= box.bottom(); ++y)
    std::memcpy(into.data() + size_t(y - box.top()) * width,
                image.constScanLine(y) + qsizetype(box.left()) * 4, width * 4);
}

bool CopyLeftPixelsAsTheyWere(const QImage& image, const QRect& box, const std::vector<uint32_t>& was) {
  const size_t width = static_cast<size_t>(box.width());
  for (int y = box.top(); y <= box.bottom(); ++y)
    if (std::memcmp(was.data() + size_t(y - box.top()) * width, image.constScanLine(y) + qsizetype(box.left()) * 4,
                    width * 4) != 0)
      return false;
  return true;
}
}  // namespace

bool PaintOps::SameOp(const Op& a, const Op& b) const {
  if (&a == &b) return true;
  if (a.kind != b.kind || a.reach != b.reach || a.colour != b.colour || a.count != b.count ||
      a.settings.antiAlias != b.settings.antiAlias ||
      a.settings.textAntiAlias != b.settings.textAntiAlias || a.settings.smooth != b.settings.smooth)
    return false;
  switch (a.kind) {
    case Kind::Convex:
    case Kind::Winding:
    case Kind::OddEven:
    case Kind::Rect:
    case Kind::Oval:
    case Kind::FillOval: return points_.Same(a.first, b.first, a.count);
    case Kind::Outlined: {
      const std::vector<Object2D::Outline>& x = OutlinesOf(a);
      const std::vector<Object2D::Outline>& y = OutlinesOf(b);
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (x[i].oddEven != y[i].oddEven || x[i].colour.rgba() != y[i].colour.rgba() ||
            x[i].polygon.size() != y[i].polygon.size() ||
            !CopiesHaveSamePoints(x[i].polygon.constData(), y[i].polygon.constData(), size_t(x[i].polygon.size())))
          return false;
      return true;
    }
    case Kind::ImageAt:
    case Kind::ImageIn: {
      // The same picture (a point's mark, made once and shared), the same
      // part of it in the same place.
      const Extra& x = extras_[a.first];
      const Extra& y = extras_[b.first];
      return x.image.cacheKey() == y.image.cacheKey() && x.at == y.at && x.target == y.target &&
             x.source == y.source;
    }
    default:
      // Texts and other shapes are never taken for copies.
      return false;
  }
}

size_t PaintOps::Repeats(const std::vector<uint32_t>& shown, size_t k, size_t& period) const {
  const Op& first = ops_[shown[k]];
  if (first.kind == Kind::Text || first.kind == Kind::Shape) return 1;
  for (size_t p = 1; p <= kLongestCopy && k + kFewestCopies * p <= shown.size(); ++p) {
    // The same reach first: it tells most primitives apart at once.
    if (ops_[shown[k + p]].reach != first.reach || !SameOp(first, ops_[shown[k + p]])) continue;
    auto copyAgain = [&](size_t n) {
      // Copy n (from 0) is copy n - 1 again.
      for (size_t i = 0; i < p; ++i)
        if (!SameOp(ops_[shown[k + (n - 1) * p + i]], ops_[shown[k + n * p + i]])) return false;
      return true;
    };
    if (!copyAgain(1)) continue;
    size_t n = 2;
    while (k + (n + 1) * p <= shown.size() && copyAgain(n)) ++n;
    period = p;
    return n;
  }
  return 1;
}

void PaintOps::PaintRepeating(QPainter& p, const std::vector<uint32_t>& shown, int top, int bottom,
                              const std::function<void(uint32_t)>& paint) const {
  QPaintDevice* device = p.device();
  QImage* band = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  if (!band || band->depth() != 32) {
    for (const uint32_t i : shown) paint(i);
    return;
  }
  const int scale = std::max(1, static_cast<int>(band->devicePixelRatio()));
  const QRect whole(QPoint(0, 0), band->size());
  thread_local PaintScratch::Kept<std::vector<uint32_t>> wasKept;
  std::vector<uint32_t>& was = wasKept.value;
  for (size_t k = 0; k < shown.size();) {
    size_t period = 0;
    const size_t copies = Repeats(shown, k, period);
    if (copies < kFewestCopies) {
      paint(shown[k]);
      ++k;
      continue;
    }
    // Every pixel a copy may reach, on the band's device (a margin round
    // what its primitives say they reach), worked out wide: a primitive far
    // off may reach to the ends of the integers.
    int64_t left = std::numeric_limits<int64_t>::max(), right = std::numeric_limits<int64_t>::min();
    int64_t up = left, down = right;
    for (size_t i = 0; i < period; ++i) {
      const QRect& r = ops_[shown[k + i]].reach;
      left = std::min<int64_t>(left, r.left());
      right = std::max<int64_t>(right, r.right());
      up = std::min<int64_t>(up, r.top());
      down = std::max<int64_t>(down, r.bottom());
    }
    const auto device = [scale](int64_t v, int64_t from, int64_t most) {
      return static_cast<int>(std::clamp<int64_t>((v - from) * scale, 0, most));
    };
    const int x0 = device(left - 2, 0, whole.width()), x1 = device(right + 3, 0, whole.width());
    const int y0 = device(std::max<int64_t>(up - 2, top), top, whole.height());
    const int y1 = device(std::min<int64_t>(down + 3, bottom), top, whole.height());
    const QRect box = x1 > x0 && y1 > y0 ? QRect(x0, y0, x1 - x0, y1 - y0) : QRect();
    size_t done = 0;
    for (; done < copies; ++done) {
      const bool look = done > 0 && done <= kMostLooks && !box.isEmpty();
      if (look) PixelsBeforeACopy(*band, box, was);
      for (size_t i = 0; i < period; ++i) paint(shown[k + done * period + i]);
      if (look && CopyLeftPixelsAsTheyWere(*band, box, was)) {
        ++done;
        break;
      }
    }
    CountPassedOver(static_cast<int64_t>((copies - done) * period));
    k += copies * period;
  }
}
