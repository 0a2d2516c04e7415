// The drawing context: its painter, and the primitives it keeps to paint
// them into a picture in bands (see PaintOps), handed over to the pool in
// parts as the drawing goes on. What a primitive touches and the pieces a
// context gathers are in GraphicsPieces.cpp; lines, rectangles, ovals and
// polygons in GraphicsShapes.cpp; texts in GraphicsText.cpp; pictures and
// vector shapes in GraphicsPictures.cpp.
#include "platform/Graphics.h"

#include "platform/GraphicsGathering.h"
#include "platform/ParallelFor.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// The most primitives kept, in bytes, before they are painted (or, while a
// part is being painted on the pool, before the drawing waits for it, unless
// the painting asked for another bound: KeepAhead). A part of 2 MB is
// handed over as soon as the one before is done, so that a bound of a few
// parts keeps the pool busy; what goes beyond it only adds to the peak of a
// large painting (a drag's still pictures at 100,000 elements held two lists
// of 16 MB at once).
constexpr size_t kMostKeptBytes = size_t{8} << 20;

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

// The room the lists of the last painting that kept ahead grew to (see
// KeepAhead): the next one makes it at once (the same drawing, mostly).
PaintOps::Room& AheadRoom() {
  static PaintOps::Room room;
  return room;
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
}  // namespace

Graphics::Graphics(QPaintDevice* device) : painter_(std::make_unique<QPainter>(device)) {
  // On a picture, every primitive is painted through the bands, also when
  // not deferred, so that it gets the same pixels whichever way it comes.
  bands_ = device && device->devType() == QInternal::Image && PaintOps::PaintsInBands(static_cast<QImage*>(device));
  if (device && device->devType() == QInternal::Image) {
    deviceWidth_ = device->width();
    deviceHeight_ = device->height();
  }
  if (bands_) {
    const QSizeF size = static_cast<QImage*>(device)->deviceIndependentSize();
    picture_ = QRect(0, 0, static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
  }
}

Graphics::Graphics(const Graphics& like, Apart)
    : apart_(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied)),
      painter_(std::make_unique<QPainter>(apart_.get())) {
  ForeColor = like.ForeColor;
  PenWidth = like.PenWidth;
  PenHeight = like.PenHeight;
  TextFont = like.TextFont;
  TextSize = like.TextSize;
  Bold = like.Bold;
  Italic = like.Italic;
  Underline = like.Underline;
  AntiAlias = like.AntiAlias;
  bands_ = like.bands_;
  picture_ = like.picture_;
  deviceWidth_ = like.Width();
  deviceHeight_ = like.Height();
  bandOrigin_ = like.bandOrigin_;
  culling_ = like.culling_;
  cull_ = like.cull_;
  cullBox_ = like.cullBox_;
  cullRects_ = like.cullRects_;
  deferred_ = 1;
  const QPainter& p = *like.painter_;
  painter_->setRenderHint(QPainter::Antialiasing, p.testRenderHint(QPainter::Antialiasing));
  painter_->setRenderHint(QPainter::TextAntialiasing, p.testRenderHint(QPainter::TextAntialiasing));
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, p.testRenderHint(QPainter::SmoothPixmapTransform));
  painter_->setPen(p.pen());
  painter_->setBrush(p.brush());
}

void Graphics::TakeIn(Graphics& apart) {
  if (!apart.kept_ || apart.kept_->Empty()) return;
  if (!kept_) kept_ = NewList();
  kept_->Append(*apart.kept_);
  const size_t bytes = kept_->Bytes();
  if (deferred_ == 0) {
    if (bytes > kMostKeptBytes) PaintKept();
    return;
  }
  // As HandOver, whatever the count the list has grown to, but never
  // waiting for the pool: the walk that takes stretches in looks at
  // PoolBehind before it draws more.
  const size_t part = PartSize();
  if (bytes >= part && (!flight_ || flight_->Done())) HandOverKept();
}

Graphics::~Graphics() {
  try {
    if (!apart_) PaintKept();
  } catch (...) {
    // Nothing more can be painted on a context that goes.
  }
  if (painter_->isActive()) painter_->end();
  GraphicsGathering::Forget(this);
  GiveBack(std::move(kept_));
  GiveBack(std::move(flying_));
}


QPainter& Graphics::Painter() {
  if (apart_) throw NotApart{};
  PaintKept();
  return *painter_;
}

