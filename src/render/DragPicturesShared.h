#pragma once
// What the two halves of the drag's still pictures share (used by
// DragPictures.cpp, which paints the steps from them, and
// DragPicturesPrepared.cpp, which prepares them at a press, only): the
// pictures and the jobs that paint them, and the painting of items into
// them.
#include "render/DragPictures.h"
#include "render/DisplayRecord.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DrawingView;
class TLayer;

namespace DisplayList::DragPictures::PicturesShared {
// How far beyond what a step needs the pictures are painted, so that the
// next steps find them ready. In a large drawing every painting of the
// pictures draws thousands of still items whole, whatever the width of its
// strip (a third of a second at 100,000 elements): a drag that moves on a
// couple of pixels a step would paint them again every ten steps or so
// with the narrow margin, where the wide one lets it go on a hundred steps
// from what its first steps painted (a first painting that costs about
// half as much again). Drawings of fewer items keep the narrow one: there
// a painting costs little, and a wide one paints more than the drag needs.
constexpr int kMargin = 24;
constexpr int kWideMargin = 128;
constexpr size_t kItemsForTheWideMargin = 50000;
// More still items above the moving ones than this in what a step paints
// and the picture below them is painted all over it.
constexpr size_t kMostAboveToTrace = 64;

// One picture of those prepared at a press, painted a run of items at a
// time on `scratch` (on the backdrop's background, or, for one laid over,
// on nothing) and copied into the picture over `region` once all are; or,
// with `copyWhole`, the picture of every still item copied in (below the
// moving items is every still item there).
struct Job {
  int picture = 0;  // 0 whole, 1 lower, 2 + k the still picture above run k
  std::vector<Place> items;
  QRegion region;
  bool opaque = true;
  bool copyWhole = false;
  size_t next = 0;
  QRegion cover;  // what the opaque fills of its items cover whole
  std::vector<char> hidden;  // its items left out (see StillHidden), or none
  // Its context on `scratch` while under way, deferred.
  std::unique_ptr<Graphics> g;
  Job() = default;
  Job(Job&&) = default;
  Job& operator=(Job&&) = default;
  // A job given up paints nothing more.
  ~Job() {
    if (g) g->DropKept();
  }
};

struct State {
  // First: a job under way paints on `scratch` and goes before it.
  std::vector<Job> jobs;
  bool active = false;
  bool failed = false;  // this drag goes the plain way
  bool shared = false;  // a step was painted from the pictures
  std::vector<Place> moving;  // sorted
  std::vector<Place> starts;  // the first item of each moving run
  // The pictures below, of every still item, above each run and `bare`
  // cover `box` alone (backdrop pixels), what the moving items reach and a
  // margin round it, grown as they go (see Cover); pixel (x, y) of the
  // backdrop is (x, y) - box.topLeft() of theirs.
  QRect box;
  QImage lower, whole;
  std::vector<QImage> still;  // above each run
  // Where an opaque fill of the still items above each run covers every
  // pixel whole (see BandCover): there the picture laid over gives the very
  // pixels of those items painted directly, whatever lies below.
  std::vector<QRegion> covered;
  QImage scratch, bare;       // what a step paints on (scratch: the backdrop's size)
  QRegion ready;              // where the pictures are painted
  int margin = kMargin;       // how far ahead they are painted
  QSize size;
  size_t stillPainted = 0;
  bool lastShared = false;
  // The pixels of the backdrop that laying the pictures over each other
  // may have left a level or so off: where the moving items are (all other
  // pixels a step painted are those of a redraw of everything).
  QRegion approximate;
  // Pictures prepared at a press, before the first move: what is left to
  // paint into them (see Prepare), and the entries evaluated meanwhile (in
  // drawing order), which the first step only draws.
  bool prepared = false;
  size_t job = 0;
  std::vector<Place> evaluatedAhead;
  size_t wholeItems = 0;  // the still items that meet the moving ones

