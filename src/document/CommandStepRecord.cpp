#include "document/CommandStepRecord.h"

#include "document/DeletionRecords.h"
#include "document/DocumentFile.h"
#include "document/DragStepRecord.h"
#include "document/DrawingAside.h"
#include "document/NotedPlaces.h"
#include "document/RecoveryCopy.h"
#include "document/SlotRecords.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/animation/TAnim.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/BinaryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <array>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

using namespace CGraphModule;

namespace CommandStepRecord {
namespace {
constexpr int64_t kSmallFile = int64_t{1} << 20;

struct Kept {
  bool on = false;
  int32_t step = 0;  // the snapshot it became; 0 while not yet stored
  QByteArray frame;
  std::vector<uint64_t> serials;  // of Layers[1] ...
  std::vector<std::weak_ptr<TLayer>> layers;
  // Known at once when the file was written here or is a second name of the
  // copy for recovery; else noted by the copy of the program that writes it.
  std::vector<SlotPlaces::OfLayer> places;
  int64_t fileSize = -1;
  std::shared_ptr<DrawingAside::Writing> behind;
  std::shared_ptr<NotedPlaces::Shared> noted;
};
Kept& State() {
  static Kept k;
  return k;
}

struct TakenBack {
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
  int64_t size = -1;
};
TakenBack& LastTakenBack() {
  static TakenBack t;
  return t;
}

using SlotRecords::PlacesOfTheLayers;

void Keep(Kept&& k) {
  k.on = true;
  k.frame = DragStepRecord::DrawingFrame();
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    k.serials.push_back(LayerModule::Layers[i]->Serial);
    k.layers.push_back(LayerModule::Layers[i]);
  }
  State() = std::move(k);
}

// The places of the file and its size, once known (the copy of the program
// has written it whole); false when they cannot be had.
bool Settle(Kept& k) {
  if (!k.behind) return k.fileSize > 0;
  const int64_t size = DrawingAside::WrittenSize(*k.behind);
  std::vector<SlotPlaces::OfLayer> places;
  int64_t notedSize = -1;
  if (size <= 0 || !k.noted || !k.noted->Take(places, notedSize) || notedSize != size) return false;
  k.places = std::move(places);
  k.fileSize = size;
  k.behind.reset();
  k.noted.reset();
  return true;
}

// One record that differs: its layer, its table, its slot, and where it
// lies in the step's file.
struct Differing {
  size_t layer = 0;
  SlotPlaces::Table table = SlotPlaces::kHead;
  int32_t slot = 0;
  uint32_t from = 0, to = 0;
};

// Compares the file (`was`, with its places) with the drawing as it stands
// (`now`, with its places) and lists the records that differ; false when
// anything else differs or the tables do not match slot for slot.
bool CompareRecords(const uchar* was, int64_t wasSize, const std::vector<SlotPlaces::OfLayer>& wasPlaces,
                    const QByteArray& now, const std::vector<SlotPlaces::OfLayer>& nowPlaces,
                    std::vector<Differing>& differing) {
  if (wasPlaces.size() != nowPlaces.size()) return false;
  const auto* is = reinterpret_cast<const uchar*>(now.constData());
  const int64_t isSize = now.size();
  auto same = [&](int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
    return a0 <= a1 && b0 <= b1 && a1 <= wasSize && b1 <= isSize && a1 - a0 == b1 - b0 &&
           std::memcmp(was + a0, is + b0, size_t(a1 - a0)) == 0;
  };
  int64_t wasAt = 0, isAt = 0;
  for (size_t i = 0; i < wasPlaces.size(); ++i) {
    if (wasPlaces[i].serial != nowPlaces[i].serial) return false;
    for (int t = 0; t < SlotPlaces::kTables; ++t) {
      const std::vector<uint32_t>& a = wasPlaces[i].starts[size_t(t)];
      const std::vector<uint32_t>& b = nowPlaces[i].starts[size_t(t)];
      if (a.empty() || a.size() != b.size() || (t == SlotPlaces::kHead && a.size() != 2)) return false;
      // What lies between the tables (the file's head, the paper, a
      // layer's name) is the same, or the file is read whole.
      if (!same(wasAt, a[0], isAt, b[0])) return false;
      for (size_t s = 0; s + 1 < a.size(); ++s) {
        if (a[s + 1] < a[s] || b[s + 1] < b[s]) return false;
        if (!same(a[s], a[s + 1], b[s], b[s + 1]))
          differing.push_back({i, static_cast<SlotPlaces::Table>(t), static_cast<int32_t>(s), a[s], a[s + 1]});
      }
      wasAt = a.back();
      isAt = b.back();
    }
  }
  return same(wasAt, wasSize, isAt, isSize);
}

using SlotRecords::WithSlot;

// A layer's head as the file holds it: its visibility and drawing order
// (the sizes of its tables match the drawing's, the places said so; the
// counts are what a recount gives).
struct Head {
  size_t layer = 0;
  bool visible = true;
  std::vector<std::unique_ptr<TDrawingOrder>> order;
};

Head ReadHead(size_t layer, const uchar* bytes, uint32_t from, uint32_t to, int32_t version) {
  QByteArray copy(reinterpret_cast<const char*>(bytes + from), qsizetype(to - from));
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BinaryStream s(&buffer);
  RecordReader r(s, version);
  Head h;
  h.layer = layer;
  h.visible = s.ReadBoolean();
  for (int k = 0; k < 19; ++k) s.ReadInt32();  // the counts, the sizes, the animations'
  const int32_t d = s.ReadInt32();
  if (d < -1) throw std::runtime_error("bad drawing-order size");
  s.CheckCount(int64_t{d} + 1, 13, int64_t{1} << 24);
  h.order.resize(static_cast<size_t>(int64_t{d} + 1));
  for (auto& entry : h.order) {
    entry = std::make_unique<TDrawingOrder>();
    entry->Read(r);
  }
  if (s.BytesLeft() != 0) throw std::runtime_error("a layer's head does not read whole");
  return h;
}

// Reads the record at w's place of `bytes` into w's slot; false unless it
// reads whole. The hover's mark stays as the hover left it on what stands,
// as after a drag's Undo: it follows the mouse, which stands where it is;
// what comes back has none, as a drawing read whole has, until the hover
// finds it.
bool ReadRecord(const Differing& w, const uchar* bytes, int32_t version) {
  return SlotRecords::ReadInPlace(w.layer, w.table, w.slot, reinterpret_cast<const char*>(bytes + w.from),
                                  qsizetype(w.to - w.from), version, true);
}

// The table of a drawable kind of the drawing order; kTables for none.
SlotPlaces::Table TableOfDrawable(uint64_t type) {
  const SlotPlaces::Table t = SlotRecords::TableOfType(type);
  return t == SlotPlaces::kGroups ? SlotPlaces::kTables : t;
}
uint64_t DrawableOfTable(SlotPlaces::Table t) {
  switch (t) {
    case SlotPlaces::kSegments: return Segment;
    case SlotPlaces::kCircles: return Circle;
    case SlotPlaces::kEllipses: return Ellipse;
    case SlotPlaces::kBeziers: return Bezier;
    case SlotPlaces::kPolygones: return Polygone;
    case SlotPlaces::kPolyBeziers: return PolyBezier;
    default: return 0;
  }
}

// A deletion moves every element drawn after what it took one place down
// the drawing order, and each element keeps its place in its record: given
// the place the file's drawing order gives it, a record that then writes as
// the file holds it needs no reading back, nor a repair on the screen.
// `placed` tells which of `differing` are so.
void PlaceFromHeads(const std::vector<Head>& heads, const std::vector<Differing>& differing, const uchar* was,
                    std::vector<bool>& placed) {
  for (const Head& h : heads) {
    TLayer& L = *LayerModule::Layers[h.layer + 1];
    LayerModule::CurrentLayer = &L;
    CurrentLayerIndex = static_cast<int32_t>(h.layer + 1);
    std::array<std::vector<int32_t>, SlotPlaces::kTables> place;
    for (size_t k = 0; k < h.order.size(); ++k) {
      const SlotPlaces::Table t = TableOfDrawable(h.order[k]->Type);
      if (t == SlotPlaces::kTables || h.order[k]->Index < 0) continue;
      std::vector<int32_t>& v = place[size_t(t)];
      const auto i = static_cast<size_t>(h.order[k]->Index);
      if (i >= v.size()) v.resize(i + 1, -1);
      v[i] = static_cast<int32_t>(k);
    }
    for (size_t d = 0; d < differing.size(); ++d) {
      const Differing& w = differing[d];
      if (w.layer != h.layer || w.table == SlotPlaces::kHead || w.table >= SlotPlaces::kTables) continue;
      const std::vector<int32_t>& v = place[size_t(w.table)];
      if (w.slot < 0 || static_cast<size_t>(w.slot) >= v.size() || v[size_t(w.slot)] < 0) continue;
      L.WithDrawable(DrawableOfTable(w.table), w.slot, [&](auto& e) {
        const int32_t before = e.DrawingOrder;
        e.DrawingOrder = v[size_t(w.slot)];
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
          BinaryStream s(&buffer);
          RecordWriter rw(s, DocumentFile::kCurrentVersion);
          e.Write(rw);
          s.Sync();
        }
        placed[d] = bytes.size() == qsizetype(w.to - w.from) &&
                    std::memcmp(bytes.constData(), was + w.from, size_t(bytes.size())) == 0;
        if (!placed[d]) e.DrawingOrder = before;
      });
    }
  }
}

