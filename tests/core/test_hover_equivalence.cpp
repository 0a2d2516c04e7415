// The hover search passes over elements by their frames; it must find what
// measuring every element finds. A drawing of every kind (points, segments,
// circles and arcs both ways, ellipses and arcs, the four-sided form, flat
// and round ellipses, curves, polygons, paths, groups, twins that tie, freed
// slots, odd side counts) on a large current layer among others, searched at
// thousands of mouse positions with each modifier key, in the plain view and
// in a zoomed, scrolled one. At every position: the same candidate, distance
// and parameters; at some, every trace the measures leave in the elements.
#include "test_hover_fixture.h"
#include "test_hover_walks.h"

#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

using namespace CGraphModule;

namespace {
// What a search leaves: the candidate and, bit for bit, the values of the
// elements that it may change.
struct Found {
  uint64_t kind = 0;
  int32_t index = 0;
  double best = 0;
  std::vector<uint64_t> bits;
};

class Bits {
public:
  void operator()(double v) { out.push_back(std::bit_cast<uint64_t>(v)); }
  void operator()(int64_t v) { out.push_back(static_cast<uint64_t>(v)); }
  void operator()(const TPt& p) { (*this)(int64_t{p.x}), (*this)(int64_t{p.y}); }
  void operator()(const TPtDbl& p) { (*this)(p.xx), (*this)(p.yy); }
  std::vector<uint64_t> out;
};

template <typename T, typename Each>
void ForEachSlot(const Table<T>& table, Each each) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i]) each(*table[i], i);
}

class HoverEquivalenceTest : public HoverFixture {
protected:
  std::mt19937_64 rng{20261217};
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  int32_t P(double x, double y) { return layer().AddPoint(x, y, Point | Standard); }

