#pragma once
// The primitives a drawing context keeps while its painting is deferred
// (Graphics::Defer), each with the painter settings it was drawn with and
// the pixels it may reach, and their painting into an image in bands of
// rows painted side by side on several threads, each band by a painter of
// its own on its own rows and with only the primitives that reach them, in
// the order they came. The bands are fixed by the image's height alone, so
// the pixels are the same whatever the number of threads, and a primitive
// painted again (a repair) gives again the very same pixels.
#include "platform/Object2D.h"
#include "platform/PaintPoints.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BandFill;
namespace Parallel {
class Later;
}

class PaintOps {
public:
  struct Settings {
    bool antiAlias = true;
    bool textAntiAlias = true;
    bool smooth = false;  // smooth scaling of pictures
  };

  // A solid fill of the polygon `points` (convex, or by the winding or
  // even-odd rule).
  void Fill(const QRect& reach, const Settings& s, const QColor& colour, const QPointF* points, int count,
            bool convex, Qt::FillRule rule);
  void FillRect(const QRect& reach, const Settings& s, const QRect& rect, const QColor& colour);
  // An oval's outline drawn with a pen of `width`.
  void Oval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour, double width);
  void FillOval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour);
  // `image` copied at (x, y), or its part `source` into `target`.
  void Image(const QRect& reach, const Settings& s, const QImage& image, int x, int y);
  void Image(const QRect& reach, const Settings& s, const QImage& image, const QRect& target, const QRect& source);
  // What a text is drawn in: a font is made of it on the thread that paints
  // the text, since threads must not share one.
  struct TextFont {
    QString family;  // empty or "System": the program's font
    double size = 0;  // points; 0: the program's size
    bool bold = false, italic = false, underline = false;
  };
  static QFont FontOf(const TextFont& t);
  void Text(const QRect& reach, const Settings& s, const QString& text, const TextFont& font, const QColor& colour,
            QPoint at);
  // A shape painted through `transform` with the painter's pen and brush as
  // they were (a shape that writes sets its own font).
  void Shape(const QRect& reach, const Settings& s, std::shared_ptr<const Object2D> shape,
             const QTransform& transform, const QPen& pen, const QBrush& brush);

  // A copy of `t` that threads may read at once. Qt works a transform's
  // kind (translation, rotation, ...) out the first time it is asked and
  // writes it into the transform, a read that writes: threads asking a
  // fresh one at the same moment can find it half written and take a
  // turned transform for a mere translation (a label painted level). The
  // copy has its kind worked out already, so that reading it writes nothing.
  static QTransform Shareable(const QTransform& t);

  // The outlines of `shape` through `transform` (Object2D::Outlines), filled
  // as Fill fills them: worked out once, by the first thread that paints
  // them or looks at what they cover, not by the one that keeps them.
  void Outlined(const QRect& reach, const Settings& s, std::shared_ptr<const Object2D> shape,
                const QTransform& transform);

  // Adds every primitive of `other` after those kept here, in its order,
  // and empties it: what a drawing kept apart, taken in where it belongs.
  void Append(PaintOps& other);

  size_t Size() const { return ops_.size(); }
  bool Empty() const { return ops_.empty(); }
  // The memory the kept primitives take, roughly.
  size_t Bytes() const;
  // The memory the lists hold, kept or not.
  size_t ReservedBytes() const;

  // Paints everything kept into `image` (whose painter is `direct`, used
  // when bands cannot be made) and forgets it; with `only`, the bands that
  // hold none of it are left as they are.
  //
  // The bands are laid from row `origin` of what the picture shows (the
  // paper's row at the picture's top, say): every band is a device of 96
  // rows at a multiple of 96 from there, also where the picture holds only
  // part of it. A primitive gets the same pixels in
  // every picture that lays its bands from the same row, wherever the
  // picture starts: a picture scrolled by whole pixels keeps them.
  // With `cover`, what opaque fills of it cover whole within `only` (see
  // AddCover) is added to it before it is forgotten.
  void PaintInto(QImage* image, QPainter& direct, const QRegion* only = nullptr, int origin = 0,
                 QRegion* cover = nullptr);
  // Adds to `into` the pixels of `within` that an opaque fill kept here
  // covers whole, by the rules of what a band passes over (see BandCover):
  // painted there, such a fill leaves its very colour whatever lay below,
  // and what is painted after it comes out the same whatever lay below.
  void AddCover(QRegion& into, const QRegion& within) const;
  // Starts painting everything kept into `image` in bands on the pool, the
  // calling thread free meanwhile; null when it cannot (the picture is not
  // painted in bands, or one thread is all there is). The kept primitives
  // and the picture must stay as they are until the painting is waited for;
  // then Clear.
  std::unique_ptr<Parallel::Later> PaintLater(QImage* image, int origin = 0, const QRegion* only = nullptr) const;
  void Clear();
  // How many primitives and extras the lists have room for (the points
  // need no room made ahead: their blocks never move).
  struct Room {
    size_t ops = 0, extras = 0;
  };
  Room Held() const;
  // Gives the lists room for `room` at once: grown by doubling to tens of
  // megabytes, each list touched every page of every size it passed on the
  // way (a zoom's redraw at 100,000 elements spent a twentieth of its time
  // in the system's page faults), where room made at once is touched only
  // as far as it is filled.
  void Reserve(const Room& room);
  // What an empty list keeps of the memory it grew to, at most: an ordinary
  // painting's parts fit in it, so that the next does not pay for its pages
  // again.
  static constexpr size_t kSpareBytes = size_t{4} << 20;
  // Once the list is empty, gives back the memory it grew to past
  // kSpareBytes: a redraw of a large drawing grows it to tens of megabytes
  // (while the pool is behind the walk), which would otherwise stay held
  // until the next such redraw.
  void Trim();
  // Whether painting into `image` goes by bands (a 32-bit image at a whole
  // device pixel ratio); painting it otherwise may differ by a few levels
  // where antialiasing mixes colours.
  static bool PaintsInBands(const QImage* image);

  // How many bands the next paintings may use at most (1: on the calling
  // thread alone); 0 gives the machine's cores back.
  static void SetMostBands(int bands);
  static int MostBands();

  // Whether a band painted whole passes over the primitives whose every
  // pixel there a later opaque fill covers (see BandCover): the same
  // pixels, painted with less. On unless switched off (tests compare).
  static void SetCulling(bool on);
  static bool Culling();
  // How many times a primitive was passed over in a band so far (for tests
  // and benchmarks).
  // Counted with them: the primitives of the copies of a figure painted
  // over itself again and again passed over once the copies before them had
  // stopped changing any pixel (see PaintRepeating).
  static int64_t PassedOver();

  // The polygon cut to the columns that no picture is wider than, when it
  // reaches beyond them (a level line of a huge length), as it is
  // otherwise: the rasterizers' fixed-point arithmetic overflows far out.
  static const QPointF* PolygonInColumns(const QPointF* points, int& count);

