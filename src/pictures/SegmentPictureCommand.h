#pragma once
// The picture a segment shows beside it: the context command asks for the
// file, size and shift in the picture insertion dialog, then FillPict
// places it and lets the user adjust it.
#include <QImage>
#include <QString>
#include <cstdint>

class TCanvas;

namespace CanvasCommands {
// On the selected segment of the current layer. The drawing is kept for Undo
// once a picture is chosen, before it is placed.
void CMAddImage(TCanvas& canvas);
}  // namespace CanvasCommands

namespace CGraphModule {
// Whether a picture of width x height (held to the shown bounds) may be
// placed on the live segment of slot `segment` of the current layer without
// the drawing holding more pictures than its document could read back; when
// it may not, the user is told that the picture at `path` is too large.
bool PictureFits(int32_t segment, int32_t width, int32_t height, const QString& path);
// Places `picture`, stretched to width x height, on the segment of slot
// `segment` of the current layer, records the path, the proportions flag and
// the shift, and shows the adjustment dialog on it; after OK its settings
// are recorded. The picture shown is then the one reading the document back
// gives. A negative slot does nothing.
void FillPict(int32_t segment, const QImage& picture, int32_t width, int32_t height, const QString& path,
              bool keepProportions, int32_t verticalShift);
}  // namespace CGraphModule
