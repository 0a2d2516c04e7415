// The hover index: its building, and the places of the points and elements
// in its cells as the layer's changes move them.
#include "hover/HoverIndex.h"
#include "hover/HoverIndexCells.h"

#include "render/DrawingView.h"
#include "render/UniqueSlots.h"
#include "model/elements/BezierMath.h"
#include "model/elements/ConicShared.h"
#include "geometry/Clipping.h"
#include "geometry/KindWord.h"
#include "model/HoverFrames.h"
#include "model/ShownElements.h"
#include "geometry/TEchelle.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <span>

using namespace CGraphModule;
using namespace HoverIndexCells;

namespace {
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

// The sizes of the layer's tables and their highest slots in use, which an
// index was built for.
std::array<size_t, 6> TableSizesOf(const TLayer& L) {
  return {L.Points.size(), L.Segments.size(), L.Circles.size(), L.Ellipses.size(), L.Beziers.size(), L.Groups.size()};
}
std::array<int32_t, 6> HighestSlotsOf(const TLayer& L) {
  return {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex, L.BeziersIndex, L.GroupsIndex};
}

// The point of `slot` when the index lists it: live, and shown. A point
// that does not exist for the moment is no candidate, and would hide the
// shown ones behind it from the nearest points the index hands the search;
// it is listed again once it exists (its kind word changes, which marks it).
const TPoint* ListedPoint(const TLayer& L, int32_t slot) {
  const TPoint* p = LiveSlot(L.Points, L.PointsIndex, slot);
  return p && KindShown(Point, p->Kind) ? p : nullptr;
}

// Whether the view's scale is, bit for bit, the one an index was built at.
bool HoverScaleIs(const TEchelle& E, const double (&built)[4]) {
  const double scale[4] = {E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy};
  for (int k = 0; k < 4; ++k)
    if (std::bit_cast<uint64_t>(scale[k]) != std::bit_cast<uint64_t>(built[k])) return false;
  return true;
}
}  // namespace

HoverIndex& HoverIndex::Live() {
  static HoverIndex index;
  return index;
}

bool HoverIndex::SameShape(const TLayer& L, const TEchelle& E) const {
  if (!HoverScaleIs(E, scale_)) return false;
  return built_ && serial_ == L.Serial && sizes_ == TableSizesOf(L) && highest_ == HighestSlotsOf(L);
}

void HoverIndex::Follow(TLayer& L, const TEchelle& E, DrawingView& canvas) {
  ++generation_;
  // A build behind not yet whole leaves the index unbuilt: it is overtaken
  // by the build below.
  ChangeJournal::Later later = L.Changes.TakeLater();
  if (!later.everything && (later.structure || !SameShape(L, E)) && CanSweep(L, E)) {
    Sweep(L, canvas);
    return;
  }
  if (later.everything || later.structure || !SameShape(L, E)) {
    Build(L, E, canvas);
    return;
  }
  std::vector<std::pair<uint64_t, int32_t>> elements;
  elements.reserve(later.elements.size());
  for (const ChangeJournal::Element& e : later.elements) elements.emplace_back(e.type, e.slot);
  // Each curve of a path names its points.
  DisplayList::SortUniqueSlots(later.points, L.Points.size());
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
  // The curves of a path share their points: each element is named once
  // for each of them, made unique in one walk before the sort.
  if (again.size() > 256) {
    std::array<std::vector<bool>, kTables> named;
    for (uint32_t t = 0; t < kTables; ++t) named[t].assign(placed_[t].size(), false);
    size_t kept = 0;
    for (Entry e : again) {
      const uint32_t t = TableOf(e);
      const int32_t slot = SlotOf(e);
      if (t < kTables && slot >= 0 && static_cast<size_t>(slot) < named[t].size()) {
        if (named[t][static_cast<size_t>(slot)]) continue;
        named[t][static_cast<size_t>(slot)] = true;
      }
      again[kept++] = e;
    }
    again.resize(kept);
  }
  std::sort(again.begin(), again.end());
  again.erase(std::unique(again.begin(), again.end()), again.end());
  for (Entry e : again) PlaceElement(L, TableOf(e), SlotOf(e));

  if (owesClearing_) {
    // The first look after a build behind: every mark comes off and the
    // layer is counted, as after a build.
    owesClearing_ = false;
    L.ResetTag(Selected);
    Recount(L, canvas);
    return;
  }
  const bool countsHold = CountsHold(L, later.points, elements);
  ClearMarks(L, later.points, elements);
  if (countsHold)
    ShowCounts(canvas);
  else
    Recount(L, canvas);
}

