#include "document/DeletionRecords.h"

#include "document/DeletionReach.h"
#include "document/DragStepRecord.h"
#include "document/SlotRecords.h"
#include "document/UndoReading.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/animation/TAnim.h"
#include "model/editing/TGroup.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/ParallelFor.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <bit>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace DeletionRecords {
namespace {
// What a slot shows of itself that a deletion may change: its kind word
// (the hover's mark aside: it follows the mouse), a point's place, how many
// members a figure or a group lists.
struct Print {
  uint64_t kind = 0;
  uint64_t x = 0, y = 0;  // a point's place, bit for bit (a place not worked out compares too)
  int64_t members = 0, listed = 0, kinds = 0;
  bool operator==(const Print&) const = default;
};
using LayerPrint = std::vector<std::vector<Print>>;  // by table, kPoints ...

template <typename E>
Print PrintOf(const E& e) {
  Print p;
  if constexpr (requires { e.Kind; }) p.kind = ResetBit(uint64_t{e.Kind}, Selected);
  if constexpr (requires { e.PP; }) p.x = std::bit_cast<uint64_t>(e.PP.xx), p.y = std::bit_cast<uint64_t>(e.PP.yy);
  if constexpr (requires { e.Segments; }) p.members = e.MemberTotal(), p.listed = int64_t(e.Segments.size());
  if constexpr (requires { e.Beziers; }) p.members = e.MemberTotal(), p.listed = int64_t(e.Beziers.size());
  if constexpr (requires { e.NbrElementsInGroup; })
    p.members = e.NbrElementsInGroup, p.listed = int64_t(e.ElementIndex.size()), p.kinds = int64_t(e.ElementKind.size());
  return p;
}

template <typename T>
void PrintTable(const Table<T>& table, std::vector<Print>& out) {
  out.clear();
  out.reserve(table.size());
  for (const auto& e : table) out.push_back(e ? PrintOf(*e) : Print{~uint64_t{0}});
}

LayerPrint PrintLayer(const TLayer& L) {
  LayerPrint p(SlotPlaces::kTables);
  PrintTable(L.Points, p[SlotPlaces::kPoints]);
  PrintTable(L.Segments, p[SlotPlaces::kSegments]);
  PrintTable(L.Circles, p[SlotPlaces::kCircles]);
  PrintTable(L.Ellipses, p[SlotPlaces::kEllipses]);
  PrintTable(L.Beziers, p[SlotPlaces::kBeziers]);
  PrintTable(L.Polygones, p[SlotPlaces::kPolygones]);
  PrintTable(L.PolyBeziers, p[SlotPlaces::kPolyBeziers]);
  PrintTable(L.Groups, p[SlotPlaces::kGroups]);
  PrintTable(L.Functions, p[SlotPlaces::kFunctions]);
  PrintTable(L.AnimatedObject, p[SlotPlaces::kAnimations]);
  return p;
}

struct KeptLayer {
  std::weak_ptr<TLayer> layer;
  uint64_t serial = 0;
  QString name;
  bool visible = true;
  size_t orderSize = 0;
  LayerPrint print;
};

struct HeldDeletion {
  bool on = false;
  int32_t step = 0;
  uint64_t changes = 0;  // UndoModule::StepChanges when held
  size_t layer = 0;      // the deletion's, 0 the first
  QByteArray frame;
  std::vector<KeptLayer> layers;
  std::vector<SlotRecords::KeptRecord> records;
  std::vector<TDrawingOrder> order;  // the deletion's layer's
  bool journals = false;             // kept from the step on, here
};
HeldDeletion& State() {
  static HeldDeletion h;
  return h;
}

// Past this many animations in the layer, the step's file is read.
constexpr size_t kAnimationsHeld = 4096;
// From this many slots on, a table is compared with its print on several
// threads.
constexpr size_t kComparedSideBySide = 16384;

bool Less(const SlotRecords::KeptRecord& a, const SlotRecords::KeptRecord& b) {
  return a.table != b.table ? a.table < b.table : a.slot < b.slot;
}

// The records a deletion of (type, index) of L changes: the element, its
// members, the figures that list any of them, the groups that list any of
// those, the layer's animations. Empty when the deletion reaches further than can be told here.
std::vector<SlotRecords::KeptRecord> Touched(const TLayer& L, size_t layer, uint64_t type, int32_t index) {
  std::vector<SlotRecords::KeptRecord> out;
  const SlotPlaces::Table table = SlotRecords::TableOfType(type);
  if (table == SlotPlaces::kTables || table == SlotPlaces::kGroups) return out;
  bool arc = false;
  if (!L.WithDrawable(type, index, [&](const auto& e) {
        if constexpr (requires { e.IsArc(); }) arc = e.IsArc();
      }) ||
      arc)
    return out;
  out.push_back({layer, table, index, {}});
  bool known = true;
  ChangeMarks::ForEachPart(L, type, index, [](int32_t) {}, [&](uint64_t t, int32_t s) {
    const SlotPlaces::Table m = SlotRecords::TableOfType(t);
    if (m == SlotPlaces::kTables) known = false;
    else out.push_back({layer, m, s, {}});
  });
  if (!known) return {};
  std::sort(out.begin(), out.end(), Less);
  const auto listed = [&](SlotPlaces::Table t, int32_t s) {
    return std::binary_search(out.begin(), out.end(), SlotRecords::KeptRecord{layer, t, s, {}}, Less);
  };
  std::vector<SlotRecords::KeptRecord> more;
  const auto figures = [&](const auto& compounds, SlotPlaces::Table self, SlotPlaces::Table of, auto list) {
    for (size_t k = 0; k < compounds.size(); ++k) {
      if (!compounds[k] || listed(self, int32_t(k))) continue;
      const auto& members = (*compounds[k]).*list;
      if (std::any_of(members.begin(), members.end(), [&](int32_t m) { return listed(of, m); }))
        more.push_back({layer, self, int32_t(k), {}});
    }
  };
  figures(L.Polygones, SlotPlaces::kPolygones, SlotPlaces::kSegments, &TPolygone::Segments);
  figures(L.PolyBeziers, SlotPlaces::kPolyBeziers, SlotPlaces::kBeziers, &TPolyBezier::Beziers);
  out.insert(out.end(), more.begin(), more.end());
  std::sort(out.begin(), out.end(), Less);
  more.clear();
  for (size_t g = 0; g < L.Groups.size(); ++g) {
    if (!L.Groups[g]) continue;
    const TGroup& group = *L.Groups[g];
    const size_t n = std::min(group.ElementIndex.size(), group.ElementKind.size());
    for (size_t m = 0; m < n; ++m) {
      const SlotPlaces::Table t = SlotRecords::TableOfType(group.ElementKind[m]);
      if (t != SlotPlaces::kTables && listed(t, group.ElementIndex[m])) {
        more.push_back({layer, SlotPlaces::kGroups, int32_t(g), {}});
        break;
      }
    }
  }
  out.insert(out.end(), more.begin(), more.end());
  // An animation keeps, besides its kind word, whether what it moves may
  // go: the layer's animations, a few as a rule, are held whole.
  if (L.AnimatedObject.size() > kAnimationsHeld) return {};
  for (size_t a = 0; a < L.AnimatedObject.size(); ++a)
    if (L.AnimatedObject[a]) out.push_back({layer, SlotPlaces::kAnimations, int32_t(a), {}});
  std::sort(out.begin(), out.end(), Less);
  out.erase(std::unique(out.begin(), out.end(), [](const auto& a, const auto& b) { return !Less(a, b) && !Less(b, a); }),
            out.end());
  return out;
}

// The places in the deletion's drawing order (h.order) of the entries the
// deletion took out of L's: every entry of L's order stands in it, in the
// same order, and each of the others is the entry of an element whose
// record is put back, drawn when it is, no slot named twice. None when the
// deletion took no entry out (a side of a polygon, a curve of a path).
// False when the orders do not agree so.
bool PlacesTakenOut(const TLayer& L, const HeldDeletion& h, std::vector<size_t>& out) {
  out.clear();
  const auto& now = L.DrawingOrderList;
  size_t j = 0;
  for (size_t i = 0; i < h.order.size(); ++i) {
    const TDrawingOrder& held = h.order[i];
    if (j < now.size() && now[j] && now[j]->Type == held.Type && now[j]->Index == held.Index &&
        now[j]->Name == held.Name) {
      ++j;
      continue;
    }
    const SlotPlaces::Table t = SlotRecords::TableOfType(held.Type);
    if (t == SlotPlaces::kTables || t == SlotPlaces::kGroups ||
        std::none_of(h.records.begin(), h.records.end(), [&](const SlotRecords::KeptRecord& r) {
          return r.layer == h.layer && r.table == t && r.slot == held.Index;
        }))
      return false;
    for (size_t k : out)
      if (h.order[k].Type == held.Type && h.order[k].Index == held.Index) return false;
    out.push_back(i);
  }
  return j == now.size();
}

void StopJournals() {
  for (const auto& L : LayerModule::Layers)
    if (L) L->Changes.StopKeepingSince();
}

// Whether the drawing stands as it did when the deletion's records were
// held, but for those records and the deletion layer's drawing order.
bool StandsAsHeld(const HeldDeletion& h) {
  if (UndoModule::StepChanges() != h.changes || UndoModule::NbrTempoUndo != h.step || LayerModule::AnimationIsLaunched)
    return false;
  if (LayerModule::Layers.size() != h.layers.size() + 1 || DragStepRecord::DrawingFrame() != h.frame) return false;
  std::vector<SlotRecords::KeptRecord> records = h.records;
  std::sort(records.begin(), records.end(), Less);
  for (size_t i = 0; i < h.layers.size(); ++i) {
    const KeptLayer& k = h.layers[i];
    const std::shared_ptr<TLayer> L = k.layer.lock();
    if (!L || L != LayerModule::Layers[i + 1] || L->Serial != k.serial || L->Name != k.name || L->Visible != k.visible)
      return false;
    if (i != h.layer && L->DrawingOrderList.size() != k.orderSize) return false;
    // No construction was written since but those held: what it holds
    // beside its kind word is not compared here.
    const ChangeJournal::Since* since = L->Changes.KeptSince();
    if (!since || since->everything) return false;
    for (int32_t c : since->constructions)
      if (i != h.layer ||
          !std::binary_search(records.begin(), records.end(), SlotRecords::KeptRecord{i, SlotPlaces::kFunctions, c, {}}, Less))
        return false;
    const auto same = [&](const auto& table, SlotPlaces::Table t) {
      const std::vector<Print>& kept = k.print[size_t(t)];
      if (kept.size() != table.size()) return false;
      std::atomic<bool> differs{false};
      const auto compare = [&](size_t begin, size_t end) {
        for (size_t s = begin; s < end && !differs.load(std::memory_order_relaxed); ++s)
          if (!(kept[s] == (table[s] ? PrintOf(*table[s]) : Print{~uint64_t{0}})) &&
              (i != h.layer || !std::binary_search(records.begin(), records.end(),
                                                   SlotRecords::KeptRecord{i, t, int32_t(s), {}}, Less)))
            differs = true;
      };
      // Only read: a large table is compared on the pool too.
      if (kept.size() < kComparedSideBySide)
        compare(0, kept.size());
      else
        Parallel::For(kept.size(), 4, compare);
      return !differs;
    };
    if (!same(L->Points, SlotPlaces::kPoints) || !same(L->Segments, SlotPlaces::kSegments) ||
        !same(L->Circles, SlotPlaces::kCircles) || !same(L->Ellipses, SlotPlaces::kEllipses) ||
        !same(L->Beziers, SlotPlaces::kBeziers) || !same(L->Polygones, SlotPlaces::kPolygones) ||
        !same(L->PolyBeziers, SlotPlaces::kPolyBeziers) || !same(L->Groups, SlotPlaces::kGroups) ||
        !same(L->Functions, SlotPlaces::kFunctions) || !same(L->AnimatedObject, SlotPlaces::kAnimations))
      return false;
  }
  return true;
}
}  // namespace

