#pragma once
// Where the elements of the current layer lie, for the hover search: a
// uniform grid of square cells over the drawing pixels, each cell listing
// the live points whose pixel falls in it and the segments, circles,
// ellipses and curves that the measure of the search could find in it (a
// segment or a curve's chords by short pieces, a circle or ellipse by the
// ring that its polygon stays in). A mouse move then measures only what the
// cells about the mouse list, in the order of the plain walk, and finds
// what measuring every element finds: an element listed in none of those
// cells lies no nearer than the search's starting distance.
//
// The grid follows the layer's change journal (ChangeJournal::TakeLater): a
// marked point moves its cell and re-places the elements drawn from it, a
// marked element is re-placed; a structure mark (an element added or
// deleted) compares each slot with its place and places again what
// differs; everything marked (an open, an undo), another current layer or
// another scale builds it anew.
//
// It also does, for the slots marked, what the search once did over the
// whole layer at every move: the hover marks (Selected) and the copy
// numbers left by a copy walk are cleared, and the counters of the layer's
// live elements kept fresh.
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class DrawingView;
class TLayer;

namespace CGraphModule {
// Whether the hover search uses the index. Only a comparison with the plain
// walk (tests, benchmarks) turns it off.
inline bool HoverIndexOn = true;

class HoverIndex {
public:
  // The tables of the curve walk, in its order.
  enum Table : uint32_t { kSegments = 0, kCircles = 1, kEllipses = 2, kBeziers = 3, kTables = 4 };
  // (table << 32) | slot: sorted, the order of the plain walk.
  using Entry = uint64_t;
  static Table TableOf(Entry e) { return static_cast<Table>(e >> 32); }
  static int32_t SlotOf(Entry e) { return static_cast<int32_t>(static_cast<uint32_t>(e)); }

  // A cell that lists an element, and the part of the cell the element
  // lies in (hover/HoverIndexCells.h).
  struct Listing {
    uint64_t cell = 0;
    uint8_t part = 0;
    bool operator==(const Listing&) const = default;
  };
  // An element listed about the mouse, and the least squared distance at
  // which its pieces there may lie.
  struct Near {
    Entry entry = 0;
    double least = 0;
  };

  // The index of the program's live hover search.
  static HoverIndex& Live();

  // Brings the index up to date with `L` seen at scale `E`, clears the
  // hover marks and copy numbers as a clearing of the whole layer would,
  // and leaves the element counters of `canvas` fresh.
  void Follow(TLayer& L, const TEchelle& E, DrawingView& canvas);
  // Of the live points at a squared distance below `r2` from `mouse`, those
  // nearest to it, in slot order: the only ones that a measure of every
  // point in slot order could end on (the first of them), found from the
  // pixels kept here without looking at the points themselves.
  std::vector<int32_t> NearestPointsNear(const TPt& mouse, double r2) const;
  // The elements that a measure may find at a squared distance below `r2`
  // from `mouse`, in the order of the walk, each with the least squared
  // distance at which the parts of the cells it is listed in lie: no
  // measure finds it nearer.
  std::vector<Near> CurvesNear(const TPt& mouse, double r2) const;

  // What may be found anywhere in the box [x0, x1] x [y0, y1] (drawing
  // pixels), told from the cells alone: the live points whose pixel lies at
  // a squared distance below `pointR2` from the box, in slot order, and the
  // elements whose parts in the cells lie at a squared distance below `r2`
  // from it, those measured at every move included, in the order of the
  // walk. What is left out lies no nearer than that from any place in the
  // box, as CurvesNear and NearestPointsNear tell it of one place. False,
  // the lists left incomplete, once more than `most` listings are taken.
  bool ListedAbout(int64_t x0, int64_t y0, int64_t x1, int64_t y1, double pointR2, double r2, size_t most,
                   std::vector<int32_t>& points, std::vector<Entry>& curves) const;

  // True when the element of `e`, as the index last placed it, has no chord
  // strictly nearer to `mouse` than `best` (squared pixels), told from the
  // place kept here before the element itself is looked at: for a segment
  // and a curve their chords, measured with the measure's own sums (so that
  // only an element that becomes the candidate is looked at), for a circle
  // and an ellipse the ring test their measure would make. False whenever
  // it cannot tell.
  bool Rejects(Entry e, const TPt& mouse, double best) const;

  // Asks the memory for the place of the element of `e` kept here, which
  // Rejects is about to read.
  void AskFor(Entry e) const;

  // The first point or element of `L` that the index lists elsewhere than
  // where it lies now, described; empty when there is none (for tests).
  std::string Stale(const TLayer& L) const;

  // Whether the index is built whole for `L` at `E`, as a search now would
  // use it: no build behind under way, nothing owed to the next search.
  bool Whole(const TLayer& L, const TEchelle& E) const { return SameShape(L, E) && !behind_.on && !owesClearing_; }
  // Counts the times the index was followed, built or given up: while it
  // stays the same, the index lists what it listed.
  uint64_t Generation() const { return generation_; }

  // Whether the index was built for `L` as it is now at scale `E`: if not,
  // Follow builds it anew.
  bool Fits(const TLayer& L, const TEchelle& E) const { return SameShape(L, E); }
  // The next Follow builds the index anew (a build behind is given up).
  void Forget() {
    ++generation_;
    built_ = false;
    behind_.on = false;
    owesClearing_ = false;
  }

