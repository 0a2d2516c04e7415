#pragma once
// The vertices of the conics' polygons that a layer's evaluation works out
// for their frames, kept for the drawing of the same layer that follows, so
// that the outline and the fill do not work every sine and cosine out
// again. Each run of vertices is kept with the numbers it was worked out
// from (the element's own, as its drawing reads them), and the element
// holds the run's ticket; the drawing takes the run only while those
// numbers are still the element's, to the last bit, and otherwise works its
// points out as before: what it draws is the same either way.
#include "geometry/TPtDbl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class KeptVertices {
public:
  // The numbers a run of vertices is worked out from.
  using Key = std::array<double, 8>;
  // Which run of which store an element's vertices were kept in.
  struct Ticket {
    uint64_t store = 0;  // never one of a store's
    uint32_t run = 0;
  };
  // The vertices are held in blocks of this many (a run longer than that in
  // one of its own): a store grown by doubling copied all it held at each
  // size and held both blocks meanwhile, and one made at once as large as
  // the largest before it kept that room for a layer of a few conics.
  static constexpr std::size_t kBlockVertices = std::size_t{1} << 16;

  KeptVertices();
  // Forgets every run (the blocks are kept for the next layer); the tickets
  // handed out so far find nothing from here on.
  void Clear();
  // The place in the layer's drawing order of the entry whose runs are kept
  // next (none: those runs stay until Clear).
  void SetEntry(std::size_t entry) { entry_ = entry; }
  // The drawing has drawn every entry before place `next` of the drawing
  // order: the blocks that hold only their runs are given back (their
  // tickets find nothing from here on), so that a large layer's vertices
  // do not all wait for the end of its drawing. Never while a run is read.
  void Passed(std::size_t next);
  // Begins a run of vertices, added one by one.
  void Begin() { begun_ = blocks_.empty() ? 0 : blocks_[block_].size(); }
  void Add(const TPtDbl& p) {
    if (blocks_.empty() || blocks_[block_].size() == blocks_[block_].capacity()) Grow();
    blocks_[block_].push_back(p);
  }
  // Keeps the run begun when it holds n + 1 vertices and the numbers they
  // were worked out from did not change meanwhile (`before`, `after`), and
  // gives its ticket; else drops it and gives a ticket that finds nothing.
  Ticket Keep(int32_t n, const Key& before, const Key& after);
  // The n + 1 vertices of the run of `ticket`, worked out from `key`, or
  // null.
  const TPtDbl* Find(const Ticket& ticket, int32_t n, const Key& key) const;

  std::size_t Runs() const { return runs_.size(); }
  // The bytes of the vertices held, and of the room made for them (for
  // tests and benchmarks).
  std::size_t UsedBytes() const;
  std::size_t ReservedBytes() const;

private:
  // The run under way goes on in the next block (one that holds it twice
  // over); the runs kept stay where they are.
  void Grow();

  struct Run {
    uint32_t block = 0;
    std::size_t offset = 0;
    int32_t n = 0;
    Key key{};
  };
  uint64_t store_ = 0;
  // Never grown past their room: a run's vertices stay where they were
  // kept.
  std::vector<std::vector<TPtDbl>> blocks_;
  // The last place in the drawing order of an entry whose run each block
  // holds.
  std::vector<std::size_t> lastEntry_;
  std::size_t entry_ = kNoEntry;
  static constexpr std::size_t kNoEntry = ~std::size_t{0};
  std::size_t block_ = 0;  // the one being filled
  std::size_t begun_ = 0;  // where the run under way begins in it
  std::vector<Run> runs_;
};
