#include "platform/Graphics.h"

#include "platform/GraphicsPieces.h"
#include "platform/Object2D.h"
#include "platform/ParallelFor.h"
#include "platform/TextMeasures.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace {
// The most primitives kept, in bytes, before they are painted (or, while a
// part is being painted on the pool, before the drawing waits for it).
constexpr size_t kMostKeptBytes = size_t{16} << 20;

// Lists of kept primitives that a context no longer needs, for the next one:
// a list grows to megabytes in a redraw, and a fresh one pays for every page
// of it again (a new backdrop comes with a new context at every resize).
// It outlives every context, those that go at the program's end included.
struct SpareLists {
  std::mutex mutex;
  std::vector<std::unique_ptr<PaintOps>> lists;
};
SpareLists& Spares() {
  static SpareLists* spares = new SpareLists;
  return *spares;
}

std::unique_ptr<PaintOps> NewList() {
  SpareLists& spares = Spares();
  {
    const std::lock_guard<std::mutex> lock(spares.mutex);
    if (!spares.lists.empty()) {
      std::unique_ptr<PaintOps> ops = std::move(spares.lists.back());
      spares.lists.pop_back();
      return ops;
    }
  }
  return std::make_unique<PaintOps>();
}

void GiveBack(std::unique_ptr<PaintOps> ops) {
  if (!ops) return;
  ops->Clear();
  // Two lists of a redraw of everything, each with no more memory than an
  // ordinary painting needs.
  ops->Trim();
  SpareLists& spares = Spares();
  const std::lock_guard<std::mutex> lock(spares.mutex);
  if (spares.lists.size() < 2) spares.lists.push_back(std::move(ops));
}

// What the band of a pen of pw x ph swept over the run within [left, right]
// x [top, bottom] may reach, antialiasing included. Pixels far off the
// device can sit at the ends of the Integer range: the sums are taken wide
// and the answer kept within it.
QRect RunReach(int left, int top, int right, int bottom, int pw, int ph) {
  auto clamp = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
  };
  return QRect(QPoint(clamp(int64_t{left} - 2), clamp(int64_t{top} - 2)),
               QPoint(clamp(int64_t{right} + pw + 2), clamp(int64_t{bottom} + ph + 2)));
}

// The pieces a context gathers (see GraphicsPieces.h), kept beside the
// contexts that gather them: only the display list asks for them.
struct Gathered {
  bool keep = false;
  std::vector<QRect> pieces;
};
std::unordered_map<const Graphics*, Gathered>& Gatherers() {
  static std::unordered_map<const Graphics*, Gathered> table;
  return table;
}
// The last context asked about, and its answer: a redraw asks for every
// primitive, always of the same context.
const Graphics* lastAsked = nullptr;
Gathered* lastAnswer = nullptr;

Gathered* GathererOf(const Graphics* g) {
  if (g == lastAsked) return lastAnswer;
  auto& table = Gatherers();
  if (table.empty()) return nullptr;
  const auto it = table.find(g);
  lastAsked = g;
  lastAnswer = it == table.end() || !it->second.keep ? nullptr : &it->second;
  return lastAnswer;
}

void Forget(const Graphics* g) {
  Gatherers().erase(g);
  lastAsked = nullptr;
  lastAnswer = nullptr;
}

// Set while a line's pen is touched: its pieces are added stretch by
// stretch instead of its whole frame.
bool touchingLine = false;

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

// The pieces of a pen of w x h swept along `points`. Short chords inside the
// device, the bulk of a curve, are gathered into one piece until it would
// grow past a piece's size, without cutting each one.
void AddPolylinePieces(Gathered& into, const std::vector<QPoint>& points, double w, double h, int width,
                       int height) {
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
}  // namespace

void GraphicsPieces::Keep(Graphics& g, bool on) {
  if (!on) return Forget(&g);
  Gatherers()[&g].keep = true;
  lastAsked = nullptr;
  lastAnswer = nullptr;
}

size_t GraphicsPieces::Gathering(Graphics& g) {
  const Gathered* gathered = GathererOf(&g);
  return gathered ? gathered->pieces.size() : 0;
}

