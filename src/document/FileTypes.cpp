/*
 * Turns a type's semicolon-separated extension list into the filter text for Qt's file dialogs and
 * into the suffix a chosen name gets; the types are constants built on first use and handed out by
 * reference.
 */
#include "document/FileTypes.h"

#include "strings/ParlanCanvasContainer.h"

#include <QFileInfo>

QStringList FileType::Suffixes() const {
  QStringList out;
  // The leading dot is optional in the list: ".jpg" and "pct" both come out bare, and the callers
  // put "*." or "." in front.
  for (QString e : Extensions.split(';', Qt::SkipEmptyParts)) out << (e.startsWith('.') ? e.mid(1) : e);
  return out;
}

QString FileType::Filter(const QString& label) const {
  QStringList patterns;
  for (const QString& s : Suffixes()) patterns << "*." + s;
  return label + " (" + patterns.join(' ') + ")";
}

QString FileType::WithSuffix(const QString& path) const {
  if (path.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  const QStringList suffixes = Suffixes();
  // A name that is only the suffix doesn't count as having one: ".png" has 4 characters, not more
  // than 3 + 1, so it becomes ".png.png".
  for (const QString& s : suffixes)
    if (name.endsWith("." + s, Qt::CaseInsensitive) && name.size() > s.size() + 1) return path;
  // Comes before the list's order: Jpeg() lists jfif first, yet "photo" becomes "photo.jpg".
  if (!Default.isEmpty()) return path + "." + Default;
  return suffixes.isEmpty() ? path : path + "." + suffixes.first();
}

const FileType& Quillora::Jpeg() {
  static const FileType t{"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "jpg"};
  return t;
}

const FileType& Quillora::Png() {
  static const FileType t{"image/png", ".png", "PNGf", "ogle"};
  return t;
}

const std::vector<FileType>& ImageType::Members() {
  static const std::vector<FileType> members{
      {"image/jpeg", ".jpg;.jpe;.jpeg", "JPEG", "prvw"},
      {"image/png", ".png", "PNGf", "ogle"},
      {"image/x-bmp", ".bmp;.dib", "BMPf", "ogle"},
      {"All", ".jpg;.jpe;.jpeg;.png;.tiff;.gif;pct", "", ""},
  };
  return members;
}

QString ImageType::All() {
  // One filter for every picture the program reads, then one per kind.
  QStringList patterns;
  // The kinds overlap (jpg is in the first and the last), so repeated patterns are skipped.
  for (const FileType& t : Members())
    for (const QString& s : t.Suffixes())
      if (!patterns.contains("*." + s)) patterns << "*." + s;
  QStringList filters{ParlanCanvasContainer::StrPicturesFilter + " (" + patterns.join(' ') + ")"};
  for (const FileType& t : Members()) filters << t.Filter(t.Name);
  return filters.join(";;");
}

const FileType& QuillType::QuillType() {
  static const FileType t{"QuillType", ".qora", "qora", "qora"};
  return t;
}

const FileType& QuillType::Rtf() {
  static const FileType t{"application/rtf", ".rtf", "TEXT", "MSWD"};
  return t;
}

// Gives "Quillora (*.qora)".
QString QuillType::DocumentFilter() { return QuillType().Filter("Quillora"); }
