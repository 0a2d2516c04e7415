// The painting of one kept primitive, and of a band of them.
#include "platform/PaintOps.h"

#include "platform/BandFill.h"
#include "platform/PaintScratch.h"
#include "platform/Object2D.h"
#include "platform/UncutPainting.h"

#include <cmath>
#include <limits>

namespace {
// A hint is set only where it differs from the painter's own, so a run of primitives with the same
// settings leaves its state alone. Since the painter itself is asked, this also turns antialiasing
// back on after a rectangle has switched it off.
void SetHints(QPainter& p, const PaintOps::Settings& s) {
  if (p.testRenderHint(QPainter::Antialiasing) != s.antiAlias) p.setRenderHint(QPainter::Antialiasing, s.antiAlias);
  if (p.testRenderHint(QPainter::TextAntialiasing) != s.textAntiAlias)
    p.setRenderHint(QPainter::TextAntialiasing, s.textAntiAlias);
  if (p.testRenderHint(QPainter::SmoothPixmapTransform) != s.smooth)
    p.setRenderHint(QPainter::SmoothPixmapTransform, s.smooth);
}

// Ovals and texts leave a pen behind; unless it is taken off here, the next filled figure would be
// stroked with it as well.
void SolidBrush(QPainter& p, QRgb colour) {
  if (p.pen().style() != Qt::NoPen) p.setPen(Qt::NoPen);
  const QBrush& brush = p.brush();
  if (brush.style() != Qt::SolidPattern || brush.color().rgba() != colour) p.setBrush(QColor::fromRgba(colour));
}
}  // namespace

