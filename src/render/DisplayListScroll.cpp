// Following a scroll up or down alone: the backdrop's pixels, and what the
// record says of them, move with the paper.
#include "render/DisplayListState.h"

#include "canvas/TCanvas.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"

#include <QImage>
#include <QtGlobal>
#include <algorithm>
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

// An item moved with the backdrop's pixels. Its pieces were gathered on the
// backdrop only: an item that reached beyond `shown` keeps its frame alone.
void MoveItem(Item& item, QPoint by, const QRect& shown) {
  if (item.frame.isNull()) return;
  if (!shown.contains(item.frame)) item.pieces.clear();
  item.frame.translate(by);
  for (QRect& r : item.pieces) r.translate(by);
}
}  // namespace

namespace detail {
// After an up or down scroll alone (the view the same but for its scroll,
// on the same picture), the backdrop's pixels move with the paper and so
// does what the records say of them; the bands being laid on the paper's
// rows, they are the pixels a redraw of everything would give there. (Not
// so sideways: the rasterizer cuts what crosses the picture's left and
// right edges, and the pixels the cut touched would move inside.) What the
// scroll brings into view, and where marks were shown over the backdrop, is
// left in `exposed` to be drawn. False (nothing done) when the view changed
// otherwise or nothing would stay in view.
bool FollowScroll(TCanvas& canvas, State& s, QRegion& exposed) {
  if (s.unscrolled == 0 || DisplayKeys::OfView(false) != s.unscrolled) return false;
  QImage& backdrop = canvas.Backdrop();
  // On a screen of higher pixel density the moved pixels came out a few
  // levels off near the top of the backdrop: those scrolls are drawn anew.
  if (backdrop.cacheKey() != s.backdrop || !PaintOps::PaintsInBands(&backdrop) || backdrop.devicePixelRatio() != 1.0)
    return false;
  const QPoint moved(s.shift.x - canvas.Shift.x, s.shift.y - canvas.Shift.y);
  const QRect shown(QPoint(0, 0), backdrop.deviceIndependentSize().toSize());
  if (moved.x() != 0 || moved.y() == 0 || std::abs(moved.y()) >= shown.height()) return false;
  canvas.BackdropGraphics().Painter();  // what is kept is painted first
  MovePixels(backdrop, moved);
  for (Record& r : s.layers) {
    for (Entry& e : r.entries) MoveItem(e.item, moved, shown);
    for (Item& i : r.points) MoveItem(i, moved, shown);
    MoveItem(r.handle, moved, shown);
  }
  if (!s.partner.isNull()) s.partner.translate(moved);
  exposed = QRegion(shown) - QRegion(shown.translated(moved));
  // A mark shown over the backdrop moved with it: the element is drawn
  // there again in its place.
  for (const MarkOverlay& overlay : s.marks) exposed += overlay.area.translated(moved);
  s.marks.clear();
  s.shift = canvas.Shift;
  s.view = DisplayKeys::OfView();
  return true;
}
}  // namespace detail
}  // namespace DisplayList
