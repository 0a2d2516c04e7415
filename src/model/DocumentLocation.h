#pragma once
// Where the document being read or written lies. Picture files that sit in
// this folder (or below it) are stored relative to it, so that a document
// moved together with its pictures still finds them.
#include <QString>

namespace CGraphModule {
// Native path of the folder of the document being read or written; empty
// while no document has been opened or saved. The document commands set it.
inline QString QoraPath;

// A file path as a record stores it: relative to QoraPath when the file lies
// inside it, else whole; native separators; empty stays empty.
QString StoredFilePath(const QString& path);
// The native path a stored path stands for: a relative one is taken in
// QoraPath (when one is known), never climbing out of it; the colon form of
// older documents (Volume:Folder:name) is read from the root, else beside
// the document; an empty one stays empty.
QString ResolveStoredPath(const QString& stored);
// The file a document moved together with its pictures finds in place of
// `path`, a picture's path as its record resolved to and where no file is:
// the file of that name beside the document, else the one in the folder
// that stands to the document's folder as the picture's stored folder stood
// to the folder the document was in (not stored: every way up from the
// document's folder and down the last folders of the stored path is looked
// at, the nearest first). Empty when no document folder is known or no
// such file is there.
QString FindMovedFile(const QString& path);
}  // namespace CGraphModule
