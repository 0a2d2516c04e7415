// The layer record of a document: visibility, the sizes of the tables, the
// drawing-order list, then every slot of every table, free ones included, so
// that indices held between elements stay valid.
#include "model/layers/MetaFileVersion.h"
#include "model/elements/ConicShared.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotPlaces.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
// No table of a layer holds more slots than this; the bound keeps a damaged
// size from making the reader create slots without end.
constexpr int64_t kMaxSlots = int64_t{1} << 24;

// `places`, when asked for, gets where each record begins, and the end.
template <typename T>
void WriteSlots(RecordWriter& w, const Table<T>& table, int32_t highest, std::vector<uint32_t>* places = nullptr) {
  if (places) places->reserve(static_cast<size_t>(highest) + 2);
  for (int32_t i = 0; i <= highest; ++i) {
    if (places) places->push_back(static_cast<uint32_t>(w.Stream().WritePos()));
    SlotTable::Slot(table, i).Write(w);
    Framework::YieldToFramework();
  }
  if (places) places->push_back(static_cast<uint32_t>(w.Stream().WritePos()));
}

// Reads a highest slot: -1 for an empty table, and never more slots than the
// bytes left could describe (every record takes at least `minBytes`).
int32_t ReadHighest(BinaryStream& s, int64_t minBytes) {
  const int32_t h = s.ReadInt32();
  if (h < -1) throw IOException("bad table size: " + std::to_string(h));
  s.CheckCount(int64_t{h} + 1, minBytes, kMaxSlots);
  return h;
}

// Creates slots 0..h in a fresh table with `add`, each new and live until
// its record is read, then reads every record into its slot. Every slot below
// the one being created is live, so the free-slot search starts there.
template <typename T, typename Add>
void CreateAndRead(RecordReader& r, Table<T>& table, int32_t h, Add add) {
  // Room for the slots at once, as many as the table grows to (whole runs
  // of new slots): grown by doubling, the point table of a large drawing
  // kept megabytes of room it never used, and held both blocks while it
  // moved from one to the other.
  const size_t runs = (static_cast<size_t>(int64_t{h} + 1) + SlotTable::kGrowth - 1) / SlotTable::kGrowth;
  table.reserve(std::max(table.size(), runs * SlotTable::kGrowth));
  for (int32_t i = 0; i <= h; ++i) {
    SlotTable::ScanHint hint(static_cast<size_t>(i));
    if (add() != i) throw IOException("could not make slot " + std::to_string(i) + " while reading");
    Framework::YieldToFramework();
  }
  for (int32_t i = 0; i <= h; ++i) {
    SlotTable::Slot(table, i).Read(r);
    Framework::YieldToFramework();
  }
  // The records may have made any slot free.
  SlotTable::MarkFreed();
}
}  // namespace

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TLayer::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TLayer::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

// Each record below gets this writer or reader, and so this version.
void TLayer::Write(RecordWriter& w) {
  CheckDrawingOrderList();
  // The counts are stored as a recount gives them (every change recounts for
  // the menus anyway), so that the same drawing always gives the same bytes.
  Statistics();
  BinaryStream& s = w.Stream();
  const auto headStart = static_cast<uint32_t>(s.WritePos());
  s.WriteBoolean(Visible);
  for (int32_t v : {NbrPoints, PointsIndex, NbrSegments, SegmentsIndex, NbrCircles, CirclesIndex, NbrEllipses,
                    EllipsesIndex, NbrBeziers, BeziersIndex, NbrPolygones, PolygonesIndex, NbrPolyBeziers,
                    PolyBeziersIndex, NBrFunctions, FunctionsIndex, NbrGroups, GroupsIndex})
    s.WriteInt32(v);
  s.WriteInt32(static_cast<int32_t>(AnimatedObject.size()) - 1);
  if (RenumberDrawingOrder() || !QuietWrites) Changes.MarkStructure();
  s.WriteInt32(static_cast<int32_t>(DrawingOrderList.size()) - 1);
  for (const auto& entry : DrawingOrderList) {
    entry->Write(w);
    Framework::YieldToFramework();
  }
  SlotPlaces::OfLayer* places = nullptr;
  if (SlotPlaces::Sink) {
    SlotPlaces::Sink->push_back({Serial, {}});
    places = &SlotPlaces::Sink->back();
    places->starts[SlotPlaces::kHead] = {headStart, static_cast<uint32_t>(s.WritePos())};
  }
  auto at = [places](SlotPlaces::Table t) { return places ? &places->starts[t] : nullptr; };
  WriteSlots(w, Points, PointsIndex, at(SlotPlaces::kPoints));
  WriteSlots(w, Segments, SegmentsIndex, at(SlotPlaces::kSegments));
  WriteSlots(w, Circles, CirclesIndex, at(SlotPlaces::kCircles));
  WriteSlots(w, Ellipses, EllipsesIndex, at(SlotPlaces::kEllipses));
  WriteSlots(w, Beziers, BeziersIndex, at(SlotPlaces::kBeziers));
  WriteSlots(w, Polygones, PolygonesIndex, at(SlotPlaces::kPolygones));
  WriteSlots(w, PolyBeziers, PolyBeziersIndex, at(SlotPlaces::kPolyBeziers));
  WriteSlots(w, Groups, GroupsIndex, at(SlotPlaces::kGroups));
  WriteSlots(w, Functions, FunctionsIndex, at(SlotPlaces::kFunctions));
  WriteSlots(w, AnimatedObject, AnimatedObjectIndex, at(SlotPlaces::kAnimations));
}

