#include "render/MarkOverlay.h"

#include "platform/PictureMemory.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace DisplayList {

namespace {
QRect ToDevice(const QRect& r, double dpr) {
  return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
}

// Whether `to` may be written through its bits where `device` lies without
// copying them first (no other picture shares them).
bool WritableLike(const QImage& from, const QImage& to, const QRect& device) {
  return !from.isNull() && to.isDetached() && from.format() == to.format() && from.depth() == 32 &&
         from.rect().contains(device) && to.rect().contains(device);
}

// The rows of `picture` written in place, as its painter writes them: no
// other picture shares them (checked first), and the picture stays the same
// one for those that tell it by its key.
uchar* RowsOf(QImage& picture, int y) { return const_cast<uchar*>(picture.constScanLine(y)); }

void CopyRowsOf(const uchar* from, qsizetype fromStride, uchar* to, qsizetype toStride, int rows, size_t bytes) {
  for (int y = 0; y < rows; ++y) std::memcpy(to + y * toStride, from + y * fromStride, bytes);
}
}  // namespace

bool CopyRows(const QImage& from, QImage& to, const QRect& device) {
  if (device.isEmpty()) return true;
  if (!WritableLike(from, to, device)) return false;
  const qsizetype left = qsizetype(device.x()) * 4;
  CopyRowsOf(from.constScanLine(device.y()) + left, from.bytesPerLine(), RowsOf(to, device.y()) + left,
             to.bytesPerLine(), device.height(), static_cast<size_t>(device.width()) * 4);
  return true;
}

void MarkOverlay::Save(const QImage& backdrop) {
  const double dpr = backdrop.devicePixelRatio();
  saved.clear();
  block = QImage();
  std::vector<QRect> rects;
  size_t bytes = 0;
  const int depth = backdrop.depth() / 8;
  for (const QRect& r : area) {
    const QRect device = ToDevice(r, dpr) & backdrop.rect();
    if (device.isEmpty()) continue;
    rects.push_back(device);
    bytes += static_cast<size_t>(device.width()) * static_cast<size_t>(device.height()) * static_cast<size_t>(depth);
  }
  if (rects.empty()) return;
  // All in one block of kept memory, each rectangle's rows one after
  // another: pictures of fresh memory of their own took the system longer
  // to hand over (each page touched for the first time) than the copy.
  if (backdrop.depth() == 32) block = PictureMemory::Block(bytes);
  if (block.isNull()) {
    for (const QRect& device : rects) saved.emplace_back(device, backdrop.copy(device));
    return;
  }
  uchar* at = block.bits();
  for (const QRect& device : rects) {
    const qsizetype stride = qsizetype(device.width()) * depth;
    for (int y = 0; y < device.height(); ++y)
      std::memcpy(at + y * stride, backdrop.constScanLine(device.y() + y) + qsizetype(device.x()) * depth,
                  static_cast<size_t>(stride));
    QImage part(at, device.width(), device.height(), stride, backdrop.format());
    part.setDevicePixelRatio(dpr);
    saved.emplace_back(device, std::move(part));
    at += stride * device.height();
  }
}

void MarkOverlay::Restore(QPainter& p) const {
  // On a picture the saved rows are put back as they were taken.
  QPaintDevice* on = p.device();
  if (on && on->devType() == QInternal::Image) {
    QImage& picture = *static_cast<QImage*>(on);
    const bool plain = std::all_of(saved.begin(), saved.end(), [&](const auto& part) {
      const QImage& image = part.second;
      return picture.isDetached() && image.format() == picture.format() && image.depth() == 32 &&
             image.size() == part.first.size() && picture.rect().contains(part.first);
    });
    if (plain) {
      for (const auto& [device, image] : saved)
        CopyRowsOf(image.constBits(), image.bytesPerLine(), RowsOf(picture, device.y()) + qsizetype(device.x()) * 4,
                   picture.bytesPerLine(), device.height(), static_cast<size_t>(device.width()) * 4);
      return;
    }
  }
  const double dpr = p.device() ? p.device()->devicePixelRatio() : 1.0;
  p.save();
  p.setTransform(QTransform());
  p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const auto& [device, image] : saved) {
    // The target in control pixels that is exactly the saved device pixels.
    const QRectF target(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr);
    p.drawImage(target, image);
  }
  p.restore();
}

void RestoreAll(const std::vector<MarkOverlay>& marks, QPainter& p) {
  for (auto overlay = marks.rbegin(); overlay != marks.rend(); ++overlay) overlay->Restore(p);
}
}  // namespace DisplayList
