/*
 * Numbers the slots of a layer's seven element tables in one run of ids and keeps, for each
 * drawing-order entry, the ids it is drawn from, together with the reverse lists from id to
 * entries. Build reads the whole drawing order; MakeRoom, FollowMembersBack and TakeOut carry an
 * existing index over to a changed order, reading again just the entries concerned and copying the
 * rest. Each of them ends by having Invert derive the reverse lists, unless nothing was touched.
 * The serial and the shape count stored with the index tell whether it still belongs to the layer,
 * so the three updates take the count from before the change and store the new one.
 */
#include "render/DrawnFrom.h"
#include "render/DisplayList.h"

#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace DisplayList {

// The numbers returned here index base_, so their order must match the order of TableSizes.
int DrawnFrom::TableOf(uint64_t type) {
  switch (GetKind(type)) {
    case Point: return 0;
    case Segment: return 1;
    case Circle: return 2;
    case Ellipse: return 3;
    case Bezier: return 4;
    case Polygone: return 5;
    case PolyBezier: return 6;
    default: return -1;
  }
}

// With 10 points and 4 segments, base_ starts 0, 10, 14: segment slot 2 is id 12, while slot 4
// would give 14, the first circle's id, and is refused.
size_t DrawnFrom::Id(int table, int32_t slot) const {
  if (!valid_ || table < 0 || slot < 0) return kNone;
  const size_t id = base_[table] + static_cast<size_t>(slot);
  return id < base_[table + 1] ? id : kNone;
}

// Needs valid_ and base_ set, since Id answers kNone otherwise and the list would come out empty.
// The entry at `place` must exist; callers check that first.
void DrawnFrom::PartsOf(const TLayer& L, size_t place, std::vector<uint32_t>& out) const {
  out.clear();
  const TDrawingOrder& d = *L.DrawingOrderList[place];
  auto add = [&](size_t id) {
    if (id != kNone) out.push_back(static_cast<uint32_t>(id));
  };
  add(Id(TableOf(d.Type), d.Index));
  ChangeMarks::ForEachPart(
      L, d.Type, d.Index, [&](int32_t p) { add(Id(0, p)); },
      [&](uint64_t t, int32_t s) { add(Id(TableOf(t), s)); });
}

int32_t DrawnFrom::ConnectionOf(const TLayer& L, const TDrawingOrder& entry) {
  return L.ArcConnection(entry.Type, entry.Index);
}

namespace {
// Counts the calls of Build, failed ones included; the partial updates leave it alone.
int64_t built = 0;
}  // namespace

int64_t LinksBuilt() { return built; }

std::array<size_t, 7> DrawnFrom::TableSizes(const TLayer& L) {
  return {L.Points.size(),  L.Segments.size(),  L.Circles.size(),    L.Ellipses.size(),
          L.Beziers.size(), L.Polygones.size(), L.PolyBeziers.size()};
}

// Compared table by table: one point fewer and one segment more leaves the total the same but
// shifts ids, and is noticed.
bool DrawnFrom::SameTables(const TLayer& L) const {
  const std::array<size_t, 7> sizes = TableSizes(L);
  for (int t = 0; t < 7; ++t)
    if (base_[t + 1] - base_[t] != sizes[t]) return false;
  return true;
}

