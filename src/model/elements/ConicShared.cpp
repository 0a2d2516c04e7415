/*
 * Supplies the steps that circles and ellipses go through to be drawn, measured, hit-tested and
 * edited. User-unit points become sides or pixel lines through the view held in a PaintContext,
 * and these are then stroked, filled or joined into a bounding box. Filling also reports to the
 * open frame the square that the figure is sure to hide. The parameter tables and the polyline
 * buffer are kept per thread and reused from call to call. The remaining functions change the kind
 * word, the stroke and the defining points, or build the information text.
 */
#include "model/elements/ConicShared.h"

#include "model/elements/SharedArrows.h"
#include "model/elements/TArrow.h"
#include "model/elements/ExtremaFrame.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPoint.h"
#include "platform/DoubleToInt.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "colours/DisplayColours.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace CGraphModule;

// The returned reference stays good until the thread ends: the outer vector is never resized and a
// finished table is never changed. For n = 4 the table is 0, 0.25, 0.5, 0.75, 1.
const std::vector<double>& Conic::PolygonParams(int32_t n) {
  n = UsedSides(n);
  if (n < 0) n = 0;
  // Worked out once for each count of sides, on each thread: every hover
  // test of a circle or an ellipse asks for its polygon's.
  thread_local std::vector<std::vector<double>> made(static_cast<size_t>(kMaxUsedApproxSeg) + 1);
  std::vector<double>& t = made[static_cast<size_t>(n)];
  // A finished table holds at least the 0, so an empty one can only mean that this count has not
  // been asked for yet.
  if (!t.empty()) return t;
  t.reserve(static_cast<size_t>(n) + 1);
  t.push_back(0.0);
  const double h = n > 0 ? 1.0 / n : 0.0;
  for (int32_t j = 1; j <= n; ++j) t.push_back(j * h);
  return t;
}

std::vector<Conic::Side> Conic::ChainSides(const std::vector<TPtDbl>& v) {
  std::vector<Side> sides;
  for (size_t i = 1; i < v.size(); ++i) sides.emplace_back(v[i - 1], v[i]);
  return sides;
}

// StarWalk keeps its indices below the vertex count, so none needs a check here. Five vertices
// give the closed walk 0-2, 2-4, 4-1, 1-3, 3-0.
std::vector<Conic::Side> Conic::StarSides(const std::vector<TPtDbl>& v) {
  std::vector<Side> sides;
  for (const auto& [from, to] : StarWalk(static_cast<int32_t>(v.size())))
    sides.emplace_back(v[static_cast<size_t>(from)], v[static_cast<size_t>(to)]);
  return sides;
}

TPt Conic::PlainPixel(const TPtDbl& p, const TEchelle& scale, const TPt& shift) { return p.Scale(scale) - shift; }

int32_t Conic::ElementPenSize(int32_t size, double elementZoom) {
  return ElementPenSize(PaintContext::Live(), size, elementZoom);
}

TPt Conic::HalfPen(int32_t size) {
  const int32_t h = ToInt32(size / 2.0);
  return TPt(h, h);
}

// The canvas zoom is applied and rounded first, the element's zoom second. Size 2 on a paper grown
// from 800 to 1200 becomes 3, and an element zoom of 2 then makes it 6. The product is formed in
// 64 bits so that a large size cannot overflow it.
int32_t Conic::ElementPenSize(const PaintContext& ctx, int32_t size, double elementZoom) {
  const int64_t actual = ctx.ActualWidth;
  const int64_t initial = ctx.InitWidth;
  // A paper without width has no zoom; dividing by it would make the pen
  // infinitely wide.
  int32_t s = size;
  if (initial != 0) s = ToInt32(double(int64_t{size} * actual) / double(initial));
  double z = s * elementZoom;
  // Written as a negated comparison so that a zoom that is not a number also ends up as one pixel;
  // z < 1.0 would let it through.
  if (!(z >= 1.0)) z = 1.0;
  return ToInt32(z);
}

