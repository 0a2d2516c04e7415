#pragma once
// The text label of a segment, through the text dialog: what the dialog is
// loaded with, and how its answer is written back. The segment text command
// and a text tool call them around the same dialog:
//   TextFields f = InitTexte(i);  if (ShellModule::Ask(f)) FillTexte(i, f);
#include "commands/TextFields.h"

#include <cstdint>

namespace CGraphModule {
// The dialog's fields for segment `i` of the current layer: its label's
// text and look and its vertical position. A segment without a label offers
// an empty text in the current text style at position 0. The segment is not
// touched, so that a cancelled dialog leaves it exactly as it was.
TextFields InitTexte(int32_t i);

// Writes confirmed fields into segment `i` of the current layer. A segment
// without a label gets one first (TSegment::SetTexte: the stroke loses its
// arrow heads and becomes 1 pixel wide). The label takes the text and look,
// the segment the vertical position, the look becomes the current text
// style, and the stroke's line is hidden so that the text shows instead.
// Does nothing for a negative `i`.
void FillTexte(int32_t i, const TextFields& fields);
}  // namespace CGraphModule
