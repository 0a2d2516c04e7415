#include "document/CurrentLayerNote.h"

#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kCurrentLayerNoteName = QStringLiteral("CurrentLayer.txt");
// The layer the folder's note names; the first drawing layer, which needs
// no note, until one is written.
int32_t& NotedCurrentLayer() {
  static int32_t noted = 1;
  return noted;
}
}  // namespace

void CurrentLayerNote::Write() {
  const QString folder = UndoModule::AppTempoFolder;
  const int32_t current = CGraphModule::CurrentLayerIndex;
  if (folder.isEmpty() || current == NotedCurrentLayer() || !QFileInfo(folder).isDir()) return;
  if (WholeFile::Save(QDir(folder).filePath(kCurrentLayerNoteName), QByteArray::number(current)))
    NotedCurrentLayer() = current;
}

void CurrentLayerNote::Forget() {
  NotedCurrentLayer() = 1;
  const QString folder = UndoModule::AppTempoFolder;
  if (!folder.isEmpty()) QFile::remove(QDir(folder).filePath(kCurrentLayerNoteName));
}

int32_t CurrentLayerNote::Read(const QString& folder) {
  const QFileInfo info(QDir(folder).filePath(kCurrentLayerNoteName));
  // Whatever stands there is only read when it is a plain file of a few
  // bytes: a pipe would never end, a large file is no note.
  if (!info.isFile() || info.isSymLink() || info.size() > 16) return -1;
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return -1;
  bool ok = false;
  const int32_t layer = file.read(16).trimmed().toInt(&ok);
  return ok ? layer : -1;
}