std::vector<std::pair<TPt, TPt>> Conic::PixelChain(const PaintContext& ctx, const TPtDbl* v, size_t count) {
  std::vector<std::pair<TPt, TPt>> lines;
  // Without this return, count - 1 would wrap round to the largest size_t and the reserve would
  // fail.
  if (count == 0) return lines;
  lines.reserve(count - 1);
  // Each vertex is turned into a pixel once and shared by the two lines that meet there, so
  // consecutive lines join exactly, as OpaqueCore demands.
  TPt prev = ctx.Pixel(v[0]);
  for (size_t i = 1; i < count; ++i) {
    const TPt cur = ctx.Pixel(v[i]);
    lines.emplace_back(prev, cur);
    prev = cur;
    Framework::YieldToFramework();
  }
  return lines;
}

namespace {
std::unique_ptr<FigureShape> Figure(const std::vector<std::pair<TPt, TPt>>& lines, const QColor& border, const QColor& fill) {
  auto figure = std::make_unique<FigureShape>();
  figure->Reserve(lines.size());
  for (const auto& [a, b] : lines)
    figure->AddLine(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
  figure->Fill = 100;
  figure->Border = 100;
  figure->BorderWidth = 1;
  figure->Rotation = 0;
  figure->BorderColor = border;
  figure->FillColor = fill;
  figure->X = 0;
  figure->Y = 0;
  return figure;
}
}  // namespace

// Finds the distance from the mean of the vertices to the nearest side's line, and fits a square
// into the disc of that radius. For a square figure from 0 to 100 the mean is 50 and the distance
// 50, so half is about 32.4 and the result runs from pixel 18 to pixel 81 each way.
QRect Conic::OpaqueCore(const std::vector<std::pair<TPt, TPt>>& lines) {
  // A closed chain, its sides one after the other.
  if (lines.size() < 3 || !(lines.back().second.x == lines.front().first.x &&
                            lines.back().second.y == lines.front().first.y))
    return {};
  double cx = 0, cy = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && !(lines[i].first.x == lines[i - 1].second.x && lines[i].first.y == lines[i - 1].second.y)) return {};
    // Adding up the first ends alone counts each vertex of the closed chain once.
    cx += lines[i].first.x;
    cy += lines[i].first.y;
  }
  cx /= double(lines.size());
  cy /= double(lines.size());
  // The mean of the vertices must lie on the same side of every side's
  // line, and the chain go round it once: then the disc about it that no
  // side's line crosses lies within the figure, whatever the fill rule.
  int sign = 0, quarters = 0;
  double nearest2 = std::numeric_limits<double>::infinity();
  const auto quarter = [&](double x, double y) { return x >= cx ? (y >= cy ? 0 : 3) : (y >= cy ? 1 : 2); };
  int was = quarter(lines.front().first.x, lines.front().first.y);
  for (const auto& [a, b] : lines) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    // Rounding to pixels can give a side no length; it has no direction to test and would divide
    // by zero below.
    if (length2 == 0) continue;
    // The sign tells on which side of the line the mean lies. The size is the side's length times
    // the mean's distance from the line, hence the division by length2 for the squared distance.
    const double cross = dx * (cy - a.y) - dy * (cx - a.x);
    const int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (side == 0 || (sign != 0 && side != sign)) return {};
    sign = side;
    nearest2 = std::min(nearest2, cross * cross / length2);
    const int now = quarter(b.x, b.y);
    // Counts the quarters passed in the direction of travel. Going from quarter 3 to 0 with sign 1
    // gives (-3 + 4) % 4 = 1. One round adds up to 4, while a star that goes round twice adds up
    // to 8 and is refused.
    quarters += ((now - was) * sign + 4) % 4;
    was = now;
  }
  if (sign == 0 || quarters != 4 || !std::isfinite(nearest2)) return {};
  // The square within that disc, less what antialiasing and the figure's
  // border of one pixel reach, in whole pixels.
  const double half = std::sqrt(nearest2) / std::sqrt(2.0) - 3.0;
  // A mean closer than about 7.1 pixels to a side ends here: 7 / 1.414 - 3 is only about 1.95.
  if (!(half >= 2.0) || half > 1e8) return {};
  // All four edges are rounded inwards. The extra 1 comes off right and bottom because QRect
  // counts its bottom-right corner as part of the rectangle.
  const int left = static_cast<int>(std::ceil(cx - half)), top = static_cast<int>(std::ceil(cy - half));
  const int right = static_cast<int>(std::floor(cx + half)) - 1, bottom = static_cast<int>(std::floor(cy + half)) - 1;
  if (right < left || bottom < top) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void Conic::NoteOpaqueCore(const PaintContext& ctx, const std::vector<std::pair<TPt, TPt>>& lines, const QColor& fill) {
  // The cheap tests come before the walk over the chain. An alpha below 255 lets the background
  // show through, so such a figure has no core.
  if (fill.alpha() != 255 || !ctx.G.FrameIsOpen()) return;
  const QRect core = OpaqueCore(lines);
  if (!core.isNull()) ctx.G.NoteCore(core);
}