  State() = default;
  State(State&&) = default;
  State& operator=(State&&) = default;
  ~State() { jobs.clear(); }
};

// The pictures of the drag under way (or prepared for the next one).
State& S();

// Painting ahead of the first move: what is painted is no repair's.
extern bool paintingAhead;
extern size_t itemsPreparedAhead;

// The item at `p`, or none.
const Item* ItemAt(const std::vector<Record>& records, const Place& p);

template <typename F>
void ForEachPlace(const std::vector<Record>& records, F&& f) {
  for (size_t k = 0; k < records.size(); ++k) {
    const Record& r = records[k];
    for (size_t i = 0; i < r.entries.size(); ++i) f(Place{int32_t(k), 0, i}, r.entries[i].item);
    for (size_t i = 0; i < r.points.size(); ++i) f(Place{int32_t(k), 1, i}, r.points[i]);
    f(Place{int32_t(k), 2, 0}, r.handle);
  }
}

// The layers in layer order.
std::vector<TLayer*> LayersInOrder();

// Copies the pixels of `from` in `region` into `into`, or lays them over
// what is there; `region` in backdrop pixels, each picture's pixel (0, 0)
// the backdrop's at its origin.
void CopyInto(QImage& into, QPoint intoOrigin, const QImage& from, QPoint fromOrigin, const QRegion& region,
              bool over);

// The pictures that cover `box` grow to cover `needed` as well (and a
// margin round it, within the backdrop), what they held kept; the picture
// of every still item takes the backdrop's pixels where it grows (the
// steps have painted only within the box). False when the memory for them
// cannot be had.
bool Cover(State& s, Graphics& backdrop, const QImage& shown, const QRect& needed);

// The bytes the pictures hold now (for tests and benchmarks).
size_t HeldBytes(const State& s);

// Which of the still `items` (in drawing order) need not be painted within
// `region` (see DragPictures.cpp).
std::vector<char> StillHidden(const std::vector<Place>& items, const QRegion& region,
                              const std::vector<Record>& records);

// Paints `items` (in drawing order) on what `g` draws on, only their
// primitives that reach `region` (see DragPictures.cpp).
void PaintItems(Graphics& g, DrawingView& canvas, const std::vector<TLayer*>& layers, const std::vector<Place>& items,
                const QRegion& region, const std::vector<Place>& evaluated = {},
                const std::vector<Record>* still = nullptr, const char* hidden = nullptr);

// A picture's drawing begins on the backdrop's bands, deferred, with `box`
// cleared to the background (opaque) or to nothing (a picture laid over
// others).
void BeginPicture(Graphics& g, const Graphics& backdrop, const DrawingView& canvas, const QRect& box, bool opaque);

// The still items that meet `test`, sorted by where they lie against the
// moving runs: below the first one, or above run k (in still[k]).
struct StillItems {
  std::vector<Place> lower;
  std::vector<std::vector<Place>> still;
  std::vector<const Item*> aboveItems;
};
StillItems SortStill(const State& s, const std::vector<Record>& records, const RegionTest& test);

// Starts the pictures for the items `moving`; false when this drag is not
// one they serve.
bool Begin(State& s, const std::vector<Place>& moving, const std::vector<Record>& records, DrawingView& canvas);

// Whether the drawing is one the pictures can stand for.
bool Servable(DrawingView& canvas, Graphics& g, const std::vector<Record>& records,
              const std::vector<TLayer*>& layers);
bool Servable(const Findings& f, const std::vector<TLayer*>& layers);

// The pixels a step's repair found damaged.
QRegion Damaged(const Findings& f);

// What the pictures must cover before `region` can be painted from them.
QRegion Missing(const State& s, const QRegion& region, const QRect& all);

// A step painted from the pictures over `region` (DragPictures.cpp).
bool PaintFromPictures(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& region,
                       const std::vector<Place>& evaluated, QRegion& painted);

// The first step of a drag whose pictures were prepared at the press
// (DragPicturesPrepared.cpp).
bool FirstStep(State& s, const Findings& f, QRegion& painted);
}  // namespace DisplayList::DragPictures::PicturesShared
