#include "render/KeptAcrossReread.h"

#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "render/BeforeDrag.h"
#include "render/DisplayListState.h"
#include "render/ScrollMargin.h"

#include <QRectF>
#include <QRegion>
#include <algorithm>
#include <cstring>

namespace DisplayList {
namespace {
DrawingView* Live() {
  return CGraphModule::LiveDrawingViewOrNull();
}

// Where `kept` differs from `shown` (pictures of one size and format), in
// control pixels: a box for each run of rows that differ.
QRegion WhereKeptPixelsDiffer(const QImage& kept, const QImage& shown) {
  QRegion out;
  const int depth = shown.depth() / 8;
  if (depth <= 0 || kept.size() != shown.size() || kept.format() != shown.format()) return out;
  const size_t row = static_cast<size_t>(shown.width() * depth);
  const double dpr = shown.devicePixelRatio() > 0 ? shown.devicePixelRatio() : 1.0;
  int top = -1, left = shown.width(), right = -1;
  const auto close = [&](int bottom) {
    if (top < 0) return;
    const QRectF r(left / dpr, top / dpr, (right + 1 - left) / dpr, (bottom - top) / dpr);
    out += r.toAlignedRect();
    top = -1;
    left = shown.width();
    right = -1;
  };
  for (int y = 0; y < shown.height(); ++y) {
    const uchar* a = kept.constScanLine(y);
    const uchar* b = shown.constScanLine(y);
    if (std::memcmp(a, b, row) == 0) {
      close(y);
      continue;
    }
    size_t first = 0, last = row - 1;
    while (a[first] == b[first]) ++first;
    while (a[last] == b[last]) --last;
    if (top < 0) top = y;
    left = std::min(left, static_cast<int>(first) / depth);
    right = std::max(right, static_cast<int>(last) / depth);
  }
  close(shown.height());
  return out;
}

std::vector<TLayer*> LayersInOrder() {
  std::vector<TLayer*> layers;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) { layers.push_back(&L); });
  return layers;
}
}  // namespace

KeptAcrossReread::KeptAcrossReread(bool beforeDrag) {
  ++CGraphModule::DrawingSuspended;
  holding_ = true;
  DrawingView* canvas = Live();
  detail::State& s = detail::S();
  if (!canvas || !s.valid || s.recording) {
    detail::ForgetBeforeDrag();
    return;
  }
  // What the backdrop keeps in hand is painted first: the pixels kept are
  // those the record describes.
  Graphics& g = canvas->BackdropGraphics();
  g.Painter();
  // The read gives back the drawing as it stood before the last drag: the
  // backdrop as it stood then is kept instead (whatever was painted since,
  // inside the elements or not, goes with the pixels of now).
  if (beforeDrag && detail::TakeBeforeDrag(s, canvas->Backdrop(), pixels_)) {
    // The window shows the drag's last picture: where the pixels put back
    // differ from it, it is shown anew once they are (the repair after the
    // read paints only what differs from them, which may be nothing).
    shownAnew_ = WhereKeptPixelsDiffer(pixels_, canvas->Backdrop());
    g.TakeStray();
    margin_ = detail::TakeMarginBeforeDrag();
    for (TLayer* L : LayersInOrder()) serials_.push_back(L->Serial);
    state_ = std::make_unique<detail::State>(std::move(s));
    s = detail::State{};
    s.mayTrust = state_->mayTrust;
    Invalidate();
    return;
  }
  detail::ForgetBeforeDrag();
  // Something painted outside the elements and not yet repaired: the next
  // redraw paints everything (whatever is painted from here on is undone
  // with the pixels).
  if (!g.TakeStray().isNull()) return;
  pixels_ = canvas->Backdrop().copy();
  margin_ = detail::TakeMarginAside();
  for (TLayer* L : LayersInOrder()) serials_.push_back(L->Serial);
  state_ = std::make_unique<detail::State>(std::move(s));
  // Whatever happens until TakeBack starts from nothing.
  s = detail::State{};
  s.mayTrust = state_->mayTrust;
  Invalidate();
}

KeptAcrossReread::~KeptAcrossReread() {
  if (holding_) --CGraphModule::DrawingSuspended;
}

bool KeptAcrossReread::TakeBack() {
  if (holding_) {
    holding_ = false;
    --CGraphModule::DrawingSuspended;
  }
  std::unique_ptr<detail::State> kept = std::move(state_);
  DrawingView* canvas = Live();
  if (!kept || !canvas) return false;
  const std::vector<TLayer*> layers = LayersInOrder();
  QImage& backdrop = canvas->Backdrop();
  if (layers.size() != serials_.size() || kept->layers.size() != layers.size() || backdrop.size() != pixels_.size() ||
      backdrop.format() != pixels_.format() || backdrop.devicePixelRatio() != pixels_.devicePixelRatio())
    return false;
  // Each layer read stands in for the one that was at its place; its
  // journal says that every slot changed.
  for (size_t k = 0; k < layers.size(); ++k) layers[k]->Serial = serials_[k];
  // The view must be the one the record was made in, scrolled as it was;
  // the backdrop itself may be another picture (the paper is set up anew
  // as a document is read), which gets the pixels kept.
  if (kept->unscrolled == 0 || DisplayKeys::OfView(false) != kept->unscrolled || canvas->Shift.x != kept->shift.x ||
      canvas->Shift.y != kept->shift.y)
    return false;
  Graphics& g = canvas->BackdropGraphics();
  g.Painter();
  g.TakeStray();
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(backdrop.constBits());
  const qsizetype row = std::min(backdrop.bytesPerLine(), pixels_.bytesPerLine());
  for (int y = 0; y < backdrop.height(); ++y)
    std::memcpy(bits + y * backdrop.bytesPerLine(), pixels_.constScanLine(y), static_cast<size_t>(row));
  detail::State& s = detail::S();
  const QImage aside = std::move(s.aside);
  s = std::move(*kept);
  if (s.aside.isNull()) s.aside = aside;
  detail::PutMarginBack(std::move(margin_), s.unscrolled);
  if (!shownAnew_.isEmpty()) canvas->Repaint(shownAnew_);
  // The elements read were never evaluated: each is, when next drawn.
  ForgetEvaluations();
  // The journals were cleared against the drawing before the read: what
  // the layers hold now is found by working out every number.
  s.trusted = false;
  s.backdrop = backdrop.cacheKey();
  s.view = DisplayKeys::OfView();
  return true;
}
}  // namespace DisplayList
