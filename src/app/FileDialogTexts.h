#pragma once
// Qt's file dialog in the interface language where Qt's own translation and
// locale fall short: its Type column names a folder "Folder" in every
// language (Qt's French translation of this version has no text for it),
// and its Size and Date Modified columns are written in the system's
// locale whatever the default locale. The program's own file dialogs go
// through here.
#include <QString>

class QFileDialog;
class QFont;

namespace FileDialogTexts {
// Shows the dialog's folders as the interface language names them and its
// sizes and dates in the default locale (which follows the language); the
// rest as Qt gives it; the dialog opens with its detail columns wide enough
// for a file's name, size, type and date, within the screen.
void Apply(QFileDialog& dialog);

// The widths the Size, Type and Date columns need for the longest texts
// they show in the default locale, in the metrics of `font`.
struct ColumnWidths {
  int size, type, date;
};
ColumnWidths NeededWidths(const QFont& font);
}  // namespace FileDialogTexts
