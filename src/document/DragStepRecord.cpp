#include "document/DragStepRecord.h"

#include "canvas/Paper.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/NotedPlaces.h"
#include "document/RecoveryCopy.h"
#include "document/SlotRecords.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotPlaces.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "platform/BinaryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace DragStepRecord {
// A drag changes none of it; anything that does (a command takes its own
// step) makes the whole file be read.
QByteArray DrawingFrame() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    BinaryStream s(&buffer);
    RecordWriter w(s, DocumentFile::kCurrentVersion);
    LiveCanvas().CSInitRect.Write(w);
    UserRect.Write(w);
    s.WriteColor(LiveCanvas().BackgroundColor);
    s.WriteBoolean(LayerModule::TheBkPict && (LayerModule::BackGroundPicture || LayerModule::TheBkPict->Missing));
    s.Sync();
  }
  // The same picture object, not only the same flag.
  const auto* picture = LayerModule::TheBkPict.get();
  bytes.append(reinterpret_cast<const char*>(&picture), sizeof picture);
  return bytes;
}

namespace {

struct KeptLayer {
  std::weak_ptr<TLayer> layer;
  uint64_t shapeChanges = 0;
  bool visible = true;
  QString name;
  uint64_t serial = 0;
};

struct Kept {
  bool on = false;
  int32_t step = 0;  // the snapshot it became; 0 while not yet stored
  int64_t fileSize = 0;
  QByteArray frame;
  std::vector<SlotPlaces::OfLayer> places;  // in the order of the layers written
  std::vector<KeptLayer> layers;            // the same order: Layers[1] ...
  // The file written, open: the step's whatever name it has by now.
  std::shared_ptr<QFile> file;
  // While a copy of the program writes the file: its writing and the
  // places it notes. The size and places are taken once it has ended.
  std::shared_ptr<DrawingAside::Writing> behind;
  std::shared_ptr<NotedPlaces::Shared> noted;
  // The records a command held before it wrote them (HoldRecords).
  std::vector<SlotRecords::KeptRecord> held;
};
Kept& State() {
  static Kept k;
  return k;
}

void StopJournals() {
  for (const auto& L : LayerModule::Layers)
    if (L) L->Changes.StopKeepingSince();
}

// The table of a layer a journal's element entry names; kTables for none.
SlotPlaces::Table TableOf(uint64_t type) { return SlotRecords::TableOfType(type); }

using SlotRecords::WithSlot;

// One slot to be put back: its layer, its table and where its record lies.
struct Wanted {
  size_t layer = 0;
  SlotPlaces::Table table = SlotPlaces::kPoints;
  int32_t slot = 0;
  uint32_t from = 0, to = 0;
  bool operator<(const Wanted& o) const { return from < o.from; }
};

// Besides what the journal lists, what is worked out of a point moved is
// written without a mark of its own (an element's frame follows its points,
// a group's its members'): the elements drawn from a point listed and the
// groups holding an element listed are put back too.
void AddWhatFollows(const TLayer& L, const ChangeJournal::Since& since, std::vector<ChangeJournal::Element>& elements) {
  std::vector<bool> moved(L.Points.size(), false);
  for (int32_t p : since.points)
    if (static_cast<size_t>(p) < moved.size()) moved[size_t(p)] = true;
  std::vector<ChangeJournal::Element> listed = since.elements;
  if (!since.points.empty()) {
    auto drawnFromMoved = [&](uint64_t type, int32_t slot, std::vector<ChangeJournal::Element>* members) {
      bool found = false;
      ChangeMarks::ForEachPart(
          L, type, slot,
          [&](int32_t p) { found = found || (static_cast<size_t>(p) < moved.size() && moved[size_t(p)]); },
          [&](uint64_t t, int32_t s) {
            if (members) members->push_back({t, s});
          });
      return found;
    };
    std::vector<ChangeJournal::Element> members;
    for (const auto& entry : L.DrawingOrderList) {
      if (!entry) continue;
      members.clear();
      if (!drawnFromMoved(entry->Type, entry->Index, &members)) continue;
      listed.push_back({entry->Type, entry->Index});
      // A side or a part of a path keeps a frame of its own.
      for (const ChangeJournal::Element& m : members)
        if (drawnFromMoved(m.type, m.slot, nullptr)) listed.push_back(m);
    }
  }
  if (listed.empty()) return;
  auto less = [](const ChangeJournal::Element& a, const ChangeJournal::Element& b) {
    return TableOf(a.type) != TableOf(b.type) ? TableOf(a.type) < TableOf(b.type) : a.slot < b.slot;
  };
  std::sort(listed.begin(), listed.end(), less);
  for (int32_t g = 0, last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex); g <= last; ++g) {
    const TGroup& group = *L.Groups[static_cast<size_t>(g)];
    if (IsOfKind(group.Kind, CanbeDeleted)) continue;
    for (int32_t k = 0; k < group.NbrElementsInGroup && static_cast<size_t>(k) < group.ElementIndex.size() &&
                        static_cast<size_t>(k) < group.ElementKind.size();
         ++k) {
      const ChangeJournal::Element member{group.ElementKind[size_t(k)], group.ElementIndex[size_t(k)]};
      if (std::binary_search(listed.begin(), listed.end(), member, less)) {
        listed.push_back({Group, g});
        break;
      }
    }
  }
  elements.insert(elements.end(), listed.begin(), listed.end());
}