void TLayer::Read(RecordReader& r) {
  // Read over whatever the layer held.
  Changes.MarkEverything();
  BinaryStream& s = r.Stream();
  const bool visible = s.ReadBoolean();
  // Sizes, in the order they are stored; the counts are not needed.
  int32_t h[9];
  const int64_t minBytes[9] = {36, 60, 60, 60, 60, 64, 64, 34, 72};  // points .. constructions, then groups
  for (int k = 0; k < 9; ++k) {
    s.ReadInt32();
    h[k] = ReadHighest(s, minBytes[k]);
  }
  const int32_t hP = h[0], hS = h[1], hC = h[2], hE = h[3], hB = h[4], hG = h[5], hT = h[6], hF = h[7], hR = h[8];
  const bool hasAnimations = r.Version() > 9;
  // The shortest animation record (of a version 10 document): seven flags,
  // three kind words, six integers and two doubles. Checked like the other
  // tables, so that a short file cannot ask for millions of animations.
  constexpr int64_t kMinAnimationRecord = 7 + 3 * 8 + 6 * 4 + 2 * 8;
  const int32_t hA = hasAnimations ? ReadHighest(s, kMinAnimationRecord) : -1;
  Visible = visible;

  const int32_t d = s.ReadInt32();
  if (d < -1) throw IOException("bad drawing-order size: " + std::to_string(d));
  s.CheckCount(int64_t{d} + 1, 13, kMaxSlots);
  std::vector<std::unique_ptr<TDrawingOrder>> order(static_cast<size_t>(int64_t{d} + 1));
  for (auto& entry : order) {
    entry = std::make_unique<TDrawingOrder>();
    entry->Read(r);
    Framework::YieldToFramework();
  }
  DrawingOrderList = std::move(order);

  // Whatever happens, elements added afterwards get their drawing-order
  // entries again.
  struct ModeGuard {
    TLayer& L;
    ~ModeGuard() {
      ReadingMode = false;
      L.PolygoneIsOpen = false;
      L.PolyBezierIsOpen = false;
    }
  } guard{*this};
  ReadingMode = true;

  CreateAndRead(r, Points, hP, [this] { return AddPoint(int32_t{0}, int32_t{0}, Point); });
  CreateAndRead(r, Segments, hS, [this] { return AddSegment(0, 0, Segment); });
  CreateAndRead(r, Circles, hC, [this] { return AddCircle(0, 0, 0, Circle); });
  CreateAndRead(r, Ellipses, hE, [this] { return AddBlankEllipse(); });
  CreateAndRead(r, Beziers, hB, [this] { return AddBezier(0, 1, 2, 3, Bezier); });
  PolygoneIsOpen = true;
  CreateAndRead(r, Polygones, hG, [this] { return AddPolygone(); });
  PolygoneIsOpen = false;
  PolyBezierIsOpen = true;
  CreateAndRead(r, PolyBeziers, hT, [this] { return AddPolyBezier(); });
  PolyBezierIsOpen = false;
  CreateAndRead(r, Groups, hR, [this] { return AddBlankGroup(); });
  // Alignments take no undo snapshot: reading stores none.
  CreateAndRead(r, Functions, hF, [this] { return NewFunction(0, false); });

  if (hasAnimations) {
    while (static_cast<int32_t>(AnimatedObject.size()) <= hA) {
      AnimatedObject.push_back(std::make_shared<TAnim>());
      Framework::YieldToFramework();
    }
    AnimatedObjectIndex = static_cast<int32_t>(AnimatedObject.size()) - 1;
    for (int32_t i = 0; i <= hA; ++i) {
      TAnim& a = SlotTable::Slot(AnimatedObject, i);
      a.Read(r);
      a.IndexDuCalque = IndexDuCalque;
      Framework::YieldToFramework();
    }
  }

  UpdateDrawingOrder();
  ReadingMode = false;
  CheckDrawingOrderList();
  // A hover mark written with the drawing (a copy for recovery taken while
  // an element was hovered) names nothing under the mouse of this run.
  ResetTag(Selected);
}

int32_t TLayer::AddBlankEllipse() {
  // An ellipse on four coincident points cannot be set up; the record read
  // next replaces everything anyway, so the slot gets a blank ellipse in the
  // current style.
  const int32_t slot = GetNewEllipsesIndex();
  if (slot < 0) return slot;
  auto e = std::make_shared<TEllipse>();
  e->Kind = Ellipse;
  e->Extrema.Set(0, 0, 0, 0);
  e->AnimatedBy = -1;
  e->FromFunction = -1;
  e->FunctionToken = -1;
  e->DrawingOrder = -1;
  e->PtConnect = -1;
  e->BelongingTo = std::make_unique<TBelong>();
  Conic::GiveCurrentStyle(e->Stroke);
  Changes.MarkElement(Ellipse, slot);
  Changes.MarkStructure();
  Ellipses[static_cast<size_t>(slot)] = std::move(e);
  AddModif();
  return slot;
}

int32_t TLayer::AddBlankGroup() {
  const int32_t slot = SlotTable::GetNewSlot(
      Groups, GroupsIndex, Free.Groups, [](const TGroup& g) { return IsOfKind(g.Kind, CanbeDeleted); },
      [] {
        auto g = std::make_shared<TGroup>();
        g->Kind = CanbeDeleted;
        return g;
      });
  if (slot < 0) return slot;
  auto g = std::make_shared<TGroup>();
  g->Kind = Group;
  g->Extrema.Set(0, 0, 0, 0);
  Changes.MarkStructure();
  Groups[static_cast<size_t>(slot)] = std::move(g);
  AddModif();
  return slot;
}
