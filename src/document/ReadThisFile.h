#pragma once
// Opening a document that the user handed to the program (dropped on the
// canvas, named on the command line).
#include <QString>

namespace App {
// Whether a file's name marks it as a document: ".qora" after at least one
// character.
bool IsDocumentName(const QString& fileName);
// Opens the document at `path` as the drawing; a file that cannot be read is
// reported and leaves the drawing as it was. True when it was opened.
bool ReadThisFile(const QString& path);
}  // namespace App