// A record read back holds what the redraw and the hover's index follow:
// marked in its layer's journal, its frame as written.
void MarkPutBack(const Differing& w) { SlotRecords::MarkPutBack(w.layer, w.table, w.slot); }
}  // namespace

std::shared_ptr<DrawingAside::Writing> WriteAside(const QString& folder) {
  Forget();
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (!LayerModule::Layers[i]) return DrawingAside::Start(folder);
  // The copy for recovery holds the drawing as it stands, and where its
  // records lie is known: the step is a second name of it.
  if (RecoveryCopy::ForADrag shared = RecoveryCopy::ShareForADrag(folder); shared.writing) {
    if (shared.places && PlacesOfTheLayers(*shared.places)) {
      Kept k;
      k.places = *shared.places;
      k.fileSize = DrawingAside::SizeOf(*shared.writing);
      Keep(std::move(k));
    }
    return shared.writing;
  }
  // A large drawing is written by a copy of the program made now, which
  // notes the places as it writes.
  if (std::shared_ptr<NotedPlaces::Shared> noted = NotedPlaces::Shared::ForTheDrawing()) {
    if (std::shared_ptr<DrawingAside::Writing> behind = DrawingAside::StartBehind(folder, noted)) {
      Kept k;
      k.behind = behind;
      k.noted = std::move(noted);
      Keep(std::move(k));
      return behind;
    }
  }
  std::vector<SlotPlaces::OfLayer> places;
  std::shared_ptr<DrawingAside::Writing> writing = SlotRecords::WriteNotingPlaces(folder, places);
  if (!writing || !PlacesOfTheLayers(places)) return writing;
  Kept k;
  k.places = std::move(places);
  k.fileSize = DrawingAside::SizeOf(*writing);
  Keep(std::move(k));
  return writing;
}

