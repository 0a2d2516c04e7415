#include "hover/HoverIndex.h"

#include "render/DrawingView.h"
#include "model/elements/BezierMath.h"
#include "model/elements/ConicShared.h"
#include "geometry/Clipping.h"
#include "geometry/KindWord.h"
#include "model/HoverFrames.h"
#include "geometry/TEchelle.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>

using namespace CGraphModule;

namespace {
// Cells of 32 pixels: the reach of a point (a squared distance below 1000)
// spans three of them, that of a line (below 250) two.
constexpr int64_t kCell = 32;
constexpr uint64_t kNoCell = ~uint64_t{0};
// An element listed in more cells than this, or whose ring spans more, is
// measured at every move instead: a line across far more than the paper.
constexpr size_t kMostCells = size_t{1} << 14;
// Pixels beyond any screen: such a place is measured at every move.
constexpr double kFarPixels = 1e8;
// A cell lists an element as (table << 30) | slot; a slot beyond that is
// measured at every move.
constexpr int32_t kMostSlots = int32_t{1} << 30;
uint32_t Packed(HoverIndex::Table t, int32_t slot) { return (uint32_t{t} << 30) | static_cast<uint32_t>(slot); }
HoverIndex::Entry Unpacked(uint32_t packed) { return (HoverIndex::Entry{packed >> 30} << 32) | (packed & (kMostSlots - 1)); }

int64_t CellOf(int64_t v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
uint64_t Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
uint64_t CellOfPixel(const TPt& p) { return Key(CellOf(p.x), CellOf(p.y)); }

// The cells of the box [x0, x1] x [y0, y1] (pixels); false when too many.
bool AddBox(double x0, double x1, double y0, double y1, std::vector<uint64_t>& out) {
  const int64_t cx0 = CellOf(static_cast<int64_t>(std::floor(x0))), cx1 = CellOf(static_cast<int64_t>(std::ceil(x1)));
  const int64_t cy0 = CellOf(static_cast<int64_t>(std::floor(y0))), cy1 = CellOf(static_cast<int64_t>(std::ceil(y1)));
  if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 16) return false;
  for (int64_t cx = cx0; cx <= cx1; ++cx)
    for (int64_t cy = cy0; cy <= cy1; ++cy) out.push_back(Key(cx, cy));
  return true;
}

// The cells along the chord from pixel a to pixel b, by pieces no longer
// than a cell, each grown by a pixel for the foot of the perpendicular.
bool AddChord(const TPt& a, const TPt& b, std::vector<uint64_t>& out) {
  const double ax = a.x, ay = a.y, dx = double(b.x) - ax, dy = double(b.y) - ay;
  const double span = std::max(std::fabs(dx), std::fabs(dy));
  if (span > double(kCell) * double(kMostCells)) return false;
  const int64_t pieces = static_cast<int64_t>(span / double(kCell)) + 1;
  constexpr double kGrow = 1.0;
  for (int64_t k = 0; k < pieces; ++k) {
    const double u0 = double(k) / double(pieces), u1 = double(k + 1) / double(pieces);
    const double x0 = ax + dx * u0, x1 = ax + dx * u1, y0 = ay + dy * u0, y1 = ay + dy * u1;
    if (!AddBox(std::min(x0, x1) - kGrow, std::max(x0, x1) + kGrow, std::min(y0, y1) - kGrow,
                std::max(y0, y1) + kGrow, out))
      return false;
    if (out.size() > 4 * kMostCells) return false;
  }
  return true;
}

// The cells that meet the ring about pixel centre (cx, cy) between radii
// `inner` and `outer` (pixels).
bool AddRing(double cx, double cy, double inner, double outer, std::vector<uint64_t>& out) {
  for (double v : {cx, cy, inner, outer})
    if (!std::isfinite(v)) return false;
  if (std::fabs(cx) + outer > kFarPixels || std::fabs(cy) + outer > kFarPixels) return false;
  const int64_t x0 = CellOf(static_cast<int64_t>(std::floor(cx - outer))),
                x1 = CellOf(static_cast<int64_t>(std::ceil(cx + outer)));
  const int64_t y0 = CellOf(static_cast<int64_t>(std::floor(cy - outer))),
                y1 = CellOf(static_cast<int64_t>(std::ceil(cy + outer)));
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(4 * kMostCells)) return false;
  for (int64_t i = x0; i <= x1; ++i)
    for (int64_t j = y0; j <= y1; ++j) {
      const double l = double(i * kCell), r = l + kCell, t = double(j * kCell), b = t + kCell;
      const double nx = std::max({l - cx, 0.0, cx - r}), ny = std::max({t - cy, 0.0, cy - b});
      const double fx = std::max(std::fabs(l - cx), std::fabs(r - cx)), fy = std::max(std::fabs(t - cy), std::fabs(b - cy));
      if (nx * nx + ny * ny <= outer * outer && fx * fx + fy * fy >= inner * inner) out.push_back(Key(i, j));
    }
  return true;
}

