// The still pictures prepared at a press on an element that a drag may
// move, painted a few items at a time in the loop's idle rounds before the
// first move, and that first step painted from them.
#include "render/DragPictures.h"
#include "render/DragPicturesShared.h"

#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "platform/Graphics.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <iterator>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace DisplayList::DragPictures::PicturesShared {
namespace {
// How many items are left to paint into the prepared pictures.
size_t LeftToPrepare(const State& s) {
  size_t left = 0;
  for (size_t k = s.job; k < s.jobs.size(); ++k) left += s.jobs[k].items.size() - s.jobs[k].next;
  return left;
}

QImage& PictureOf(State& s, const Job& j) {
  if (j.picture == 0) return s.whole;
  if (j.picture == 1) return s.lower;
  return s.still[static_cast<size_t>(j.picture - 2)];
}

// Paints the jobs in turn for at most `nanoseconds` (all that is left when
// negative), a few items at a time: the job under way keeps its context on
// `scratch` from one round to the next, deferred, what it kept handed to
// the pool at the end of a round (painted while the loop waits for input);
// once all its items are drawn it is painted whole and copied into its
// picture. False when it failed: the pictures are gone.
constexpr size_t kItemsBetweenLooks = 8;
bool PrepareFor(State& s, DrawingView& canvas, Graphics& backdrop, const std::vector<Record>& records,
                int64_t nanoseconds) {
  const std::vector<TLayer*> layers = LayersInOrder();
  if (layers.size() != records.size() || canvas.Backdrop().size() != s.size) {
    s = State{};
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  const auto timeIsUp = [&] { return nanoseconds >= 0 && clock.nsecsElapsed() >= nanoseconds; };
  paintingAhead = true;
  try {
    while (s.job < s.jobs.size()) {
      Job& j = s.jobs[s.job];
      if (j.copyWhole) {
        CopyInto(s.lower, s.box.topLeft(), s.whole, s.box.topLeft(), j.region, false);
        ++s.job;
        continue;
      }
      if (!j.g) {
        j.g = std::make_unique<Graphics>(&s.scratch);
        Graphics& g = *j.g;
        if (j.picture >= 2) g.GatherCover(&j.cover);
        BeginPicture(g, backdrop, canvas, j.region.boundingRect(), j.opaque);
        j.hidden = StillHidden(j.items, j.region, records);
      }
      while (j.next < j.items.size()) {
        const size_t n = std::min(kItemsBetweenLooks, j.items.size() - j.next);
        const std::vector<Place> run(j.items.begin() + static_cast<std::ptrdiff_t>(j.next),
                                     j.items.begin() + static_cast<std::ptrdiff_t>(j.next + n));
        PaintItems(*j.g, canvas, layers, run, j.region, s.evaluatedAhead, &records,
                   j.hidden.empty() ? nullptr : j.hidden.data() + j.next);
        j.next += n;
        if (timeIsUp()) break;
      }
      if (j.next < j.items.size()) {
        j.g->HandOverKept();
        break;
      }
      j.g->Undefer();
      j.g.reset();
      CopyInto(PictureOf(s, j), s.box.topLeft(), s.scratch, QPoint(), j.region, false);
      if (j.picture >= 2) {
        QRegion& covered = s.covered[static_cast<size_t>(j.picture - 2)];
        covered = (covered - j.region) + (j.cover & j.region);
      }
      // Each entry is evaluated once for all the pictures.
      std::vector<Place> merged;
      merged.reserve(s.evaluatedAhead.size() + j.items.size());
      std::merge(s.evaluatedAhead.begin(), s.evaluatedAhead.end(), j.items.begin(), j.items.end(),
                 std::back_inserter(merged));
      merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
      s.evaluatedAhead = std::move(merged);
      ++s.job;
      if (timeIsUp()) break;
    }
  } catch (const std::exception&) {
    paintingAhead = false;
    LayerModule::ErrorCatched();
    s = State{};
    return false;
  }
  paintingAhead = false;
  return true;
}

// The place of the item whose hover mark `m` shows over the backdrop; false
// when none stands for it.
bool PlaceOfMark(const std::vector<Record>& records, const MarkOverlay& m, Place& out) {
  for (size_t k = 0; k < records.size(); ++k) {
    const Record& r = records[k];
    if (r.serial != m.layer) continue;
    if (m.type == ~uint64_t{0}) {
      if (m.slot < 0 || static_cast<size_t>(m.slot) >= r.points.size()) return false;
      out = Place{int32_t(k), 1, static_cast<size_t>(m.slot)};
      return true;
    }
    for (size_t i = 0; i < r.entries.size(); ++i) {
      if (r.entries[i].type == m.type && r.entries[i].index == m.slot) {
        out = Place{int32_t(k), 0, i};
        return true;
      }
    }
    return false;
  }
  return false;
}
}  // namespace

// The first step of a drag whose pictures were prepared at the press: what
// is left of them is painted now, unless that would cost more than the
// plain repair (the still items that meet the moving ones); the moving
// items are drawn between them. The pictures stand for the drawing only if
// nothing but the moving items changed since the press (no other repair
// came between: any drops them), and each hover mark shown over the
// backdrop is a moving item's (the step paints over where they lie).
bool FirstStep(State& s, const Findings& f, QRegion& painted) {
  const auto plain = [&] {
    s = State{};
    return false;
  };
  if (f.plain || !f.strayFree || f.canvas.Backdrop().size() != s.size) return plain();
  const std::vector<TLayer*> layers = LayersInOrder();
  if (!Servable(f, layers)) return plain();
  for (const Place& p : f.changed)
    if (!std::binary_search(s.moving.begin(), s.moving.end(), p)) return plain();
  const QRect all(QPoint(0, 0), s.size);
  QRegion region = Damaged(f);
  if (f.marks) {
    for (const MarkOverlay& m : *f.marks) {
      Place p;
      if (!PlaceOfMark(f.records, m, p) || !std::binary_search(s.moving.begin(), s.moving.end(), p)) return plain();
      region += m.area & all;
    }
  }
  if (LeftToPrepare(s) > s.wholeItems + s.moving.size()) return plain();
  if (!PrepareFor(s, f.canvas, f.backdrop, f.records, -1)) return false;
  s.prepared = false;
  s.jobs.clear();
  s.active = true;
  return PaintFromPictures(s, f, layers, region, s.evaluatedAhead, painted);
}
}  // namespace DisplayList::DragPictures::PicturesShared

