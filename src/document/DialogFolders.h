#pragma once
// Where the file dialogs start, so that they open where the user works: Open
// and Save As in the folder of the document in use, else the folder last
// chosen in this run, else that of the newest recent document, else the
// home folder; Save picture proposes the document's name, with the
// picture's extension, in the document's folder (once a picture has been
// saved, its name and folder).
#include <QString>

namespace DialogFolders {
// The folder of the file last chosen in a file dialog during this run;
// empty before the first.
inline QString LastUsed;
// Notes the folder of a file the user chose.
void NoteChosen(const QString& path);

// The start folder, from what is known: the document in use (a file path,
// empty for a document never saved), the folder last used in this run, the
// newest recent document (a file path) and the home folder.
QString StartFolder(const QString& document, const QString& lastUsed, const QString& newestRecent,
                    const QString& home);
// The same from the program's state.
QString StartFolder();

// The path Save picture proposes: `lastPicture` is the file last saved as a
// picture in this run (empty before the first), `document` the document in
// use (empty when never saved), `untitled` the name of a picture of an
// untitled drawing; `extension` starts with its dot.
QString PicturePath(const QString& lastPicture, const QString& document, const QString& untitled,
                    const QString& extension, const QString& startFolder);
}  // namespace DialogFolders
