// A layer's drawing-order entries drawn in stretches side by side: in a
// redraw of everything the walk over the elements took the event loop's
// thread alone while the pool's threads waited for the parts it handed
// over. Each stretch is drawn on a context of its own (Graphics::Apart),
// with its own record, by a thread of the pool or by the walk's own; once
// the stretches of a round are drawn they are taken in, in drawing order:
// their primitives after those kept so far, their records after the
// entries recorded, as if drawn one after the other on the walk's context.
// The elements read only what the layer's evaluation left (drawing changes
// nothing), so the pixels and the record are those of the walk alone. A
// round ends before the walk yields to the event loop: nothing is read on
// another thread while the drawing may change.
//
// A stretch that cannot be drawn apart (its drawing would paint at once,
// or it failed) is drawn again on the walk's context, entry by entry, in
// its place: a failure stops the layer's drawing where it stopped before.
#include "render/DisplayList.h"
#include "render/EntriesApart.h"

#include "model/PaintContext.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"
#include "platform/ParallelFor.h"
#include "render/DisplayKeys.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace DisplayList {
namespace {
constexpr size_t kApartFrom = 2048;
size_t& ApartFromEntries() {
  static size_t from = [] {
    if (!qEnvironmentVariableIsSet("QUILLORA_DRAW_APART")) return kApartFrom;
    const int asked = qEnvironmentVariableIntValue("QUILLORA_DRAW_APART");
    return asked <= 0 ? std::numeric_limits<size_t>::max() : static_cast<size_t>(asked);
  }();
  return from;
}
std::atomic<int64_t> stretchesApart{0};

// How many entries a stretch holds: a round's last stretch is what the
// walk waits for, a stretch's cost its context's setting up and its
// taking in.
constexpr size_t kStretchEntries = 48;
// How many stretches a round holds for each thread that draws.
constexpr size_t kStretchesPerThread = 3;
}  // namespace

void DrawApartFrom(size_t entries) { ApartFromEntries() = entries == 0 ? kApartFrom : entries; }

int64_t StretchesDrawnApart() { return stretchesApart.load(); }

LayerRecorder::~LayerRecorder() {
  // The stretches' contexts go first: they were made like the walk's.
  apart_.reset();
  if (graphics_ && graphics_->FrameIsOpen()) graphics_->CloseFrame();
}

namespace {
// Draws the entries of `s` on its own context, recording each.
void DrawStretch(const TLayer& layer, const PaintContext& ctx, EntriesApart::Stretch& s) {
  s.failed = false;
  s.entries.clear();
  try {
    const PaintContext apart = ctx.On(*s.g);
    for (size_t k = s.begin; k < s.end; ++k) {
      const TDrawingOrder& entry = *layer.DrawingOrderList[k];
      s.g->OpenFrame(false);
      layer.DrawEntry(apart, entry);
      s.entries.push_back(Entry{entry.Type, entry.Index, true,
                                Closed(*s.g, DisplayKeys::OfElementSplit(layer, entry.Type, entry.Index))});
    }
  } catch (...) {
    // Graphics::NotApart, or a failure: drawn again on the walk's context.
    s.failed = true;
    s.entries.clear();
    if (s.g->FrameIsOpen()) s.g->CloseFrame();
    s.g->DropKept();
  }
}
}  // namespace

bool LayerRecorder::DrawEntriesApart(const PaintContext& ctx, size_t& next, const std::function<bool()>& more) {
  const size_t n = layer_.DrawingOrderList.size();
  if (!record_ || before_ || n < ApartFromEntries() || !graphics_->MayDrawApart() || Parallel::PoolThreads() == 0)
    return false;
  if (!apart_) apart_ = std::make_unique<EntriesApart>();
  std::vector<EntriesApart::Stretch>& stretches = apart_->stretches;
  const size_t most = kStretchesPerThread * (Parallel::PoolThreads() + 1);
  // Once `more()` says no, the walk stops after the round under way.
  bool going = true;
  const auto goOn = [&] { return going = going && more(); };
  while (next < n) {
    if (!going) return true;
    // The pool is behind with the bands: this thread paints some of them,
    // and the event loop has its round when the slice is over, rather than
    // waiting for the whole part to be painted.
    while (graphics_->PoolBehind()) {
      if (!goOn()) return true;
      if (!graphics_->HelpThePool()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The walk's pace, one step an entry: a stretch ends where `more()`
    // says no, and the round with it.
    size_t count = 0;
    for (size_t from = next; count < most && from < n && going; ++count) {
      const size_t last = std::min(n, from + kStretchEntries);
      size_t to = from;
      while (to < last && goOn()) ++to;
      if (to == from) break;
      if (stretches.size() <= count) stretches.resize(count + 1);
      EntriesApart::Stretch& s = stretches[count];
      if (!s.g) {
        s.g = std::make_unique<Graphics>(*graphics_, Graphics::Apart{});
        GraphicsPieces::Keep(*s.g, true);
      }
      s.begin = from;
      s.end = to;
      from = to;
    }
    if (count == 0) return true;
    {
      Parallel::Later round(
          count, count,
          [&](size_t b, size_t e) {
            for (size_t i = b; i < e; ++i) DrawStretch(layer_, ctx, stretches[i]);
          },
          count - 1, Parallel::Later::Threads::Drawing);
      if (meanwhile_) meanwhile_([&] { return !round.Done() && goOn(); });
      round.Finish();
    }
    for (size_t i = 0; i < count; ++i) {
      EntriesApart::Stretch& s = stretches[i];
      if (s.failed) {
        // Drawn again here, as the walk draws one entry after the other.
        for (size_t k = s.begin; k < s.end; ++k) {
          const TDrawingOrder& entry = *layer_.DrawingOrderList[k];
          BeginItem();
          next = k;
          layer_.DrawEntry(ctx, entry);
          EndEntry(entry);
          Framework::YieldToFramework();
        }
      } else {
        record_->entries.insert(record_->entries.end(), std::make_move_iterator(s.entries.begin()),
                                std::make_move_iterator(s.entries.end()));
        s.entries.clear();
        graphics_->TakeIn(*s.g);
        stretchesApart.fetch_add(1, std::memory_order_relaxed);
        for (size_t k = s.begin; k < s.end; ++k) Framework::YieldToFramework();
      }
      next = s.end;
    }
  }
  return true;
}
}  // namespace DisplayList
