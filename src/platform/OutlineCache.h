#pragma once
// The outlines of filled figures, kept between paintings: a scroll or a
// repair paints again the figures it meets, and stroking a figure's border
// costs far more than filling its polygons on the rows painted. A figure's
// outlines are worked out relative to its first corner (whole pixels moved
// away exactly), so that the same figure elsewhere on the picture, moved by
// a scroll, finds them; a painting of everything and a repair both place
// them from there, which gives the same numbers, hence the same pixels.
//
// A figure drawn for an element of the drawing (its owner) has its outlines
// kept for as long as it asks for the same ones: once per scale, whatever
// strip, step or band asks; when it asks for others (it changed, or the
// view was zoomed) the ones it had are forgotten. What is kept for owners is
// thus bounded by the drawing itself, one set of outlines for each of its
// figures, and by a budget against memory (Budget) beyond which the figures
// least recently asked for go first. Figures drawn for no owner share a
// small part of it (kUnownedBudget), the least recently asked for going
// first. Shared by the painting threads.
#include <QPointF>
#include <QPolygonF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class OutlineCache {
public:
  // A figure's outlines relative to its anchor, in painting order, each
  // with its fill rule. What the outlining makes goes in `polygons`; what
  // the cache hands back holds them packed instead (Pack): the points of
  // all of them one after another, in floats, which are exact to a
  // thousandth of a pixel over a figure a few thousand pixels wide and take
  // half the room. Every asking (kept or not) paints from the packed points,
  // so that a figure found again gives the pixels of one worked out anew.
  struct Relative {
    std::vector<QPolygonF> polygons;
    std::vector<bool> oddEven;
    std::vector<float> packed;   // x, y of every point of the polygons
    std::vector<uint32_t> ends;  // where each polygon's points end in it
    // How many polygons there are, and the i-th as points of doubles.
    size_t Count() const { return packed.empty() && ends.empty() ? polygons.size() : ends.size(); }
    QPolygonF Polygon(size_t i) const;
    // Moves the polygons into the packed points, with no spare room.
    void Pack();
    size_t Bytes() const;
  };
  // What tells figures apart: two independent hashes of everything the
  // outlines follow, and the number of lines.
  struct Key {
    uint64_t a = 0, b = 0;
    size_t lines = 0;
    bool operator==(const Key& o) const { return a == o.a && b == o.b && lines == o.lines; }
  };

  // The owner of the `figure`-th figure drawn for `element` (never 0).
  static uint64_t OwnerOf(const void* element, uint32_t figure);

  // The outlines kept for `key`, or those `make` works out, then kept (when
  // they fit in the budget). With an `owner` (not 0), the outlines it asked
  // for before, when they were others, are forgotten.
  static std::shared_ptr<const Relative> Find(const Key& key, uint64_t owner, const std::function<Relative()>& make);
  static std::shared_ptr<const Relative> Find(const Key& key, const std::function<Relative()>& make) {
    return Find(key, 0, make);
  }

  // The memory kept at most; 0 keeps nothing. Setting it forgets what no
  // longer fits.
  static void SetBudget(size_t bytes);
  static size_t Budget();

  // A round of paintings that ask for the same figures one after another
  // (the pictures of the margin round a view, each asking in drawing order
  // for every figure it meets): while one is held, what was asked for in it
  // stays before what was not, and once the budget holds nothing else a
  // figure worked out anew is not kept rather than drop one of the round's.
  // Least recently asked first, each picture would otherwise drop the very
  // figures the next one asks for, in the order it asks for them, when the
  // figures of one picture outgrow the budget. 0 holds none; NewRound gives
  // a number no round had.
  static void HoldRound(uint64_t round);
  static uint64_t NewRound();
  static size_t KeptBytes();
  // How many figures' outlines are kept, and how many owners hold some.
  static size_t KeptFigures();
  static size_t Owners();
  static void Forget();
  // How many askings found their outlines kept, and how many did not (for
  // tests and benchmarks).
  static int64_t Found();
  static int64_t Made();

  // A bound against memory: the 12,800 filled figures of a user's drawing
  // of 100,000 elements (filled conics of a hundred sides and more, each
  // with its border, of which only the border's outline is kept, packed)
  // take about 55 MB at zoom 1, and are then kept about half; a drawing of
  // 10,000 elements, or what a repair, a scroll's strip or a drag meets at
  // 100,000, is kept whole.
  static constexpr size_t kDefaultBudget = size_t{28} << 20;
  // What the figures drawn for no owner keep at most (the shared arrow
  // heads, what a tool draws).
  static constexpr size_t kUnownedBudget = size_t{8} << 20;
};
