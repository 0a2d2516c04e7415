#pragma once
// One slot's record of a layer, read back in place: what the Undo of a drag
// and of a command puts back of the drawing without reading it whole.
#include "model/layers/SlotPlaces.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace DrawingAside {
class Writing;
}

namespace SlotRecords {
// The drawing written aside in `folder` at once (DrawingAside::Start), the
// places of its records noted in `places` as it goes.
std::shared_ptr<DrawingAside::Writing> WriteNotingPlaces(const QString& folder, std::vector<SlotPlaces::OfLayer>& places);

// Whether `places` are those of the drawing's layers as they stand: one for
// each, in order, each of the same layer (its serial).
bool PlacesOfTheLayers(const std::vector<SlotPlaces::OfLayer>& places);

// The table of a layer that holds elements of the drawing-order type
// `type` (or groups); kTables for none.
SlotPlaces::Table TableOfType(uint64_t type);

// Calls f on the element in `slot` of table t of L.
template <typename F>
void WithSlot(TLayer& L, SlotPlaces::Table t, int32_t slot, F f) {
  switch (t) {
    case SlotPlaces::kPoints: return f(SlotTable::Slot(L.Points, slot));
    case SlotPlaces::kSegments: return f(SlotTable::Slot(L.Segments, slot));
    case SlotPlaces::kCircles: return f(SlotTable::Slot(L.Circles, slot));
    case SlotPlaces::kEllipses: return f(SlotTable::Slot(L.Ellipses, slot));
    case SlotPlaces::kBeziers: return f(SlotTable::Slot(L.Beziers, slot));
    case SlotPlaces::kPolygones: return f(SlotTable::Slot(L.Polygones, slot));
    case SlotPlaces::kPolyBeziers: return f(SlotTable::Slot(L.PolyBeziers, slot));
    case SlotPlaces::kGroups: return f(SlotTable::Slot(L.Groups, slot));
    case SlotPlaces::kFunctions: return f(SlotTable::Slot(L.Functions, slot));
    case SlotPlaces::kAnimations: return f(SlotTable::Slot(L.AnimatedObject, slot));
    case SlotPlaces::kHead:
    case SlotPlaces::kTables: break;
  }
  throw std::logic_error("no such table");
}

// Reads the `size` bytes at `data` as the record of `slot` of table t of
// layer `layer` (0 the first), that layer made the current one as a read of
// the drawing leaves it; false unless they read whole, to the last byte.
// The hover's mark stays as the hover left it (it follows the mouse, which
// stands where it is); with `unmarkDeleted`, a slot that was deleted comes
// back with none, as a drawing read whole has, until the hover finds it.
bool ReadInPlace(size_t layer, SlotPlaces::Table t, int32_t slot, const char* data, qsizetype size, int32_t version,
                 bool unmarkDeleted);

// A record read back holds what the redraw and the hover's index follow:
// marked in its layer's journal, an element's frame as written (no
// evaluation writes it so), the layer's extent told.
void MarkPutBack(size_t layer, SlotPlaces::Table t, int32_t slot);

// One slot's record as it stood when a command's step was taken, kept in
// memory, so that the Undo right after puts it back without the step's file.
struct KeptRecord {
  size_t layer = 0;  // 0 the first
  SlotPlaces::Table table = SlotPlaces::kPoints;
  int32_t slot = 0;
  QByteArray bytes;
};
// The record of `slot` of table t of layer `layer`, as a document holds it
// (written quietly: the layers' journals stay as they are).
QByteArray WriteRecord(size_t layer, SlotPlaces::Table t, int32_t slot);
// The same, written under the reading and writing modes in force; the layer
// is made current.
QByteArray RecordBytes(size_t layer, SlotPlaces::Table t, int32_t slot);
// Keeps the records of `wanted` ({layer, table, slot}; bytes are filled).
// False when one cannot be written.
bool Hold(std::vector<KeptRecord>& wanted);
// Puts the records held back into their slots and marks them put back
// (MarkPutBack). On a record that does not read whole, those put back go
// back as they were and the answer is false. `unmarkDeleted` as for
// ReadInPlace.
bool PutBack(const std::vector<KeptRecord>& records, bool unmarkDeleted);
}  // namespace SlotRecords