namespace {
// The figure of `lines` drawn filled with `fill`, its core noted when the
// fill hides what lies below.
void DrawFigure(const PaintContext& ctx, const FigureShape& figure, const std::vector<std::pair<TPt, TPt>>& lines,
                const QColor& fill) {
  ctx.G.DrawObject(figure, 0, 0);
  Conic::NoteOpaqueCore(ctx, lines, fill);
}
}  // namespace

void Conic::FillFigure(const PaintContext& ctx, std::unique_ptr<FigureShape>& poly,
                       const std::vector<std::pair<TPt, TPt>>& lines, const QColor& border, const QColor& fill) {
  // The figure that poly owned before is destroyed here, so no pointer to it may be kept across
  // the call.
  poly = Figure(lines, border, fill);
  DrawFigure(ctx, *poly, lines, fill);
}

void Conic::FillFigure(const PaintContext& ctx, const std::vector<std::pair<TPt, TPt>>& lines, const QColor& border,
                       const QColor& fill) {
  DrawFigure(ctx, *Figure(lines, border, fill), lines, fill);
}

void Conic::BoxOfSides(const std::vector<Side>& sides, TRectDbl& extrema) {
  bool first = true;
  for (const auto& [p, q] : sides) {
    const TRectDbl box = SetExtrema(p, q);
    // Joining the first side to the old box would keep an element that has shrunk at its former
    // extent.
    extrema = first ? box : extrema.UnionRect(box);
    first = false;
  }
}

void Conic::StrokeSides(const PaintContext& ctx, const std::vector<Side>& sides, int32_t size, const QColor& colour,
                        bool draw, TRectDbl& extrema) {
  BoxOfSides(sides, extrema);
  StrokeSides(ctx, sides, size, colour, draw);
}

void Conic::StrokeSides(const PaintContext& ctx, const std::vector<Side>& sides, int32_t size, const QColor& colour,
                        bool draw) {
  ctx.PenSize(size);
  Graphics& g = ctx.G;
  g.ForeColor = colour;
  const TPt h = HalfPen(size);
  // The pen's size and colour are already set at this point, so they change even when nothing is
  // drawn.
  if (!draw || sides.empty()) return;
  // Sides that follow on from each other are stroked as one chain, in room
  // kept from one outline to the next.
  thread_local std::vector<QPoint> chain;
  chain.clear();
  TPt last;
  for (const auto& [p, q] : sides) {
    const TPt a = ctx.Pixel(p) - h;
    const TPt b = ctx.Pixel(q) - h;
    // The ends are compared as pixels, not as user units. A jump, as between the chords of an even
    // star, closes the chain and starts another.
    if (!chain.empty() && !(a == last)) {
      g.DrawPolyline(chain);
      chain.clear();
    }
    if (chain.empty()) chain.emplace_back(a.x, a.y);
    chain.emplace_back(b.x, b.y);
    last = b;
    Framework::YieldToFramework();
  }
  // The loop draws a chain only when it meets a jump, so the last one is still waiting here.
  g.DrawPolyline(chain);
}

