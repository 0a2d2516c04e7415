#include "platform/BandCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// How far from every edge a pixel must lie to count as covered: far more
// than the rasterizers move a point (the band filler to 1/256 of a device pixel, Qt
// to 1/64 or finer), and than the cut of a polygon to a band's rows moves
// an edge.
constexpr double kClear = 1.0 / 16;
// Columns are held within this, so that a fill reaching far off the
// picture stays within an int.
constexpr double kFarColumn = 1 << 29;

// A row that this many edges of one polygon pass through is left
// uncovered by it: what lies clear between them is a few pixels at most,
// and sorting them, row by row, took a filled star of 300,000 sides
// longer than any cover could save.
constexpr size_t kDenseRow = 1024;

int Column(double x) { return static_cast<int>(std::clamp(x, -kFarColumn, kFarColumn)); }
}  // namespace

void BandCover::Reset(int top, int bottom) {
  top_ = top;
  bottom_ = std::max(top, bottom);
  const size_t rows = static_cast<size_t>(bottom_ - top_);
  if (rows_.size() < rows) rows_.resize(rows);
  if (rowsCovered_ > 0)
    for (auto& row : rows_) row.clear();
  rowsCovered_ = 0;
  box_ = QRect();
}

bool BandCover::Covers(const QRect& r) const {
  if (rowsCovered_ == 0 || r.isEmpty()) return false;
  const int first = std::max(r.top(), top_), last = std::min(r.bottom(), bottom_ - 1);
  if (first > last) return false;
  if (r.left() < box_.left() || r.right() > box_.right() || first < box_.top() || last > box_.bottom())
    return false;
  for (int y = first; y <= last; ++y) {
    const std::vector<Span>& row = rows_[static_cast<size_t>(y - top_)];
    // The last span starting at or before the rectangle's left column.
    auto it = std::upper_bound(row.begin(), row.end(), r.left(), [](int x, const Span& s) { return x < s.first; });
    if (it == row.begin()) return false;
    --it;
    if (it->second <= r.right()) return false;
  }
  return true;
}

void BandCover::AddSpan(int row, int left, int right) {
  if (right <= left || row < top_ || row >= bottom_) return;
  std::vector<Span>& spans = rows_[static_cast<size_t>(row - top_)];
  if (spans.empty()) ++rowsCovered_;
  // The spans this one meets or touches are joined with it.
  auto first = std::lower_bound(spans.begin(), spans.end(), left, [](const Span& s, int x) { return s.second < x; });
  auto last = first;
  while (last != spans.end() && last->first <= right) {
    left = std::min(left, last->first);
    right = std::max(right, last->second);
    ++last;
  }
  if (first == last) {
    spans.insert(first, Span{left, right});
  } else {
    *first = Span{left, right};
    spans.erase(first + 1, last);
  }
  const QRect added(left, row, right - left, 1);
  box_ = box_.isNull() ? added : box_.united(added);
}

void BandCover::CoveredRows(std::vector<QRect>& out) const {
  if (rowsCovered_ == 0) return;
  for (int y = top_; y < bottom_; ++y)
    for (const Span& s : rows_[static_cast<size_t>(y - top_)]) out.emplace_back(s.first, y, s.second - s.first, 1);
}

void BandCover::AddRect(const QRect& r) {
  if (r.isEmpty()) return;
  const int first = std::max(r.top(), top_), last = std::min(r.bottom(), bottom_ - 1);
  for (int y = first; y <= last; ++y) AddSpan(y, r.left(), r.right() + 1);
}

