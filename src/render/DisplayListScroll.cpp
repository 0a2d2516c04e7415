// Following a scroll alone, any way and by any amount that leaves some of
// the view in view: the backdrop's pixels, and what the record says of
// them, move with the paper.
#include "render/DisplayListState.h"

#include "render/DrawingView.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"
#include "render/ScrollMargin.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"
#include "platform/ParallelFor.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QtGlobal>
#include <algorithm>
#include <mutex>
#include <vector>
#include <cstdlib>
#include <cstring>

namespace DisplayList {

namespace {
// Moves the pixels of `image` by `by` device pixels; what comes into view
// keeps what was there.
void MovePixels(QImage& image, QPoint by) {
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int w = image.width(), h = image.height(), bytes = image.depth() / 8;
  const int width = w - std::abs(by.x());
  if (width <= 0 || std::abs(by.y()) >= h) return;
  const int fromX = std::max(0, -by.x()), toX = std::max(0, by.x());
  auto row = [&](int y) {
    std::memmove(bits + (y + by.y()) * stride + qsizetype(toX) * bytes, bits + y * stride + qsizetype(fromX) * bytes,
                 static_cast<size_t>(width) * static_cast<size_t>(bytes));
  };
  if (by.y() > 0)
    for (int y = h - 1 - by.y(); y >= 0; --y) row(y);
  else
    for (int y = -by.y(); y < h; ++y) row(y);
}

// Copies the pixels of `from` into `to` (of the same format and pixel
// ratio) moved by `by` device pixels, where both hold them.
void CopyPixels(const QImage& from, QImage& to, QPoint by) {
  const QRect kept = QRect(QPoint(0, 0), to.size()) & QRect(QPoint(0, 0), from.size()).translated(by);
  if (kept.isEmpty()) return;
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(to.constBits());
  const int bytes = to.depth() / 8;
  for (int y = kept.top(); y <= kept.bottom(); ++y)
    std::memcpy(bits + y * to.bytesPerLine() + qsizetype(kept.left()) * bytes,
                from.constScanLine(y - by.y()) + qsizetype(kept.left() - by.x()) * bytes,
                static_cast<size_t>(kept.width()) * static_cast<size_t>(bytes));
}

// The pieces that scrolls dropped, given back a moment after the scroll
// rather than during it: a zoom in at 100,000 elements leaves thousands of
// items reaching beyond the backdrop, whose pieces the first scroll drops,
// and freeing them there (on the threads that move the items, each free
// waiting for the heap of the thread that made it) took some 20 ms of that
// notch. The application owns the object, and its timer events come to it:
// idle work of the program's, which a painting behind the picture lets by.
class DroppedPieces : public QObject {
public:
  DroppedPieces() : QObject(QCoreApplication::instance()) {}
  void Add(std::vector<Pieces>&& pieces) {
    if (pieces.empty()) return;
    const std::lock_guard<std::mutex> hold(lock_);
    held_.push_back(std::move(pieces));
  }
  void FreeSoon() {
    if (timer_ == 0 && !held_.empty()) timer_ = startTimer(kAfterMilliseconds, Qt::CoarseTimer);
  }

protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_) return QObject::timerEvent(event);
    killTimer(timer_);
    timer_ = 0;
    held_.clear();
  }

private:
  // After the next notch of a quick run (16 ms apart) and its frame.
  static constexpr int kAfterMilliseconds = 60;
  std::mutex lock_;
  std::vector<std::vector<Pieces>> held_;
  int timer_ = 0;
};

// Null without an application: the pieces are freed at once then.
DroppedPieces* Dropped() {
  static QPointer<DroppedPieces> dropped;
  if (!dropped && QCoreApplication::instance()) dropped = new DroppedPieces();
  return dropped.data();
}

// An item moved with the backdrop's pixels (its pieces, held from its
// frame's corner, go with it). Its pieces were gathered on the backdrop
// only: an item that reached beyond `was` keeps its frame alone (its
// pieces go to `dropped`).
inline void MoveItem(Item& item, QPoint by, const QRect& was, std::vector<Pieces>& dropped) {
  QRect& f = item.frame;
  if (f.isNull()) return;
  if (!item.pieces.empty() &&
      !(f.left() >= was.left() && f.right() <= was.right() && f.top() >= was.top() && f.bottom() <= was.bottom()))
    dropped.push_back(std::move(item.pieces));
  f.translate(by);
}

// From this many items on, a layer's are moved on several threads: a
// scroll moves every item of the drawing.
constexpr size_t kManyItems = 32768;

