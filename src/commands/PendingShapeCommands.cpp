/*
 * Eight canvas commands with empty bodies: calling one leaves the canvas passed to it unchanged.
 */
#include "commands/CanvasCommands.h"

namespace CanvasCommands {
void CMCloseCircle(TCanvas&) {}
void CMOpenCircle(TCanvas&) {}
void CMCloseEllipse(TCanvas&) {}
void CMOpenEllipse(TCanvas&) {}
void CMOpenSeg(TCanvas&) {}
void CMOpenBez(TCanvas&) {}
void CMSwap(TCanvas&) {}
void CMChangeOrientation(TCanvas&) {}
}  // namespace CanvasCommands
