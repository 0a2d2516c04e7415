// Arbitrary bytes opened as a document into a fresh drawing: a read may fail,
// but only with the read error, and never crash, hang or allocate without
// bound.
#include "FuzzSetUp.h"

#include "document/DocumentFile.h"
#include "platform/FrameworkErrors.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    DocumentFile::Read(buffer, false);
  } catch (const IOException&) {
    // The one failure a damaged document may give.
  }
  return 0;
}