namespace {
size_t buildBehindFrom = HoverIndex::kBuildBehindFrom;
}  // namespace

void HoverIndex::SetBuildBehindFrom(size_t total) { buildBehindFrom = total; }

bool HoverIndex::BuildsBehindFor(const TLayer& L, const TEchelle& E) const {
  if (SameShape(L, E) || CanSweep(L, E)) return false;
  const std::array<size_t, 6> sizes = TableSizesOf(L);
  size_t total = 0;
  for (size_t n : sizes) total += n;
  return total >= buildBehindFrom;
}

bool HoverIndex::BuildsBehind(const TLayer& L, const TEchelle& E) const {
  return behind_.on && serial_ == L.Serial && HoverScaleIs(E, scale_);
}

void HoverIndex::BeginBuildBehind(TLayer& L, const TEchelle& E) {
  ++generation_;
  L.Changes.TakeLater();
  LayOut(L, E);
  built_ = false;
  behind_ = Behind{true, kTables, 0};
}

bool HoverIndex::BuildBehind(TLayer& L, const std::function<bool()>& more) {
  if (!behind_.on || serial_ != L.Serial) return false;
  ++generation_;
  // The slots placed so far must still be there.
  const std::array<size_t, 6> sizes = TableSizesOf(L);
  for (size_t k = 0; k < sizes.size(); ++k)
    if (sizes[k] < sizes_[k]) {
      const TEchelle E = builtScale_;
      BeginBuildBehind(L, E);
      break;
    }
  while (behind_.table != kTables + 1) {
    if (behind_.table == kTables) {
      // The points first, as a build places them.
      if (behind_.next > LayerWalks::LastSlot(L.Points, L.PointsIndex) ||
          static_cast<size_t>(behind_.next) >= pointCell_.size()) {
        behind_.table = 0;
        behind_.next = 0;
        continue;
      }
      if (!more()) return false;
      PlacePoint(L, behind_.next++);
      continue;
    }
    const Table t = Table(behind_.table);
    if (static_cast<size_t>(behind_.next) >= placed_[t].size()) {
      behind_.table = behind_.table + 1 == kTables ? kTables + 1 : behind_.table + 1;
      behind_.next = 0;
      continue;
    }
    if (!more()) return false;
    PlaceElement(L, t, behind_.next++);
  }
  for (auto& [cell, list] : cells_) list.shrink_to_fit();
  behind_.on = false;
  built_ = true;
  ++builds_;
  owesClearing_ = true;
  return true;
}

void HoverIndex::LayOut(const TLayer& L, const TEchelle& E) {
  behind_.on = false;
  owesClearing_ = false;
  serial_ = L.Serial;
  const double scale[4] = {E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy};
  std::copy(scale, scale + 4, scale_);
  sizes_ = TableSizesOf(L);
  highest_ = HighestSlotsOf(L);
  builtScale_ = E;

  pointCells_.clear();
  cells_ = {};
  wide_.clear();
  pointCell_.assign(L.Points.size(), kNoCell);
  pointPixel_.assign(L.Points.size(), TPt());
  users_.assign(L.Points.size(), {});
  const size_t tableSizes[kTables] = {L.Segments.size(), L.Circles.size(), L.Ellipses.size(), L.Beziers.size()};
  for (uint32_t t = 0; t < kTables; ++t) placed_[t].assign(tableSizes[t], Placed{});
}

void HoverIndex::Build(TLayer& L, const TEchelle& E, DrawingView& canvas) {
  ++builds_;
  LayOut(L, E);
  built_ = true;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last; ++i) PlacePoint(L, i);
  for (uint32_t t = 0; t < kTables; ++t)
    for (int32_t i = 0; static_cast<size_t>(i) < placed_[t].size(); ++i) PlaceElement(L, Table(t), i);
  // The lists grew by doubling; the drawing's changes mostly move a few.
  for (auto& [cell, list] : cells_) list.shrink_to_fit();
  // The whole layer's hover marks and copy numbers go, as at every move of
  // the plain search.
  L.ResetTag(Selected);
  Recount(L, canvas);
}

bool HoverIndex::CanSweep(const TLayer& L, const TEchelle& E) const {
  if (!HoverScaleIs(E, scale_)) return false;
  // A table that shrank was emptied or made anew: built again.
  const std::array<size_t, 6> sizes = TableSizesOf(L);
  for (size_t k = 0; k < sizes.size(); ++k)
    if (sizes[k] < sizes_[k]) return false;
  return built_ && serial_ == L.Serial;
}

