#pragma once
// The stroke style dialog's values: the style being edited and what the
// dialog shows around it. The style commands fill them, ask the dialog
// through the shell and, after OK, read them back. The dialog keeps its
// values from one showing to the next (KeptStrokeStyle), so a command fills
// only what it knows of its element and the rest shows what the last use
// left there.
#include "geometry/KindWord.h"

#include <QColor>
#include <cstdint>

struct StrokeStyleFields {
  // The style. Arrow heads: Left is the head at the element's start, Right
  // the one at its end.
  int32_t SelectedStrokeSize = 1;  // pen width in pixels
  QColor SelectedStrokeColor = QColor(0, 0, 0);
  uint64_t StrokeKind = CGraphModule::StrokeVisible;  // StrokeVisible, arrows, fill opacity, outlines
  QColor SelectedFillColor = QColor(0xAA, 0xAA, 0xAA);
  double SelectedLeftArrowPos = 0.0;  // 0 at the start, 1 at the end
  double SelectedRightArrowPos = 1.0;
  double SelectedZoomLeftValue = 1.0;  // size factors, 1 for 100 %
  double SelectedZoomRightValue = 1.0;
  int32_t SelectedArrowAdjustLeft = 0;  // extra turn of the heads, degrees
  int32_t SelectedArrowAdjustRight = 0;
  // The element's place in its layer's drawing order; -1 hides the entry.
  int32_t SelectedDrawingOrder = -1;
  // Chords of a curve's approximation; -1 hides the entry.
  int32_t SelectedApprox = -1;
  // The element's kind word: the dialog edits only its UserDrawingTool bit.
  uint64_t Kind = 0;

  // What is edited: the element's type constant and its index in the
  // current layer's table (all bits and -1 for the style of new elements).
  uint64_t ElementType = ~uint64_t{0};
  int32_t ElementIndex = -1;
  // The last place of the current layer's drawing order: the order entry's
  // largest value.
  int32_t LastDrawingOrder = 0;

  // Output: Reset zoom was pressed. The element style command then puts the
  // element's zoom back to 1 after OK, inside its own undo step.
  bool ResetZoom = false;

  bool operator==(const StrokeStyleFields&) const = default;
};

namespace CGraphModule {
// The dialog's values as the last showing left them: loaded by a command,
// and taken back after OK.
inline StrokeStyleFields KeptStrokeStyle;
}  // namespace CGraphModule