void PaintOps::PaintPolygon(QPainter& p, const Op& op, const QPointF* points, int count, Kind kind, QRgb colour,
                            const QTransform& base, int top, int bottom, BandFill* fill) const {
  points = PolygonInRows(op.reach, points, top, bottom, count);
  // This way out comes before any painter state is set, so nothing later may count on the hints,
  // transform or brush of the polygon before. A convex polygon is filled here by the winding rule.
  if (fill && op.settings.antiAlias) {
    fill->Fill(points, count, kind == Kind::OddEven, colour);
    return;
  }
  SetHints(p, op.settings);
  if (p.transform() != base) p.setTransform(base);
  SolidBrush(p, colour);
  if (count < 3) return;
  if (kind == Kind::Convex)
    p.drawConvexPolygon(points, count);
  else
    p.drawPolygon(points, count, kind == Kind::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void PaintOps::PaintOne(QPainter& p, const Op& op, const QTransform& base, int top, int bottom,
                        BandFill* fill) const {
  switch (op.kind) {
    case Kind::Convex:
    case Kind::Winding:
    case Kind::OddEven:
    {
      // Bands may be painted on several threads at once, so each thread unpacks the points into a
      // buffer of its own. They hold only until its next read.
      thread_local PaintScratch::Kept<std::vector<QPointF>> readKept;
      PaintPolygon(p, op, points_.Read(op.first, op.count, readKept.value), static_cast<int>(op.count), op.kind,
                   op.colour, base, top, bottom, fill);
      return;
    }
    case Kind::Outlined:
      // The first band to ask works the outlines out while others wait. Each outline brings its
      // own colour and fill rule, so the primitive's colour is not used.
      for (const Object2D::Outline& o : OutlinesOf(op))
        if (o.polygon.size() >= 3)
          PaintPolygon(p, op, o.polygon.constData(), static_cast<int>(o.polygon.size()),
                       o.oddEven ? Kind::OddEven : Kind::Winding, o.colour.rgba(), base, top, bottom, fill);
      return;
    default: break;
  }
  SetHints(p, op.settings);
  // A shape sets its own transform, combined with the base, between a save and a restore.
  if (op.kind != Kind::Shape && p.transform() != base) p.setTransform(base);
  // Painted in bands (not straight on a picture that cannot have them).
  const bool banded = top != std::numeric_limits<int>::min();
  switch (op.kind) {
    case Kind::Convex:
    case Kind::Winding:
    case Kind::OddEven:
    case Kind::Outlined: break;  // painted above
    case Kind::Rect:
      // A rectangle of whole pixels covers them whole: antialiased, Qt's
      // rasterizer leaves a trace of what lay below along its last row.
      if (op.settings.antiAlias) p.setRenderHint(QPainter::Antialiasing, false);
      p.fillRect(BoxOf(op).rect.toRect(), QColor::fromRgba(op.colour));
      break;
    case Kind::Oval: {
      const Box box = BoxOf(op);
      auto oval = [&](QPainter& q, const QTransform& t) {
        q.setTransform(t);
        q.setPen(QPen(QColor::fromRgba(op.colour), box.width));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(box.rect);
      };
      // Only a banded painting tries Uncut; when that gives false, the oval is drawn straight on
      // the band.
      if (!banded || !UncutPainting::Uncut(p, op.reach, box.width, top, bottom, base, oval)) oval(p, base);
      break;
    }
    case Kind::FillOval:
      SolidBrush(p, op.colour);
      p.drawEllipse(BoxOf(op).rect);
      break;
    case Kind::ImageAt:
      p.drawImage(extras_[op.first].at, extras_[op.first].image);
      break;
    case Kind::ImageIn: {
      const Extra& e = extras_[op.first];
      p.drawImage(e.target, e.image, e.source);
      break;
    }
    case Kind::Text: {
      const Extra& e = extras_[op.first];
      p.setFont(FontOf(e.font));
      p.setPen(QColor::fromRgba(op.colour));
      p.drawText(e.at, e.text);
      break;
    }
    case Kind::Shape: {
      const Extra& e = extras_[op.first];
      auto shape = [&](QPainter& q, const QTransform& t) {
        q.save();
        q.setPen(e.pen);
        q.setBrush(e.brush);
        // The shape's own transform applies first, then the one given: with a scale of 2 and a
        // move up by 100, y 60 becomes 120, then 20.
        q.setTransform(e.transform * t);
        e.shape->Paint(q);
        q.restore();
      };
      // The pen is scaled with the shape, unless it is cosmetic.
      const double pen = e.pen.style() == Qt::NoPen ? 0
                         : e.pen.isCosmetic()       ? e.pen.widthF()
                                                    : e.pen.widthF() * std::sqrt(std::abs(e.transform.determinant()));
      // A pen 2 wide under a scale of 3 both ways is passed as 6: the determinant is 9, its root
      // 3. Uneven scales of 4 and 1 give their geometric mean, 2.
      if (!banded || !UncutPainting::Uncut(p, op.reach, pen, top, bottom, base, shape)) shape(p, base);
      break;
    }
  }
}

void PaintOps::PaintBand(QPainter& p, int top, int bottom, const QTransform& base, const QRegion& within,
                         BandFill* fill, bool cull) const {
  // Held to the region's box: a rectangle only cuts the rasterizer's spans,
  // while a clip of many rectangles mixes its own coverage in (a level off
  // here and there).
  const bool held = !within.isEmpty();
  const QRect box = within.boundingRect();
  // The cull flag matters only without a region; a held painting culls whenever Culling() allows
  // it.
  if (cull && !held && Culling()) {
    thread_local PaintScratch::Kept<std::vector<uint32_t>> shownKept;
    std::vector<uint32_t>& shown = shownKept.value;
    Unhidden(top, bottom, shown);
    PaintRepeating(p, shown, top, bottom, [&](uint32_t i) { PaintOne(p, ops_[i], base, top, bottom, fill); });
    return;
  }
  if (held) {
    p.resetTransform();
    // The clip is set with no transform, in the band's own rows: with top 100, a box starting at
    // row 130 is clipped from row 30. PaintOne puts the base transform back where it needs it.
    p.setClipRect(box.translated(0, -top));
    // The polygons are filled on the box's pixels alone (see BandFill).
    if (fill) {
      // QRect's bottom is its last row, hence the one added: a box of 5 rows from row 10 passes 10
      // and 15.
      fill->HoldToRows(box.top(), box.bottom() + 1);
      fill->HoldToColumns(box.left(), box.right() + 1);
    }
    // Only the box's pixels are kept: what later opaque fills hide there
    // is passed over.
    if (Culling()) {
      thread_local PaintScratch::Kept<std::vector<uint32_t>> shownKept;
      std::vector<uint32_t>& shown = shownKept.value;
      Unhidden(top, bottom, shown, &box);
      PaintRepeating(p, shown, top, bottom, [&](uint32_t i) {
        const Op& op = ops_[i];
        const bool whole = PaintedWhole(op);
        // Switching clipping off keeps the rectangle, so switching it on again brings the same one
        // back.
        if (whole) p.setClipping(false);
        PaintOne(p, op, base, top, bottom, fill);
        if (whole) p.setClipping(true);
      });
      return;
    }
  }
  for (const Op& op : ops_) {
    // The reach includes its last row, the band does not: for a band from 100 to 200, a reach
    // ending at 99 or starting at 200 is passed over, one ending at 100 is painted.
    if (op.reach.bottom() < top || op.reach.top() >= bottom) continue;
    if (held && !Reaches(op, box)) continue;
    // Without a region no clip was set here, so the painter's clipping is left as it came.
    const bool whole = held && PaintedWhole(op);
    if (whole) p.setClipping(false);
    PaintOne(p, op, base, top, bottom, fill);
    if (whole) p.setClipping(true);
  }
}
