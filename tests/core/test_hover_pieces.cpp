// The hover search through its index measures the pieces of outline about
// the mouse: a cell lists an element with the part of the cell its pieces
// lie in, and a segment or a curve is measured from the chords the index
// keeps; only an element that may become the candidate is looked at. It
// must find what measuring every whole element finds, on a drawing as dense
// as a user's (long polylines, bent curves of many pieces in paths, circles,
// arcs and ellipses over each other, hundreds listed in a cell), and at the
// edges of the cells and of their quarters.
#include "test_hover_fixture.h"

#include "hover/HoverIndex.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"

#include <bit>
#include <cmath>
#include <map>
#include <random>
#include <vector>

using namespace CGraphModule;

namespace {
struct Found {
  uint64_t kind = 0;
  int32_t index = 0;
  uint64_t best = 0;
  std::vector<uint64_t> args;   // every element's parameter of the spot found
  std::vector<uint64_t> kinds;  // every kind word of the layer
  bool operator==(const Found&) const = default;
};

template <typename T, typename F>
void EachInTable(const Table<T>& table, F&& f) {
  for (const auto& e : table)
    if (e) f(*e);
}

class HoverPiecesTest : public HoverFixture {
protected:
  void TearDown() override {
    HoverIndexOn = true;
    HoverFixture::TearDown();
  }

  std::mt19937 rng{20261227};
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  // A point at user units (10 pixels a unit).
  int32_t P(double x, double y) { return layer().AddPoint(x, y, Point | Standard); }

  Found Search(const TPt& mouse, char mode, bool indexed) {
    TLayer& L = layer();
    EachInTable(L.Segments, [](TSegment& s) { s.TArg = -1; });
    EachInTable(L.Circles, [](TCircle& c) { c.TArg = -1; });
    EachInTable(L.Ellipses, [](TEllipse& e) { e.TArg = -1; });
    EachInTable(L.Beziers, [](TBezier& b) { b.TArg = -1; });
    HoverIndexOn = indexed;
    const HoverCandidate c = FindNearest(canvas(), mouse, mode);
    HoverIndexOn = true;
    Found f{c.kind, c.index, std::bit_cast<uint64_t>(c.best), {}, {}};
    auto word = [&](const auto& e) { f.kinds.push_back(uint64_t{e.Kind}); };
    auto arg = [&](const auto& e) {
      f.args.push_back(std::bit_cast<uint64_t>(e.TArg));
      word(e);
    };
    EachInTable(L.Points, word);
    EachInTable(L.Segments, arg);
    EachInTable(L.Circles, arg);
    EachInTable(L.Ellipses, arg);
    EachInTable(L.Beziers, arg);
    return f;
  }

  // The search through the index and the walk over every element at
  // `mouse`; false, with the difference told, when they differ.
  bool Same(const TPt& mouse, char mode, uint64_t* kind = nullptr) {
    const Found pieces = Search(mouse, mode, true);
    const Found whole = Search(mouse, mode, false);
    if (kind) *kind = whole.kind;
    if (pieces == whole) return true;
    ADD_FAILURE() << "mouse " << mouse.x << "," << mouse.y << " mode " << mode << ": found " << pieces.kind << " "
                  << pieces.index << " instead of " << whole.kind << " " << whole.index
                  << (pieces.best != whole.best ? ", another distance" : "")
                  << (pieces.args != whole.args ? ", other parameters" : "")
                  << (pieces.kinds != whole.kinds ? ", other kind words" : "");
    return false;
  }

  // Points on the circles and ellipses of the drawing.
  std::vector<int32_t> circleRims, ellipseRims;