// The ring that a conic's polygon stays in, in pixels: every vertex lies on
// the curve about `centre` with semi-axes `major` and `minor`, each side
// turns at most `turn` about the centre (see RingRejects in HoverFrames.h),
// then each vertex is rounded to its pixel.
bool AddConic(const TPtDbl& centre, double major, double minor, double turn, const TEchelle& E,
              std::vector<uint64_t>& out) {
  if (!std::isfinite(major) || !std::isfinite(minor) || minor < 0 || major < minor) return false;
  const double sx = std::fabs(E.alpha.xx), sy = std::fabs(E.alpha.yy);
  const double cx = centre.xx * E.alpha.xx + E.beta.xx, cy = centre.yy * E.alpha.yy + E.beta.yy;
  const double squeezed = minor > 0 ? turn * (major / minor) : std::numeric_limits<double>::infinity();
  const double inner = squeezed < std::numbers::pi ? minor * std::cos(squeezed / 2.0) * std::min(sx, sy) : 0.0;
  const double outer = major * std::max(sx, sy);
  // Two pixels for the rounding of the vertices, and the last bits of the
  // coordinates.
  const double margin = 2.0 + 1e-9 * (std::fabs(cx) + std::fabs(cy) + outer);
  return AddRing(cx, cy, std::max(0.0, inner - margin), outer + margin, out);
}

// The largest turn of a side, seen from the centre, for parameters `t` of
// a curve whose direction runs at most a full turn from 0 to 1.
double TurnBound(const std::vector<double>& t) {
  double step = 0;
  for (size_t k = 1; k < t.size(); ++k) step = std::max(step, std::fabs(t[k] - t[k - 1]));
  return std::min(std::numbers::pi, 2.0 * std::numbers::pi * step);
}

template <typename T>
const T* LiveSlot(const Table<T>& table, int32_t highest, int32_t slot) {
  if (slot < 0 || slot > LayerWalks::LastSlot(table, highest)) return nullptr;
  const T* e = table[static_cast<size_t>(slot)].get();
  return e && !IsOfKind(e->Kind, CanbeDeleted) ? e : nullptr;
}

// The hover's table of a drawing-order type; kTables for none.
HoverIndex::Table TableOfType(uint64_t type) {
  switch (GetKind(type)) {
    case Segment: return HoverIndex::kSegments;
    case Circle: return HoverIndex::kCircles;
    case Ellipse: return HoverIndex::kEllipses;
    case Bezier: return HoverIndex::kBeziers;
    default: return HoverIndex::kTables;
  }
}

template <typename T>
uint8_t Counted(const Table<T>& table, int32_t highest, int32_t slot) {
  return LiveSlot(table, highest, slot) ? 1 : 0;
}
uint8_t CountedPoint(const TLayer& L, int32_t slot) {
  if (slot < 0 || slot > LayerWalks::LastSlot(L.Points, L.PointsIndex)) return 0;
  const TPoint* p = L.Points[static_cast<size_t>(slot)].get();
  if (!p) return 0;
  return static_cast<uint8_t>((IsOfKind(p->Kind, CanbeDeleted) ? 0 : 1) | (IsOfKind(p->Kind, Calculated) ? 2 : 0));
}
}  // namespace

HoverIndex& HoverIndex::Live() {
  static HoverIndex index;
  return index;
}

