#pragma once
// The kinds of files the program names in its dialogs and creates: the
// pictures it exports, the pictures it places in a drawing, its own
// documents and the RTF listing. Each becomes a name filter of the file
// dialogs; a name typed without an extension gets the type's own.
#include <QString>
#include <QStringList>
#include <vector>

struct FileType {
  QString Name;        // the name the program refers to the type by
  QString Extensions;  // ".jpg;.jpe;.jpeg", entries joined by ";"
  QString MacType;     // four-character codes of the type, kept for the record
  QString MacCreator;
  QString Default;     // the extension a name typed without one gets; the first when empty

  // The extensions without their dots, in order ("pct" has none already).
  QStringList Suffixes() const;
  // The file dialog's filter: "<label> (*.jpg *.jpe *.jpeg)".
  QString Filter(const QString& label) const;
  // `path`, with the type's default extension added when its file name ends
  // in none of the type's extensions.
  QString WithSuffix(const QString& path) const;
};

// The export pictures.
namespace Quillora {
const FileType& Jpeg();
const FileType& Png();
}  // namespace Quillora

// The pictures a drawing can hold or show as its background.
namespace ImageType {
const std::vector<FileType>& Members();  // Jpeg, Png, ImageXBmp, Tous
// The filter offering every picture file the program reads.
QString All();
}  // namespace ImageType

// The program's documents and the RTF listing.
namespace QuillType {
const FileType& QuillType();
const FileType& Rtf();
// The document dialogs' filter.
QString DocumentFilter();
}  // namespace QuillType
