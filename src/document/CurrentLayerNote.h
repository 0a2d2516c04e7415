#pragma once
// Which layer is current is not part of a document, so a drawing recovered
// after a crash would come back on its first layer. The undo folder keeps a
// note of it beside the copy of the drawing: a few digits in
// "CurrentLayer.txt", written whenever the current layer changes for good
// (the layer list, an Undo, a recovery) and removed with the folder's other
// files.
#include <QString>
#include <cstdint>

namespace CurrentLayerNote {
// Notes the current layer in the undo folder, when it differs from the
// layer last noted. A note that cannot be written is left out: recovery
// then comes back on the first layer, as it would without one.
void Write();
// The note is gone (the folder's files were removed): the first layer is
// current again as far as the folder knows.
void Forget();
// The layer noted in `folder`, or -1 when there is no note that reads (no
// file, not a regular file, not a number).
int32_t Read(const QString& folder);
}  // namespace CurrentLayerNote
