// A hover mark shown over the backdrop saves the pixels of its area and
// puts them back exactly when it goes, at any device pixel ratio; what is
// written on one saved rectangle (the margin brings in what a scroll
// uncovered under a mark) changes no other copy of the mark. The pixels of
// the next mark are saved on the memory the last one let go of.
#include <gtest/gtest.h>

#include "render/MarkOverlay.h"
#include "platform/PictureMemory.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace {
QImage Backdrop(double dpr) {
  QImage image(int(160 * dpr), int(120 * dpr), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 251, y % 241, (x * y) % 239));
  image.setDevicePixelRatio(dpr);
  return image;
}

TEST(MarkOverlay, PutsBackTheSavedPixelsOfEveryRectangleExactly) {
  for (double dpr : {1.0, 2.0}) {
    for (int rects : {1, 2, 7}) {
      QImage backdrop = Backdrop(dpr);
      const QImage before = backdrop.copy();
      DisplayList::MarkOverlay overlay;
      for (int k = 0; k < rects; ++k) overlay.area += QRect(5 + 19 * k, 3 + 11 * k, 13 + k, 9 + 2 * k);
      overlay.area += QRect(150, 110, 40, 40);  // partly beyond the backdrop
      overlay.Save(backdrop);
      {
        QPainter p(&backdrop);
        p.fillRect(QRect(0, 0, 200, 200), Qt::red);
      }
      {
        QPainter p(&backdrop);
        overlay.Restore(p);
      }
      for (const QRect& r : overlay.area) {
        const QRect device = QRect(r.topLeft() * dpr, r.size() * dpr) & backdrop.rect();
        ASSERT_EQ(backdrop.copy(device), before.copy(device)) << "dpr " << dpr << ", " << rects << " rectangles";
      }

      // A copy's saved rectangle written on leaves the other copy as saved.
      DisplayList::MarkOverlay copy = overlay;
      ASSERT_FALSE(copy.saved.empty());
      QImage& written = copy.saved.front().second;
      written.bits()[0] ^= 0xff;
      EXPECT_EQ(overlay.saved.front().second, before.copy(overlay.saved.front().first))
          << "dpr " << dpr << ", " << rects << " rectangles";
    }
  }
}

TEST(MarkOverlay, TheNextMarkSavesItsPixelsOnTheMemoryTheLastOneLetGo) {
  QImage backdrop = Backdrop(1.0);
  QRegion ring;
  for (int k = 0; k < 12; ++k) ring += QRect(10 + 9 * k, 20 + 3 * k, 30, 4);
  {
    DisplayList::MarkOverlay shown;
    shown.area = ring;
    shown.Save(backdrop);
    ASSERT_FALSE(shown.block.isNull());
    const uchar* first = shown.block.constBits();
    // Every rectangle's pixels lie in the one block.
    for (const auto& [device, image] : shown.saved) {
      EXPECT_GE(image.constBits(), first);
      EXPECT_LE(image.constBits() + image.sizeInBytes(), first + shown.block.sizeInBytes());
    }
    // A copy kept of the mark keeps its pixels when the mark itself goes.
    DisplayList::MarkOverlay kept = shown;
    shown = DisplayList::MarkOverlay();
    for (const auto& [device, image] : kept.saved) EXPECT_EQ(image, backdrop.copy(device));
  }
  // The next mark, of no more pixels, takes memory kept free: none fresh.
  const size_t free = PictureMemory::FreeBlockBytes();
  ASSERT_GT(free, size_t{0});
  DisplayList::MarkOverlay next;
  next.area = QRegion(QRect(40, 40, 50, 6));
  next.Save(backdrop);
  ASSERT_FALSE(next.block.isNull());
  EXPECT_LE(PictureMemory::FreeBlockBytes(), free - size_t(next.block.sizeInBytes()));
  {
    QPainter p(&backdrop);
    p.fillRect(backdrop.rect(), Qt::blue);
    next.Restore(p);
  }
  EXPECT_EQ(backdrop.copy(QRect(40, 40, 50, 6)), Backdrop(1.0).copy(QRect(40, 40, 50, 6)));
}
}  // namespace