std::vector<QRect> GraphicsPieces::Take(Graphics& g, const QRect& frame) {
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

Graphics::Graphics(QPaintDevice* device) : painter_(std::make_unique<QPainter>(device)) {
  // On a picture, every primitive is painted through the bands, also when
  // not deferred, so that it gets the same pixels whichever way it comes.
  bands_ = device && device->devType() == QInternal::Image && PaintOps::PaintsInBands(static_cast<QImage*>(device));
}

Graphics::~Graphics() {
  try {
    PaintKept();
  } catch (...) {
    // Nothing more can be painted on a context that goes.
  }
  if (painter_->isActive()) painter_->end();
  Forget(this);
  GiveBack(std::move(kept_));
  GiveBack(std::move(flying_));
}

void Graphics::OpenFrame(bool measureOnly) {
  frameOpen_ = true;
  measuring_ = measureOnly;
  frame_ = QRect();
  if (Gathered* g = GathererOf(this)) g->pieces.clear();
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
  return !culling_ || (cullBox_.intersects(reach) && cull_.intersects(reach));
}

void Graphics::SetCull(const QRegion& region) {
  culling_ = true;
  cull_ = region;
  cullBox_ = region.boundingRect();
}

void Graphics::ClearCull() {
  culling_ = false;
  cull_ = QRegion();
  cullBox_ = QRect();
}

QPainter& Graphics::Painter() {
  PaintKept();
  return *painter_;
}

void Graphics::Defer() { ++deferred_; }

void Graphics::SetBandOrigin(int row) {
  if (row == bandOrigin_) return;
  PaintKept();
  bandOrigin_ = row;
}

void Graphics::Kept() {
  if (deferred_ == 0) PaintKept();
}

void Graphics::Undefer() {
  if (deferred_ == 0 || --deferred_ > 0) return;
  PaintKept();
  // What the painting grew the lists to goes with it.
  if (kept_) kept_->Trim();
  if (flying_) flying_->Trim();
}

void Graphics::DropKept() {
  Land();
  if (kept_) kept_->Clear();
}

void Graphics::Land() {
  if (!flight_) return;
  const std::unique_ptr<Parallel::Later> flight = std::move(flight_);
  try {
    flight->Wait();
  } catch (...) {
    flying_->Clear();
    throw;
  }
  flying_->Clear();
}

void Graphics::HandOver() {
  // A repair hands over smaller parts: it keeps less, and what it keeps
  // would otherwise all wait for the end of its walk.
  if (kept_->Size() % (culling_ ? 64 : 512) != 0) return;
  const size_t bytes = kept_->Bytes();
  const size_t part = culling_ ? PartBytes / 4 : PartBytes;
  if (bytes < part || (flight_ && !flight_->Done() && bytes < kMostKeptBytes)) return;
  Land();
  QPaintDevice* device = painter_->device();
  QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  std::swap(kept_, flying_);
  if (!kept_) kept_ = NewList();
  const QRegion* only = culling_ ? &cull_ : nullptr;
  flight_ = flying_->PaintLater(image, bandOrigin_, only);
  if (flight_)
    ++PartsHandedOver;
  else
    flying_->PaintInto(image, *painter_, only, bandOrigin_);
}

void Graphics::PaintKept() {
  Land();
  if (!kept_ || kept_->Empty()) return;
  QPaintDevice* device = painter_->device();
  QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  kept_->PaintInto(image, *painter_, culling_ ? &cull_ : nullptr, bandOrigin_);
}

bool Graphics::Keeping() {
  if (!bands_) return false;
  if (!kept_) kept_ = NewList();
  if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || painter_->hasClipping()) {
    PaintKept();
    return false;
  }
  // A large drawing is painted in parts as it goes, so that what is kept
  // stays small beside the image, and a deferred one is painted on the pool
  // while the drawing goes on (a repair's only where it culls to).
  if (deferred_ > 0)
    HandOver();
  else if (kept_->Size() % 4096 == 0 && kept_->Bytes() > kMostKeptBytes)
    PaintKept();
  return true;
}

PaintOps::Settings Graphics::SettingsNow() const {
  return {painter_->testRenderHint(QPainter::Antialiasing), painter_->testRenderHint(QPainter::TextAntialiasing),
          painter_->testRenderHint(QPainter::SmoothPixmapTransform)};
}

bool Graphics::TouchPen(double x1, double y1, double x2, double y2) {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  touchingLine = true;
  const bool paint =
      Touch(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2) + w, std::max(y1, y2) + h)));
  touchingLine = false;
  if (frameOpen_ && suspended_ == 0)
    if (Gathered* g = GathererOf(this)) AddPenPieces(*g, x1, y1, x2, y2, w, h, Width(), Height());
  return paint;
}

