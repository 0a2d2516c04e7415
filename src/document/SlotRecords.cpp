/*
 * Serializes single slots of a layer to bytes and reads such bytes back over the live elements.
 * Hold takes its bytes through WriteRecord and RecordBytes; PutBack first holds the present state
 * of the same slots, then sends each record through ReadInPlace and ends with MarkPutBack. Layer
 * numbers here count from 0 while LayerModule::Layers is used from index 1, hence the layer + 1
 * throughout. Reading and writing both switch the global current layer, and the reading and quiet
 * modes are globals too, set for a scope and then restored.
 */
#include "document/SlotRecords.h"

#include "document/DrawingAside.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/animation/TAnim.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "platform/BinaryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "document/DocumentFile.h"

#include <QBuffer>
#include <QByteArray>
#include <exception>

using namespace CGraphModule;

namespace SlotRecords {
std::shared_ptr<DrawingAside::Writing> WriteNotingPlaces(const QString& folder, std::vector<SlotPlaces::OfLayer>& places) {
  SlotPlaces::Sink = &places;
  std::shared_ptr<DrawingAside::Writing> writing;
  try {
    writing = DrawingAside::Start(folder);
  } catch (...) {
    // The sink points at the caller's vector, so it is cleared on the throwing path as well; left
    // set, it could outlive that vector.
    SlotPlaces::Sink = nullptr;
    throw;
  }
  SlotPlaces::Sink = nullptr;
  return writing;
}

SlotPlaces::Table TableOfType(uint64_t type) {
  switch (GetKind(type)) {
    case Segment: return SlotPlaces::kSegments;
    case Circle: return SlotPlaces::kCircles;
    case Ellipse: return SlotPlaces::kEllipses;
    case Bezier: return SlotPlaces::kBeziers;
    case Polygone: return SlotPlaces::kPolygones;
    case PolyBezier: return SlotPlaces::kPolyBeziers;
    case Group: return SlotPlaces::kGroups;
    default: return SlotPlaces::kTables;
  }
}

bool PlacesOfTheLayers(const std::vector<SlotPlaces::OfLayer>& places) {
  // Entry 0 of Layers has no counterpart in places: with 4 entries, places must hold 3, and
  // Layers[1] to Layers[3] are compared with places[0] to places[2].
  if (places.size() + 1 != LayerModule::Layers.size()) return false;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (!LayerModule::Layers[i] || LayerModule::Layers[i]->Serial != places[i - 1].serial) return false;
  return true;
}

bool ReadInPlace(size_t layer, SlotPlaces::Table t, int32_t slot, const char* data, qsizetype size, int32_t version,
                 bool unmarkDeleted) {
  TLayer& L = *LayerModule::Layers[layer + 1];
  LayerModule::CurrentLayer = &L;
  CurrentLayerIndex = static_cast<int32_t>(layer + 1);
  QByteArray copy(data, size);
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BinaryStream s(&buffer);
  RecordReader r(s, version);
  WithSlot(L, t, slot, [&](auto& e) {
    // Taken before Read, which may overwrite Kind. A slot both Selected and CanbeDeleted gives
    // false when unmarkDeleted is set, true otherwise.
    const bool marked = IsOfKind(e.Kind, Selected) && !(unmarkDeleted && IsOfKind(e.Kind, CanbeDeleted));
    e.Read(r);
    e.Kind = marked ? SetBit(e.Kind, Selected) : ResetBit(e.Kind, Selected);
  });
  if (t == SlotPlaces::kAnimations) SlotTable::Slot(L.AnimatedObject, slot).IndexDuCalque = L.IndexDuCalque;
  // By now the slot is already overwritten, so a caller that gets false has to put the former
  // record back itself.
  return s.BytesLeft() == 0;
}

void MarkPutBack(size_t layer, SlotPlaces::Table t, int32_t slot) {
  TLayer& L = *LayerModule::Layers[layer + 1];
  ChangeJournal& j = L.Changes;
  const auto element = [&](uint64_t type) {
    j.MarkElement(type, slot);
    L.MarkFrameWritten(type, slot);
  };
  switch (t) {
    case SlotPlaces::kPoints: return j.MarkPoint(slot);
    case SlotPlaces::kFunctions: return j.MarkConstruction(slot);
    case SlotPlaces::kSegments: return element(Segment);
    case SlotPlaces::kCircles: return element(Circle);
    case SlotPlaces::kEllipses: return element(Ellipse);
    case SlotPlaces::kBeziers: return element(Bezier);
    case SlotPlaces::kPolygones: return element(Polygone);
    case SlotPlaces::kPolyBeziers: return element(PolyBezier);
    case SlotPlaces::kGroups: return element(Group);
    case SlotPlaces::kHead:
    case SlotPlaces::kAnimations:
    case SlotPlaces::kTables: return;
  }
}

QByteArray WriteRecord(size_t layer, SlotPlaces::Table t, int32_t slot) {
  // The members save both modes before the constructor body sets them, and the destructor restores
  // them even when the write throws.
  struct Quiet {
    bool reading = ReadingMode, quiet = TLayer::QuietWrites;
    Quiet() { ReadingMode = true, TLayer::QuietWrites = true; }
    ~Quiet() { ReadingMode = reading, TLayer::QuietWrites = quiet; }
  } quiet;
  return RecordBytes(layer, t, slot);
}

QByteArray RecordBytes(size_t layer, SlotPlaces::Table t, int32_t slot) {
  TLayer& L = *LayerModule::Layers[layer + 1];
  LayerModule::CurrentLayer = &L;
  CurrentLayerIndex = static_cast<int32_t>(layer + 1);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  BinaryStream s(&buffer);
  RecordWriter rw(s, DocumentFile::kCurrentVersion);
  WithSlot(L, t, slot, [&](auto& e) { e.Write(rw); });
  s.Sync();
  return bytes;
}

bool Hold(std::vector<KeptRecord>& wanted) {
  CurrentLayerKeeper keep;
  try {
    // A throw midway leaves the earlier entries with new bytes and the later ones with their old
    // bytes, so the list is unusable after false.
    for (KeptRecord& h : wanted) h.bytes = WriteRecord(h.layer, h.table, h.slot);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool PutBack(const std::vector<KeptRecord>& records, bool unmarkDeleted) {
  CurrentLayerKeeper keep;
  // The copy supplies the slot addresses; Hold replaces its bytes with the present contents,
  // before anything is overwritten.
  std::vector<KeptRecord> now = records;
  if (!Hold(now)) return false;
  struct Reading {
    bool was = ReadingMode;
    Reading() { ReadingMode = true; }
    ~Reading() { ReadingMode = was; }
  } reading;
  size_t done = 0;
  bool whole = true;
  try {
    // The increment runs before whole is tested again, so a failed record is counted: if index 2
    // reads short, done is 3 and slots 0 to 2 are rolled back. A throw skips the increment, which
    // the catch makes up for.
    for (; done < records.size() && whole; ++done)
      whole = ReadInPlace(records[done].layer, records[done].table, records[done].slot, records[done].bytes.constData(),
                          records[done].bytes.size(), DocumentFile::kCurrentVersion, unmarkDeleted);
  } catch (const std::exception&) {
    whole = false;
    ++done;  // the one that threw may be half read
  }
  const std::vector<KeptRecord>& in = whole ? records : now;
  if (!whole) {
    for (size_t k = 0; k < done; ++k) {
      try {
        ReadInPlace(now[k].layer, now[k].table, now[k].slot, now[k].bytes.constData(), now[k].bytes.size(),
                    DocumentFile::kCurrentVersion, false);
      } catch (const std::exception&) {
        // A record this program just wrote reads back; should it not, the
        // redraw at least shows what the slot holds.
      }
    }
  }
  // After a rollback the slots touched are marked too, since they were rewritten twice; those
  // never reached stay unmarked.
  for (size_t k = 0; k < (whole ? in.size() : done); ++k) MarkPutBack(in[k].layer, in[k].table, in[k].slot);
  return whole;
}
}  // namespace SlotRecords