// The slots the journals kept since the drag began, with their places;
// false when they cannot all be put back from the file.
bool CollectWanted(const Kept& k, std::vector<Wanted>& wanted) {
  for (size_t i = 0; i < k.layers.size(); ++i) {
    const TLayer& L = *LayerModule::Layers[i + 1];
    const ChangeJournal::Since* since = L.Changes.KeptSince();
    const auto& starts = k.places[i].starts;
    auto add = [&](SlotPlaces::Table t, int32_t slot) {
      const auto& s = starts[t];
      if (slot < 0 || static_cast<size_t>(slot) + 1 >= s.size()) return false;
      wanted.push_back({i, t, slot, s[size_t(slot)], s[size_t(slot) + 1]});
      return true;
    };
    std::vector<ChangeJournal::Element> elements;
    AddWhatFollows(L, *since, elements);
    for (int32_t p : since->points)
      if (!add(SlotPlaces::kPoints, p)) return false;
    for (const ChangeJournal::Element& e : elements)
      if (!add(TableOf(e.type), e.slot)) return false;
    for (int32_t f : since->constructions)
      if (!add(SlotPlaces::kFunctions, f)) return false;
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.from == b.from; }),
               wanted.end());
  return true;
}

// Whether the drawing still stands as the file was written, but for the
// slots the journals kept: the same layers (the same objects, each still
// keeping), none reshaped, the same paper and background.
bool SameFrame(const Kept& k) {
  if (LayerModule::Layers.size() != k.layers.size() + 1) return false;
  for (size_t i = 0; i < k.layers.size(); ++i) {
    const std::shared_ptr<TLayer> L = k.layers[i].layer.lock();
    if (!L || L != LayerModule::Layers[i + 1] || L->Serial != k.layers[i].serial) return false;
    const ChangeJournal::Since* since = L->Changes.KeptSince();
    if (!since || since->everything || L->Changes.ShapeChanges() != k.layers[i].shapeChanges) return false;
    if (L->Visible != k.layers[i].visible || L->Name != k.layers[i].name) return false;
  }
  return DrawingFrame() == k.frame;
}

// Reads `bytes` as the record of w's slot; false unless it reads whole, to
// its last byte.
bool ReadRecord(const Wanted& w, const QByteArray& bytes, int32_t version) {
  return SlotRecords::ReadInPlace(w.layer, w.table, w.slot, bytes.constData(), bytes.size(), version, false);
}

QByteArray WriteRecord(const Wanted& w) { return SlotRecords::RecordBytes(w.layer, w.table, w.slot); }

// An element's record holds its frame: reading it back writes the frame
// as no evaluation does, and the layer's extent, kept in parts, is told.
void MarkPutBack(const Wanted& w) { SlotRecords::MarkPutBack(w.layer, w.table, w.slot); }

// Puts the records in; on a record that does not read whole, what was put
// in goes back as it was (`now`) and the answer is false.
bool PutRecords(const std::vector<Wanted>& wanted, const std::vector<QByteArray>& before,
                const std::vector<QByteArray>& now, int32_t version) {
  size_t done = 0;
  bool whole = true;
  try {
    for (; done < wanted.size() && whole; ++done) whole = ReadRecord(wanted[done], before[done], version);
  } catch (const std::exception&) {
    whole = false;
    ++done;  // the one that threw may be half read
  }
  if (whole) return true;
  for (size_t k = 0; k < done; ++k) {
    try {
      ReadRecord(wanted[k], now[k], DocumentFile::kCurrentVersion);
    } catch (const std::exception&) {
      // A record this program just wrote reads back; should it not, the
      // redraw at least shows what the slots hold.
    }
    MarkPutBack(wanted[k]);
  }
  return false;
}
}  // namespace

