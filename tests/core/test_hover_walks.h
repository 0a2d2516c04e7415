#pragma once
// The two measuring walks of one mouse move, points weighing a quarter, with
// the frame rejection on or off: what the hover search finds, for comparing
// the fast search with the plain one.
#include "model/HoverFrames.h"
#include "hover/HoverSearch.h"

inline CGraphModule::HoverCandidate MeasureWalks(const TPt& mouse, char mode, bool frames) {
  using namespace CGraphModule;
  HoverFrameRejection = frames;
  HoverCandidate c;
  MeasurePoints(mouse, c);
  c.best /= 4.0;
  MeasureCurves(mouse, mode, c);
  HoverFrameRejection = true;
  return c;
}