bool HoverIndex::SameShape(const TLayer& L, const TEchelle& E) const {
  const double scale[4] = {E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy};
  for (int k = 0; k < 4; ++k)
    if (std::bit_cast<uint64_t>(scale[k]) != std::bit_cast<uint64_t>(scale_[k])) return false;
  const size_t sizes[6] = {L.Points.size(), L.Segments.size(), L.Circles.size(),
                           L.Ellipses.size(), L.Beziers.size(), L.Groups.size()};
  const int32_t highest[6] = {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex,
                              L.EllipsesIndex, L.BeziersIndex, L.GroupsIndex};
  return built_ && serial_ == L.Serial && std::equal(sizes, sizes + 6, sizes_) &&
         std::equal(highest, highest + 6, highest_);
}

void HoverIndex::Follow(TLayer& L, const TEchelle& E, DrawingView& canvas) {
  ChangeJournal::Later later = L.Changes.TakeLater();
  if (later.everything || later.structure || !SameShape(L, E)) {
    Build(L, E, canvas);
    return;
  }
  std::vector<std::pair<uint64_t, int32_t>> elements;
  elements.reserve(later.elements.size());
  for (const ChangeJournal::Element& e : later.elements) elements.emplace_back(e.type, e.slot);
  std::sort(later.points.begin(), later.points.end());
  later.points.erase(std::unique(later.points.begin(), later.points.end()), later.points.end());
  std::sort(elements.begin(), elements.end());
  elements.erase(std::unique(elements.begin(), elements.end()), elements.end());

  // The elements to place again: those marked, and those drawn from a
  // point marked.
  std::vector<Entry> again;
  for (int32_t p : later.points) {
    PlacePoint(L, p);
    if (p >= 0 && static_cast<size_t>(p) < users_.size())
      again.insert(again.end(), users_[static_cast<size_t>(p)].begin(), users_[static_cast<size_t>(p)].end());
  }
  for (const auto& [type, slot] : elements) {
    const Table t = TableOfType(type);
    if (t != kTables) again.push_back((Entry{t} << 32) | static_cast<uint32_t>(slot));
  }
  std::sort(again.begin(), again.end());
  again.erase(std::unique(again.begin(), again.end()), again.end());
  for (Entry e : again) PlaceElement(L, TableOf(e), SlotOf(e));

  const bool countsHold = CountsHold(L, later.points, elements);
  ClearMarks(L, later.points, elements);
  if (countsHold)
    ShowCounts(canvas);
  else
    Recount(L, canvas);
}

void HoverIndex::Build(TLayer& L, const TEchelle& E, DrawingView& canvas) {
  ++builds_;
  built_ = true;
  serial_ = L.Serial;
  const double scale[4] = {E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy};
  std::copy(scale, scale + 4, scale_);
  const size_t sizes[6] = {L.Points.size(), L.Segments.size(), L.Circles.size(),
                           L.Ellipses.size(), L.Beziers.size(), L.Groups.size()};
  const int32_t highest[6] = {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex,
                              L.EllipsesIndex, L.BeziersIndex, L.GroupsIndex};
  std::copy(sizes, sizes + 6, sizes_);
  std::copy(highest, highest + 6, highest_);
  builtScale_ = E;

  pointCells_.clear();
  cells_ = {};
  wide_.clear();
  pointCell_.assign(L.Points.size(), kNoCell);
  pointPixel_.assign(L.Points.size(), TPt());
  users_.assign(L.Points.size(), {});
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last; ++i) PlacePoint(L, i);
  const size_t tableSizes[kTables] = {L.Segments.size(), L.Circles.size(), L.Ellipses.size(), L.Beziers.size()};
  for (uint32_t t = 0; t < kTables; ++t) {
    placed_[t].assign(tableSizes[t], Placed{});
    for (int32_t i = 0; static_cast<size_t>(i) < tableSizes[t]; ++i) PlaceElement(L, Table(t), i);
  }
  // The lists grew by doubling; the drawing's changes mostly move a few.
  for (auto& [cell, list] : cells_) list.shrink_to_fit();
  // The whole layer's hover marks and copy numbers go, as at every move of
  // the plain search.
  L.ResetTag(Selected);
  Recount(L, canvas);
}

void HoverIndex::PlacePoint(const TLayer& L, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= pointCell_.size()) return;
  uint64_t& at = pointCell_[static_cast<size_t>(slot)];
  if (at != kNoCell) {
    std::vector<int32_t>& list = pointCells_[at];
    list.erase(std::find(list.begin(), list.end(), slot));
    at = kNoCell;
  }
  const TPoint* p = LiveSlot(L.Points, L.PointsIndex, slot);
  if (!p) return;
  const TPt pixel = p->PP.Scale(builtScale_);
  pointPixel_[static_cast<size_t>(slot)] = pixel;
  at = CellOfPixel(pixel);
  pointCells_[at].push_back(slot);
}