int Graphics::Width() const { return painter_->device() ? painter_->device()->width() : 0; }
int Graphics::Height() const { return painter_->device() ? painter_->device()->height() : 0; }

void Graphics::Prepare() {
  // Redrawing a drawing calls this for every line piece: settings that are
  // already right are not set again.
  if (painter_->testRenderHint(QPainter::Antialiasing) != AntiAlias)
    painter_->setRenderHint(QPainter::Antialiasing, AntiAlias);
  if (painter_->testRenderHint(QPainter::TextAntialiasing) != AntiAlias)
    painter_->setRenderHint(QPainter::TextAntialiasing, AntiAlias);
  if (!painter_->transform().isIdentity()) painter_->setTransform(QTransform());
}

void Graphics::PrepareFill() {
  Prepare();
  if (painter_->pen().style() != Qt::NoPen) painter_->setPen(Qt::NoPen);
  const QBrush& brush = painter_->brush();
  if (brush.style() != Qt::SolidPattern || brush.color() != ForeColor) painter_->setBrush(ForeColor);
}

// The area the rectangular pen sweeps when its top-left corner runs from
// (x1, y1) to (x2, y2): a hexagon (a rectangle when the ends meet), always
// turning the same way so that hulls can be joined into one shape.
std::array<QPointF, 6> Graphics::PenHull(double x1, double y1, double x2, double y2) const {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  // The sweep either way covers the same area: go downwards.
  if (y2 < y1 || (y2 == y1 && x2 < x1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x2 >= x1)  // down and to the right
    return {QPointF(x1, y1), QPointF(x1 + w, y1), QPointF(x2 + w, y2), QPointF(x2 + w, y2 + h), QPointF(x2, y2 + h),
            QPointF(x1, y1 + h)};
  // down and to the left
  return {QPointF(x1, y1), QPointF(x1 + w, y1), QPointF(x1 + w, y1 + h), QPointF(x2 + w, y2 + h), QPointF(x2, y2 + h),
          QPointF(x2, y2)};
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  if (!TouchPen(x1, y1, x2, y2)) return;
  PrepareFill();
  const std::array<QPointF, 6> hull = PenHull(x1, y1, x2, y2);
  if (Keeping()) {
    kept_->Fill(reach_, SettingsNow(), ForeColor, hull.data(), static_cast<int>(hull.size()), true, Qt::WindingFill);
    Kept();
  } else {
    painter_->drawConvexPolygon(hull.data(), static_cast<int>(hull.size()));
  }
}

void Graphics::DrawPolyline(const std::vector<QPoint>& points) {
  if (points.empty()) return;
  if (points.size() == 1) {
    DrawLine(points[0].x(), points[0].y(), points[0].x(), points[0].y());
    return;
  }
  {
    int x1 = points[0].x(), x2 = x1, y1 = points[0].y(), y2 = y1;
    for (const QPoint& q : points) {
      x1 = std::min(x1, q.x());
      x2 = std::max(x2, q.x());
      y1 = std::min(y1, q.y());
      y2 = std::max(y2, q.y());
    }
    const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
    touchingLine = true;
    // The runs below are culled one by one.
    const bool wasCulling = culling_;
    culling_ = false;
    const bool paint = Touch(QRectF(QPointF(x1, y1), QPointF(x2 + w, y2 + h)));
    culling_ = wasCulling;
    touchingLine = false;
    if (frameOpen_ && suspended_ == 0)
      if (Gathered* g = GathererOf(this)) AddPolylinePieces(*g, points, w, h, Width(), Height());
    if (!paint) return;
  }
  PrepareFill();
  const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  // A piece whose ends share a pixel covers only the pen at that pixel, which
  // the pieces on either side cover already: curves of many short pieces
  // lose most of them.
  std::vector<QPoint> chain;
  chain.reserve(points.size());
  for (const QPoint& q : points)
    if (chain.empty() || q != chain.back()) chain.push_back(q);
  if (chain.size() == 1) chain.push_back(chain.front());
  // The chain is cut where it stops running the same way in x or in y; the
  // pen swept along each run covers a band that one polygon outlines, so
  // the rasterizer walks a curve in a few pieces instead of one per chord.
  size_t start = 0;
  while (start + 1 < chain.size()) {
    int sx = 0, sy = 0;
    size_t end = start + 1;
    int left = chain[start].x(), right = left, top = chain[start].y(), bottom = top;
    for (; end < chain.size(); ++end) {
      const int dx = (chain[end].x() > chain[end - 1].x()) - (chain[end].x() < chain[end - 1].x());
      const int dy = (chain[end].y() > chain[end - 1].y()) - (chain[end].y() < chain[end - 1].y());
      if ((sx != 0 && dx != 0 && dx != sx) || (sy != 0 && dy != 0 && dy != sy)) break;
      if (sx == 0) sx = dx;
      if (sy == 0) sy = dy;
      left = std::min(left, chain[end].x());
      right = std::max(right, chain[end].x());
      top = std::min(top, chain[end].y());
      bottom = std::max(bottom, chain[end].y());
    }
    // What the run's band may reach, antialiasing included.
    const QRect reach = RunReach(left, top, right, bottom, pw, ph);
    if (Meets(reach)) FillPenRun(chain, start, end - 1, sx, sy, reach);
    start = end - 1;
  }
}

// The area the pen sweeps along chain[first..last], a run that never turns
// back in x or in y. Going downwards (the run is walked backwards when it
// climbs), the pen's top-right and bottom-left corners (down and to the
// right) or its top-left and bottom-right corners (down and to the left)
// trace the band's two sides; for one piece this is PenHull.
void Graphics::FillPenRun(const std::vector<QPoint>& chain, size_t first, size_t last, int sx, int sy,
                          const QRect& reach) {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  if (last == first + 1) {
    const std::array<QPointF, 6> hull = PenHull(chain[first].x(), chain[first].y(), chain[last].x(), chain[last].y());
    if (Keeping()) {
      kept_->Fill(reach, SettingsNow(), ForeColor, hull.data(), static_cast<int>(hull.size()), true, Qt::WindingFill);
      Kept();
    } else {
      painter_->drawConvexPolygon(hull.data(), static_cast<int>(hull.size()));
    }
    return;
  }
  const bool backwards = sy < 0 || (sy == 0 && sx < 0);
  if (backwards) sx = -sx;
  const size_t n = last - first + 1;
  auto at = [&](size_t i) { return QPointF(backwards ? chain[last - i] : chain[first + i]); };
  band_.clear();
  band_.reserve(2 * n + 2);
  if (sx >= 0) {
    band_.push_back(at(0));
    for (size_t i = 0; i < n; ++i) band_.push_back(at(i) + QPointF(w, 0));
    band_.push_back(at(n - 1) + QPointF(w, h));
    for (size_t i = n; i-- > 0;) band_.push_back(at(i) + QPointF(0, h));
  } else {
    band_.push_back(at(0));
    band_.push_back(at(0) + QPointF(w, 0));
    for (size_t i = 0; i < n; ++i) band_.push_back(at(i) + QPointF(w, h));
    band_.push_back(at(n - 1) + QPointF(0, h));
    for (size_t i = n; i-- > 1;) band_.push_back(at(i));
  }
  if (Keeping()) {
    kept_->Fill(reach, SettingsNow(), ForeColor, band_.data(), static_cast<int>(band_.size()), false,
                Qt::WindingFill);
    Kept();
  } else {
    painter_->drawPolygon(band_.data(), static_cast<int>(band_.size()), Qt::WindingFill);
  }
}

void Graphics::DrawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  // The outline lies inside the rectangle, as four bands of pen size.
  FillRect(x, y, w, std::min(ph, h));
  FillRect(x, y + h - std::min(ph, h), w, std::min(ph, h));
  FillRect(x, y, std::min(pw, w), h);
  FillRect(x + w - std::min(pw, w), y, std::min(pw, w), h);
}

