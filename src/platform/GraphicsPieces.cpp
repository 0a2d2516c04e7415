// What a drawing context's primitives touch: the frame of a shape and the
// stray area outside frames, the culling to a region, and the finer pieces
// of a frame that the display list asks for (GraphicsPieces.h).
#include "platform/GraphicsPieces.h"

#include "platform/Graphics.h"
#include "platform/GraphicsGathering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace GraphicsGathering {
namespace {
// Contexts apart draw on other threads at once: the table is shared behind
// a lock, and each thread remembers the last context it asked about.
struct Table {
  std::mutex mutex;
  std::unordered_map<const Graphics*, Gathered> gatherers;
  // Counts the contexts forgotten or newly gathering: an answer remembered
  // from before may name one gone, or none where there is one now.
  std::atomic<uint64_t> changed{0};
};
Table& Gatherers() {
  static Table table;
  return table;
}
// The last context this thread asked about, and its answer, while the
// table did not change since: a redraw asks for every primitive, always of
// the same context.
struct Asked {
  const Graphics* g = nullptr;
  Gathered* answer = nullptr;
  uint64_t changed = 0;
};
thread_local Asked lastAsked;
}  // namespace

Gathered* GathererOf(const Graphics* g) {
  Table& table = Gatherers();
  const uint64_t changed = table.changed.load(std::memory_order_acquire);
  if (g == lastAsked.g && changed == lastAsked.changed) return lastAsked.answer;
  const std::lock_guard<std::mutex> lock(table.mutex);
  const auto it = table.gatherers.find(g);
  lastAsked = {g, it == table.gatherers.end() || !it->second.keep ? nullptr : &it->second, changed};
  return lastAsked.answer;
}

void Forget(const Graphics* g) {
  Table& table = Gatherers();
  {
    const std::lock_guard<std::mutex> lock(table.mutex);
    if (table.gatherers.erase(g) == 0) return;
  }
  table.changed.fetch_add(1, std::memory_order_acq_rel);
}

// Set while a line's pen is touched: its pieces are added stretch by
// stretch instead of its whole frame.
thread_local bool touchingLine = false;

namespace {
void AddPiece(Gathered& into, const QRect& r) {
  constexpr int side = GraphicsPieces::kPieceSide;
  if (r.isEmpty()) return;
  // Neighbouring bits of a curve join into one piece while it stays small.
  if (!into.pieces.empty()) {
    QRect& last = into.pieces.back();
    const QRect both = last.united(r);
    if (both.width() <= side + 8 && both.height() <= side + 8) {
      last = both;
      return;
    }
  }
  into.pieces.push_back(r);
}

// The pieces of a pen of w x h swept from (x1, y1) to (x2, y2) on a device
// of width x height.
void AddPenPieces(Gathered& into, double x1, double y1, double x2, double y2, double w, double h, int width,
                  int height) {
  // Only the stretch of the line that may touch the device matters: the
  // line is cut down to the device grown by the pen and the antialiasing.
  const double left = -w - 4, top = -h - 4, right = width + 4.0, bottom = height + 4.0;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (!(t0 <= t1) || !std::isfinite(t0) || !std::isfinite(t1)) return;
  const double length = std::max(std::abs(dx), std::abs(dy)) * (t1 - t0);
  // A stretch a piece long on the device; a pen far wider than the device
  // grows the box the line is cut to without bound, so the count is held to
  // what a line across the device takes: longer stretches still cover what
  // the pen sweeps, only in larger pieces.
  const double most = 2.0 * (double(width) + double(height)) / GraphicsPieces::kPieceSide + 4.0;
  const int n = int(std::clamp(std::ceil(length / GraphicsPieces::kPieceSide), 1.0, most));
  for (int i = 0; i < n; ++i) {
    const double a = t0 + (t1 - t0) * i / n, b = t0 + (t1 - t0) * (i + 1) / n;
    const double ax = x1 + dx * a, ay = y1 + dy * a, bx = x1 + dx * b, by = y1 + dy * b;
    // Cut to the device first: a pen of a thousand million pixels would
    // otherwise make a rectangle wider than an int holds.
    const QRectF swept = QRectF(QPointF(std::min(ax, bx), std::min(ay, by)),
                                QPointF(std::max(ax, bx) + w, std::max(ay, by) + h)) &
                         QRectF(-8, -8, width + 16.0, height + 16.0);
    if (swept.isEmpty()) continue;
    QRect r = swept.toAlignedRect();
    r.adjust(-2, -2, 2, 2);
    AddPiece(into, r);
  }
}
}  // namespace