void Graphics::Defer() { ++deferred_; }

void Graphics::KeepAhead(size_t bytes) {
  if (deferred_ == 0) return;
  mostAhead_ = std::max(bytes, kMostKeptBytes);
  if (!bands_) return;
  if (!kept_) kept_ = NewList();
  kept_->Reserve(AheadRoom());
}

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
  if (mostAhead_ > 0) {
    PaintOps::Room grown;
    for (const PaintOps* list : {kept_.get(), flying_.get()})
      if (list) {
        const PaintOps::Room held = list->Held();
        grown = {std::max(grown.ops, held.ops), std::max(grown.extras, held.extras)};
      }
    AheadRoom() = grown;
  }
  mostAhead_ = 0;
  handOverAt_ = 0;
  // What the painting grew the lists to goes with it.
  if (kept_) kept_->Trim();
  if (flying_) flying_->Trim();
}

void Graphics::DropKept() {
  Land();
  if (kept_) kept_->Clear();
}

size_t Graphics::MostAhead() const { return mostAhead_ > 0 ? mostAhead_ : kMostKeptBytes; }

bool Graphics::HandedOverPainted(bool wait) {
  if (!wait && flight_ && !flight_->Done()) return false;
  Land();
  return true;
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
  if (cover_ && culling_) flying_->AddCover(*cover_, cull_);
  flying_->Clear();
}

size_t Graphics::PartSize() const {
  if (handOverAt_ > 0) return handOverAt_;
  return culling_ ? PartBytes / 4 : PartBytes;
}

void Graphics::HandOver() {
  if (apart_) return;
  // A repair hands over smaller parts: it keeps less, and what it keeps
  // would otherwise all wait for the end of its walk.
  if (kept_->Size() % (culling_ ? 64 : 512) != 0) return;
  const size_t bytes = kept_->Bytes();
  const size_t part = PartSize();
  if (bytes < part || (flight_ && !flight_->Done() && bytes < MostAhead())) return;
  HandOverKept();
}

void Graphics::HandOverKept() {
  if (apart_) return;
  if (deferred_ == 0 || !kept_ || kept_->Empty()) return;
  Land();
  QPaintDevice* device = painter_->device();
  QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  std::swap(kept_, flying_);
  if (!kept_) {
    kept_ = NewList();
    if (mostAhead_ > 0) kept_->Reserve(AheadRoom());
  }
  const QRegion* only = culling_ ? &cull_ : nullptr;
  flight_ = flying_->PaintLater(image, bandOrigin_, only);
  if (flight_)
    ++PartsHandedOver;
  else
    flying_->PaintInto(image, *painter_, only, bandOrigin_, cover_);
}

void Graphics::HandOverWhileIdle() {
  if (deferred_ == 0 || apart_ || !kept_ || kept_->Empty() || (flight_ && !flight_->Done())) return;
  HandOverKept();
}

bool Graphics::PoolBehind() const {
  return deferred_ > 0 && flight_ && kept_ && kept_->Bytes() >= MostAhead() && !flight_->Done();
}

bool Graphics::HelpThePool() { return flight_ && flight_->TakeOne(); }

void Graphics::PaintKept() {
  Land();
  if (!kept_ || kept_->Empty()) return;
  if (apart_) throw NotApart{};
  QPaintDevice* device = painter_->device();
  QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  kept_->PaintInto(image, *painter_, culling_ ? &cull_ : nullptr, bandOrigin_, cover_);
}

bool Graphics::Keeping() {
  if (!bands_) return false;
  if (!kept_) kept_ = NewList();
  if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || painter_->hasClipping()) {
    if (apart_) throw NotApart{};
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
  PrimitivesKept.fetch_add(1, std::memory_order_relaxed);
  return true;
}

PaintOps::Settings Graphics::SettingsNow() const {
  return {painter_->testRenderHint(QPainter::Antialiasing), painter_->testRenderHint(QPainter::TextAntialiasing),
          painter_->testRenderHint(QPainter::SmoothPixmapTransform)};
}

int Graphics::Width() const {
  if (deviceWidth_ >= 0) return deviceWidth_;
  return painter_->device() ? painter_->device()->width() : 0;
}
int Graphics::Height() const {
  if (deviceHeight_ >= 0) return deviceHeight_;
  return painter_->device() ? painter_->device()->height() : 0;
}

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
