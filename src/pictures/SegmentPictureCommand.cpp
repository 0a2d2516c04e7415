#include "pictures/SegmentPictureCommand.h"

namespace CanvasCommands {
void CMAddImage(TCanvas&) {}
}  // namespace CanvasCommands
