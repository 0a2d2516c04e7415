#include "render/MarkOverlay.h"

#include <QPainter>
#include <algorithm>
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
  pack = QImage();
  std::vector<QRect> rects;
  int width = 0, height = 0;
  for (const QRect& r : area) {
    const QRect device = ToDevice(r, dpr) & backdrop.rect();
    if (device.isEmpty()) continue;
    rects.push_back(device);
    width = std::max(width, device.width());
    height += device.height();
  }
  if (rects.size() == 1 || backdrop.depth() % 8 != 0) {
    for (const QRect& device : rects) saved.emplace_back(device, backdrop.copy(device));
    return;
  }
  if (rects.empty()) return;
  // The many rectangles of an outline's pieces, one above the other in one
  // picture: one block taken, not one a rectangle.
  pack = QImage(width, height, backdrop.format());
  if (pack.isNull()) {
    for (const QRect& device : rects) saved.emplace_back(device, backdrop.copy(device));
    return;
  }
  const qsizetype bytes = backdrop.depth() / 8;
  saved.reserve(rects.size());
  int y = 0;
  for (const QRect& device : rects) {
    for (int row = 0; row < device.height(); ++row)
      std::memcpy(pack.scanLine(y + row), backdrop.constScanLine(device.y() + row) + device.x() * bytes,
                  static_cast<size_t>(device.width() * bytes));
    // (Device pixels, as the places are: no ratio is set, which would copy.)
    saved.emplace_back(device,
                       QImage(pack.constScanLine(y), device.width(), device.height(), pack.bytesPerLine(), pack.format()));
    y += device.height();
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
