// Memory that is only needed while something is done goes once it is done:
// large blocks go back to the system when freed, a painting's lists give
// back what they grew to, and a file written from memory lets go of its
// bytes once the system holds them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "document/DocumentFile.h"

namespace {
TEST(MemoryRelease, AFileWrittenFromMemoryHoldsEveryByteAndLetsGoOfThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int size : {0, 1, 9000, 5 << 20}) {
    SCOPED_TRACE(size);
    QByteArray bytes(size, '\0');
    for (int k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 + k / 4096);
    const QByteArray expected = bytes;
    // Shared with nothing else: the write holds the only copy.
    bytes.detach();
    const QString path = dir.filePath(QString("given-%1.qora").arg(size));
    EXPECT_TRUE(DocumentFile::SaveBytes(path, std::move(bytes)));
    EXPECT_TRUE(bytes.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
  }
  // Given up also when the file cannot be written; nothing is left behind.
  QByteArray bytes(100, 'x');
  EXPECT_FALSE(DocumentFile::SaveBytes(dir.filePath("no such folder/plan.qora"), std::move(bytes)));
  EXPECT_TRUE(bytes.isEmpty());
}
}  // namespace