// The smallest of three limits decides. A length of 1000 pixels allows 7 blocks of 128; with 100
// sides the result is 7, with 20 sides it is 20 / 4 = 5. A length that is not a number gives 1.
int32_t Conic::OutlineBlocks(double lengthPx, int32_t sides) {
  constexpr int32_t kMostBlocks = 32;
  if (!(lengthPx >= 2 * kBlockLength) || sides < 8) return 1;
  const double blocks = std::min({lengthPx / kBlockLength, double(kMostBlocks), double(sides / 4)});
  return std::max(1, static_cast<int32_t>(blocks));
}

double Conic::PixelsPerUnit(const PaintContext& ctx) {
  return std::max(std::abs(ctx.Scale.alpha.xx), std::abs(ctx.Scale.alpha.yy));
}

void Conic::StrokePixelBox(const PaintContext& ctx, const TPt& half, const double user[4], double box[4]) {
  // The pixels as TPtDbl::Scale works them out.
  const TEchelle& E = ctx.Scale;
  const double x0 = user[0] * E.alpha.xx + E.beta.xx, x1 = user[2] * E.alpha.xx + E.beta.xx;
  const double y0 = user[1] * E.alpha.yy + E.beta.yy, y1 = user[3] * E.alpha.yy + E.beta.yy;
  // A negative scale factor reverses an axis, so the smaller user coordinate may give the larger
  // pixel; min and max put them in order again.
  box[0] = std::min(x0, x1) - ctx.Shift.x - half.x;
  box[2] = std::max(x0, x1) - ctx.Shift.x - half.x;
  box[1] = std::min(y0, y1) - ctx.Shift.y - half.y;
  box[3] = std::max(y0, y1) - ctx.Shift.y - half.y;
}

// The box is spanned by the four corners of the sector and by the outermost point in each axis
// direction that the arc passes. For radius 1 about the origin from 0 to pi, the ends give x from
// -1 to 1 and the direction at a quarter turn raises y to 1.
void Conic::SectorBox(const TPtDbl& c, double rMin, double rMax, double cosRot, double sinRot, double th0, double th1,
                      double box[4]) {
  if (th1 < th0) std::swap(th0, th1);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  const auto add = [&](double x, double y) {
    x0 = first ? x : std::min(x0, x);
    x1 = first ? x : std::max(x1, x);
    y0 = first ? y : std::min(y0, y);
    y1 = first ? y : std::max(y1, y);
    first = false;
  };
  // The radius as far as the rounding of the turn can stretch it.
  const double stretch = std::max(1.0, std::hypot(cosRot, sinRot)) * (1 + 1e-9);
  const double far = rMax * stretch;
  constexpr double kQuarter = 1.57079632679489661923;
  if (th1 - th0 >= 4 * kQuarter - 1e-9) {
    add(c.xx - far, c.yy - far);
    add(c.xx + far, c.yy + far);
  } else {
    for (const double th : {th0, th1}) {
      const double ct = std::cos(th), st = std::sin(th);
      const double ux = ct * cosRot - st * sinRot, uy = ct * sinRot + st * cosRot;
      for (const double rho : {rMin * (1 - 1e-9), rMax * (1 + 1e-9)}) add(c.xx + rho * ux, c.yy + rho * uy);
    }
    // Where the arc crosses a direction of the axes, it reaches out there.
    const double rot = std::atan2(sinRot, cosRot);
    // The range is widened a little so that rounding cannot lose an axis direction lying exactly
    // at an end of the arc.
    const double lo = th0 + rot - 1e-9, hi = th1 + rot + 1e-9;
    for (double m = std::ceil(lo / kQuarter); m * kQuarter <= hi; m += 1) {
      // The double fmod brings a negative m into 0 to 3 as well: -1 becomes 3, the direction of
      // negative y.
      const int quarter = static_cast<int>(std::fmod(std::fmod(m, 4.0) + 4.0, 4.0));
      const double dx = quarter == 0 ? 1 : quarter == 2 ? -1 : 0, dy = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
      add(c.xx + far * dx, c.yy + far * dy);
    }
  }
  box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
}

void Conic::DrawExtremaFrame(const PaintContext& ctx, const TRectDbl& e) {
  ExtremaFrame::Draw(ctx, e, ctx.ColourExtremaElement);
}