void HoldBefore(int32_t n, TLayer& L, uint64_t type, int32_t index, bool withPoints) {
  Forget();
  if (n <= 0 || LayerModule::AnimationIsLaunched || DragStepRecord::Keeping()) return;
  size_t layer = 0;
  while (layer + 1 < LayerModule::Layers.size() && LayerModule::Layers[layer + 1].get() != &L) ++layer;
  if (layer + 1 >= LayerModule::Layers.size()) return;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (!LayerModule::Layers[i] || LayerModule::Layers[i]->Changes.Everything()) return;
  HeldDeletion h;
  try {
    // A deletion that takes points reaches along what stands on them.
    h.records = withPoints || GetKind(type) == Point ? DeletionReach::Reached(L, layer, GetKind(type), index, withPoints)
                                                     : Touched(L, layer, GetKind(type), index);
    if (h.records.empty() || !SlotRecords::Hold(h.records)) return;
    h.order.reserve(L.DrawingOrderList.size());
    for (const auto& entry : L.DrawingOrderList) {
      if (!entry) return;
      h.order.push_back(*entry);
    }
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
      const std::shared_ptr<TLayer>& M = LayerModule::Layers[i];
      h.layers.push_back({M, M->Serial, M->Name, M->Visible, M->DrawingOrderList.size(), PrintLayer(*M)});
    }
    h.frame = DragStepRecord::DrawingFrame();
  } catch (const std::exception&) {
    return;
  }
  h.on = true;
  h.step = n;
  h.layer = layer;
  h.changes = UndoModule::StepChanges();
  h.journals = true;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) LayerModule::Layers[i]->Changes.KeepSince();
  State() = std::move(h);
}

