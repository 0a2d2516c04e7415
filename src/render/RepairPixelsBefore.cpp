// The pixels a repair that adds or takes elements paints over, kept as they
// were before it: the Undo right after a deletion puts the deleted elements
// back, and with them the drawing the backdrop showed before the deletion.
// Drawing again every element that meets the deleted one's place costs as
// much as the deletion's own repair (in a dense part of a large drawing,
// most of both); copying those pixels back costs a copy.
//
// The pixels kept show the record as it stood before the repair, in its
// view: where every element draws what its numbers say, and the marks shown
// over the backdrop taken off (beneath them, their elements are drawn
// without the marks). They are copied back only by a repair in the same
// view (its scroll, scale, size, switches, colours and the layers shown all
// in its number) whose record, worked out, prints the same: every entry,
// point and tool handle of every layer, in order, with the same numbers
// (what each draws, its style and places included), the same frame and no
// hover mark; and only into the region they were kept for. Any repair
// that paints something else in between, a scroll, a redraw of everything
// or a drag lets them go; hover marks shown over the backdrop and taken off
// in between do not (beneath them the backdrop is as it was). The margin's
// tiles that the repair's damage reaches are kept with them, and held again
// by the repair that copies them back (ScrollMargin.cpp): the drawing there
// is the one they were painted from.
#include "render/DisplayListRepair.h"

#include "geometry/SlotKind.h"
#include "render/DisplayList.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/PictureMemory.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace DisplayList {
namespace {
size_t pixelsPutBack = 0;
uint64_t keepings = 0;  // the pixels kept since the start

// A word mixed into a print.
inline void Mix(uint64_t& h, uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
  h ^= h >> 29;
}

inline void MixFrame(uint64_t& h, const QRect& r) {
  Mix(h, (uint64_t(uint32_t(r.x())) << 32) | uint32_t(r.y()));
  Mix(h, (uint64_t(uint32_t(r.width())) << 32) | uint32_t(r.height()));
}

// The print of what `layers` record. Before a repair (`shownOver` the
// marks shown over the backdrop), an item whose hover mark one of them
// shows is printed without it and without its frame, which is that of its
// mark (beneath the mark the element is drawn without it), and its place
// in the walk goes to `frameless`; any other item marked makes it false.
// After (`shownOver` null), an item marked makes it false, and the items
// at the places of `frameless` are printed without their frames.
bool PrintOf(const std::vector<Record>& layers, const std::vector<MarkOverlay>* shownOver,
             std::vector<uint64_t>& frameless, uint64_t& print) {
  uint64_t h = 0x2545F4914F6CDD1DULL;
  uint64_t place = 0;
  size_t next = 0;  // the next of `frameless` after a repair
  const auto item = [&](const Item& i, uint64_t serial, uint64_t type, int32_t slot) {
    bool frame = true;
    if (shownOver) {
      if (i.marks != 0) {
        if (std::none_of(shownOver->begin(), shownOver->end(), [&](const MarkOverlay& o) {
              return o.layer == serial && o.type == type && o.slot == slot;
            }))
          return false;
        frameless.push_back(place);
        frame = false;
      }
    } else {
      if (i.marks != 0) return false;
      if (next < frameless.size() && frameless[next] == place) {
        ++next;
        frame = false;
      }
    }
    ++place;
    Mix(h, i.key);
    if (frame) MixFrame(h, i.frame);
    return true;
  };
  for (const Record& r : layers) {
    Mix(h, r.serial);
    Mix(h, r.complete);
    Mix(h, r.entries.size());
    Mix(h, r.points.size());
    for (const Entry& e : r.entries) {
      Mix(h, e.type);
      Mix(h, uint64_t(uint32_t(e.index)));
      if (!item(e.item, r.serial, e.type, e.index)) return false;
    }
    for (size_t k = 0; k < r.points.size(); ++k)
      if (!item(r.points[k], r.serial, detail::kPointType, static_cast<int32_t>(k))) return false;
    // A tool handle's mark is never shown over the backdrop.
    if (r.handle.marks != 0) return false;
    Mix(h, r.handle.key);
    MixFrame(h, r.handle.frame);
  }
  print = h;
  return true;
}
}  // namespace

size_t PixelsPutBack() { return pixelsPutBack; }

