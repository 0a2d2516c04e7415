#pragma once
// The background commands of the Tools menu: a colour, a picture, or a
// pattern behind the drawing.
#include <QColor>

namespace LayerModule {
// Asks for the background colour, starting from `colour`; true and the
// colour chosen, false when the user cancelled. The colour chooser stands for
// the background-colour dialog.
bool ChooseBackgroundColour(QColor& colour);
// The background picture and pattern commands; the picture dialogs are not
// there yet, so they change nothing.
void SelectBkImage();
void SelectPatternImage();
}  // namespace LayerModule
