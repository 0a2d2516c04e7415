#pragma once
// The background commands of the Tools menu: a colour, a picture, or a
// pattern behind the drawing. Their menu handlers take the undo snapshot.
#include <QColor>

namespace LayerModule {
// Asks for the background colour, starting from `colour`; true and the
// colour chosen, false when the user cancelled.
bool ChooseBackgroundColour(QColor& colour);
// One picture covering the paper: a new file, or, when a background was set
// before, that background's file (or another) offered again with its
// adjustments. The picture is adjusted in the adjustment dialog.
void SelectBkImage();
// A picture tiled across the paper, always from a new file.
void SelectPatternImage();
}  // namespace LayerModule
