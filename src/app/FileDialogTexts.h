#pragma once
// Qt's file dialog in the interface language where Qt's own translation and
// locale fall short: its Type column names a folder "Folder" in every
// language (Qt's French translation of this version has no text for it),
// and its Date Modified column is written in the system's locale whatever
// the default locale. The program's own file dialogs go through here.
#include <QString>

class QFileDialog;

namespace FileDialogTexts {
// Shows the dialog's folders as the interface language names them and its
// dates in the default locale (which follows the language); the rest of its
// columns as Qt gives them.
void Apply(QFileDialog& dialog);
}  // namespace FileDialogTexts