// The pieces of a pen of w x h swept along `points`. Short chords inside the
// device, the bulk of a curve, are gathered into one piece until it would
// grow past a piece's size, without cutting each one.
void AddPolylinePieces(Gathered& into, const std::vector<QPoint>& points, double w, double h, int width,
                       int height, const QRect* bounds) {
  constexpr int side = GraphicsPieces::kPieceSide;
  // The chords gathered here lie on the device: a pen reaching past it
  // covers no more of it than one as wide as the device.
  const int pw = static_cast<int>(std::min(std::ceil(w), width + 8.0));
  const int ph = static_cast<int>(std::min(std::ceil(h), height + 8.0));
  // The run of short chords gathered so far, as plain bounds (this walks
  // every chord of every curve).
  bool open = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  auto flush = [&] {
    if (open) AddPiece(into, QRect(QPoint(left - 2, top - 2), QPoint(right + pw + 2, bottom + ph + 2)));
    open = false;
  };
  auto inside = [&](const QPoint& p) { return p.x() >= 0 && p.x() < width && p.y() >= 0 && p.y() < height; };
  // A small curve on the device, the most common: its chords make one run,
  // the bounds of its points.
  if (bounds && bounds->left() >= 0 && bounds->top() >= 0 && bounds->right() < width && bounds->bottom() < height &&
      bounds->width() <= side && bounds->height() <= side) {
    open = true;
    left = bounds->left(), right = bounds->right(), top = bounds->top(), bottom = bounds->bottom();
    flush();
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    const QPoint a = points[i - 1], b = points[i];
    if (inside(a) && inside(b) && std::abs(a.x() - b.x()) <= side && std::abs(a.y() - b.y()) <= side) {
      const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
      const int t = std::min(a.y(), b.y()), d = std::max(a.y(), b.y());
      if (open && std::max(right, r) - std::min(left, l) + 1 <= side &&
          std::max(bottom, d) - std::min(top, t) + 1 <= side) {
        left = std::min(left, l), right = std::max(right, r);
        top = std::min(top, t), bottom = std::max(bottom, d);
      } else {
        flush();
        open = true;
        left = l, right = r, top = t, bottom = d;
      }
      continue;
    }
    flush();
    AddPenPieces(into, a.x(), a.y(), b.x(), b.y(), w, h, width, height);
  }
  flush();
}
}  // namespace GraphicsGathering

void GraphicsPieces::Keep(Graphics& g, bool on) {
  using namespace GraphicsGathering;
  if (!on) return Forget(&g);
  Table& table = Gatherers();
  {
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.gatherers[&g].keep = true;
  }
  table.changed.fetch_add(1, std::memory_order_acq_rel);
}

size_t GraphicsPieces::Gathering(Graphics& g) {
  using namespace GraphicsGathering;
  const Gathered* gathered = GathererOf(&g);
  return gathered ? gathered->pieces.size() : 0;
}

std::vector<QRect> GraphicsPieces::Take(Graphics& g, const QRect& frame) {
  using namespace GraphicsGathering;
  Gathered* gathered = GathererOf(&g);
  if (!gathered) return {};
  std::vector<QRect>& pieces = gathered->pieces;
  // Most shapes are small: their pieces are their frame, and the vector
  // keeps its room for the next frame.
  std::vector<QRect> out;
  if (pieces.size() > 1 && pieces.size() <= 512) {
    int64_t area = 0;
    for (const QRect& p : pieces) area += int64_t{p.width()} * p.height();
    if (area * 2 <= int64_t{frame.width()} * frame.height()) out.assign(pieces.begin(), pieces.end());
  }
  pieces.clear();
  return out;
}

void Graphics::OpenFrame(bool measureOnly) {
  using namespace GraphicsGathering;
  frameOpen_ = true;
  measuring_ = measureOnly;
  frame_ = QRect();
  core_ = QRect();
  if (Gathered* g = GathererOf(this)) g->pieces.clear();
}