void BandCover::AddPolygon(const QPointF* points, int count, bool oddEven) {
  if (count < 3 || bottom_ <= top_) return;
  const int rows = bottom_ - top_;
  if (dirty_.size() < static_cast<size_t>(rows)) {
    dirty_.resize(static_cast<size_t>(rows));
    crossings_.resize(static_cast<size_t>(rows));
  }
  if (dense_.size() < static_cast<size_t>(rows)) dense_.resize(static_cast<size_t>(rows), 0);
  // The rows any edge touched, whose scratch is to be read and cleared.
  int low = rows, high = -1;
  auto clear = [&] {
    for (int k = low; k <= high; ++k) {
      dirty_[static_cast<size_t>(k)].clear();
      crossings_[static_cast<size_t>(k)].clear();
      dense_[static_cast<size_t>(k)] = 0;
    }
  };
  // Every row an edge passes through (a margin wider above and below) is
  // dirty over the columns the edge spans there; where it crosses the
  // row's middle, it adds to the winding number of what lies to the right.
  for (int i = 0; i < count; ++i) {
    const QPointF& a = points[i];
    const QPointF& b = points[i + 1 == count ? 0 : i + 1];
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) {
      clear();
      return;
    }
    const double y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
    const double from = std::max(double(top_), std::floor(y0 - kClear));
    const double to = std::min(double(bottom_ - 1), std::floor(y1 + kClear));
    if (from > to) continue;
    const double dy = b.y() - a.y();
    const double slope = dy != 0 ? (b.x() - a.x()) / dy : 0;
    auto xAt = [&](double y) { return dy != 0 ? a.x() + (y - a.y()) * slope : a.x(); };
    for (int y = static_cast<int>(from); y <= static_cast<int>(to); ++y) {
      const int k = y - top_;
      low = std::min(low, k);
      high = std::max(high, k);
      if (dense_[static_cast<size_t>(k)]) continue;
      if (dirty_[static_cast<size_t>(k)].size() >= kDenseRow) {
        dense_[static_cast<size_t>(k)] = 1;
        dirty_[static_cast<size_t>(k)].clear();
        crossings_[static_cast<size_t>(k)].clear();
        continue;
      }
      double left, right;
      if (dy == 0) {
        left = std::min(a.x(), b.x());
        right = std::max(a.x(), b.x());
      } else {
        const double xa = xAt(std::max(y0, y - kClear)), xb = xAt(std::min(y1, y + 1 + kClear));
        left = std::min(xa, xb);
        right = std::max(xa, xb);
      }
      dirty_[static_cast<size_t>(k)].emplace_back(left - kClear, right + kClear);
      const double middle = y + 0.5;
      if ((a.y() <= middle) != (b.y() <= middle))
        crossings_[static_cast<size_t>(k)].push_back(Crossing{xAt(middle), dy > 0 ? 1 : -1});
    }
  }
  // Between two dirty stretches of a row no edge passes: what lies there
  // is inside or outside throughout, as the crossings to its left say.
  for (int k = low; k <= high; ++k) {
    auto& dirty = dirty_[static_cast<size_t>(k)];
    auto& crossings = crossings_[static_cast<size_t>(k)];
    if (!crossings.empty()) {
      std::sort(dirty.begin(), dirty.end());
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
      size_t next = 0;
      int winding = 0;
      double end = dirty.front().second;
      for (size_t d = 1; d < dirty.size(); ++d) {
        if (dirty[d].first <= end) {
          end = std::max(end, dirty[d].second);
          continue;
        }
        // The clean stretch (end, dirty[d].first).
        while (next < crossings.size() && crossings[next].x <= end) winding += crossings[next++].dir;
        const bool inside = oddEven ? (winding & 1) != 0 : winding != 0;
        if (inside) AddSpan(top_ + k, Column(std::ceil(end)), Column(std::floor(dirty[d].first)));
        end = dirty[d].second;
      }
    }
    dirty.clear();
    crossings.clear();
    dense_[static_cast<size_t>(k)] = 0;
  }
}

size_t BandCover::HeldBytes() const {
  size_t bytes = rows_.capacity() * sizeof(rows_[0]) + dirty_.capacity() * sizeof(dirty_[0]) +
                 crossings_.capacity() * sizeof(crossings_[0]) + dense_.capacity();
  for (const auto& row : rows_) bytes += row.capacity() * sizeof(Span);
  for (const auto& d : dirty_) bytes += d.capacity() * sizeof(d[0]);
  for (const auto& c : crossings_) bytes += c.capacity() * sizeof(Crossing);
  return bytes;
}
