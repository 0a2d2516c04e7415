#pragma once
// The outlines of filled figures, kept between paintings: a scroll or a
// repair paints again the figures it meets, and stroking a figure's border
// costs far more than filling its polygons on the rows painted. A figure's
// outlines are worked out relative to its first corner (whole pixels moved
// away exactly), so that the same figure elsewhere on the picture, moved by
// a scroll, finds them; a painting of everything and a repair both place
// them from there, which gives the same numbers, hence the same pixels.
// Shared by the painting threads; held to a budget of memory, the figures
// least recently asked for going first.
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
  // with its fill rule.
  struct Relative {
    std::vector<QPolygonF> polygons;
    std::vector<bool> oddEven;
    size_t Bytes() const;
  };
  // What tells figures apart: two independent hashes of everything the
  // outlines follow, and the number of lines.
  struct Key {
    uint64_t a = 0, b = 0;
    size_t lines = 0;
    bool operator==(const Key& o) const { return a == o.a && b == o.b && lines == o.lines; }
  };

  // The outlines kept for `key`, or those `make` works out, then kept (when
  // they fit in the budget).
  static std::shared_ptr<const Relative> Find(const Key& key, const std::function<Relative()>& make);

  // The memory kept at most; 0 keeps nothing. Setting it forgets what no
  // longer fits.
  static void SetBudget(size_t bytes);
  static size_t Budget();
  static size_t KeptBytes();
  static void Forget();
  // How many askings found their outlines kept, and how many did not (for
  // tests and benchmarks).
  static int64_t Found();
  static int64_t Made();

  static constexpr size_t kDefaultBudget = size_t{8} << 20;
};