void Graphics::FillWhole(const QRect& r, const QColor& colour) {
  // Antialiased, Qt's rasterizer leaves a trace of what lay below along the
  // rectangle's last row; its pixels are whole ones.
  const bool antiAliased = painter_->testRenderHint(QPainter::Antialiasing);
  if (antiAliased) painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->fillRect(r, colour);
  if (antiAliased) painter_->setRenderHint(QPainter::Antialiasing, true);
}

void Graphics::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (Keeping()) {
    kept_->FillRect(reach_, SettingsNow(), QRect(x, y, w, h), ForeColor);
    Kept();
  } else {
    FillWhole(QRect(x, y, w, h), ForeColor);
  }
}

void Graphics::ClearRect(int x, int y, int w, int h, const QColor& background) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (Keeping()) {
    kept_->FillRect(reach_, SettingsNow(), QRect(x, y, w, h), background);
    Kept();
  } else {
    FillWhole(QRect(x, y, w, h), background);
  }
}

void Graphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  const double pw = std::max(1, PenWidth);
  QPen pen(ForeColor, pw);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  const QRectF oval(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw);
  if (Keeping()) {
    kept_->Oval(reach_, SettingsNow(), oval, ForeColor, pw);
    Kept();
  } else {
    painter_->drawEllipse(oval);
  }
}

void Graphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  PrepareFill();
  // Point markers are small ovals by the thousand: each size and colour is
  // drawn once into a stamp, which is then copied (the same pixels, as the
  // oval sits on whole pixels either way).
  if (w > kMaxStamp || h > kMaxStamp || painter_->compositionMode() != QPainter::CompositionMode_SourceOver) {
    if (Keeping()) {
      kept_->FillOval(reach_, SettingsNow(), QRectF(x, y, w, h), ForeColor);
      Kept();
    } else {
      painter_->drawEllipse(QRectF(x, y, w, h));
    }
    return;
  }
  const QRgb colour = ForeColor.rgba();
  auto stamp = std::find_if(stamps_.begin(), stamps_.end(), [&](const OvalStamp& o) {
    return o.w == w && o.h == h && o.colour == colour && o.antiAlias == AntiAlias;
  });
  if (stamp == stamps_.end()) {
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    OvalStamp o{w, h, colour, AntiAlias, QImage(w, h, QImage::Format_ARGB32_Premultiplied)};
    o.image.fill(Qt::transparent);
    QPainter p(&o.image);
    p.setRenderHint(QPainter::Antialiasing, AntiAlias);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawEllipse(QRectF(0, 0, w, h));
    p.end();
    stamps_.push_back(std::move(o));
    stamp = stamps_.end() - 1;
  }
  if (Keeping()) {
    kept_->Image(reach_, SettingsNow(), stamp->image, x, y);
    Kept();
  } else {
    painter_->drawImage(x, y, stamp->image);
  }
}

namespace {
QPolygonF ToPolygon(const std::vector<int>& xy, double dx, double dy) {
  QPolygonF poly;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) poly << QPointF(xy[i] + dx, xy[i + 1] + dy);
  return poly;
}
}  // namespace

void Graphics::DrawPolygon(const std::vector<int>& xy) {
  const size_t n = xy.size() / 2;
  if (n < 2) return;
  std::vector<QPoint> chain;
  chain.reserve(n + 1);
  for (size_t i = 0; i <= n; ++i) chain.emplace_back(xy[2 * (i % n)], xy[2 * (i % n) + 1]);
  DrawPolyline(chain);
}

void Graphics::FillPolygon(const std::vector<int>& xy) {
  if (xy.size() < 6) return;
  const QPolygonF polygon = ToPolygon(xy, 0.5, 0.5);
  if (!Touch(polygon.boundingRect())) return;
  PrepareFill();
  if (Keeping()) {
    kept_->Fill(reach_, SettingsNow(), ForeColor, polygon.constData(), static_cast<int>(polygon.size()), false,
                Qt::OddEvenFill);
    Kept();
  } else {
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
  }
}

QFont Graphics::CurrentFont() const {
  // Labels by the thousand share a few settings: the font and its metrics
  // are made again only when one changes.
  FontCache& c = fontCache_;
  if (!c.metrics || c.family != TextFont || c.size != TextSize || c.bold != Bold || c.italic != Italic ||
      c.underline != Underline) {
    const QFont f = PaintOps::FontOf({TextFont, TextSize, Bold, Italic, Underline});
    c.family = TextFont;
    c.size = TextSize;
    c.bold = Bold;
    c.italic = Italic;
    c.underline = Underline;
    c.font = f;
    c.metrics.emplace(f);
  }
  return c.font;
}

const QFontMetricsF& Graphics::Metrics() const {
  CurrentFont();
  return *fontCache_.metrics;
}

