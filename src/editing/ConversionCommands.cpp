#include "editing/ConversionCommands.h"

namespace CanvasCommands {
void CMPolyToBezier(TCanvas&) {}
void CMBezierToPoly(TCanvas&) {}
void CMChangeRaideur(TCanvas&) {}
}  // namespace CanvasCommands
