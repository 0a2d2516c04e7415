// The pictures of the backdrop's size a scroll at the paper's edge resizes
// (the backdrop, the repair's picture aside, the copy a hover mark is drawn
// ahead on) take the memory of the ones they replace instead of fresh
// memory; the memory kept free stays bounded.
#include <gtest/gtest.h>

#include "platform/PictureMemory.h"

#include <QImage>
#include <memory>
#include <vector>

namespace {
TEST(PictureMemory, APictureResizedByAFewRowsTakesTheMemoryOfTheOneItReplaces) {
  QImage like(301, 207, QImage::Format_ARGB32_Premultiplied);
  like.setDevicePixelRatio(1.5);
  QImage kept;
  PictureMemory::Like(kept, like);
  ASSERT_EQ(kept.size(), like.size());
  EXPECT_EQ(kept.format(), like.format());
  EXPECT_EQ(kept.devicePixelRatio(), 1.5);
  const uchar* first = kept.constBits();
  PictureMemory::Like(kept, like);
  EXPECT_EQ(kept.constBits(), first) << "the same size made a new picture";

  // A few rows fewer, as a notch at the paper's edge leaves the control.
  QImage shorter(301, 190, QImage::Format_ARGB32_Premultiplied);
  shorter.setDevicePixelRatio(1.5);
  PictureMemory::Like(kept, shorter);
  ASSERT_EQ(kept.size(), shorter.size());
  EXPECT_EQ(kept.constBits(), first) << "fresh memory for a smaller picture";
  // Painted on, it holds its pixels as any picture does.
  kept.fill(qRgb(10, 20, 30));
  EXPECT_EQ(kept.pixel(300, 189), qRgb(10, 20, 30));
  QImage copy = kept;
  copy.setPixel(0, 0, qRgb(1, 2, 3));
  EXPECT_EQ(kept.pixel(0, 0), qRgb(10, 20, 30)) << "a copy painted on changed the kept picture";

  // Another format is made as usual.
  QImage other(40, 30, QImage::Format_RGB32);
  QImage plain;
  PictureMemory::Like(plain, other);
  EXPECT_EQ(plain.format(), QImage::Format_RGB32);
  EXPECT_EQ(plain.size(), other.size());
}

TEST(PictureMemory, KeepsAFewBlocksFreeAtMost) {
  {
    std::vector<QImage> many;
    for (int k = 0; k < 9; ++k) many.push_back(PictureMemory::Picture(64 + k, 64));
  }
  EXPECT_LE(PictureMemory::FreeBlocks(), size_t{4});
  // The largest stay: a backdrop's blocks are not given up for small ones.
  const size_t before = PictureMemory::FreeBytes();
  { QImage small = PictureMemory::Picture(2, 2); }
  EXPECT_GE(PictureMemory::FreeBytes(), before);
}

TEST(PictureMemory, BlocksAreKeptApartFromThePicturesOfTheBackdropsSize) {
  // A picture of a backdrop's size given back stays for the next one,
  // whatever small blocks come and go meanwhile.
  { QImage backdrop = PictureMemory::Picture(300, 200); }
  const size_t pictures = PictureMemory::FreeBytes();
  const size_t blocks = PictureMemory::FreeBlockBytes();
  {
    std::vector<QImage> small;
    for (int k = 0; k < 6; ++k) small.push_back(PictureMemory::Block(size_t(1000 + 100 * k)));
    for (const QImage& b : small) EXPECT_GE(b.sizeInBytes(), 1000);
  }
  EXPECT_EQ(PictureMemory::FreeBytes(), pictures);
  EXPECT_GT(PictureMemory::FreeBlockBytes(), blocks);
  // A block given back is the memory of the next one it holds.
  { QImage b = PictureMemory::Block(1234567); }
  const size_t free = PictureMemory::FreeBlockBytes();
  QImage again = PictureMemory::Block(1200000);
  EXPECT_LE(PictureMemory::FreeBlockBytes(), free - size_t(again.sizeInBytes()));
}

TEST(PictureMemory, AQuietProgramKeepsTheLargestFreePictureAlone) {
  size_t largestBlock = 0;
  {
    std::vector<QImage> let;
    // Larger than any kept before, so that these are the largest.
    for (int k = 0; k < 4; ++k) let.push_back(PictureMemory::Picture(400 + 20 * k, 300));
    let.push_back(PictureMemory::Block(5000));
    let.push_back(PictureMemory::Block(2000000));
    largestBlock = size_t(let.back().sizeInBytes());
  }
  ASSERT_GE(PictureMemory::FreeBlocks(), size_t{2});
  PictureMemory::GiveBackSpare();
  EXPECT_EQ(PictureMemory::FreeBlocks(), size_t{1});
  EXPECT_LE(PictureMemory::FreeBlockBytes(), largestBlock + 64) << "more than the largest block kept";
  EXPECT_GE(PictureMemory::FreeBlockBytes(), largestBlock) << "the largest block went";
  // The one kept is the largest: the next picture of that size takes it.
  const size_t kept = PictureMemory::FreeBytes();
  EXPECT_GE(kept, size_t{460} * 300 * 4);
  QImage again = PictureMemory::Picture(460, 300);
  EXPECT_EQ(PictureMemory::FreeBlocks(), size_t{0});
  again.fill(qRgb(4, 5, 6));
  EXPECT_EQ(again.pixel(459, 299), qRgb(4, 5, 6));
  // Nothing kept, nothing to give back.
  EXPECT_EQ(PictureMemory::GiveBackSpare(), size_t{0});
}
// A picture let go of goes back to the system once its last copy goes, not
// to the blocks kept free; the others still come back free.
TEST(PictureMemory, APictureLetGoOfIsNotKeptFree) {
  PictureMemory::GiveBackSpare();
  QImage aside = PictureMemory::Picture(640, 480), kept = PictureMemory::Picture(640, 480);
  const size_t free = PictureMemory::FreeBlocks(), held = PictureMemory::HeldBytes();
  aside.fill(qRgb(1, 2, 3));
  auto copy = std::make_unique<QImage>(aside);
  PictureMemory::LetGo(aside);
  EXPECT_TRUE(aside.isNull());
  EXPECT_EQ(copy->pixel(639, 479), qRgb(1, 2, 3)) << "a copy left holds its pixels";
  EXPECT_EQ(PictureMemory::HeldBytes(), held) << "gone while a copy holds it";
  copy.reset();
  EXPECT_EQ(PictureMemory::FreeBlocks(), free) << "kept free";
  EXPECT_LE(PictureMemory::HeldBytes(), held - size_t(640) * 480 * 4);
  kept = QImage();
  EXPECT_EQ(PictureMemory::FreeBlocks(), free + 1);
  PictureMemory::GiveBackSpare();
}
}  // namespace
