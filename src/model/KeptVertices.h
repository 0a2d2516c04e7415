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

  KeptVertices();
  // Forgets every run (the memory is kept for the next layer); the tickets
  // handed out so far find nothing from here on.
  void Clear();
  // Begins a run of vertices, added one by one. The first run of a store
  // makes room for as many vertices as the largest store cleared so far
  // held: grown by doubling, the store of a large layer touched every page
  // of every size it passed on the way, where room made at once is touched
  // only as far as it is filled.
  void Begin() {
    if (points_.empty() && points_.capacity() < largest_) points_.reserve(largest_);
    begun_ = points_.size();
  }
  void Add(const TPtDbl& p) { points_.push_back(p); }
  // Keeps the run begun when it holds n + 1 vertices and the numbers they
  // were worked out from did not change meanwhile (`before`, `after`), and
  // gives its ticket; else drops it and gives a ticket that finds nothing.
  Ticket Keep(int32_t n, const Key& before, const Key& after);
  // The n + 1 vertices of the run of `ticket`, worked out from `key`, or
  // null.
  const TPtDbl* Find(const Ticket& ticket, int32_t n, const Key& key) const;

  std::size_t Runs() const { return runs_.size(); }

private:
  struct Run {
    std::size_t offset = 0;
    int32_t n = 0;
    Key key{};
  };
  uint64_t store_ = 0;
  std::vector<TPtDbl> points_;
  std::size_t begun_ = 0;
  std::vector<Run> runs_;
  // The most vertices a store held when it was cleared (the stores are
  // those of the drawing's evaluation, on the thread of the event loop).
  static inline std::size_t largest_ = 0;
};