void StoredAs(int32_t n) {
  if (State().on && State().step == 0) State().step = n;
}

void Forget() {
  State() = Kept{};
  DeletionRecords::Forget();
}

void PlacesKept(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places, int64_t& size,
                std::shared_ptr<NotedPlaces::Shared>& noted) {
  Kept k = std::move(State());
  State() = Kept{};
  if (!k.on || k.step != n) return;
  // The copy of the program still writing is not waited for: what it
  // notes is taken once it has ended.
  if (k.behind && (!DrawingAside::Ended(*k.behind) || !Settle(k))) {
    noted = std::move(k.noted);
    return;
  }
  if (k.fileSize <= 0 || !PlacesOfTheLayers(k.places)) return;
  try {
    places = std::make_shared<const std::vector<SlotPlaces::OfLayer>>(std::move(k.places));
    size = k.fileSize;
  } catch (const std::bad_alloc&) {
  }
}

bool Keeps(int32_t n) { return State().on && n > 0 && State().step == n; }

bool BeingWritten() { return State().on && State().behind && !DrawingAside::Ended(*State().behind); }

std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesTakenBack(int64_t& size) {
  TakenBack t = std::exchange(LastTakenBack(), TakenBack{});
  size = t.size;
  return t.places;
}

bool TakeBack(int32_t n, QFile& file, const std::function<void()>& beforePutting) {
  LastTakenBack() = TakenBack{};
  Kept k = std::move(State());
  State() = Kept{};
  if (!k.on || k.step != n || n <= 0 || !Settle(k) || !PlacesOfTheLayers(k.places)) return false;
  for (size_t i = 0; i < k.layers.size(); ++i)
    if (k.layers[i].lock() != LayerModule::Layers[i + 1]) return false;
  if (DragStepRecord::DrawingFrame() != k.frame || file.size() != k.fileSize) return false;
  uchar* was = file.map(0, k.fileSize);
  if (!was) return false;
  struct Unmap {
    QFile& f;
    uchar* m;
    ~Unmap() { f.unmap(m); }
  } unmap{file, was};
  if (was[4] != 0) return false;
  const int32_t version = qFromLittleEndian<int32_t>(was);
  if (version != DocumentFile::kCurrentVersion) return false;

  // The drawing as it stands, written as a step is (the journals left as
  // they are), with its places.
  std::vector<SlotPlaces::OfLayer> nowPlaces;
  QByteArray now;
  {
    struct Quiet {
      bool quiet = TLayer::QuietWrites;
      Quiet() { TLayer::QuietWrites = true; }
      ~Quiet() {
        TLayer::QuietWrites = quiet;
        SlotPlaces::Sink = nullptr;
      }
    } quiet;
    SlotPlaces::Sink = &nowPlaces;
    try {
      now = DocumentFile::ToBytes();
    } catch (const std::exception&) {
      return false;
    }
  }
  std::vector<Differing> differing;
  if (!CompareRecords(was, k.fileSize, k.places, now, nowPlaces, differing)) return false;
  now = QByteArray();
  // Past a quarter of a large file, reading it whole costs about the same
  // (a small one costs nothing either way).
  int64_t bytes = 0;
  for (const Differing& d : differing) bytes += int64_t{d.to} - d.from;
  if (bytes > k.fileSize / 4 && bytes > kSmallFile) return false;

  std::vector<Head> heads;
  try {
    for (const Differing& d : differing)
      if (d.table == SlotPlaces::kHead) heads.push_back(ReadHead(d.layer, was, d.from, d.to, version));
  } catch (const std::exception&) {
    return false;
  }
  CurrentLayerKeeper keep;
  struct Reading {
    bool was = ReadingMode;
    Reading() { ReadingMode = true; }
    ~Reading() { ReadingMode = was; }
  } reading;
  if (beforePutting) beforePutting();
  // From here on the drawing is being changed: a record that does not read
  // whole leaves it to the reading of the whole file, which replaces it.
  std::vector<bool> touched(k.layers.size(), false);
  std::vector<bool> placed(differing.size(), false);
  try {
    {
      struct Quiet {
        bool quiet = TLayer::QuietWrites;
        Quiet() { TLayer::QuietWrites = true; }
        ~Quiet() { TLayer::QuietWrites = quiet; }
      } quiet;
      PlaceFromHeads(heads, differing, was, placed);
    }
    for (size_t i = 0; i < differing.size(); ++i) {
      const Differing& d = differing[i];
      touched[d.layer] = true;
      if (d.table == SlotPlaces::kHead || placed[i]) continue;
      if (!ReadRecord(d, was, version)) return false;
    }
    for (Head& h : heads) {
      TLayer& L = *LayerModule::Layers[h.layer + 1];
      L.Visible = h.visible;
      L.DrawingOrderList = std::move(h.order);
    }
  } catch (const std::exception&) {
    return false;
  }
  SlotTable::MarkFreed();
  for (size_t i = 0; i < differing.size(); ++i)
    if (!placed[i]) MarkPutBack(differing[i]);
  for (size_t i = 0; i < touched.size(); ++i) {
    if (!touched[i]) continue;
    TLayer& L = *LayerModule::Layers[i + 1];
    LayerModule::CurrentLayer = &L;
    CurrentLayerIndex = static_cast<int32_t>(i + 1);
    // As a layer read whole ends: the drawing order renewed from what the
    // slots hold, and what is kept of the layer's shape worked out again.
    L.UpdateDrawingOrder();
    L.CheckDrawingOrderList();
  }
  try {
    LastTakenBack() = {std::make_shared<const std::vector<SlotPlaces::OfLayer>>(std::move(k.places)), k.fileSize};
  } catch (const std::bad_alloc&) {
  }
  return true;
}
}  // namespace CommandStepRecord
