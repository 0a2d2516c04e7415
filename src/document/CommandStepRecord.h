#pragma once
// The undo step of a command that changes records of the layers alone (a
// deletion: what it takes, what stood on it, the lists that named it, the
// drawing order): the step's file is the whole drawing as it stood before
// the command, written aside as a drag's step is (DrawingAside), with the
// place of each layer's head and of each slot's record noted. Its Undo
// writes the drawing as it now stands into memory, compares it with the
// file record by record, and reads back only the records that differ (and
// the head, with its drawing order, of a layer whose head differs): the
// drawing is then byte for byte what reading the whole file gives, what
// was put back is marked in the layers' journals (so that the redraw
// repairs its area and the hover's index follows it), and the file stays
// what crash recovery reads. Whatever differs outside the records and
// heads (the paper, the layers themselves, a table grown, a file not as
// written) leaves the drawing untouched and the Undo reads the whole file.
#include "model/layers/SlotPlaces.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFile;

namespace DrawingAside {
class Writing;
}
namespace NotedPlaces {
class Shared;
}

namespace CommandStepRecord {
// Writes the drawing as it stands aside for a command's step, noting where
// each record lies (the copy for recovery when it holds the drawing and its
// places; a copy of the program for a large drawing; here otherwise). Null
// as DrawingAside::Start is; nothing is then kept.
std::shared_ptr<DrawingAside::Writing> WriteAside(const QString& folder);
// The step written aside last became snapshot n.
void StoredAs(int32_t n);
// What was kept goes (another step was stored, the drawing was replaced).
void Forget();
// Whether something is kept for snapshot n.
bool Keeps(int32_t n);
// Puts back the records of snapshot n that differ from the drawing as it
// stands, read from `file` (the step's file, open; its position is left
// where it was). True when the drawing is now what reading the file gives;
// false, the drawing untouched, when that cannot be told. `beforePutting`
// is called once every check has passed, right before the records go in.
// What was kept goes either way.
bool TakeBack(int32_t n, QFile& file, const std::function<void()>& beforePutting = {});
// Where each record lies in the file of snapshot n (`places`, its `size`),
// or what notes it while a copy of the program writes it (`noted`); what
// was kept goes. Nothing when nothing is kept for n.
void PlacesKept(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places, int64_t& size,
                std::shared_ptr<NotedPlaces::Shared>& noted);
// Where each record lies in the file the last TakeBack read from, and its
// size; null when there is none. Given once.
std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesTakenBack(int64_t& size);
// Whether the step kept is still being written by a copy of the program
// (one made for a large drawing), which shares the program's pages until it
// ends.
bool BeingWritten();
}  // namespace CommandStepRecord