void Graphics::NoteCore(const QRect& r) {
  if (!frameOpen_ || suspended_ > 0 || r.isEmpty()) return;
  if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || painter_->hasClipping()) return;
  if (int64_t{r.width()} * r.height() > int64_t{core_.width()} * core_.height()) core_ = r;
}

QRect Graphics::CloseFrame() {
  frameOpen_ = false;
  measuring_ = false;
  return frame_;
}

QRect Graphics::TakeStray() {
  const QRect r = stray_;
  stray_ = QRect();
  return r;
}

bool Graphics::Touch(const QRectF& area) {
  using namespace GraphicsGathering;
  if (suspended_ > 0) return false;
  // Frames are kept also far off the device (a scroll may bring them in),
  // but within a range where pixel arithmetic cannot overflow; a shape
  // without a known extent, or with one that is not a number, may cover
  // anything on the device.
  constexpr double kFar = 1 << 28;
  const QRectF a = area.normalized();
  QRect r(0, 0, Width(), Height());
  if (!area.isNull() && std::isfinite(a.left()) && std::isfinite(a.right()) && std::isfinite(a.top()) &&
      std::isfinite(a.bottom())) {
    const QPointF from(std::clamp(a.left(), -kFar, kFar), std::clamp(a.top(), -kFar, kFar));
    const QPointF to(std::clamp(a.right(), -kFar, kFar), std::clamp(a.bottom(), -kFar, kFar));
    r = QRectF(from, to).toAlignedRect();
  }
  // Antialiasing reaches the pixels the outline only grazes.
  r.adjust(-2, -2, 2, 2);
  QRect& into = frameOpen_ ? frame_ : stray_;
  into = into.isNull() ? r : into.united(r);
  if (!touchingLine && frameOpen_)
    if (Gathered* g = GathererOf(this)) AddPiece(*g, r & QRect(-4, -4, Width() + 8, Height() + 8));
  reach_ = r;
  return !measuring_ && Meets(r);
}

bool Graphics::Meets(const QRect& reach) const {
  if (bands_ && !picture_.intersects(reach)) return false;
  if (!culling_) return true;
  if (!cullBox_.intersects(reach)) return false;
  // QRegion::intersects, which walks every rectangle of the region: the
  // rectangles lie in bands of rows from the top down, each band's from
  // the left, so those that can meet the reach's rows are found by halves.
  if (reach.isNull() || cullRects_.empty()) return false;
  const QRect r = reach.normalized();
  auto it = std::partition_point(cullRects_.begin(), cullRects_.end(),
                                 [&](const QRect& c) { return c.bottom() < r.top(); });
  for (; it != cullRects_.end() && it->top() <= r.bottom(); ++it)
    if (r.right() >= it->left() && r.left() <= it->right() && r.bottom() >= it->top()) return true;
  return false;
}

bool Graphics::PenMissesCull(double left, double top, double right, double bottom) const {
  if (!Thin()) return false;
  // A box that is not a number may be anywhere.
  if (!(left <= right) || !(top <= bottom)) return false;
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  // What the pen's sweep may reach, as a run's reach (RunReach), grown by a
  // pixel more against the rounding of what the box was worked out from.
  const auto at = [](double v) {
    constexpr double kFar = 1 << 28;
    return static_cast<int>(std::clamp(v, -kFar, kFar));
  };
  const QRect reach(QPoint(at(std::floor(left) - 3), at(std::floor(top) - 3)),
                    QPoint(at(std::ceil(right + w) + 3), at(std::ceil(bottom + h) + 3)));
  if (Meets(reach)) return false;
  StretchesLeftOut.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void Graphics::SetCull(const QRegion& region) {
  culling_ = true;
  cull_ = region;
  cullBox_ = region.boundingRect();
  cullRects_.assign(region.begin(), region.end());
}

void Graphics::ClearCull() {
  culling_ = false;
  cull_ = QRegion();
  cullBox_ = QRect();
  cullRects_.clear();
}

bool Graphics::TouchPen(double x1, double y1, double x2, double y2) {
  using namespace GraphicsGathering;
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  touchingLine = true;
  const bool paint =
      Touch(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2) + w, std::max(y1, y2) + h)));
  touchingLine = false;
  if (frameOpen_ && suspended_ == 0)
    if (Gathered* g = GathererOf(this)) AddPenPieces(*g, x1, y1, x2, y2, w, h, Width(), Height());
  return paint;
}