  // One round of every kind about (x, y), in user units, size r.
  void Round(int k, double x, double y, double r) {
    TLayer& L = layer();
    static constexpr int32_t kSides[] = {12, 24, 5, 100, 3, 17};
    int32_t sides = kSides[k % 6];
    if (k == 3) sides = 0;  // a polygon without sides
    if (k == 4) sides = 1;
    if (k == 5) sides = 600;  // above the most any walk uses
    const double a = Uniform(0, 6.3);
    const double dx = r * std::cos(a), dy = r * std::sin(a);

    const int32_t pt = P(x + dy, y - dx);
    // A segment of no length now and then: never a candidate itself.
    const int32_t s = L.AddSegment(P(x, y), k % 10 == 9 ? P(x, y) : P(x + dx, y + dy), Segment | Standard);
    const int32_t rim = P(x + r, y);
    const int32_t full = L.AddCircle(rim, rim, P(x, y), Circle | Standard);
    const int32_t arc = L.AddCircle(P(x + dx, y + dy), P(x - dy, y + dx * 0.3), P(x, y), Circle | Standard);
    if (k % 2) L.Circles[size_t(arc)]->Kind ^= SensTrigonometrique;
    for (int32_t c : {full, arc}) L.Circles[size_t(c)]->NbrApproxSeg = sides;

    // Foci apart, together (a circle) or with the origin between them (flat).
    const double f = k % 5 == 1 ? 0 : r * 0.6;
    const int32_t f1 = P(x - f * std::cos(a), y - f * std::sin(a)), f2 = P(x + f * std::cos(a), y + f * std::sin(a));
    const int32_t o = k % 5 == 2 ? P(x, y) : P(x + dy, y + r * 0.9);
    std::vector<int32_t> ellipses;
    for (int form = 0; form < 3; ++form) {
      const int32_t ext = form == 1 ? P(x - r, y - r * 0.4) : o;
      const int32_t e = L.AddEllipse(f1, f2, o, ext, Ellipse | Standard);
      if (e < 0) continue;
      TEllipse& E = *L.Ellipses[size_t(e)];
      E.NbrApproxSeg = form == 2 ? 4 : sides;  // the third is the four-sided form
      if (form == 1 && k % 2) E.Kind ^= SensTrigonometrique;
      ellipses.push_back(e);
    }

    const int32_t b = L.AddBezier(P(x, y - r), P(x + 2 * r, y), P(x - r, y + r), P(x + r, y + 2 * r), Bezier | Standard);
    L.Beziers[size_t(b)]->NbrApproxSeg = sides;

    const int32_t p0 = P(x - r, y), p1 = P(x, y + r), p2 = P(x + r * 0.5, y - r);
    Polygon({L.AddSegment(p0, p1, Segment | Standard), L.AddSegment(p1, p2, Segment | Standard),
             L.AddSegment(p2, p0, Segment | Standard)});
    const int32_t q0 = P(x - r, y - r), q1 = P(x, y - r), q2 = P(x + r, y - r);
    const int32_t c0 = L.AddBezier(q0, q1, P(x - r, y), P(x, y), Bezier | Standard);
    const int32_t c1 = L.AddBezier(q1, q2, P(x, y - 2 * r), P(x + r, y - 2 * r), Bezier | Standard);
    L.Beziers[size_t(c1)]->NbrApproxSeg = 30;
    Path({c0, c1});

    if (k % 5 == 0) {
      const int32_t g = NewGroup();
      Join(g, L.Segments, s, Segment);
      Join(g, L.Circles, arc, Circle);
      Join(g, L.Beziers, c0, Bezier);
      Join(g, L.Points, pt, Point);
      if (!ellipses.empty()) Join(g, L.Ellipses, ellipses.front(), Ellipse);
    }
    if (k % 7 == 0) {
      // Twins tie: the earlier slot keeps the candidate.
      const TSegment& S = L.SegmentAt(s);
      L.AddSegment(S.Org, S.Ext, Segment | Standard);
      const TCircle& C = *L.Circles[size_t(full)];
      L.AddCircle(C.Org, C.Org, C.Center, Circle | Standard);
      // A straight curve over the segment.
      L.AddBezier(S.Org, S.Ext, S.Org, S.Ext, Bezier | Standard);
    }
    if (k % 9 == 4) {
      L.PointAt(pt).Kind |= CanbeDeleted;
      L.SegmentAt(s).Kind |= CanbeDeleted;
      L.Circles[size_t(arc)]->Kind |= CanbeDeleted;
    }
  }

  // A small layer below, then the large current one; a share of the
  // elements lies beyond the paper's edges.
  void BuildDrawing(int rounds) {
    TLayer* big = &layer();
    const int32_t other = LayerModule::AddLayer("other");
    LayerModule::CurrentLayer = LayerModule::Layers.at(size_t(other)).get();
    for (int k = 0; k < 5; ++k) Round(k, Uniform(0, 40), Uniform(0, 30), 2);
    LayerModule::CurrentLayer = big;
    for (int k = 0; k < rounds; ++k) Round(k, Uniform(-3, 43), Uniform(-3, 33), Uniform(0.2, 4.0));
  }

  // Stale and foreign values in every field a measure may set, the same
  // before either search, so that a measure that skips a step shows.
  void Scribble() {
    TLayer& L = layer();
    ForEachSlot(L.Points, [](TPoint& p, size_t) { p.Kind |= Selected; });
    ForEachSlot(L.Segments, [](TSegment& s, size_t) { s.Kind |= Selected, s.TArg = -1; });
    ForEachSlot(L.Circles, [&](TCircle& c, size_t i) {
      c.Kind |= Selected, c.TArg = -1, c.Updated = i % 2, c.Rayon = c.Phi = c.Alpha = c.Theta = -2;
      c.PO = c.PE = c.PC = c.PCnt = TPt(-3, -3);
      if (c.IsArc() && c.PtConnect >= 0) L.PointAt(c.PtConnect).PP = TPtDbl(-4, -4);
    });
    ForEachSlot(L.Ellipses, [&](TEllipse& e, size_t i) {
      e.Kind |= Selected, e.TArg = -1, e.Updated = i % 2;
      e.GrandAxe = e.PetitAxe = e.Phi = e.Alpha = e.Theta = -2;
      e.Tang = e.PCenter = TPtDbl(-5, -5);
      e.PO = e.PE = e.PC = e.Focus1 = TPt(-3, -3);
      if (e.IsArc() && e.PtConnect >= 0) L.PointAt(e.PtConnect).PP = TPtDbl(-4, -4);
    });
    ForEachSlot(L.Beziers, [](TBezier& b, size_t i) {
      b.Kind |= Selected, b.TArg = -1, b.Updated = i % 2, b.angleTg = -2;
      b.Tang = TPtDbl(-5, -5);
      b.PO = b.PE = b.P1 = b.P2 = TPt(-3, -3);
    });
  }