void HoverIndex::Unplace(Table t, int32_t slot) {
  Placed& p = placed_[t][static_cast<size_t>(slot)];
  const Entry me = (Entry{t} << 32) | static_cast<uint32_t>(slot);
  std::vector<uint64_t> cells;
  if (!p.wide && CellsOfShape(p.shape, cells)) {
    const uint32_t packed = Packed(t, slot);
    for (uint64_t cell : cells) {
      const auto listed = cells_.find(cell);
      if (listed == cells_.end()) continue;
      std::vector<uint32_t>& list = listed->second;
      const auto it = std::find(list.begin(), list.end(), packed);
      if (it != list.end()) {
        *it = list.back();
        list.pop_back();
      }
      if (list.empty()) cells_.erase(listed);
    }
  }
  if (p.wide) wide_.erase(std::lower_bound(wide_.begin(), wide_.end(), me));
  for (int32_t point : std::span(p.points, p.nbrPoints)) {
    if (point < 0 || static_cast<size_t>(point) >= users_.size()) continue;
    std::vector<Entry>& users = users_[static_cast<size_t>(point)];
    const auto it = std::find(users.begin(), users.end(), me);
    if (it != users.end()) {
      *it = users.back();
      users.pop_back();
    }
  }
  p = Placed{};
}

// A digest of everything the place of an element is worked out from: its
// kind word, side count and the places of its points. A mark that changed
// none of them (the hover's own marks, a new colour) places nothing again.
uint64_t HoverIndex::InputsOf(const TLayer& L, Table t, int32_t slot) const {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](uint64_t v) {
    for (int k = 0; k < 8; ++k) h = (h ^ ((v >> (8 * k)) & 0xFF)) * 1099511628211ULL;
  };
  auto points = [&](const std::vector<int32_t>& list) {
    for (int32_t i : list) {
      mix(static_cast<uint64_t>(static_cast<uint32_t>(i)));
      if (i >= 0 && static_cast<size_t>(i) < L.Points.size() && L.Points[static_cast<size_t>(i)]) {
        const TPtDbl& pp = L.Points[static_cast<size_t>(i)]->PP;
        mix(std::bit_cast<uint64_t>(pp.xx));
        mix(std::bit_cast<uint64_t>(pp.yy));
      } else {
        mix(~uint64_t{0});
      }
    }
  };
  auto element = [&](const auto& table, int32_t highest, auto list) {
    if (slot > LayerWalks::LastSlot(table, highest) || !table[static_cast<size_t>(slot)]) return;
    const auto& e = *table[static_cast<size_t>(slot)];
    mix(ResetBit(uint64_t{e.Kind}, Selected));
    if constexpr (requires { e.NbrApproxSeg; }) mix(static_cast<uint64_t>(static_cast<uint32_t>(e.NbrApproxSeg)));
    points(list(e));
  };
  switch (t) {
    case kSegments:
      element(L.Segments, L.SegmentsIndex, [](const TSegment& e) { return std::vector<int32_t>{e.Org, e.Ext}; });
      break;
    case kCircles:
      element(L.Circles, L.CirclesIndex,
              [](const TCircle& e) { return std::vector<int32_t>{e.Center, e.Org, e.Ext}; });
      break;
    case kEllipses:
      element(L.Ellipses, L.EllipsesIndex,
              [](const TEllipse& e) { return std::vector<int32_t>{e.Foyer1, e.Foyer2, e.Org, e.Ext}; });
      break;
    case kBeziers:
      element(L.Beziers, L.BeziersIndex,
              [](const TBezier& e) { return std::vector<int32_t>{e.Org, e.Tend1, e.Tend2, e.Ext}; });
      break;
    default: break;
  }
  return h;
}

