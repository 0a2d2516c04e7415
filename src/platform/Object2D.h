#pragma once
// Vector shapes drawn through a Graphics context: a shape sits at (X, Y) of the
// context position it is drawn at, turns by Rotation radians (clockwise on the
// screen for a positive value) and scales uniformly about its own origin.
#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

class Object2D {
public:
  virtual ~Object2D() = default;

  double X = 0;
  double Y = 0;
  double Rotation = 0;
  double Scale = 1.0;
  double Fill = 100;    // fill opacity in percent
  QColor FillColor = Qt::black;
  double Border = 100;  // border opacity in percent
  QColor BorderColor = Qt::black;
  double BorderWidth = 1.0;

  // The map from the shape's own coordinates to the context's, for a shape
  // drawn at (x, y).
  QTransform TransformAt(double x, double y) const;

  // Paints the shape in its own coordinates; the painter already carries the
  // transform.
  virtual void Paint(QPainter& p) const = 0;

  // What Paint may touch, in the shape's own coordinates, pen and
  // antialiasing included; a null rectangle when it cannot say.
  virtual QRectF Bounds() const { return QRectF(); }

  // A copy that paints the same, kept while a context defers its painting;
  // none when the shape cannot be copied (it is then painted at once).
  virtual std::shared_ptr<const Object2D> Clone() const { return nullptr; }
  // The same for a shape drawn for `owner` (OutlineCache::OwnerOf; 0: no
  // one), for shapes whose outlines are kept for their owner.
  virtual std::shared_ptr<const Object2D> CloneFor(uint64_t owner) const {
    (void)owner;
    return Clone();
  }

  // Whether the pixels Paint gives inside a rectangular clip are those it
  // gives unclipped (fills are; Qt's thin-line tracer and glyphs are not).
  virtual bool SameWhenClipped() const { return false; }

  // What Paint paints through `transform`, as solid fills of polygons in the
  // context's coordinates, in painting order; false when the shape paints
  // otherwise. A context that paints in bands then outlines the shape once,
  // rather than once for every band it crosses.
  struct Outline {
    QPolygonF polygon;
    bool oddEven = false;
    QColor colour;
  };
  virtual bool Outlines(const QTransform& transform, std::vector<Outline>& out) const {
    (void)transform;
    (void)out;
    return false;
  }
  // Whether Outlines gives the shape's outlines whatever the transform, so
  // that they may be worked out later, on the thread that paints them, from
  // a copy (Clone): outlining a large figure costs more than filling its
  // polygons where they meet a few rows.
  virtual bool OutlinesLater() const { return false; }

protected:
  static QColor WithOpacity(const QColor& c, double percent);
};