namespace {
// Keeps, from the instant the drawing was written (or the copy that writes
// it was made), what the layers' journals mark.
void KeepFromNow(Kept&& k) {
  k.on = true;
  k.frame = DrawingFrame();
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    const std::shared_ptr<TLayer>& L = LayerModule::Layers[i];
    k.layers.push_back({L, L->Changes.ShapeChanges(), L->Visible, L->Name, L->Serial});
  }
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) LayerModule::Layers[i]->Changes.KeepSince();
  State() = std::move(k);
}

// The file a copy of the program wrote: once it has ended (waited for),
// its size and the places it noted, which must be those of the layers the
// drag began on. False when they cannot be had: the step is then read
// whole.
bool Settle(Kept& k) {
  if (!k.behind) return true;
  const std::shared_ptr<DrawingAside::Writing> writing = std::move(k.behind);
  const std::shared_ptr<NotedPlaces::Shared> noted = std::move(k.noted);
  const int64_t size = DrawingAside::SizeOf(*writing);
  std::vector<SlotPlaces::OfLayer> places;
  int64_t notedSize = -1;
  if (size <= 0 || !k.file || k.file->size() != size || !noted || !noted->Take(places, notedSize) ||
      notedSize != size || places.size() != k.layers.size())
    return false;
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].serial != k.layers[i].serial) return false;
  k.fileSize = size;
  k.places = std::move(places);
  return true;
}
}  // namespace

std::shared_ptr<DrawingAside::Writing> WriteAside(const QString& folder) {
  Forget();
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (!LayerModule::Layers[i]) return DrawingAside::Start(folder);
  // The copy for recovery holds the drawing as it stands, and where its
  // records lie is known: the step is a second name of it, and nothing is
  // written.
  if (RecoveryCopy::ForADrag shared = RecoveryCopy::ShareForADrag(folder); shared.writing) {
    Kept k;
    k.fileSize = DrawingAside::SizeOf(*shared.writing);
    k.file = DrawingAside::OpenToRead(*shared.writing);
    k.places = *shared.places;
    if (k.file && SlotRecords::PlacesOfTheLayers(k.places)) {
      KeepFromNow(std::move(k));
      return shared.writing;
    }
  }
  // A large drawing is written by a copy of the program made now: the
  // first move waits for the copy to be made, not for the records.
  if (std::shared_ptr<NotedPlaces::Shared> noted = NotedPlaces::Shared::ForTheDrawing()) {
    if (std::shared_ptr<DrawingAside::Writing> behind = DrawingAside::StartBehind(folder, noted)) {
      Kept k;
      // Opened before the step is named: it reads the same under any name.
      k.file = DrawingAside::OpenWhileWritten(*behind);
      k.behind = behind;
      k.noted = std::move(noted);
      if (k.file) KeepFromNow(std::move(k));
      return behind;
    }
  }
  std::vector<SlotPlaces::OfLayer> places;
  std::shared_ptr<DrawingAside::Writing> writing = SlotRecords::WriteNotingPlaces(folder, places);
  if (!writing || !SlotRecords::PlacesOfTheLayers(places)) return writing;
  Kept k;
  k.fileSize = DrawingAside::SizeOf(*writing);
  k.file = DrawingAside::OpenToRead(*writing);
  k.places = std::move(places);
  KeepFromNow(std::move(k));
  return writing;
}

void StoredAs(int32_t n) {
  if (State().on && State().step == 0) State().step = n;
}

void Forget() {
  if (!State().on) return;
  State() = Kept{};
  StopJournals();
}

bool Keeps(int32_t n) { return State().on && State().step == n; }

bool Keeping() { return State().on; }

void HoldRecords(std::vector<SlotRecords::KeptRecord> records) {
  if (State().on) State().held = std::move(records);
}