  // ---- A build made behind the moves, in slices between the events ----
  // A build for a layer of 100,000 elements takes a quarter of a second:
  // after a zoom the first move would wait for it. A layer of at least
  // kBuildBehindFrom slots is built in slices instead, the searches
  // meanwhile measuring every element as the search without the index does
  // (some 20 ms there); once whole, the next Follow takes the index over,
  // with what changed since the build began.
  static constexpr size_t kBuildBehindFrom = 20000;
  // Tests build small layers behind (0: every layer).
  static void SetBuildBehindFrom(size_t total);
  // Whether a search on `L` at scale `E` goes without the index while it is
  // built behind: the next Follow would build it anew for a layer that
  // large.
  bool BuildsBehindFor(const TLayer& L, const TEchelle& E) const;
  // Whether a build behind for `L` at `E` is under way.
  bool BuildsBehind(const TLayer& L, const TEchelle& E) const;
  // Begins a build behind for `L` at `E`; what the layer's journal marked
  // until now is taken, the build placing everything as it stands.
  void BeginBuildBehind(TLayer& L, const TEchelle& E);
  // Goes on with the build behind while `more()` allows (asked before each
  // point or element); true once whole. A layer that shrank meanwhile is
  // placed again from the start.
  bool BuildBehind(TLayer& L, const std::function<bool()>& more);
  // How often Follow built the index anew (for tests and benchmarks).
  uint64_t Builds() const { return builds_; }

private:
  // What an element's cells are worked out from, kept in place of the
  // cells themselves (an element across the paper lists hundreds of them):
  // its removal works them out again, at the scale of the build.
  struct Shape {
    enum Kind : uint8_t { kNone, kChord, kConic, kCurve } kind = kNone;
    int32_t pieces = 0;    // a curve's chords
    double values[8] = {};  // chord: its ends' pixels; conic: centre, axes, turn, way of the major axis (an ellipse's); curve: control points
  };
  struct Placed {
    Shape shape;
    int32_t points[4] = {-1, -1, -1, -1};  // the points its place is drawn from
    uint8_t nbrPoints = 0;
    bool wide = false;             // measured at every move
    bool live = false;
    bool known = false;            // placed since the last build
    uint64_t inputs = 0;           // what its place was worked out from
  };
  uint64_t InputsOf(const TLayer& L, Table t, int32_t slot) const;
  // The cells of `shape`, sorted, each with the part of it the shape lies
  // in; false when it is to be measured at every move (too many cells).
  bool CellsOfShape(const Shape& shape, std::vector<Listing>& cells) const;

  // The index emptied for `L` at `E`: the scale, the sizes and every slot
  // laid out, nothing placed yet (no build behind under way).
  void LayOut(const TLayer& L, const TEchelle& E);
  void Build(TLayer& L, const TEchelle& E, DrawingView& canvas);
  bool CanSweep(const TLayer& L, const TEchelle& E) const;
  void Sweep(TLayer& L, DrawingView& canvas);
  bool SameShape(const TLayer& L, const TEchelle& E) const;
  void PlacePoint(const TLayer& L, int32_t slot);
  void PlaceElement(const TLayer& L, Table t, int32_t slot);
  void Unplace(Table t, int32_t slot);
  bool CellsOf(const TLayer& L, Table t, int32_t slot, Placed& p) const;
  void ClearMarks(TLayer& L, const std::vector<int32_t>& points, const std::vector<std::pair<uint64_t, int32_t>>& elements);
  bool CountsHold(const TLayer& L, const std::vector<int32_t>& points,
                  const std::vector<std::pair<uint64_t, int32_t>>& elements) const;
  void Recount(const TLayer& L, DrawingView& canvas);
  void ShowCounts(DrawingView& canvas) const;

  bool built_ = false;
  uint64_t builds_ = 0;
  uint64_t generation_ = 0;
  // Where the build behind stands: the points (table kTables), then each
  // table, and the next slot.
  struct Behind {
    bool on = false;
    uint32_t table = kTables;
    int32_t next = 0;
  } behind_;
  // The build behind is whole: the next Follow takes the marks off the
  // whole layer and counts it, as a build does.
  bool owesClearing_ = false;
  uint64_t serial_ = 0;
  double scale_[4] = {};
  TEchelle builtScale_;
  std::array<size_t, 6> sizes_{};
  std::array<int32_t, 6> highest_{};

  std::unordered_map<uint64_t, std::vector<int32_t>> pointCells_;
  std::vector<uint64_t> pointCell_;  // per point slot; kNoCell when not listed
  std::vector<TPt> pointPixel_;      // per point slot listed: its pixel at the scale of the build
  // Per cell the elements it lists, each with the part of the cell it lies
  // in, in four bytes (hover/HoverIndexCells.h): half the room of an Entry,
  // in the dense drawing hundreds of megabytes.
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  std::vector<Placed> placed_[kTables];
  std::vector<Entry> wide_;  // sorted
  // The room an element's listings are made in as it is placed or removed,
  // kept from one element to the next.
  std::vector<Listing> listings_;
  std::vector<std::vector<Entry>> users_;  // per point slot: the elements drawn from it

  // The counters and what each counted slot was counted as (bit 1 live,
  // bit 2 calculated for a point): points, the four tables, groups.
  struct Counts {
    int32_t points = 0, calculated = 0, segments = 0, circles = 0, ellipses = 0, beziers = 0, functions = 0,
            groups = 0;
  } counts_;
  std::vector<uint8_t> counted_[6];
};
}  // namespace CGraphModule