  // A user's drawing in a square of `side` units from (x0, y0): polylines
  // of many sides closed into polygons, bent curves of many pieces chained
  // into paths, circles, arcs, ellipses and bare points, of every size,
  // over each other.
  void Dense(int shapes, double x0, double y0, double side) {
    TLayer& L = layer();
    for (int k = 0; k < shapes; ++k) {
      const double x = x0 + Uniform(0, side), y = y0 + Uniform(0, side), r = Uniform(0.3, side / 3);
      switch (k % 6) {
        case 0: {  // a polyline of 8 to 40 sides, closed
          const int n = 8 + Pick(33);
          std::vector<int32_t> pts;
          for (int j = 0; j < n; ++j) {
            const double a = 6.2831853 * j / n;
            pts.push_back(P(x + r * std::cos(a) * Uniform(0.6, 1.0), y + r * std::sin(a) * Uniform(0.6, 1.0)));
          }
          const int32_t poly = L.AddPolygone();
          for (int j = 0; j < n; ++j) {
            const int32_t s = L.AddSegment(pts[size_t(j)], pts[size_t((j + 1) % n)], Segment | Standard);
            SlotTable::Slot(L.Polygones, poly).AddSegment(s);
            L.SegmentAt(s).BelongingTo->SetBelonging(Polygone, poly, Segment);
          }
          break;
        }
        case 1:
        case 2: {  // a path of two to four bent curves of 20 to 200 pieces
          const int n = 2 + Pick(3);
          const int32_t path = L.AddPolyBezier();
          int32_t from = P(x, y);
          for (int j = 0; j < n; ++j) {
            const int32_t to = P(x + Uniform(-r, r), y + Uniform(-r, r));
            const int32_t b = L.AddBezier(from, to, P(x + Uniform(-r, r), y + Uniform(-r, r)),
                                          P(x + Uniform(-r, r), y + Uniform(-r, r)), Bezier | Standard);
            L.Beziers[size_t(b)]->NbrApproxSeg = 20 + Pick(181);
            SlotTable::Slot(L.PolyBeziers, path).AddBezier(b);
            SlotTable::Slot(L.Beziers, b).BelongingTo->SetBelonging(PolyBezier, path, Bezier);
            from = to;
          }
          break;
        }
        case 3: {  // a circle, or an arc either way
          const int32_t c = P(x, y), o = P(x + r, y);
          circleRims.push_back(o);
          const int32_t i = k % 4 == 3 ? L.AddCircle(o, o, c, Circle | Standard)
                                       : L.AddCircle(o, P(x - r * 0.3, y + r), c, Circle | Standard);
          L.Circles[size_t(i)]->NbrApproxSeg = 12 + Pick(90);
          if (k % 5 == 0) L.Circles[size_t(i)]->Kind ^= SensTrigonometrique;
          break;
        }
        case 4: {  // an ellipse
          const double a = Uniform(0, 3.14);
          const int32_t o = P(x + r * 0.2, y + r * 0.8);
          ellipseRims.push_back(o);
          const int32_t e = L.AddEllipse(P(x - r * 0.5 * std::cos(a), y - r * 0.5 * std::sin(a)),
                                         P(x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a)), o, o,
                                         Ellipse | Standard);
          if (e >= 0) L.Ellipses[size_t(e)]->NbrApproxSeg = 16 + Pick(80);
          break;
        }
        default:  // a long segment and a bare point
          L.AddSegment(P(x, y), P(x + Uniform(-2 * r, 2 * r), y + Uniform(-2 * r, 2 * r)), Segment | Standard);
          P(x + Uniform(-r, r), y + Uniform(-r, r));
          break;
      }
    }
  }
};

// Thousands of places over a dense square, on its points and beside them,
// with each modifier key: the same candidate, distance, parameters and kind
// words; and the search looks at a small share of what its cells list.
TEST_F(HoverPiecesTest, FindsWhatMeasuringWholeElementsFindsInADenseDrawing) {
  Dense(500, 2, 2, 10);
  const TLayer& L = layer();
  ASSERT_GT(L.Segments.size() + L.Beziers.size(), 2000u);
  ASSERT_FALSE(ellipseRims.empty());
  size_t listed = 0, measured = 0;
  std::map<uint64_t, int> found;
  for (int k = 0; k < 200; ++k) {
    TPt mouse(10 + Pick(110), 10 + Pick(110));
    if (k % 4) {
      // On a point or beside it; on an ellipse's or circle's rim now and then.
      int32_t at = Pick(int(L.Points.size()));
      if (k % 4 == 1) at = ellipseRims[size_t(Pick(int(ellipseRims.size())))];
      if (k % 8 == 2) at = circleRims[size_t(Pick(int(circleRims.size())))];
      const TPt p = L.PointAt(at).PP.Scale(LiveScale());
      mouse = TPt(p.x + Pick(7) - 3, p.y + Pick(7) - 3);
    }
    uint64_t kind = 0;
    if (!Same(mouse, "XSG"[k % 3], &kind)) return;
    ++found[kind];
    listed += LastNearSearch().listed;
    measured += LastNearSearch().measured;
  }
  for (uint64_t kind : {Point, Segment, Circle, Ellipse, Bezier, Polygone, PolyBezier})
    EXPECT_GT(found[kind], 0) << "kind " << kind;
  // A dense drawing: its cells list tens of elements about the mouse, and
  // the search measures but a few of them.
  EXPECT_GT(listed, 200u * 25);
  EXPECT_LT(measured * 10, listed) << measured << " of " << listed;
}

