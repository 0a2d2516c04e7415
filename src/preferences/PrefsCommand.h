#pragma once
// The preferences command's steps that its dialogs take while they are open,
// and the pictures of the general-parameter dialog's rows. App::DoPrefs
// (PreferencesFile.h) asks the preferences dialog through PrefsFields.
#include <QImage>

#include "colours/TColor.h"

namespace PrefsCommand {
// The language popup's choice (0 automatic, 1 English, 2 French): the whole
// program speaks it at once, before OK. Cancel of the dialog puts the
// language and the automatic choice back.
void PickLangage(int row);
// The general-parameter button: its dialog on the working copy of the
// display colours. True after OK, the working copy then holding the rows
// confirmed; after Cancel the working copy is as it was.
bool EditGeneralParameters();
// The sample of a row: a white ground, a one-pixel black frame and, in the
// row's colour, a disc of diameter Size in the middle (the point row) or a
// bar Size pixels thick across the whole width (every other row).
QImage Swatch(const TColor& colour, bool disc, int width = 64, int height = 28);
}  // namespace PrefsCommand
