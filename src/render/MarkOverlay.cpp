#include "render/MarkOverlay.h"

#include <QPainter>

namespace DisplayList {

namespace {
QRect ToDevice(const QRect& r, double dpr) {
  return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect();
}
}  // namespace

void MarkOverlay::Save(const QImage& backdrop) {
  const double dpr = backdrop.devicePixelRatio();
  saved.clear();
  for (const QRect& r : area) {
    const QRect device = ToDevice(r, dpr) & backdrop.rect();
    if (!device.isEmpty()) saved.emplace_back(device, backdrop.copy(device));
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
