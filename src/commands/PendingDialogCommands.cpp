/*
 * Two canvas commands with empty bodies: calling either changes nothing.
 */
#include "commands/CanvasCommands.h"

namespace CanvasCommands {
void CMAddText(TCanvas&) {}
void CMLockUnlock(TCanvas&, uint64_t) {}
}  // namespace CanvasCommands