void HoverIndex::PlaceElement(const TLayer& L, Table t, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= placed_[t].size()) return;
  const uint64_t inputs = InputsOf(L, t, slot);
  Placed& was = placed_[t][static_cast<size_t>(slot)];
  if (was.known && was.inputs == inputs) return;
  Unplace(t, slot);
  Placed p;
  p.inputs = inputs;
  p.known = true;
  if (!CellsOf(L, t, slot, p)) {
    Placed& none = placed_[t][static_cast<size_t>(slot)];
    none.inputs = inputs;
    none.known = true;
    return;
  }
  const Entry me = (Entry{t} << 32) | static_cast<uint32_t>(slot);
  std::vector<uint64_t> cells;
  if (!p.wide && (slot >= kMostSlots || !CellsOfShape(p.shape, cells))) p.wide = true;
  if (p.wide) {
    cells.clear();
    p.shape = Shape{};
    wide_.insert(std::lower_bound(wide_.begin(), wide_.end(), me), me);
  }
  for (uint64_t cell : cells) cells_[cell].push_back(Packed(t, slot));
  for (int32_t point : std::span(p.points, p.nbrPoints))
    if (point >= 0 && static_cast<size_t>(point) < users_.size()) users_[static_cast<size_t>(point)].push_back(me);
  placed_[t][static_cast<size_t>(slot)] = std::move(p);
}

// The place of element `slot` of table `t`: false when the slot holds no
// live element. The points it is drawn from are listed even when its place
// is wide, so that their moves place it again.
bool HoverIndex::CellsOf(const TLayer& L, Table t, int32_t slot, Placed& p) const {
  const TEchelle& E = builtScale_;
  auto drawnFrom = [&p](std::initializer_list<int32_t> points) {
    p.nbrPoints = 0;
    for (int32_t i : points) p.points[p.nbrPoints++] = i;
  };
  Shape& shape = p.shape;
  try {
    switch (t) {
      case kSegments: {
        const TSegment* s = LiveSlot(L.Segments, L.SegmentsIndex, slot);
        if (!s) return false;
        p.live = true;
        drawnFrom({s->Org, s->Ext});
        TPt a, b;
        ScaleLine(L.PointAt(s->Org).PP, L.PointAt(s->Ext).PP, E, a, b);
        shape = Shape{Shape::kChord, 0, {double(a.x), double(a.y), double(b.x), double(b.y)}};
        return true;
      }
      case kCircles: {
        const TCircle* c = LiveSlot(L.Circles, L.CirclesIndex, slot);
        if (!c) return false;
        p.live = true;
        drawnFrom({c->Center, c->Org, c->Ext});
        const TPtDbl centre = L.PointAt(c->Center).PP;
        L.PointAt(c->Ext);  // a missing end fails the measure as well
        const double r = (L.PointAt(c->Org).PP - centre).Len();
        const std::vector<double> params = Conic::PolygonParams(c->NbrApproxSeg);
        if (params.size() > 1) shape = Shape{Shape::kConic, 0, {centre.xx, centre.yy, r, r, TurnBound(params)}};
        return true;
      }
      case kEllipses: {
        const TEllipse* e = LiveSlot(L.Ellipses, L.EllipsesIndex, slot);
        if (!e) return false;
        p.live = true;
        drawnFrom({e->Foyer1, e->Foyer2, e->Org, e->Ext});
        const TPtDbl f1 = L.PointAt(e->Foyer1).PP, f2 = L.PointAt(e->Foyer2).PP, o = L.PointAt(e->Org).PP;
        L.PointAt(e->Ext);
        const double major = ((o - f1).Len() + (o - f2).Len()) / 2.0, foci = (f2 - f1).Len();
        const double minor = std::sqrt(std::max(0.0, major * major - foci * foci / 4.0));
        const std::vector<double> params = e->NbrApproxSeg == 4 ? std::vector<double>{0.875, 0.25, 0.375, 0.75, 0.875}
                                                                : Conic::PolygonParams(e->NbrApproxSeg);
        // Rounding may leave the minor axis a hair above the major one.
        const TPtDbl centre = (f1 + f2) * 0.5;
        // The way of the major axis, for the elliptic radius; a circle's
        // any way.
        const TPtDbl way = foci > 0 ? (f2 - f1) * (1.0 / foci) : TPtDbl(1.0, 0.0);
        if (params.size() > 1)
          shape = Shape{Shape::kConic, 0,
                        {centre.xx, centre.yy, major * (1 + 1e-12), std::min(minor, major), TurnBound(params), way.xx,
                         way.yy}};
        return true;
      }
      case kBeziers: {
        const TBezier* b = LiveSlot(L.Beziers, L.BeziersIndex, slot);
        if (!b) return false;
        p.live = true;
        drawnFrom({b->Org, b->Tend1, b->Tend2, b->Ext});
        const BezierMath::Cubic c = b->ControlPoints(L);
        shape = Shape{Shape::kCurve, b->UsedApproxSeg(),
                      {c.P0.xx, c.P0.yy, c.P1.xx, c.P1.yy, c.P2.xx, c.P2.yy, c.P3.xx, c.P3.yy}};
        return true;
      }
      default: return false;
    }
  } catch (const FrameworkException&) {
    // A point missing: the measure meets the same error, at every move.
    shape = Shape{};
    p.wide = true;
    return true;
  }
}