  // The candidates' parameters always; every other trace when `all`.
  std::vector<uint64_t> Traces(bool all) {
    TLayer& L = layer();
    Bits t;
    ForEachSlot(L.Segments, [&](TSegment& s, size_t) { t(s.TArg), t(int64_t(uint64_t(s.Kind))); });
    ForEachSlot(L.Circles, [&](TCircle& c, size_t) {
      t(c.TArg);
      if (all) t(int64_t(uint64_t(c.Kind))), t(int64_t{c.Updated}), t(c.Rayon), t(c.Phi), t(c.Alpha), t(c.Theta),
          t(c.PO), t(c.PE), t(c.PC), t(c.PCnt);
    });
    ForEachSlot(L.Ellipses, [&](TEllipse& e, size_t) {
      t(e.TArg);
      if (all) t(int64_t(uint64_t(e.Kind))), t(int64_t{e.Updated}), t(e.GrandAxe), t(e.PetitAxe),
          t(e.ExcentricitySquare), t(e.Phi), t(e.Alpha), t(e.Theta), t(e.CosTheta), t(e.Tang), t(e.PCenter),
          t(e.PO), t(e.PE), t(e.PC), t(e.Focus1), t(e.Focus2);
    });
    ForEachSlot(L.Beziers, [&](TBezier& b, size_t) {
      t(b.TArg);
      if (all) t(int64_t(uint64_t(b.Kind))), t(int64_t{b.Updated}), t(b.Tang), t(b.angleTg), t(b.PO), t(b.PE),
          t(b.P1), t(b.P2);
    });
    if (all) {
      ForEachSlot(L.Points, [&](TPoint& p, size_t) { t(int64_t(uint64_t(p.Kind))), t(p.PP); });
      t(int64_t(L.Circles.size()));
    }
    return std::move(t.out);
  }

  // The two walks of a mouse move, points weighing a quarter.
  Found Search(const TPt& mouse, char mode, bool frames, bool all) {
    if (all) Scribble();
    TLayer& L = layer();
    ForEachSlot(L.Segments, [](TSegment& s, size_t) { s.TArg = -1; });
    ForEachSlot(L.Circles, [](TCircle& c, size_t) { c.TArg = -1; });
    ForEachSlot(L.Ellipses, [](TEllipse& e, size_t) { e.TArg = -1; });
    ForEachSlot(L.Beziers, [](TBezier& b, size_t) { b.TArg = -1; });
    const HoverCandidate c = MeasureWalks(mouse, mode, frames);
    return {c.kind, c.index, c.best, Traces(all)};
  }

  // Mouse positions over the drawing pixels [0, w) x [0, h) grown by 40, or
  // near a point of the layer (on it, or a few pixels off), in equal shares.
  TPt Mouse(int w, int h) {
    TLayer& L = layer();
    if (Pick(2) == 0) return TPt(-40 + Pick(w + 80), -40 + Pick(h + 80));
    const TPt p = L.PointAt(Pick(int(L.Points.size()))).PP.Scale(LiveScale());
    return TPt(p.x + Pick(13) - 6, p.y + Pick(13) - 6);
  }

