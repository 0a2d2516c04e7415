#include "render/MarkOverlay.h"

#include "platform/PictureMemory.h"

#include <QPainter>
#include <cstring>

namespace DisplayList {

namespace {
QRect ToDevice(const QRect& r, double dpr) {
  return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
}
}  // namespace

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