namespace DisplayList::DragPictures {
bool Prepare(const Press& press) {
  using namespace PicturesShared;
  State& s = S();
  s = State{};
  const std::vector<TLayer*> layers = LayersInOrder();
  std::vector<Place> moving = press.moving;
  std::sort(moving.begin(), moving.end());
  moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
  for (const Place& p : moving)
    if (!ItemAt(press.records, p)) moving.clear();
  if (!Servable(press.canvas, press.backdrop, press.records, layers) ||
      !Begin(s, moving, press.records, press.canvas)) {
    s = State{};
    return false;
  }
  s.active = false;
  s.prepared = true;
  const QRect all(QPoint(0, 0), s.size);
  // The picture of every still item: the backdrop but where the moving
  // items are, where the still items that meet them are painted.
  QRegion under;
  for (const Place& p : s.moving) under += ItemAt(press.records, p)->Area(all);
  Job whole;
  whole.picture = 0;
  whole.region = under;
  {
    const RegionTest test(under);
    size_t m = 0;
    ForEachPlace(press.records, [&](const Place& p, const Item& item) {
      if (m < s.moving.size() && s.moving[m] == p) {
        ++m;
        return;
      }
      if (item.Meets(test)) whole.items.push_back(p);
    });
  }
  s.wholeItems = whole.items.size();
  s.jobs.push_back(std::move(whole));
  // The pictures below and above the moving runs, a narrow margin round
  // them (a wide one would paint much that a first step does not reach).
  const int margin = s.margin;
  s.margin = kMargin;
  const QRegion area = Missing(s, under, all);
  s.margin = margin;
  // The pictures are made where the first steps reach; the backdrop is
  // copied into the one of every still item there.
  if (!Cover(s, press.backdrop, press.canvas.Backdrop(), (area + under).boundingRect())) {
    s = State{};
    return false;
  }
  const RegionTest test(area);
  const StillItems sorted = SortStill(s, press.records, test);
  const std::vector<Place>& lower = sorted.lower;
  const std::vector<std::vector<Place>>& still = sorted.still;
  const std::vector<const Item*>& aboveItems = sorted.aboveItems;
  if (aboveItems.empty()) {
    Job copy;
    copy.picture = 1;
    copy.copyWhole = true;
    copy.region = area;
    s.jobs.push_back(std::move(copy));
    for (size_t r = 0; r < s.still.size(); ++r) {
      Job clear;
      clear.picture = int(2 + r);
      clear.region = area;
      clear.opaque = false;
      s.jobs.push_back(std::move(clear));
    }
  } else {
    QRegion over = area;
    if (aboveItems.size() <= kMostAboveToTrace) {
      over = under;
      for (const Item* item : aboveItems) over += item->Area(all);
      over &= area;
    }
    const RegionTest overTest(over);
    Job below;
    below.picture = 1;
    below.region = over;
    for (const Place& p : lower)
      if (const Item* item = ItemAt(press.records, p); item && item->Meets(overTest)) below.items.push_back(p);
    const QRegion taken = area - over;
    if (!taken.isEmpty()) CopyInto(s.lower, s.box.topLeft(), press.canvas.Backdrop(), QPoint(), taken, false);
    s.jobs.push_back(std::move(below));
    for (size_t r = 0; r < still.size(); ++r) {
      Job above;
      above.picture = int(2 + r);
      above.region = area;
      above.opaque = false;
      above.items = std::move(still[r]);
      s.jobs.push_back(std::move(above));
    }
  }
  s.ready = area;
  return true;
}

bool PrepareSome(DrawingView& canvas, Graphics& backdrop, const std::vector<Record>& records, int64_t nanoseconds) {
  using namespace PicturesShared;
  State& s = S();
  if (!s.prepared) return false;
  if (!PrepareFor(s, canvas, backdrop, records, std::max<int64_t>(nanoseconds, 0))) return false;
  return s.prepared && s.job < s.jobs.size();
}

bool Preparing() { return PicturesShared::S().prepared; }

bool PreparedWhole() { return PicturesShared::S().prepared && PicturesShared::S().job >= PicturesShared::S().jobs.size(); }

void DropPrepared() {
  if (PicturesShared::S().prepared) PicturesShared::S() = PicturesShared::State{};
}

size_t ItemsPreparedAhead() { return PicturesShared::itemsPreparedAhead; }
}  // namespace DisplayList::DragPictures