  // Both searches at one position: false, with the difference told, when
  // they differ. `kind` receives what the plain search found.
  bool Same(const TPt& mouse, char mode, bool all, uint64_t& kind) {
    const Found plain = Search(mouse, mode, false, all);
    const Found fast = Search(mouse, mode, true, all);
    kind = plain.kind;
    size_t trace = 0;
    while (trace < plain.bits.size() && trace < fast.bits.size() && plain.bits[trace] == fast.bits[trace]) ++trace;
    if (fast.kind == plain.kind && fast.index == plain.index &&
        std::bit_cast<uint64_t>(fast.best) == std::bit_cast<uint64_t>(plain.best) && fast.bits == plain.bits)
      return true;
    ADD_FAILURE() << "mouse " << mouse.x << "," << mouse.y << " mode " << mode << ": found " << fast.kind << " "
                  << fast.index << " at " << fast.best << " instead of " << plain.kind << " " << plain.index << " at "
                  << plain.best << "; traces differ from " << trace << " of " << plain.bits.size();
    return false;
  }

  // Both searches at `count` positions, the modifier keys taking turns.
  void Compare(int count, int w, int h) {
    std::map<uint64_t, int> found;
    for (int k = 0; k < count; ++k) {
      uint64_t kind = 0;
      if (!Same(Mouse(w, h), "XSG"[k % 3], k % 16 == 0, kind)) return;
      ++found[kind];
    }
    // The drawing gave every kind of candidate, and empty places too.
    for (uint64_t kind : {uint64_t{0}, Point, Segment, Circle, Ellipse, Bezier, Polygone, PolyBezier, Group})
      EXPECT_GT(found[kind], 0) << "kind " << kind;
  }
};

TEST_F(HoverEquivalenceTest, FindsWhatMeasuringEverythingFindsInThePlainView) {
  BuildDrawing(32);
  const TLayer& L = layer();
  ASSERT_GT(L.Segments.size() + L.Circles.size() + L.Ellipses.size() + L.Beziers.size(), 350u);
  Compare(1200, 400, 300);
}

TEST_F(HoverEquivalenceTest, FindsWhatMeasuringEverythingFindsZoomedAndScrolled) {
  BuildDrawing(32);
  // Two and a half times closer, scrolled into the middle of the drawing.
  canvas().CSActualRect.Set(0, 0, 1000, 750);
  canvas().AdjustScale(UserRect);
  canvas().Shift = TPt(300, 250);
  Compare(1200, 1000, 750);
}

// A damaged file may hold coordinates that are not numbers; the pixels of
// such a vertex round them to 0, wherever the element's other points lie.
// What the plain walk finds there, the search finds too.
TEST_F(HoverEquivalenceTest, CoordinatesThatAreNotNumbersAreFoundAsBefore) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* what;
    std::function<void()> build;
    bool found;  // by the plain walk, somewhere along pixel 0
  };
  const std::vector<Row> rows = {
      {"a curve's handle across", [&] {
         layer().AddBezier(P(30, 10), P(35, 20), P(nan, 12), P(32, 25), Bezier | Standard); }, true},
      {"a curve's handle up", [&] {
         layer().AddBezier(P(10, 15), P(30, 18), P(15, nan), P(25, 17), Bezier | Standard); }, true},
      {"a segment's end", [&] {
         layer().AddSegment(P(30, 20), P(nan, 5), Segment | Standard); }, true},
      {"an arc's extremity: every vertex at one pixel", [&] {
         layer().AddCircle(P(33, 15), P(nan, 18), P(30, 15), Circle | Standard); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fresh();
    r.build();
    int found = 0;
    for (int y = -20; y <= 320; y += 4)
      for (int x = -20; x <= 420; x += 4) {
        uint64_t kind = 0;
        if (!Same(TPt(x, y), 'S', false, kind)) return;
        found += kind == Bezier || kind == Segment || kind == Circle;
      }
    EXPECT_EQ(found > 0, r.found);
  }
}
}  // namespace