template <typename T, typename Of>
void MoveAll(std::vector<T>& items, Of itemOf, QPoint by, const QRect& was) {
  DroppedPieces* later = Dropped();
  const auto move = [&](size_t begin, size_t end) {
    std::vector<Pieces> dropped;
    for (size_t k = begin; k < end; ++k) MoveItem(itemOf(items[k]), by, was, dropped);
    if (later) later->Add(std::move(dropped));
  };
  if (items.size() < kManyItems) return move(0, items.size());
  Parallel::For(items.size(), std::min<size_t>(4, items.size() / (kManyItems / 2)), move);
}
}  // namespace

namespace detail {
// After a scroll alone (the view the same but for its scroll and the size
// of the visible part of the paper, at the same zoom), the backdrop's pixels
// move with the paper and so does what the records say of them: painted in
// bands laid on the paper's rows, with polygons never cut at the picture's
// sides, every primitive has the very pixels a redraw of everything would
// give it there. A scroll that brings an edge of the paper into view or out
// of it resizes the control: the backdrop is then a new picture, and the
// pixels go from the one it replaced. What the scroll brings into view, and
// where marks were shown over the backdrop, is left in `exposed` to be
// drawn. False (nothing done) when the view changed otherwise, or nothing
// would stay in view and the margin's tiles do not hold all of it.
bool FollowScroll(DrawingView& canvas, State& s, QRegion& exposed, std::vector<MarkOverlay>& remark) {
  if (s.unscrolled == 0 || DisplayKeys::OfView(false) != s.unscrolled) return false;
  QImage& backdrop = canvas.Backdrop();
  // On a screen of higher pixel density the moved pixels came out a few
  // levels off near the top of the backdrop: those scrolls are drawn anew.
  if (!PaintOps::PaintsInBands(&backdrop) || backdrop.devicePixelRatio() != 1.0) return false;
  const bool same = backdrop.cacheKey() == s.backdrop;
  QImage before = same ? QImage() : canvas.TakeReplacedBackdrop();
  const bool usable = same || (!before.isNull() && before.cacheKey() == s.backdrop &&
                               before.format() == backdrop.format() &&
                               before.devicePixelRatio() == backdrop.devicePixelRatio());
  const QPoint moved(s.shift.x - canvas.Shift.x, s.shift.y - canvas.Shift.y);
  const QRect shown(QPoint(0, 0), backdrop.deviceIndependentSize().toSize());
  if (!usable) return false;
  const QRect was = same ? shown : QRect(QPoint(0, 0), before.deviceIndependentSize().toSize());
  const QRect kept = shown & was.translated(moved);
  if (same && moved.isNull()) return false;
  // No pixel stays (back onto the paper from beyond its edge, where the
  // paper left the control nothing, say), but the margin's tiles may hold
  // all that comes into view.
  const bool fromMargin = kept.isEmpty() && MarginHolds(canvas, s, QRegion(shown));
  if (kept.isEmpty() && !fromMargin) return false;
  QPainter& painter = canvas.BackdropGraphics().Painter();  // what is kept is painted first
  // The hover marks shown over the backdrop come off first (putting back
  // the pixels they saved costs a copy), and are shown again where their
  // elements moved to: the element under a still mouse is not drawn anew,
  // with everything round it, at each wheel notch.
  remark.clear();
  if (same) {
    RestoreAll(s.marks, painter);
    MovePixels(backdrop, moved);
  } else {
    if (!s.marks.empty()) {
      QPainter onBefore(&before);
      RestoreAll(s.marks, onBefore);
    }
    CopyPixels(before, backdrop, moved);
  }
  for (MarkOverlay& overlay : s.marks) {
    overlay.area = overlay.area.translated(moved) & QRegion(shown);
    overlay.saved.clear();
    overlay.block = QImage();
    remark.push_back(std::move(overlay));
  }
  s.marks.clear();
  for (Record& r : s.layers) {
    MoveAll(r.entries, [](Entry& e) -> Item& { return e.item; }, moved, was);
    MoveAll(r.points, [](Item& i) -> Item& { return i; }, moved, was);
    std::vector<Pieces> dropped;
    MoveItem(r.handle, moved, was, dropped);
  }
  if (DroppedPieces* later = Dropped()) later->FreeSoon();
  if (!s.partner.isNull()) s.partner.translate(moved);
  exposed = QRegion(shown) - QRegion(kept);
  // What the margin round the view already holds is copied in, not painted;
  // the rest is filled from it afterwards, the scroll shown first.
  FillFromMargin(canvas, s, exposed);
  OweFromMargin(canvas, s, exposed);
  s.shift = canvas.Shift;
  s.backdrop = backdrop.cacheKey();
  s.view = DisplayKeys::OfView();
  return true;
}
}  // namespace detail
}  // namespace DisplayList