void Graphics::DrawString(const QString& text, int x, int y) {
  {
    const QRectF bounds =
        TextMeasures::Remembered(Asking(TextMeasures::Bounds, text), [&] { return Metrics().boundingRect(text); });
    // Slanted and ornate glyphs overhang their advance: a line's height of
    // room on either side.
    const double h = TextMeasures::Remembered(Asking(TextMeasures::LineHeightF, {}), [&] {
                       return QRectF(0, 0, 0, Metrics().height());
                     }).height();
    if (!Touch(bounds.translated(x, y).adjusted(-h, -h, h, h))) return;
  }
  Prepare();
  const QFont font = CurrentFont();
  painter_->setFont(font);
  painter_->setPen(ForeColor);
  if (Keeping()) {
    kept_->Text(reach_, SettingsNow(), text, {TextFont, TextSize, Bold, Italic, Underline}, ForeColor, QPoint(x, y));
    Kept();
  } else {
    painter_->drawText(QPoint(x, y), text);
  }
}

TextMeasures::Query Graphics::Asking(int what, const QString& text, int wrap) const {
  return {what, TextFont, TextSize, Bold, Italic, Underline, wrap, text};
}

double Graphics::StringWidth(const QString& text) {
  return TextMeasures::Remembered(Asking(TextMeasures::Advance, text), [&] {
           return QRectF(0, 0, Metrics().horizontalAdvance(text), 0);
         }).width();
}

int Graphics::StringHeight(const QString& text, int wrapWidth) {
  wrapWidth = std::max(1, wrapWidth);
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::WrappedHeight, text, wrapWidth), [&] {
                            const QFontMetrics fm(CurrentFont());
                            return QRectF(0, 0, 0,
                                          fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text)
                                              .height());
                          }).height());
}

int Graphics::TextAscent() {
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::Ascent, {}), [&] {
                            return QRectF(0, 0, 0, QFontMetrics(CurrentFont()).ascent());
                          }).height());
}

int Graphics::TextHeight() {
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::LineHeight, {}), [&] {
                            return QRectF(0, 0, 0, QFontMetrics(CurrentFont()).height());
                          }).height());
}

void Graphics::DrawPicture(const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
  if (image.isNull() || w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (sw < 0) sw = image.width();
  if (sh < 0) sh = image.height();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (Keeping()) {
    kept_->Image(reach_, SettingsNow(), image, QRect(x, y, w, h), QRect(sx, sy, sw, sh));
    Kept();
  } else {
    painter_->drawImage(QRect(x, y, w, h), image, QRect(sx, sy, sw, sh));
  }
}

void Graphics::DrawPicture(const QImage& image, int x, int y) { DrawPicture(image, x, y, image.width(), image.height()); }

void Graphics::DrawObject(const Object2D& shape, double x, double y) {
  {
    const QRectF own = shape.Bounds();
    if (!Touch(own.isNull() ? QRectF() : shape.TransformAt(x, y).mapRect(own))) return;
  }
  Prepare();
  if (Keeping()) {
    // A figure of filled outlines is outlined once, and its polygons filled
    // in every band it crosses: where it can, by the thread that paints it
    // first, the walk of the drawing going on meanwhile.
    if (shape.OutlinesLater()) {
      if (std::shared_ptr<const Object2D> copy = shape.Clone()) {
        kept_->Outlined(reach_, SettingsNow(), std::move(copy), shape.TransformAt(x, y));
        Kept();
        return;
      }
    }
    thread_local std::vector<Object2D::Outline> outlines;
    outlines.clear();
    const QTransform at = shape.TransformAt(x, y);
    if (shape.Outlines(at, outlines)) {
      for (const Object2D::Outline& o : outlines)
        if (o.polygon.size() >= 3)
          kept_->Fill(reach_, SettingsNow(), o.colour, o.polygon.constData(), static_cast<int>(o.polygon.size()),
                      false, o.oddEven ? Qt::OddEvenFill : Qt::WindingFill);
      Kept();
      return;
    }
    if (std::shared_ptr<const Object2D> copy = shape.Clone()) {
      kept_->Shape(reach_, SettingsNow(), std::move(copy), shape.TransformAt(x, y), painter_->pen(),
                   painter_->brush());
      Kept();
      return;
    }
  }
  PaintKept();
  painter_->save();
  painter_->setTransform(shape.TransformAt(x, y));
  shape.Paint(*painter_);
  painter_->restore();
}
