// The pictures of the backdrop's size a scroll at the paper's edge resizes
// (the backdrop, the repair's picture aside, the copy a hover mark is drawn
// ahead on) take the memory of the ones they replace instead of fresh
// memory; the memory kept free stays bounded.
#include <gtest/gtest.h>

#include "platform/PictureMemory.h"

#include <QImage>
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
}  // namespace