bool HoverIndex::CellsOfShape(const Shape& shape, std::vector<uint64_t>& cells) const {
  const TEchelle& E = builtScale_;
  const double* v = shape.values;
  cells.clear();
  bool placed = true;
  switch (shape.kind) {
    case Shape::kNone: break;
    case Shape::kChord: {
      TPt a, b;
      a.x = static_cast<int32_t>(v[0]), a.y = static_cast<int32_t>(v[1]);
      b.x = static_cast<int32_t>(v[2]), b.y = static_cast<int32_t>(v[3]);
      placed = AddChord(a, b, cells);
      break;
    }
    case Shape::kConic: placed = AddConic(TPtDbl(v[0], v[1]), v[2], v[3], v[4], E, cells); break;
    case Shape::kCurve: {
      const BezierMath::Cubic cubic{TPtDbl(v[0], v[1]), TPtDbl(v[2], v[3]), TPtDbl(v[4], v[5]), TPtDbl(v[6], v[7])};
      const int32_t n = shape.pieces;
      const double step = 1.0 / n;
      TPt prev = BezierMath::PointAt(cubic, 0.0).Scale(E);
      for (int32_t j = 1; j <= n && placed; ++j) {
        const TPt cur = BezierMath::PointAt(cubic, j * step).Scale(E);
        placed = AddChord(prev, cur, cells) && cells.size() <= 4 * kMostCells;
        prev = cur;
      }
      break;
    }
  }
  if (!placed) return false;
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells.size() <= kMostCells;
}

std::vector<int32_t> HoverIndex::NearestPointsNear(const TPt& mouse, double r2) const {
  std::vector<int32_t> nearest;
  double least = r2;
  const int64_t reach = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, r2)))) + 1;
  for (int64_t cx = CellOf(mouse.x - reach); cx <= CellOf(int64_t{mouse.x} + reach); ++cx)
    for (int64_t cy = CellOf(mouse.y - reach); cy <= CellOf(int64_t{mouse.y} + reach); ++cy) {
      const auto it = pointCells_.find(Key(cx, cy));
      if (it == pointCells_.end()) continue;
      for (int32_t slot : it->second) {
        // The measure's own sum: a point's pixel and the mouse's.
        const double d = pointPixel_[static_cast<size_t>(slot)].D2ToP(mouse);
        if (d > least) continue;
        if (d < least) {
          least = d;
          nearest.clear();
        }
        if (d < r2) nearest.push_back(slot);
      }
    }
  std::sort(nearest.begin(), nearest.end());
  return nearest;
}

bool HoverIndex::Rejects(Entry e, const TPt& mouse, double best) const {
  if (!HoverFrameRejection) return false;
  const Table t = TableOf(e);
  const int32_t slot = SlotOf(e);
  if (t >= kTables || slot < 0 || static_cast<size_t>(slot) >= placed_[t].size()) return false;
  const Placed& p = placed_[t][static_cast<size_t>(slot)];
  if (!p.live) return false;
  const double* v = p.shape.values;
  switch (p.shape.kind) {
    case Shape::kChord:
      return HoverFrame::OfPixels(TPt(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1])),
                                  TPt(static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])))
          .Rejects(mouse, best);
    case Shape::kConic:
      // A circle keeps no way of its axis: the ring alone.
      return RingRejects(TPtDbl(v[0], v[1]), v[2], v[3], v[4], builtScale_, mouse, best) ||
             ((v[5] != 0 || v[6] != 0) &&
              EllipseRejects(TPtDbl(v[0], v[1]), v[2], v[3], v[5], v[6], v[4], builtScale_, mouse, best));
    case Shape::kCurve:
      return HoverFrame::OfUserPoints({TPtDbl(v[0], v[1]), TPtDbl(v[2], v[3]), TPtDbl(v[4], v[5]), TPtDbl(v[6], v[7])},
                                      builtScale_)
          .Rejects(mouse, best);
    case Shape::kNone: break;
  }
  return false;
}

