/*
 * Loads the style given to new elements into the kept dialog fields, has a copy of them edited in
 * the stroke style dialog, and makes the answer current after OK.
 */
#include "style/StyleCommand.h"

#include "platform/Shell.h"
#include "model/style/CurrentStyle.h"
#include "style/ElementStyle.h"
#include "model/style/StrokeStyleFields.h"

void CGraphModule::DoMenuStyle() {
  StrokeStyleFields& kept = KeptStrokeStyle;
  kept.SelectedStrokeColor = CurrentStrokeColor;
  kept.SelectedStrokeSize = CurrentStrokeSize;
  kept.StrokeKind = CurrentStrokeKind;
  kept.SelectedFillColor = CurrentFillColor;
  kept.SelectedLeftArrowPos = CurrentLeftArrowPos;
  kept.SelectedRightArrowPos = CurrentRightArrowPos;
  kept.SelectedZoomLeftValue = CurrentZoomLeftValue;
  kept.SelectedZoomRightValue = CurrentZoomRightValue;
  // No element: no order, no approximation, the plain title, no Reset zoom.
  kept.SelectedDrawingOrder = -1;
  kept.SelectedApprox = -1;
  kept.ElementType = ~uint64_t{0};
  // DrawnAsDrawingTool asks for an index of 0 or more, so -1 makes it answer false even with the
  // box ticked.
  kept.ElementIndex = -1;
  kept.ResetZoom = false;

  StrokeStyleFields answer = kept;
  if (!ShellModule::Ask(answer)) return;
  kept = answer;
  kept.ResetZoom = false;
  TakeAsCurrentStyle(answer);
}
