#include "render/BeforeDrag.h"

#include "render/DrawingView.h"
#include "render/ScrollMargin.h"
#include "platform/Graphics.h"

#include <utility>

namespace DisplayList::detail {
namespace {
struct Kept {
  bool on = false;
  QImage pixels;
  // The items drawn anew since, as they were; for an entry also which
  // element it stood for, so that a record reshaped behind these marks is
  // not matched.
  std::map<Place, Item> items;
  std::map<Place, std::pair<uint64_t, int32_t>> entries;
  std::vector<MarkOverlay> marks;
  QRect partner;
  uint64_t view = 0, unscrolled = 0;
  TPt shift;
  // Each layer's serial and how many entries and points its record had.
  struct Shape {
    uint64_t serial = 0;
    size_t entries = 0, points = 0;
    bool operator==(const Shape&) const = default;
  };
  std::vector<Shape> shapes;
};

Kept& K() {
  static Kept k;
  return k;
}

std::vector<Kept::Shape> ShapesOf(const State& s) {
  std::vector<Kept::Shape> shapes;
  shapes.reserve(s.layers.size());
  for (const Record& r : s.layers) shapes.push_back({r.serial, r.entries.size(), r.points.size()});
  return shapes;
}
}  // namespace

void KeepBeforeDrag(DrawingView& canvas, const State& s, bool strayFree) {
  ForgetBeforeDrag();
  if (!strayFree || !s.valid || s.recording || s.view == 0) return;
  Kept& k = K();
  // The pixels the record describes: what the backdrop keeps in hand is
  // painted first.
  canvas.BackdropGraphics().Painter();
  k.pixels = canvas.Backdrop().copy();
  k.marks = s.marks;
  k.partner = s.partner;
  k.view = s.view;
  k.unscrolled = s.unscrolled;
  k.shift = s.shift;
  k.shapes = ShapesOf(s);
  k.on = true;
  KeepMarginBeforeDrag();
}

void ReplacedItem(const Place& place, const Item& was, uint64_t type, int32_t slot) {
  Kept& k = K();
  if (!k.on) return;
  if (k.items.try_emplace(place, was).second && place.kind == 0) k.entries[place] = {type, slot};
}

void AfterRepair(const State& s, bool rebuilt) {
  Kept& k = K();
  if (!k.on) return;
  if (rebuilt || s.view != k.view || ShapesOf(s) != k.shapes) ForgetBeforeDrag();
}

void ForgetBeforeDrag() {
  K() = Kept{};
  ForgetMarginBeforeDrag();
}

bool KeepsBeforeDrag() { return K().on; }

bool TakeBeforeDrag(State& s, const QImage& backdrop, QImage& pixels) {
  Kept k = std::move(K());
  K() = Kept{};
  if (!k.on || !s.valid || s.recording || s.view != k.view || s.unscrolled != k.unscrolled ||
      s.shift.x != k.shift.x || s.shift.y != k.shift.y || ShapesOf(s) != k.shapes ||
      backdrop.size() != k.pixels.size() || backdrop.format() != k.pixels.format() ||
      backdrop.devicePixelRatio() != k.pixels.devicePixelRatio())
    return false;
  // Every item kept must still stand where it stood, for the element it
  // stood for: checked whole before anything is put back.
  for (const auto& [place, item] : k.items) {
    if (place.order < 0 || static_cast<size_t>(place.order) >= s.layers.size()) return false;
    const Record& rec = s.layers[static_cast<size_t>(place.order)];
    if (place.kind == 0) {
      const auto element = k.entries.find(place);
      if (place.index >= rec.entries.size() || element == k.entries.end() ||
          rec.entries[place.index].type != element->second.first ||
          rec.entries[place.index].index != element->second.second)
        return false;
    } else if (place.kind == 1 && place.index >= rec.points.size()) {
      return false;
    }
  }
  for (auto& [place, item] : k.items) {
    Record& rec = s.layers[static_cast<size_t>(place.order)];
    if (place.kind == 0)
      rec.entries[place.index].item = std::move(item);
    else if (place.kind == 1)
      rec.points[place.index] = std::move(item);
    else
      rec.handle = std::move(item);
  }
  s.marks = std::move(k.marks);
  s.partner = k.partner;
  pixels = std::move(k.pixels);
  return true;
}
}  // namespace DisplayList::detail
