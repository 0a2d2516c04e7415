#pragma once
// The document's identity as the user sees it: its name in the main window's
// title, and the names the program derives from its file.
#include <QString>

namespace App {
// "Quillora  Version  " + the version + " (Build " + the build + ")", built
// first thing when the program opens.
inline QString AppFullName;

// The main window's title once a document command has named the document:
// the full name, " (", the name and ")".
QString DocumentTitle(const QString& documentName);
// Gives the main window the title of the current document.
void RetitleMainWindow();

// The document name a file gives: the characters of its display name before
// the first ".qora". A display name without ".qora", or with ".qora" only at
// its very start, gives no name: `previous` is kept.
QString DocumentNameFromFile(const QString& displayName, const QString& previous);
// The folder part of a native path, ending with the separator; the empty
// string for a bare file name.
QString ExtractFileFolder(const QString& path);
// The file's name as the user sees it.
QString DisplayName(const QString& path);
}  // namespace App