// Elements or points were added, deleted or reordered at the scale of the
// build (a deletion marks no slot of what goes): each slot is compared with
// what the index placed there, and only what differs is placed again, as a
// build would place it. A deletion of a few elements of a large drawing
// then places nothing but them.
void HoverIndex::Sweep(TLayer& L, DrawingView& canvas) {
  sizes_ = TableSizesOf(L);
  highest_ = HighestSlotsOf(L);
  const size_t points = L.Points.size();
  pointCell_.resize(points, kNoCell);
  pointPixel_.resize(points, TPt());
  users_.resize(points);
  for (size_t i = 0; i < points; ++i) {
    const auto slot = static_cast<int32_t>(i);
    const TPoint* p = ListedPoint(L, slot);
    const bool listed = pointCell_[i] != kNoCell;
    if (p ? !listed || !(pointPixel_[i] == p->PP.Scale(builtScale_)) : listed) PlacePoint(L, slot);
  }
  const size_t tableSizes[kTables] = {L.Segments.size(), L.Circles.size(), L.Ellipses.size(), L.Beziers.size()};
  for (uint32_t t = 0; t < kTables; ++t) {
    placed_[t].resize(tableSizes[t]);
    // Placed again only where what the place is worked out from changed.
    for (int32_t i = 0; static_cast<size_t>(i) < tableSizes[t]; ++i) PlaceElement(L, Table(t), i);
  }
  L.ResetTag(Selected);
  Recount(L, canvas);
  owesClearing_ = false;
}

void HoverIndex::PlacePoint(const TLayer& L, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= pointCell_.size()) return;
  uint64_t& at = pointCell_[static_cast<size_t>(slot)];
  if (at != kNoCell) {
    std::vector<int32_t>& list = pointCells_[at];
    list.erase(std::find(list.begin(), list.end(), slot));
    at = kNoCell;
  }
  const TPoint* p = ListedPoint(L, slot);
  if (!p) return;
  const TPt pixel = p->PP.Scale(builtScale_);
  pointPixel_[static_cast<size_t>(slot)] = pixel;
  at = CellOfPixel(pixel);
  pointCells_[at].push_back(slot);
}

void HoverIndex::Unplace(Table t, int32_t slot) {
  Placed& p = placed_[t][static_cast<size_t>(slot)];
  const Entry me = (Entry{t} << 32) | static_cast<uint32_t>(slot);
  std::vector<Listing>& cells = listings_;
  if (!p.wide && CellsOfShape(p.shape, cells)) {
    const uint32_t me = Named(Packed(t, slot, 0));
    for (const Listing& cell : cells) {
      const auto listed = cells_.find(cell.cell);
      if (listed == cells_.end()) continue;
      std::vector<uint32_t>& list = listed->second;
      const auto it = std::find_if(list.begin(), list.end(), [me](uint32_t packed) { return Named(packed) == me; });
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
  // Each word stirred into the digest whole (a mark of a path of 20,000
  // curves asks for 20,000 digests a move).
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](uint64_t v) {
    uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    h = z ^ (z >> 31);
  };
  auto points = [&](const auto& list) {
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
      element(L.Segments, L.SegmentsIndex, [](const TSegment& e) { return std::array<int32_t, 2>{e.Org, e.Ext}; });
      break;
    case kCircles:
      element(L.Circles, L.CirclesIndex,
              [](const TCircle& e) { return std::array<int32_t, 3>{e.Center, e.Org, e.Ext}; });
      break;
    case kEllipses:
      element(L.Ellipses, L.EllipsesIndex,
              [](const TEllipse& e) { return std::array<int32_t, 4>{e.Foyer1, e.Foyer2, e.Org, e.Ext}; });
      break;
    case kBeziers:
      element(L.Beziers, L.BeziersIndex,
              [](const TBezier& e) { return std::array<int32_t, 4>{e.Org, e.Tend1, e.Tend2, e.Ext}; });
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
  // Unplace is done with the room: the listings are made there afresh.
  std::vector<Listing>& cells = listings_;
  if (!p.wide && (slot >= kMostSlots || !CellsOfShape(p.shape, cells))) p.wide = true;
  if (p.wide) {
    cells.clear();
    p.shape = Shape{};
    wide_.insert(std::lower_bound(wide_.begin(), wide_.end(), me), me);
  }
  for (const Listing& cell : cells) cells_[cell.cell].push_back(Packed(t, slot, cell.part));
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
        const std::vector<double>& params = Conic::PolygonParams(c->NbrApproxSeg);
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
        static const std::vector<double> fourSided{0.875, 0.25, 0.375, 0.75, 0.875};
        const std::vector<double>& params = e->NbrApproxSeg == 4 ? fourSided : Conic::PolygonParams(e->NbrApproxSeg);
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
