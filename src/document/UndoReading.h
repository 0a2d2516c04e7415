#pragma once
// Reading an undo step back in place of the drawing: the records of what a
// drag or a command changed alone when they were kept (DragStepRecord,
// CommandStepRecord), the whole file otherwise. The rest of the undo
// steps: UndoModule.h.
#include "model/layers/SlotPlaces.h"

#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace NotedPlaces {
class Shared;
}

namespace UndoModule {
// The number of the last drag's step: reading it gives back the drawing as
// it stood before that drag.
int32_t& LastDragStep();
// Reads snapshot n in place of the drawing; the drawing stays when it cannot
// be read. True when read; `recordsOnly` then says whether only the records
// a drag or a command changed were (the file is then the drawing as it
// stands). With `unnamed`, the step is read from that file (a step never
// named: see RestoreFromUndo).
bool ReadSnapshot(int32_t n, bool& recordsOnly, QFile* unnamed = nullptr);
// Counts every step stored and every Undo: while it stays the same, the
// newest step is the one it was and nothing was undone.
uint64_t& StepChanges();
// Puts snapshot n (the newest) back from what its command held in memory
// when the step was taken (a style on one element, a deletion), without its
// file, when that gives what reading the file gives; false, the drawing
// untouched, otherwise. On true, where the records lie in the step's file
// when known (`places`, `size`), or what notes it (`noted`).
bool TakeBackHeld(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places, int64_t& size,
                  std::shared_ptr<NotedPlaces::Shared>& noted);
}  // namespace UndoModule
