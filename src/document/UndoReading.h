#pragma once
// Reading an undo step back in place of the drawing: the records of what a
// drag or a command changed alone when they were kept (DragStepRecord,
// CommandStepRecord), the whole file otherwise. The rest of the undo
// steps: UndoModule.h.
#include <cstdint>

class QFile;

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
}  // namespace UndoModule
