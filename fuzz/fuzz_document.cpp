// Arbitrary bytes opened as a document the way the user's Open command opens
// one, into a fresh drawing that is then drawn: the open may fail, but only
// with the read error, and never crash, hang or allocate without bound.
#include "FuzzSetUp.h"

#include "document/FileCommands.h"
#include "model/layers/LayerModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  static QTemporaryDir folder;
  const QString path = folder.filePath("input.qora");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  LayerModule::DoMerge = false;
  App::OpenMetafile(path);
  return 0;
}