// The table t needs a value for each vertex of v, since t[k] is read unchecked. As best is both
// read and lowered, calls for one element after another leave the nearest; at equal distances the
// earlier one stays.
void Conic::HitSides(const TEchelle& E, const std::vector<TPtDbl>& v, const std::vector<double>& t, const TPt& mouse, int32_t index,
                     uint64_t kind, double& best, uint64_t& bestKind, int32_t& bestIndex, double& tArg) {
  if (v.empty()) return;
  TPt prev = v[0].Scale(E);
  for (size_t k = 1; k < v.size(); ++k) {
    const TPt cur = v[k].Scale(E);
    double u = 0;
    // A side whose ends share a pixel gives no number, and no comparison
    // with it holds.
    const double d = mouse.D2ToS(prev, cur, u);
    if (u >= 0 && u <= 1 && d < best) {
      best = d;
      bestIndex = index;
      bestKind = kind;
      // This is the end of the side, not the foot of the mouse: on a polygon of 4 sides, a hit
      // anywhere on the second gives 0.5.
      tArg = t[k];
    }
    prev = cur;
    Framework::YieldToFramework();
  }
}

std::vector<TPtDbl> Conic::BezierVertices(TLayer& L, int32_t i) { return SlotTable::Slot(L.Beziers, i).ApproxVertices(L); }

TPoint& Conic::PointOf(TLayer& L, int32_t i) { return L.PointAt(i); }

void Conic::ToggleOrientation(TLayer& L, SlotKind& kind) {
  kind = ToggleBit(kind, SensTrigonometrique);
  L.AddModif();
}

// The bit is set or cleared, not toggled, so an index listed twice does no harm. It sits on the
// point itself, so whatever else uses that point finds it locked or unlocked too.
void Conic::LockUnlock(TLayer& L, SlotKind& kind, const std::vector<int32_t>& points, bool lock) {
  auto apply = [lock](uint64_t k) { return lock ? SetBit(k, PointLocked) : ResetBit(k, PointLocked); };
  kind = apply(kind);
  for (int32_t i : points) {
    TPoint& p = PointOf(L, i);
    p.Kind = apply(p.Kind);
  }
}

void Conic::GiveCurrentStyle(std::unique_ptr<TStroke>& stroke) {
  if (!stroke) stroke = std::make_unique<TStroke>();
  // Curves carry their heads at their two ends, whatever the style's places.
  stroke->TakeCurrentStyle(0.0, 1.0);
}

TStroke& Conic::StrokeOf(const std::unique_ptr<TStroke>& stroke) {
  if (!stroke) throw NilObjectException("element without a stroke");
  return *stroke;
}

// ReadTail calls this just before it reads the stroke. A stroke or head already there is kept and
// only the gaps are filled.
void Conic::MakeStrokeToRead(std::unique_ptr<TStroke>& stroke) {
  if (!stroke) stroke = std::make_unique<TStroke>();
  for (auto& head : stroke->AnArrow)
    if (!head) head = SharedArrows::Share(TArrow());
}

QString Conic::Infos(const QString& start, uint64_t kind, const TBelong* belonging, int32_t drawingOrder) {
  namespace P = ParlanCanvasContainer;
  QString s = start;
  if (IsOfKind(kind, Calculated)) s = P::AjouteA(s, P::CalculatedStr);
  if (IsOfKind(kind, Selected)) s = P::AjouteA(s, P::SelectedStr);
  if (IsOfKind(kind, BelongToAGroup)) s = P::AjouteA(s, At(P::StrParam, 12));
  if (belonging) {
    for (int32_t i = 0; i < belonging->BelongsToNbrObjects; ++i) {
      const QString owner = GetElementName(At(belonging->ObjectsKind, i));
      s = P::AjouteA(s, owner + ' ' + P::StrNumber + QString::number(At(belonging->ObjectsIndex, i)));
      Framework::YieldToFramework();
    }
  }
  // Place 0 is a real one and is shown; a negative order leaves this part out.
  if (drawingOrder > -1) s = P::AjouteA(s, P::StrDrawingOrderInfos + QString::number(drawingOrder));
  return s;
}
