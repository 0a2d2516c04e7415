/*
 * Lets the user pick a picture file, reads it within the picture budget and tells of one that
 * could not be read. Open shows no message itself, so the caller reports a null picture through
 * ReportUnreadable.
 */
#include "model/pictures/PictureFiles.h"

#include "model/pictures/PictureBudget.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

// Builds one entry from the formats Qt can read here, in the form "title (*.png *.jpg)".
QString PictureFiles::Filter() {
  QStringList patterns;
  for (const QByteArray& suffix : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
  return ParlanCanvasContainer::StrPicturesFilter + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
}

QString PictureFiles::AskOpen() {
  const QString path = ShellModule::Get().ChooseOpenFile(ParlanCanvasContainer::StrAskPict, Filter());
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// An empty path, an unreadable file and a picture over the budget all give a null picture;
// LoadFile's reason is not passed on.
QImage PictureFiles::Open(const QString& path) {
  if (path.isEmpty()) return QImage();
  return PictureBudget::LoadFile(QFileInfo(path).absoluteFilePath());
}

void PictureFiles::ReportUnreadable(const QString& path) {
  ShellModule::Get().MsgBox(
      ParlanCanvasContainer::StrThePicture + QStringLiteral("(") + path + QStringLiteral(")") +
          ParlanCanvasContainer::StrWasNotFound,
      MsgBoxCode::NoteIcon, ParlanBasic::Warning + QStringLiteral(" !"));
}
