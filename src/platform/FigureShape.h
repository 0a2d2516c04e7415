#pragma once
// A figure made of straight lines; consecutive lines form one outline, which
// is filled with FillColor and stroked with BorderColor.
#include "platform/Object2D.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <vector>

class FigureShape : public Object2D {
public:
  void AddLine(float x1, float y1, float x2, float y2);
  void RemoveAll() { lines_.clear(); }
  void Reserve(size_t lines) { lines_.reserve(lines); }
  int Count() const { return static_cast<int>(lines_.size()); }

  void Paint(QPainter& p) const override;
  QRectF Bounds() const override;
  std::shared_ptr<const Object2D> Clone() const override { return std::make_shared<FigureShape>(*this); }
  std::shared_ptr<const Object2D> CloneFor(uint64_t owner) const override {
    auto copy = std::make_shared<FigureShape>(*this);
    copy->owner_ = owner;
    return copy;
  }
  bool SameWhenClipped() const override { return true; }
  bool Outlines(const QTransform& transform, std::vector<Outline>& out) const override;
  bool OutlinesLater() const override { return true; }

private:
  QPainterPath Path() const;
  // The first corner's whole pixels, and the path with them taken away:
  // what the outlines are worked out on (see OutlineCache).
  QPointF Anchor() const;
  QPainterPath PathFrom(QPointF anchor) const;
  // The pen of the border under a transform of `scale`.
  QPen BorderPen(double scale) const;
  // The ends as they were given, in floats: half the room of points of
  // doubles, read back as the same values.
  struct Line {
    float ax, ay, bx, by;
    QPointF a() const { return QPointF(ax, ay); }
    QPointF b() const { return QPointF(bx, by); }
  };
  std::vector<Line> lines_;
  uint64_t owner_ = 0;  // what its outlines are kept for (OutlineCache)
};