std::vector<HoverIndex::Entry> HoverIndex::CurvesNear(const TPt& mouse, double r2) const {
  std::vector<Entry> near = wide_;
  const int64_t reach = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, r2)))) + 1;
  for (int64_t cx = CellOf(mouse.x - reach); cx <= CellOf(int64_t{mouse.x} + reach); ++cx)
    for (int64_t cy = CellOf(mouse.y - reach); cy <= CellOf(int64_t{mouse.y} + reach); ++cy) {
      const auto it = cells_.find(Key(cx, cy));
      if (it != cells_.end())
        for (uint32_t packed : it->second) near.push_back(Unpacked(packed));
    }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

// What ResetTag(Selected) does to the slots marked: any hover mark set
// since the last move came with a mark of its slot (the marking, the band,
// the listing), and so did any copy number (the copy walk marks the points
// it copies).
void HoverIndex::ClearMarks(TLayer& L, const std::vector<int32_t>& points,
                            const std::vector<std::pair<uint64_t, int32_t>>& elements) {
  for (int32_t i : points) {
    if (i < 0 || i > LayerWalks::LastSlot(L.Points, L.PointsIndex)) continue;
    TPoint& p = *L.Points[static_cast<size_t>(i)];
    p.CopiedAsPoint = -1;
    const uint64_t was = p.Kind;
    p.Kind = ResetBit(p.Kind, Selected);
    if (was != uint64_t{p.Kind}) L.Changes.MarkPoint(i);
  }
  auto clear = [&](auto& table, int32_t highest, uint64_t type, int32_t i) {
    if (i < 0 || i > LayerWalks::LastSlot(table, highest)) return;
    auto& e = *table[static_cast<size_t>(i)];
    const uint64_t was = e.Kind;
    e.Kind = ResetBit(e.Kind, Selected);
    if (was != uint64_t{e.Kind}) L.Changes.MarkElement(type, i);
  };
  for (const auto& [type, i] : elements) {
    switch (GetKind(type)) {
      case Point: {
        const std::vector<int32_t> one{i};
        ClearMarks(L, one, {});
        break;
      }
      case Segment: clear(L.Segments, L.SegmentsIndex, Segment, i); break;
      case Circle: clear(L.Circles, L.CirclesIndex, Circle, i); break;
      case Ellipse: clear(L.Ellipses, L.EllipsesIndex, Ellipse, i); break;
      case Bezier: clear(L.Beziers, L.BeziersIndex, Bezier, i); break;
      case Polygone: clear(L.Polygones, L.PolygonesIndex, Polygone, i); break;
      case PolyBezier: clear(L.PolyBeziers, L.PolyBeziersIndex, PolyBezier, i); break;
      case Group: clear(L.Groups, L.GroupsIndex, Group, i); break;
      default: break;
    }
  }
}

bool HoverIndex::CountsHold(const TLayer& L, const std::vector<int32_t>& points,
                            const std::vector<std::pair<uint64_t, int32_t>>& elements) const {
  auto same = [&](int table, int32_t i, uint8_t now) {
    const std::vector<uint8_t>& was = counted_[table];
    return i < 0 || static_cast<size_t>(i) >= was.size() ? now == 0 : was[static_cast<size_t>(i)] == now;
  };
  for (int32_t i : points)
    if (!same(0, i, CountedPoint(L, i))) return false;
  for (const auto& [type, i] : elements) {
    bool holds = true;
    switch (GetKind(type)) {
      case Point: holds = same(0, i, CountedPoint(L, i)); break;
      case Segment: holds = same(1, i, Counted(L.Segments, L.SegmentsIndex, i)); break;
      case Circle: holds = same(2, i, Counted(L.Circles, L.CirclesIndex, i)); break;
      case Ellipse: holds = same(3, i, Counted(L.Ellipses, L.EllipsesIndex, i)); break;
      case Bezier: holds = same(4, i, Counted(L.Beziers, L.BeziersIndex, i)); break;
      case Group: holds = same(5, i, Counted(L.Groups, L.GroupsIndex, i)); break;
      default: break;
    }
    if (!holds) return false;
  }
  return true;
}