std::vector<size_t> DrawnFrom::UsersOfMarked(const TLayer& L) const {
  std::vector<size_t> places;
  for (const ChangeJournal::Element& e : L.Changes.Elements())
    UsersOf(e.type, e.slot, [&](size_t place) { places.push_back(place); });
  // An entry drawn from several marked elements turns up once for each. Sorted and without
  // repeats, the places can be followed by a single cursor in TakeOut and FollowMembersBack.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

void DrawnFrom::Adopt(const TLayer& L, std::vector<uint32_t> start, std::vector<uint32_t> parts,
                      std::vector<int32_t> connections) {
  entries_ = connections.size();
  partStart_ = std::move(start);
  parts_ = std::move(parts);
  connections_ = std::move(connections);
  shapeChanges_ = L.Changes.ShapeChanges();
  Invert();
}

bool DrawnFrom::Build(const TLayer& L) {
  valid_ = false;
  ++built;
  for (const auto& d : L.DrawingOrderList)
    if (!d) return false;
  const std::array<size_t, 7> sizes = TableSizes(L);
  base_[0] = 0;
  // Running sums: sizes 10, 4, 3 give starts 0, 10, 14, 17. An empty table gets the same start as
  // the next one, so no slot of it passes the range test in Id.
  for (int t = 0; t < 7; ++t) base_[t + 1] = base_[t] + sizes[t];
  valid_ = true;  // Id() answers from here on
  serial_ = L.Serial;
  shapeChanges_ = L.Changes.ShapeChanges();
  entries_ = L.DrawingOrderList.size();
  partStart_.assign(entries_ + 1, 0);
  parts_.clear();
  connections_.assign(entries_, -1);
  placers_.clear();
  std::vector<uint32_t> one;
  for (size_t e = 0; e < entries_; ++e) {
    PartsOf(L, e, one);
    parts_.insert(parts_.end(), one.begin(), one.end());
    partStart_[e + 1] = static_cast<uint32_t>(parts_.size());
    connections_[e] = ConnectionOf(L, *L.DrawingOrderList[e]);
  }
  // Grown by doubling; kept until the layer's shape changes.
  parts_.shrink_to_fit();
  Invert();
  return true;
}

// Old entries fill the gaps between the new places in their old order. With A B C kept and places
// 1 and 3, the new order is A, new, B, new, C.
bool DrawnFrom::MakeRoom(const TLayer& L, const std::vector<size_t>& places, uint64_t shapeBefore) {
  const size_t n = L.DrawingOrderList.size();
  if (!valid_ || serial_ != L.Serial || shapeChanges_ != shapeBefore || entries_ + places.size() != n) return false;
  // The tables kept their sizes: every slot keeps its id.
  if (!SameTables(L)) return false;
  // The places must rise strictly: the cursor below moves on only when it meets its place, so a
  // repeat would stall it and `old` would run past the kept entries.
  for (size_t k = 0; k < places.size(); ++k)
    if (places[k] >= n || (k > 0 && places[k] <= places[k - 1]) || !L.DrawingOrderList[places[k]]) return false;
  std::vector<uint32_t> start(n + 1, 0), parts, one;
  std::vector<int32_t> connections(n, -1);
  parts.reserve(parts_.size() + 16 * places.size());
  for (size_t e = 0, old = 0, next = 0; e < n; ++e) {
    if (next < places.size() && places[next] == e) {
      ++next;
      PartsOf(L, e, one);
      parts.insert(parts.end(), one.begin(), one.end());
      connections[e] = ConnectionOf(L, *L.DrawingOrderList[e]);
    } else {
      parts.insert(parts.end(), parts_.begin() + partStart_[old], parts_.begin() + partStart_[old + 1]);
      connections[e] = connections_[old];
      ++old;
    }
    start[e + 1] = static_cast<uint32_t>(parts.size());
  }
  Adopt(L, std::move(start), std::move(parts), std::move(connections));
  return true;
}

bool DrawnFrom::FollowMembersBack(const TLayer& L, uint64_t shapeBefore) {
  const size_t n = L.DrawingOrderList.size();
  if (!valid_ || serial_ != L.Serial || shapeChanges_ != shapeBefore || entries_ != n) return false;
  if (!SameTables(L)) return false;
  // A figure is among its own users: every figure marked is read again,
  // and so is every entry still drawn from a member that came back.
  const std::vector<size_t> places = UsersOfMarked(L);
  // Checked for all places before the first write, so that a refusal leaves the index as it was.
  for (size_t place : places)
    if (place >= n || !L.DrawingOrderList[place]) return false;
  std::vector<uint32_t> one;
  std::vector<std::pair<size_t, std::vector<uint32_t>>> changed;
  for (size_t place : places) {
    PartsOf(L, place, one);
    if (!std::equal(one.begin(), one.end(), parts_.begin() + partStart_[place], parts_.begin() + partStart_[place + 1]))
      changed.emplace_back(place, one);
    connections_[place] = ConnectionOf(L, *L.DrawingOrderList[place]);
  }
  // Taken even when no entry is to be read again, or Valid would refuse an index that still fits.
  shapeChanges_ = L.Changes.ShapeChanges();
  if (places.empty()) return true;
  if (!changed.empty()) {
    std::vector<uint32_t> start(n + 1, 0), parts;
    parts.reserve(parts_.size() + 16 * changed.size());
    for (size_t e = 0, next = 0; e < n; ++e) {
      if (next < changed.size() && changed[next].first == e) {
        parts.insert(parts.end(), changed[next].second.begin(), changed[next].second.end());
        ++next;
      } else {
        parts.insert(parts.end(), parts_.begin() + partStart_[e], parts_.begin() + partStart_[e + 1]);
      }
      start[e + 1] = static_cast<uint32_t>(parts.size());
    }
    partStart_ = std::move(start);
    parts_ = std::move(parts);
  }
  // Needed even when no parts differ, because a connection may have changed and placers_ is made
  // from the connections.
  Invert();
  return true;
}

// `places` and the users found count in the old order, `reread` in the new one. With A B C and
// place 1 out, C moves from 2 to 1; if C is a user, 1 is added.
bool DrawnFrom::TakeOut(const TLayer& L, const std::vector<size_t>& places, uint64_t shapeBefore,
                        std::vector<size_t>& reread) {
  const size_t n = L.DrawingOrderList.size();
  if (!valid_ || serial_ != L.Serial || shapeChanges_ != shapeBefore || entries_ != n + places.size()) return false;
  if (!SameTables(L)) return false;
  for (size_t k = 0; k < places.size(); ++k)
    if (places[k] >= entries_ || (k > 0 && places[k] <= places[k - 1])) return false;
  // The entries drawn from a marked element, by their places before.
  const std::vector<size_t> users = UsersOfMarked(L);
  std::vector<uint32_t> start(n + 1, 0), parts, one;
  std::vector<int32_t> connections(n, -1);
  parts.reserve(parts_.size());
  std::vector<size_t> again;
  size_t e = 0;
  for (size_t old = 0, out = 0, user = 0; old < entries_; ++old) {
    const bool isUser = user < users.size() && users[user] == old;
    // Moved on before the entry may be skipped: one that is both a user and taken out would
    // otherwise hold the cursor back and hide every later user.
    if (isUser) ++user;
    if (out < places.size() && places[out] == old) {
      ++out;
      continue;
    }
    if (e >= n || !L.DrawingOrderList[e]) return false;
    if (isUser) {
      PartsOf(L, e, one);
      parts.insert(parts.end(), one.begin(), one.end());
      connections[e] = ConnectionOf(L, *L.DrawingOrderList[e]);
      again.push_back(e);
    } else {
      parts.insert(parts.end(), parts_.begin() + partStart_[old], parts_.begin() + partStart_[old + 1]);
      connections[e] = connections_[old];
    }
    ++e;
    start[e] = static_cast<uint32_t>(parts.size());
  }
  if (e != n) return false;
  Adopt(L, std::move(start), std::move(parts), std::move(connections));
  // Added last, so a refusal leaves the caller's list untouched too.
  reread.insert(reread.end(), again.begin(), again.end());
  return true;
}

// If entry 0 has ids 2 and 0, entry 1 has id 2, and there are three ids, userStart_ becomes 0, 1,
// 1, 3 and users_ 0, 0, 1.
void DrawnFrom::Invert() {
  placers_.clear();
  for (size_t e = 0; e < entries_; ++e)
    if (connections_[e] >= 0) placers_.emplace_back(connections_[e], static_cast<uint32_t>(e));
  placers_.shrink_to_fit();
  // PlacersOf finds its point by binary search, which needs this order.
  std::sort(placers_.begin(), placers_.end());
  // The same pairs the other way round, by counting.
  userStart_.assign(base_[7] + 1, 0);
  // Counted one position up, so that after the sums userStart_[id] is where the id's users begin
  // and userStart_[id + 1] where they end.
  for (uint32_t id : parts_) ++userStart_[id + 1];
  for (size_t i = 0; i < base_[7]; ++i) userStart_[i + 1] += userStart_[i];
  users_.assign(parts_.size(), 0);
  // A copy serves as write positions, because the starts themselves must stay for the lookups.
  std::vector<uint32_t> next(userStart_.begin(), userStart_.end() - 1);
  for (size_t e = 0; e < entries_; ++e)
    for (uint32_t k = partStart_[e]; k < partStart_[e + 1]; ++k) users_[next[parts_[k]]++] = static_cast<uint32_t>(e);
}

bool DrawnFrom::Valid(const TLayer& L) const {
  return valid_ && serial_ == L.Serial && entries_ == L.DrawingOrderList.size() &&
         shapeChanges_ == L.Changes.ShapeChanges();
}

bool DrawnFrom::HoldsThrough(const TLayer& L) {
  const ChangeJournal& j = L.Changes;
  if (!Valid(L) || j.Everything() || j.StructureChanged()) {
    Forget();
    return false;
  }
  // Each entry is compared once, however many of its parts are marked: a
  // path of 20,000 curves whose curves are all marked is read once, not
  // once a curve.
  std::unordered_set<size_t> compared;
  bool holds = true;
  for (const ChangeJournal::Element& e : j.Elements()) {
    // The walk over the users cannot be broken off from here, so after a first mismatch `holds`
    // makes the remaining calls do nothing.
    UsersOf(e.type, e.slot, [&](size_t place) {
      if (holds && compared.insert(place).second && !SameParts(L, place)) holds = false;
    });
    if (!holds) {
      Forget();
      return false;
    }
  }
  return true;
}

// The order of the parts counts: the same ids in another order are taken as a change.
bool DrawnFrom::SameParts(const TLayer& L, size_t place) const {
  if (place >= entries_ || place >= L.DrawingOrderList.size() || !L.DrawingOrderList[place]) return false;
  std::vector<uint32_t> now;
  PartsOf(L, place, now);
  const size_t n = partStart_[place + 1] - partStart_[place];
  return now.size() == n && std::equal(now.begin(), now.end(), parts_.begin() + partStart_[place]) &&
         ConnectionOf(L, *L.DrawingOrderList[place]) == connections_[place];
}
}  // namespace DisplayList