bool TakeBackHeld(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places, int64_t& size,
                  std::shared_ptr<NotedPlaces::Shared>& noted) {
  Kept& k = State();
  if (!k.on || k.step != n || n <= 0 || k.held.empty() || !SameFrame(k)) return false;
  // Every slot the journals marked since the step, with what follows from
  // it, is one whose record is held.
  auto less = [](const SlotRecords::KeptRecord& a, const SlotRecords::KeptRecord& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.table != b.table ? a.table < b.table : a.slot < b.slot;
  };
  std::vector<SlotRecords::KeptRecord> held = k.held;
  std::sort(held.begin(), held.end(), less);
  auto isHeld = [&](size_t layer, SlotPlaces::Table t, int32_t slot) {
    return std::binary_search(held.begin(), held.end(), SlotRecords::KeptRecord{layer, t, slot, {}}, less);
  };
  for (size_t i = 0; i < k.layers.size(); ++i) {
    const TLayer& L = *LayerModule::Layers[i + 1];
    const ChangeJournal::Since* since = L.Changes.KeptSince();
    for (int32_t p : since->points)
      if (!isHeld(i, SlotPlaces::kPoints, p)) return false;
    for (int32_t f : since->constructions)
      if (!isHeld(i, SlotPlaces::kFunctions, f)) return false;
    std::vector<ChangeJournal::Element> elements;
    AddWhatFollows(L, *since, elements);
    for (const ChangeJournal::Element& e : elements)
      if (TableOf(e.type) == SlotPlaces::kTables || !isHeld(i, TableOf(e.type), e.slot)) return false;
  }
  // On a record that does not read whole the drawing is left as it stood,
  // and the records are read from the step's file.
  if (!SlotRecords::PutBack(k.held, false)) return false;
  places = k.places.empty() ? nullptr : std::make_shared<const std::vector<SlotPlaces::OfLayer>>(std::move(k.places));
  size = k.behind ? -1 : k.fileSize;
  noted = k.behind ? k.noted : nullptr;
  Forget();
  return true;
}

bool BeingWritten() { return State().on && State().behind && !DrawingAside::Ended(*State().behind); }

struct Spliced {
  std::shared_ptr<QFile> source;
  int64_t size = 0;
  // The records that go in, in place of the file's bytes from `from` to `to`.
  struct Record {
    uint32_t from = 0, to = 0;
    QByteArray bytes;
  };
  std::vector<Record> records;
  // Where each slot's record lies in the file made, and its size.
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
  int64_t writtenSize = 0;
};

std::shared_ptr<const Spliced> Splice(int32_t n) {
  Kept& k = State();
  if (!k.on || k.step != n || n <= 0 || !k.file || !SameFrame(k)) return nullptr;
  if (!Settle(k)) {
    Forget();
    return nullptr;
  }

  std::vector<Wanted> wanted;
  if (!CollectWanted(k, wanted)) return nullptr;
  // Past a quarter of the file, writing it whole costs about the same.
  int64_t bytes = 0;
  for (const Wanted& w : wanted) bytes += int64_t{w.to} - w.from;
  if (bytes > k.fileSize / 4) return nullptr;
  char head[DocumentFile::kHeaderBytes];
  if (k.file->size() != k.fileSize ||
      ::pread(k.file->handle(), head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) || head[4] != 0 ||
      qFromLittleEndian<int32_t>(head) != DocumentFile::kCurrentVersion)
    return nullptr;
  int64_t last = DocumentFile::kHeaderBytes;
  for (const Wanted& w : wanted) {
    if (w.from < last || w.to < w.from || w.to > k.fileSize) return nullptr;
    last = w.to;
  }
  auto s = std::make_shared<Spliced>();
  s->source = k.file;
  s->size = k.fileSize;
  CurrentLayerKeeper keep;
  // Written as a step's file is written: the journals stay as they are.
  struct Quiet {
    bool reading = ReadingMode, quiet = TLayer::QuietWrites;
    Quiet() { ReadingMode = true, TLayer::QuietWrites = true; }
    ~Quiet() { ReadingMode = reading, TLayer::QuietWrites = quiet; }
  } quiet;
  try {
    s->records.reserve(wanted.size());
    for (const Wanted& w : wanted) s->records.push_back({w.from, w.to, WriteRecord(w)});
    // Where each slot's record lies in the file made: as in the step's,
    // moved by what the records put in before it add or take.
    auto places = std::make_shared<std::vector<SlotPlaces::OfLayer>>(k.places);
    size_t r = 0;
    int64_t moved = 0;
    for (SlotPlaces::OfLayer& layer : *places)
      for (std::vector<uint32_t>& starts : layer.starts)
        for (uint32_t& start : starts) {
          for (; r < s->records.size() && s->records[r].to <= start; ++r)
            moved += s->records[r].bytes.size() - (int64_t{s->records[r].to} - s->records[r].from);
          start = static_cast<uint32_t>(start + moved);
        }
    for (; r < s->records.size(); ++r)
      moved += s->records[r].bytes.size() - (int64_t{s->records[r].to} - s->records[r].from);
    s->writtenSize = s->size + moved;
    s->places = std::move(places);
  } catch (const std::exception&) {
    return nullptr;
  }
  return s;
}