void HoverIndex::Recount(const TLayer& L, DrawingView& canvas) {
  canvas.CurLayerStatistics();
  counts_ = Counts{canvas.NbrPoints, canvas.NbrCalculatedPoints, canvas.NbrSegments, canvas.NbrCircles,
                   canvas.NbrEllipses, canvas.NbrBeziers, canvas.NbrFunctions, canvas.NbrGroups};
  auto record = [](std::vector<uint8_t>& out, size_t n, auto status) {
    out.assign(n, 0);
    for (size_t i = 0; i < n; ++i) out[i] = status(static_cast<int32_t>(i));
  };
  record(counted_[0], L.Points.size(), [&](int32_t i) { return CountedPoint(L, i); });
  record(counted_[1], L.Segments.size(), [&](int32_t i) { return Counted(L.Segments, L.SegmentsIndex, i); });
  record(counted_[2], L.Circles.size(), [&](int32_t i) { return Counted(L.Circles, L.CirclesIndex, i); });
  record(counted_[3], L.Ellipses.size(), [&](int32_t i) { return Counted(L.Ellipses, L.EllipsesIndex, i); });
  record(counted_[4], L.Beziers.size(), [&](int32_t i) { return Counted(L.Beziers, L.BeziersIndex, i); });
  record(counted_[5], L.Groups.size(), [&](int32_t i) { return Counted(L.Groups, L.GroupsIndex, i); });
}

void HoverIndex::ShowCounts(DrawingView& canvas) const {
  canvas.NbrPoints = counts_.points;
  canvas.NbrCalculatedPoints = counts_.calculated;
  canvas.NbrSegments = counts_.segments;
  canvas.NbrCircles = counts_.circles;
  canvas.NbrEllipses = counts_.ellipses;
  canvas.NbrBeziers = counts_.beziers;
  canvas.NbrFunctions = counts_.functions;
  canvas.NbrGroups = counts_.groups;
  CurLayerImageExist = counts_.segments + counts_.circles + counts_.ellipses + counts_.beziers > 0;
}

std::string HoverIndex::Stale(const TLayer& L) const {
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) {
    if (static_cast<size_t>(i) >= pointCell_.size()) return "point " + std::to_string(i) + " beyond the index";
    const TPoint* p = LiveSlot(L.Points, L.PointsIndex, i);
    const uint64_t now = p ? CellOfPixel(p->PP.Scale(builtScale_)) : kNoCell;
    if (now != pointCell_[static_cast<size_t>(i)])
      return "point " + std::to_string(i) + (p ? " listed in another cell" : " listed though deleted") +
             (built_ ? "" : " (not built)");
  }
  // Every element listed where it lies and nowhere else: each of its cells
  // lists it, and the cells list no more than the elements' places add up to.
  size_t listings = 0, listed = 0;
  for (const auto& [cell, list] : cells_) listed += list.size();
  for (uint32_t t = 0; t < kTables; ++t)
    for (size_t i = 0; i < placed_[t].size(); ++i) {
      const std::string element = "element " + std::to_string(i) + " of table " + std::to_string(t);
      Placed now;
      std::vector<uint64_t> cellsNow, cellsWas;
      const bool live = CellsOf(L, Table(t), static_cast<int32_t>(i), now);
      if (!now.wide && !CellsOfShape(now.shape, cellsNow)) now.wide = true;
      if (now.wide) cellsNow.clear();
      const Placed& was = placed_[t][i];
      if (!was.wide) CellsOfShape(was.shape, cellsWas);
      if (live != was.live || cellsNow != cellsWas || now.wide != was.wide) return element;
      for (uint64_t cell : cellsWas) {
        const auto it = cells_.find(cell);
        const uint32_t me = Packed(Table(t), static_cast<int32_t>(i));
        if (it == cells_.end() || std::find(it->second.begin(), it->second.end(), me) == it->second.end())
          return element + " missing from a cell";
      }
      listings += cellsWas.size();
    }
  if (listed != listings) return "the cells list " + std::to_string(listed) + " elements, the places " + std::to_string(listings);
  return {};
}