void Forget() {
  HeldDeletion& h = State();
  if (!h.on) return;
  // A drag's step took the journals over since: they are its.
  const bool journals = h.journals && !DragStepRecord::Keeping();
  h = HeldDeletion{};
  if (journals) StopJournals();
}

bool Holds(int32_t n) { return State().on && n > 0 && State().step == n; }

bool TakeBack(int32_t n) {
  if (!Holds(n)) return false;
  HeldDeletion h = std::move(State());
  State() = HeldDeletion{};
  struct Stop {
    bool stop;
    ~Stop() {
      if (stop) StopJournals();
    }
  } stop{h.journals && !DragStepRecord::Keeping()};
  try {
    if (!StandsAsHeld(h)) return false;
  } catch (const std::exception&) {
    return false;
  }
  TLayer& L = *LayerModule::Layers[h.layer + 1];
  std::vector<size_t> back;
  std::vector<std::unique_ptr<TDrawingOrder>> order;
  bool merge = false;
  try {
    // Only the entries the deletion took out come back, every other one
    // where it stands (its element keeps its place unless it is drawn after
    // one of them): the list is made anew only when that cannot be told.
    merge = PlacesTakenOut(L, h, back);
    if (!merge) back.clear();
    // No entry taken out: the order stands as it is.
    const size_t entries = merge && back.empty() ? 0 : h.order.size();
    order.reserve(entries);
    for (size_t i = 0, next = 0; i < entries; ++i) {
      const bool taken = !merge || (next < back.size() && back[next] == i);
      if (merge && taken) ++next;
      // Null for an entry that stands in L's order: moved in below.
      order.push_back(taken ? std::make_unique<TDrawingOrder>(std::move(h.order[i])) : nullptr);
    }
  } catch (const std::exception&) {
    return false;
  }
  if (!SlotRecords::PutBack(h.records, true)) return false;
  CurrentLayerKeeper keep;
  LayerModule::CurrentLayer = &L;
  CurrentLayerIndex = static_cast<int32_t>(h.layer + 1);
  if (merge && back.empty()) {
    // The deletion took members out of figures and no entry out of the
    // order: the order stands as it was, every element at its place, and
    // the figures and members put back are marked (PutBack).
    L.Changes.MarkMembersBack();
    return true;
  }
  for (size_t i = 0, kept = 0; i < order.size(); ++i)
    if (!order[i]) order[i] = std::move(L.DrawingOrderList[kept++]);
  L.DrawingOrderList = std::move(order);
  const auto drawn = [&L](size_t k) {
    const TDrawingOrder& entry = *L.DrawingOrderList[k];
    bool live = false;
    L.WithDrawable(entry.Type, entry.Index, [&](const auto& e) {
      live = !IsOfKind(e.Kind, CanbeDeleted) || IsOfKind(e.Kind, HiddenByAnimation);
    });
    return live;
  };
  if (back.empty() || !std::all_of(back.begin(), back.end(), drawn)) {
    // As a layer read whole ends: every element given the place its entry
    // holds, and what is kept of the layer's shape worked out again.
    SlotTable::MarkFreed();
    L.UpdateDrawingOrder();
    return true;
  }
  // The elements from the first entry back on are drawn one place further
  // on for each entry back before them; those before it kept theirs.
  for (size_t k = back.front(); k < L.DrawingOrderList.size(); ++k) {
    const TDrawingOrder& entry = *L.DrawingOrderList[k];
    L.WithDrawable(entry.Type, entry.Index, [&](auto& e) { e.DrawingOrder = static_cast<int32_t>(k); });
  }
  L.OrdreDaffichage = static_cast<int32_t>(L.DrawingOrderList.size());
  L.Changes.MarkEntriesBack(std::move(back));
  return true;
}
}  // namespace DeletionRecords
