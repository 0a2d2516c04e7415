// The pictures and the vector shapes of a drawing context.
#include "platform/Graphics.h"

#include "platform/Object2D.h"
#include "platform/OutlineCache.h"

#include <memory>
#include <vector>

void Graphics::DrawPicture(const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
  if (image.isNull() || w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (sw < 0) sw = image.width();
  if (sh < 0) sh = image.height();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (Keeping()) {
    kept_->Image(reach_, SettingsNow(), image, QRect(x, y, w, h), QRect(sx, sy, sw, sh));
    Kept();
  } else {
    painter_->drawImage(QRect(x, y, w, h), image, QRect(sx, sy, sw, sh));
  }
}

void Graphics::DrawPicture(const QImage& image, int x, int y) { DrawPicture(image, x, y, image.width(), image.height()); }

void Graphics::DrawObject(const Object2D& shape, double x, double y) {
  {
    const QRectF own = shape.Bounds();
    if (!Touch(own.isNull() ? QRectF() : shape.TransformAt(x, y).mapRect(own))) return;
  }
  Prepare();
  if (Keeping()) {
    // A figure of filled outlines is outlined once, and its polygons filled
    // in every band it crosses: where it can, by the thread that paints it
    // first, the walk of the drawing going on meanwhile.
    if (shape.OutlinesLater()) {
      const uint64_t owner = owner_ ? OutlineCache::OwnerOf(owner_, ownerFigures_++) : 0;
      if (std::shared_ptr<const Object2D> copy = shape.CloneFor(owner)) {
        kept_->Outlined(reach_, SettingsNow(), std::move(copy), shape.TransformAt(x, y));
        Kept();
        return;
      }
    }
    thread_local std::vector<Object2D::Outline> outlines;
    outlines.clear();
    const QTransform at = shape.TransformAt(x, y);
    if (shape.Outlines(at, outlines)) {
      for (const Object2D::Outline& o : outlines)
        if (o.polygon.size() >= 3)
          kept_->Fill(reach_, SettingsNow(), o.colour, o.polygon.constData(), static_cast<int>(o.polygon.size()),
                      false, o.oddEven ? Qt::OddEvenFill : Qt::WindingFill);
      Kept();
      return;
    }
    if (std::shared_ptr<const Object2D> copy = shape.Clone()) {
      kept_->Shape(reach_, SettingsNow(), std::move(copy), shape.TransformAt(x, y), painter_->pen(),
                   painter_->brush());
      Kept();
      return;
    }
  }
  if (apart_) throw NotApart{};
  PaintKept();
  painter_->save();
  painter_->setTransform(shape.TransformAt(x, y));
  shape.Paint(*painter_);
  painter_->restore();
}