namespace {
// Copies `length` bytes of `in` from `from` to the end of `out`, within the
// system where it can.
bool CopyRangeOfFile(int in, int64_t from, int64_t length, int out) {
  off_t at = from;
  while (length > 0) {
    const ssize_t n = ::copy_file_range(in, &at, out, nullptr, size_t(length), 0);
    if (n <= 0) break;
    length -= n;
  }
  char buffer[1 << 16];
  while (length > 0) {
    const ssize_t n = ::pread(in, buffer, size_t(std::min<int64_t>(length, sizeof buffer)), at);
    if (n <= 0) return false;
    for (ssize_t done = 0; done < n;) {
      const ssize_t m = ::write(out, buffer + done, size_t(n - done));
      if (m <= 0) return false;
      done += m;
    }
    at += n;
    length -= n;
  }
  return true;
}
bool WriteAllOf(int out, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t m = ::write(out, bytes.constData() + done, size_t(bytes.size() - done));
    if (m <= 0) return false;
    done += m;
  }
  return true;
}
}  // namespace

bool WriteSpliced(const Spliced& s, QFile& out) {
  const int in = s.source->handle(), to = out.handle();
  if (in < 0 || to < 0) return false;
  int64_t at = 0;
  for (const Spliced::Record& r : s.records) {
    if (!CopyRangeOfFile(in, at, int64_t{r.from} - at, to) || !WriteAllOf(to, r.bytes)) return false;
    at = r.to;
  }
  return CopyRangeOfFile(in, at, s.size - at, to);
}

std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesOf(const Spliced& s, int64_t& size) {
  size = s.writtenSize;
  return s.places;
}

namespace {
struct TakenBack {
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
  int64_t size = -1;
};
TakenBack& LastTakenBack() {
  static TakenBack t;
  return t;
}
}  // namespace

std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesTakenBack(int64_t& size) {
  TakenBack t = std::exchange(LastTakenBack(), TakenBack{});
  size = t.size;
  return t.places;
}

bool TakeBack(int32_t n, const QString& path, const std::function<void()>& beforePutting) {
  LastTakenBack() = TakenBack{};
  Kept k = std::move(State());
  State() = Kept{};
  struct Stop {
    ~Stop() { StopJournals(); }
  } stop;
  if (!k.on || k.step != n || n <= 0 || !SameFrame(k) || !Settle(k)) return false;
  std::vector<Wanted> wanted;
  if (!CollectWanted(k, wanted)) return false;
  // Past a quarter of the file, reading it whole costs about the same.
  int64_t bytes = 0;
  for (const Wanted& w : wanted) bytes += int64_t{w.to} - w.from;
  if (bytes > k.fileSize / 4) return false;
  StopJournals();

  std::vector<QByteArray> before(wanted.size()), now(wanted.size());
  int32_t version = 0;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != k.fileSize) return false;
    const QByteArray head = file.read(DocumentFile::kHeaderBytes);
    if (head.size() != DocumentFile::kHeaderBytes || head.at(4) != 0) return false;
    version = qFromLittleEndian<int32_t>(head.constData());
    if (version != DocumentFile::kCurrentVersion) return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
      const qint64 length = qint64{wanted[i].to} - wanted[i].from;
      if (length < 0 || !file.seek(wanted[i].from)) return false;
      before[i] = file.read(length);
      if (before[i].size() != length) return false;
    }
  }
  CurrentLayerKeeper keep;
  struct Reading {
    bool was = ReadingMode;
    Reading() { ReadingMode = true; }
    ~Reading() { ReadingMode = was; }
  } reading;
  try {
    for (size_t i = 0; i < wanted.size(); ++i) now[i] = WriteRecord(wanted[i]);
  } catch (const std::exception&) {
    return false;
  }
  if (beforePutting) beforePutting();
  if (!PutRecords(wanted, before, now, version)) return false;
  for (const Wanted& w : wanted) MarkPutBack(w);
  try {
    LastTakenBack() = {std::make_shared<const std::vector<SlotPlaces::OfLayer>>(std::move(k.places)), k.fileSize};
  } catch (const std::bad_alloc&) {
  }
  return true;
}
}  // namespace DragStepRecord