// The parts of the cells are taken outward: chords along the edges of the
// cells (32 pixels) and of their quarters (8 pixels), just inside and just
// outside them, and the mouse on those edges and a pixel off, every way;
// the same left of and above the drawing's origin, where the cells and the
// pixels count below zero (a cell's part rounded the other way there).
TEST_F(HoverPiecesTest, FindsWhatMeasuringWholeElementsFindsAtTheEdgesOfTheCells) {
  struct Row {
    const char* what;
    double x1, y1, x2, y2;  // pixels
  };
  const Row beyondTheOrigin[] = {
      {"short, within one quarter, below zero", -62, -62, -59, -58},
      {"short, across a cell's corner at zero", -2, -2, 2, 3},
      {"a pixel left of a cell's edge below zero", -65, -90, -65, -40},
      {"across, on a cell's top edge below zero", -130, -96, -40, -96},
      {"diagonal through the origin", -60, -50, 50, 60},
  };
  const Row rows[] = {
      {"along a cell's left edge", 64, 40, 64, 90},
      {"a pixel left of a cell's edge", 63, 40, 63, 90},
      {"a pixel right of a cell's edge", 65, 40, 65, 90},
      {"along a quarter's edge", 72, 40, 72, 90},
      {"across, on a cell's top edge", 40, 96, 130, 96},
      {"across, a pixel above a cell's top edge", 40, 95, 130, 95},
      {"diagonal through a cell's corner", 40, 40, 128, 128},
      {"short, within one quarter", 66, 66, 69, 70},
      {"short, across a cell's corner", 62, 62, 66, 67},
  };
  // The chord of `r` as a segment and as two curves, the mouse at the
  // places of the box from `from` to `to`.
  auto chords = [&](const Row& r, const TPt& from, const TPt& to) {
    SCOPED_TRACE(r.what);
    Fresh();
    TLayer& L = layer();
    const double u = 0.1;  // user units a pixel
    const int32_t a = P(r.x1 * u, r.y1 * u), b = P(r.x2 * u, r.y2 * u);
    L.AddSegment(a, b, Segment | Standard);
    // The same line as a curve, and one bent about it.
    L.AddBezier(a, b, a, b, Bezier | Standard);
    const int32_t bent = L.AddBezier(a, b, P(r.x1 * u + 2, r.y1 * u), P(r.x2 * u, r.y2 * u + 2), Bezier | Standard);
    L.Beziers[size_t(bent)]->NbrApproxSeg = 37;
    for (int y = from.y; y <= to.y; ++y)
      for (int x = from.x; x <= to.x; ++x) {
        const int qx = ((x % 8) + 8) % 8, qy = ((y % 8) + 8) % 8;
        const bool edge = qx <= 1 || qx == 7 || qy <= 1 || qy == 7;
        if (!edge && ((x + y) % 5 + 5) % 5) continue;
        if (!Same(TPt(x, y), "XSG"[((x + y) % 3 + 3) % 3])) return false;
      }
    return true;
  };
  for (const Row& r : rows)
    if (!chords(r, TPt(30, 30), TPt(140, 140))) return;
  // The mouse over the chord's box and 10 pixels about it.
  for (const Row& r : beyondTheOrigin)
    if (!chords(r, TPt(int32_t(std::min(r.x1, r.x2)) - 10, int32_t(std::min(r.y1, r.y2)) - 10),
                TPt(int32_t(std::max(r.x1, r.x2)) + 10, int32_t(std::max(r.y1, r.y2)) + 10)))
      return;
}
}  // namespace
