#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog,
// the colour chooser, the text fields' context menus) in the interface
// language: Qt's translation "qtbase_<language>" from the folder where Qt
// keeps its translations (Debian's qt6-translations-l10n). English is Qt's
// own language and needs none. Without the file, Qt's texts stay English
// and the program works as before. The default locale (dates, numbers, the
// names of file types) follows the language too.
#include <QString>
#include <cstdint>

namespace QtTranslations {

// Puts in place Qt's translation for `langage` (0 English, 1 French) from
// `folder` (Qt's translations folder when empty), in place of the one
// installed before; another language number changes nothing. True when Qt's
// texts are now those of `langage`.
bool Apply(int32_t langage, const QString& folder = QString());

// The folder Apply reads by default.
QString Folder();

}  // namespace QtTranslations
