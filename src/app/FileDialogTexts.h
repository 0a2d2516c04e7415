#pragma once
// Qt's file dialog in the interface language where Qt's own translation and
// locale fall short: its Type column names a folder "Folder" in every
// language (Qt's French translation of this version has no text for it),
// and its Size and Date Modified columns are written in the system's
// locale whatever the default locale. The program's own file dialogs go
// through here.
#include <QString>

class QFileDialog;

namespace FileDialogTexts {
// Shows the dialog's folders as the interface language names them and its
// sizes and dates in the default locale (which follows the language); the
// rest as Qt gives it.
void Apply(QFileDialog& dialog);
}  // namespace FileDialogTexts