private:
  enum class Kind : uint8_t { Convex, Winding, OddEven, Rect, Oval, FillOval, ImageAt, ImageIn, Text, Shape, Outlined };
  struct LaterOutlines;
  struct Op {
    Kind kind;
    Settings settings;
    QRect reach;
    QRgb colour = 0;
    // The polygon's points; a rectangle's or an oval's box (and an oval's
    // pen width) as three points; or the index of the extra.
    uint32_t first = 0, count = 0;
  };
  struct Extra {
    QImage image;
    QRect target, source;
    QString text;
    TextFont font;
    QPoint at;
    std::shared_ptr<const Object2D> shape;
    QTransform transform;
    QPen pen;
    QBrush brush;
    std::shared_ptr<LaterOutlines> outlines;
  };

  Op& Add(Kind kind, const QRect& reach, const Settings& s);
  Extra& AddExtra(Op& op);
  // Paints the kept primitives that reach rows [top, bottom) of the device
  // on `p`, whose device starts at row `top`. With `within` (not empty),
  // only those pixels need be painted: the rasterizer is held to their box,
  // which gives it the very pixels of an unheld painting, but for texts,
  // shapes and pictures, which are painted whole.
  // With `fill`, the antialiased polygons are filled through it.
  // With `cull` (a band of the picture painted whole), what later opaque
  // fills hide there is passed over.
  void PaintBand(QPainter& p, int top, int bottom, const QTransform& base, const QRegion& within = {},
                 BandFill* fill = nullptr, bool cull = false) const;
  // The primitives that reach rows [top, bottom) (and `box`, when given)
  // and that no later opaque fill hides there, by their index, in painting
  // order.
  void Unhidden(int top, int bottom, std::vector<uint32_t>& shown, const QRect* box = nullptr) const;
  // The bands of `image` that primitives reach (and that meet `only`), band
  // 0 starting at row -offset.
  std::vector<int> BandsToPaint(const QImage& image, const QRegion* only, int offset) const;
  // Paints bands todo[begin, end) of `image`, only within `only` when
  // given.
  std::function<void(size_t, size_t)> BandPainter(QImage& image, std::vector<int> todo, int offset,
                                                  QRegion only = {}) const;
  // A column of a band to paint, and the part of the region in it.
  struct Piece {
    int top;
    QRegion within;
  };
  // The columns (or rows) `bands` of `image` are cut into for painting within `only`
  // side by side (for regions that few bands hold).
  static std::vector<Piece> Pieces(const QImage& image, const std::vector<int>& bands, int offset,
                                   const QRegion& only);
  // Paints pieces[begin, end) of `image`.
  std::function<void(size_t, size_t)> PiecePainter(QImage& image, std::vector<Piece> pieces) const;
  // Whether `op` may leave pixels in `box` (rows and columns of the picture).
  bool Reaches(const Op& op, const QRect& box) const;
  // A rectangle's or an oval's box, kept with the points, and an oval's pen
  // width.
  static constexpr uint32_t kBoxPoints = 3;
  struct Box {
    QRectF rect;
    double width = 0;
  };
  void KeepBox(Op& op, const QRectF& rect, double width);
  Box BoxOf(const Op& op) const;
  // Where band 0 starts above row 0 of a picture whose bands are laid from
  // row `origin` (0 to 95).
  static int BandOffset(int origin);
  void PaintOne(QPainter& p, const Op& op, const QTransform& base, int top, int bottom, BandFill* fill) const;
  // The points of a polygon reaching `reach` as painted in rows [top,
  // bottom): cut to them when it reaches far beyond (the count may fall
  // below three).
  static const QPointF* PolygonInRows(const QRect& reach, const QPointF* points, int top, int bottom, int& count);
  // Whether the polygon `points` may leave pixels in `box`.
  static bool PolygonReaches(const QPointF* points, int count, const QRect& box);
  // Paints a polygon of `op` (its own, or one of its outlines) as PaintOne.
  void PaintPolygon(QPainter& p, const Op& op, const QPointF* points, int count, Kind kind, QRgb colour,
                    const QTransform& base, int top, int bottom, BandFill* fill) const;
  // The outlines of `op` (Kind::Outlined), worked out at the first asking.
  const std::vector<Object2D::Outline>& OutlinesOf(const Op& op) const;
  // `paint` over `tasks` bands or pieces, after as many tasks more that
  // work out the figures' outlines in painting order: shared out so, a
  // painting thread that meets a figure another thread is outlining waits
  // for that one alone, where the threads would otherwise outline one
  // figure after the other, the others waiting. `tasks` grows by those.
  std::function<void(size_t, size_t)> OutlinesFirst(std::function<void(size_t, size_t)> paint, size_t& tasks) const;
  // `paint` for a painting of the bands or pieces (held to `only` when given), after
  // OutlinesFirst's tasks when it needs the outlines of every figure.
  std::function<void(size_t, size_t)> Outlining(std::function<void(size_t, size_t)> paint, size_t& tasks,
                                                const QRegion* only) const;
  // Whether `op` must be painted whole, even where only some rows are asked.
  bool PaintedWhole(const Op& op) const;
  // Paints the primitives `shown` (by their index, in painting order) of
  // the band of rows [top, bottom) on `p` through `paint`. A run of the
  // same primitives over and over (a figure copied onto itself many times)
  // is painted copy after copy only while a copy changes some pixel: once
  // one leaves every pixel it may reach as it was, the next would too, and
  // the copies left are passed over.
  void PaintRepeating(QPainter& p, const std::vector<uint32_t>& shown, int top, int bottom,
                      const std::function<void(uint32_t)>& paint) const;
  // Whether two kept primitives paint the very same pixels the same way.
  bool SameOp(const Op& a, const Op& b) const;
  static void CountPassedOver(int64_t primitives);
  // How many times in a row the primitives of shown[k, k + period) come
  // again from k on (1: not at all), for the shortest such period.
  size_t Repeats(const std::vector<uint32_t>& shown, size_t k, size_t& period) const;

  std::vector<Op> ops_;
  PaintPoints points_;
  std::vector<Extra> extras_;
};
