// Memory that is only needed while something is done goes once it is done:
// large blocks go back to the system when freed, a painting's lists give
// back what they grew to, and a file written from memory lets go of its
// bytes once the system holds them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "document/DocumentFile.h"
#include "platform/MemoryPolicy.h"
#include "platform/PaintOps.h"

namespace {
#if defined(__GLIBC__)
size_t Mapped() { return mallinfo2().hblkhd; }

// A block the compiler cannot leave out.
void* Touched(size_t bytes) {
  auto* block = static_cast<char*>(std::malloc(bytes));
  if (block) block[bytes - 1] = 1;
  asm volatile("" : : "r"(block) : "memory");
  return block;
}
#endif

TEST(MemoryRelease, BlocksFromTheMappingSizeUpGoBackToTheSystemWhenFreed) {
#if defined(__GLIBC__)
  if (!MemoryPolicy::Apply()) GTEST_SKIP() << "the allocator takes no such setting here";
  // Left to itself, glibc would take the larger block freed here as the size
  // to map from: the blocks below would then come from the heap and stay
  // resident once freed.
  std::free(Touched(24 << 20));
  for (const size_t bytes : {MemoryPolicy::kOwnMappingBytes, size_t{8} << 20, size_t{20} << 20}) {
    SCOPED_TRACE(bytes);
    const size_t before = Mapped();
    void* block = Touched(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(Mapped(), before + bytes);
    std::free(block);
    EXPECT_EQ(Mapped(), before);
  }
#else
  GTEST_SKIP() << "not glibc's allocator";
#endif
}

#if defined(__GLIBC__)
// The resident size of the process, in bytes.
size_t Resident() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toULongLong() * size_t(sysconf(_SC_PAGESIZE)) : 0;
}
#endif

TEST(MemoryRelease, FreeMemoryBetweenLiveBlocksGoesBackOnlyWhenGivenBack) {
#if defined(__GLIBC__)
  if (!MemoryPolicy::GiveBackFree()) GTEST_SKIP() << "the allocator has no such call here";
  // Small blocks, touched, with one that lives on above them: freed, they
  // are free memory in the middle of the heap, which stays resident.
  std::vector<void*> blocks;
  for (int k = 0; k < 64 * 1024; ++k) blocks.push_back(Touched(1000));
  void* above = Touched(1000);
  const size_t held = Resident();
  for (void* b : blocks) std::free(b);
  EXPECT_GT(Resident(), held - (size_t{16} << 20));
  MemoryPolicy::GiveBackFree();
  EXPECT_LT(Resident(), held - (size_t{32} << 20));
  std::free(above);
#else
  GTEST_SKIP() << "not glibc's allocator";
#endif
}

// A list of `fills` triangles of `points` points each (a polygon with its
// points on a triangle), all within a 32 x 32 square.
void FillMany(PaintOps& ops, int fills, int points) {
  std::vector<QPointF> polygon(static_cast<size_t>(points), QPointF(4, 4));
  polygon[1] = QPointF(28, 4);
  polygon[2] = QPointF(4, 28);
  for (int k = 0; k < fills; ++k)
    ops.Fill(QRect(0, 0, 32, 32), {}, Qt::black, polygon.data(), points, false, Qt::WindingFill);
}

TEST(MemoryRelease, AnEmptyListGivesBackWhatItGrewToPastWhatAPaintingKeeps) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  struct Case {
    const char* name;
    int fills, points;
    bool painted;  // emptied by its painting before Trim
    bool givesBack;
  };
  const Case cases[] = {
      {"large, painted", 100, 8000, true, true},
      {"small, painted", 100, 3, true, false},
      {"large, not yet painted", 100, 8000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintOps ops;
    FillMany(ops, c.fills, c.points);
    if (c.painted) ops.PaintInto(&image, painter);
    const size_t reserved = ops.ReservedBytes(), size = ops.Size();
    ops.Trim();
    EXPECT_EQ(ops.Size(), size);
    if (c.givesBack) {
      EXPECT_GT(reserved, PaintOps::kSpareBytes);
      EXPECT_LE(ops.ReservedBytes(), PaintOps::kSpareBytes);
    } else {
      EXPECT_EQ(ops.ReservedBytes(), reserved);
    }
  }
  // A list that gave its memory back keeps and paints what comes next.
  PaintOps ops;
  FillMany(ops, 100, 4000);
  image.fill(Qt::white);
  ops.PaintInto(&image, painter);
  ops.Trim();
  image.fill(Qt::white);
  FillMany(ops, 1, 3);
  ops.PaintInto(&image, painter);
  EXPECT_EQ(image.pixel(8, 8), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(28, 28), qRgb(255, 255, 255));
  EXPECT_TRUE(ops.Empty());
}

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