namespace detail {
void DropPixelsBefore(State& s) { s.pixelsBefore = State::PixelsBefore{}; }

void Repair::NotePrintBefore() {
  printNoted_ = false;
  // The backdrop shows the record alone: nothing painted beside the
  // elements, nothing owed or uncovered by a scroll or a drag, no partner
  // point.
  if (!s_.valid || !strayFree_ || exposed_ || scrolled_ || DragIsOn() || !s_.partner.isNull() || !OwedFromMargin().isEmpty()) return;
  bool reshaping = SlotFreeing::Epoch != s_.freed;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    reshaping = reshaping || (L.Visible && (L.Changes.Everything() || L.Changes.StructureChanged() ||
                                            !L.Changes.EntriesCameBack().places.empty() ||
                                            L.Changes.MembersCameBack().on || L.Changes.EntriesWentOut().on));
  });
  framelessBefore_.clear();
  if (reshaping) printNoted_ = PrintOf(s_.layers, &s_.marks, framelessBefore_, printBefore_);
}

bool Repair::PutBackOrKeepPixelsBefore(const QRegion& region, const std::vector<MarkOverlay>& shownOver) {
  if (PutBackPixelsBefore(region)) return true;
  KeepPixelsBefore(region, shownOver);
  return false;
}

bool Repair::PutBackPixelsBefore(const QRegion& region) {
  State::PixelsBefore& kept = s_.pixelsBefore;
  if (kept.picture.isNull() || !reshaped_ || scrolled_ || DragIsOn() || !partner_.isNull() || !staying_.empty())
    return false;
  QImage& backdrop = canvas_.Backdrop();
  if (kept.view != s_.view || kept.view != DisplayKeys::OfView() || kept.band != g_.BandOrigin() ||
      kept.picture.size() != backdrop.size() || kept.picture.format() != backdrop.format() ||
      kept.picture.devicePixelRatio() != backdrop.devicePixelRatio() || !region.subtracted(kept.region).isEmpty())
    return false;
  uint64_t print = 0;
  if (!PrintOf(next_, nullptr, kept.frameless, print) || print != kept.print) return false;
  QPainter& p = g_.Painter();
  p.save();
  p.setTransform(QTransform());
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const double dpr = backdrop.devicePixelRatio();
  for (const QRect& r : region) {
    const QRectF source(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), kept.picture, source);
  }
  p.restore();
  // Kept for one repair: the drawing is back where they were taken.
  pixelsPutBackNumber_ = kept.number;
  DropPixelsBefore(s_);
  pixelsPutBack_ = true;
  ++pixelsPutBack;
  return true;
}

void Repair::KeepPixelsBefore(const QRegion& region, const std::vector<MarkOverlay>& shownOver) {
  if (!printNoted_ || !reshaped_ || region.isEmpty()) return;
  const QImage& backdrop = canvas_.Backdrop();
  QImage& picture = PictureMemory::Like(s_.pixelsBefore.picture, backdrop);
  if (picture.isNull() || picture.bytesPerLine() != backdrop.bytesPerLine()) {
    DropPixelsBefore(s_);
    return;
  }
  // Only the rows the region lies in are of use.
  const double dpr = backdrop.devicePixelRatio();
  const QRect box = region.boundingRect();
  const int top = std::max(0, static_cast<int>(box.top() * dpr));
  const int bottom = std::min(backdrop.height(), static_cast<int>((box.bottom() + 1) * dpr + 1));
  if (bottom > top)
    std::memcpy(picture.bits() + qsizetype(top) * picture.bytesPerLine(),
                backdrop.constBits() + qsizetype(top) * backdrop.bytesPerLine(),
                static_cast<size_t>(bottom - top) * static_cast<size_t>(backdrop.bytesPerLine()));
  if (!shownOver.empty()) {
    QPainter p(&picture);
    RestoreAll(shownOver, p);
  }
  State::PixelsBefore& kept = s_.pixelsBefore;
  kept.number = ++keepings;
  kept.view = s_.view;
  kept.print = printBefore_;
  kept.frameless = std::move(framelessBefore_);
  kept.band = g_.BandOrigin();
  kept.region = region;
  pixelsKept_ = true;
}
}  // namespace detail
}  // namespace DisplayList
