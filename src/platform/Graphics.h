#pragma once
// A drawing context over a QPainter that keeps its settings from one call to
// the next: foreground colour, pen width and height, text font, size and
// style. The pen hangs down and to the right of the coordinate it is given,
// so a line of width w drawn from x covers the pixels x .. x + w - 1; a
// rectangle of width w covers x .. x + w - 1. All coordinates are pixels.
#include "platform/PaintOps.h"
#include "platform/TextMeasures.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Object2D;
class QPaintDevice;

class Graphics {
public:
  // Draws into `device` (usually a QImage) until the context is destroyed.
  explicit Graphics(QPaintDevice* device);
  ~Graphics();
  // A context that keeps, on any thread, what a stretch of `like`'s drawing
  // gives it, and paints nothing: the stretch is drawn apart while `like`
  // draws another, and its primitives are then taken in where the stretch
  // lies in the drawing's order (TakeIn). It draws for `like`'s picture as
  // it is now: its size, bands and culling, and the settings it holds.
  struct Apart {};
  Graphics(const Graphics& like, Apart);
  // What a context apart throws where its drawing would have to be painted
  // at once (a clip or another way of mixing colours asked for, a shape that
  // cannot be kept): that stretch is to be drawn on `like` itself.
  struct NotApart {};
  bool IsApart() const { return apart_ != nullptr; }
  // Whether stretches of what is drawn now may be drawn apart: a deferred
  // painting into a picture by bands, culling to nothing, no frame open.
  bool MayDrawApart() const {
    return bands_ && deferred_ > 0 && !apart_ && !culling_ && !frameOpen_ && suspended_ == 0;
  }
  // Takes what context `apart` kept after what this one keeps, in its order,
  // as if drawn here (handed to the pool in parts as the drawing goes).
  void TakeIn(Graphics& apart);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // How many parts of deferred paintings were handed to the pool to paint
  // while the drawing went on (for tests and benchmarks).
  static inline int64_t PartsHandedOver = 0;
  // How many primitives were kept to be painted in bands since the start
  // (for tests and benchmarks): one that reaches no pixel of the picture is
  // not.
  static inline std::atomic<int64_t> PrimitivesKept = 0;
  // How many stretches of outlines were left out where the context is thin
  // (PenMissesCull said so), for tests and benchmarks.
  static inline std::atomic<int64_t> StretchesLeftOut = 0;
  // How much is kept before a deferred painting hands a part over (tests
  // lower it).
  static inline size_t PartBytes = size_t{2} << 20;

  QColor ForeColor = Qt::black;
  int PenWidth = 1;
  int PenHeight = 1;
  QString TextFont = "System";
  double TextSize = 0;  // 0: the default size
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool AntiAlias = true;

  int Width() const;
  int Height() const;

  void DrawLine(int x1, int y1, int x2, int y2);
  // The lines p0-p1, p1-p2, ...: the same pixels as drawing them one by one,
  // with the painter set up once.
  void DrawPolyline(const std::vector<QPoint>& points);
  void DrawRect(int x, int y, int w, int h);
  void FillRect(int x, int y, int w, int h);
  void DrawOval(int x, int y, int w, int h);
  void FillOval(int x, int y, int w, int h);
  // Points as x0, y0, x1, y1, ...
  void DrawPolygon(const std::vector<int>& xy);
  void FillPolygon(const std::vector<int>& xy);
  void ClearRect(int x, int y, int w, int h, const QColor& background = Qt::white);

  // Text with its baseline at y, starting at x.
  void DrawString(const QString& text, int x, int y);
  double StringWidth(const QString& text);
  // The height a text needs when wrapped at `wrapWidth` pixels.
  int StringHeight(const QString& text, int wrapWidth);
  int TextAscent();
  int TextHeight();

  // Draws the part (sx, sy, sw, sh) of `image` into (x, y, w, h); a negative
  // source size means the whole picture.
  void DrawPicture(const QImage& image, int x, int y, int w, int h, int sx = 0, int sy = 0, int sw = -1,
                   int sh = -1);
  void DrawPicture(const QImage& image, int x, int y);
  void DrawObject(const Object2D& shape, double x, double y);
  // What the next shapes are drawn for (an element of the drawing; null:
  // nothing in particular): the outlines of a figure are kept for the
  // element it belongs to, once, and forgotten when it asks for others
  // (see OutlineCache). The shapes of one owner are told apart by their
  // order.
  void SetFigureOwner(const void* owner) {
    owner_ = owner;
    ownerFigures_ = 0;
  }

  // The painter itself: what was kept while deferred is painted first.
  // What is painted on it directly goes around the bands, and may differ
  // from them by a few antialiased levels.
  QPainter& Painter();

  // On a picture, primitives are painted in bands of rows (see PaintOps),
  // painted side by side on several threads when there are many. While
  // deferred (calls nest), they are kept and painted when the last Undefer
  // comes, or earlier when the painter is asked for: the same pixels as
  // painted one by one.
  void Defer();
  void Undefer();
  // While deferred: the most bytes of primitives kept while the pool paints
  // a part before the drawing waits for it, for this painting alone (it
  // ends with the last Undefer; never less than the bound of every other
  // painting). A painting the user waits for keeps the pool busy at the
  // cost of a higher peak.
  void KeepAhead(size_t bytes);
  size_t MostAhead() const;
  // While deferred: what is kept goes to the pool only once it takes
  // `bytes` (or when handed over or painted outright), not in parts of
  // PartBytes as it grows, for this painting alone (it ends with the last
  // Undefer). Painted in one piece, the later opaque fills of a picture pass
  // over what they hide of everything drawn before them; painted in parts,
  // each part is painted whole, whatever the parts after it cover.
  void HandOverPast(size_t bytes) {
    if (deferred_ > 0) handOverAt_ = bytes;
  }
  // Forgets what is kept, unpainted (what is being painted on the pool is
  // waited for): a painting given up.
  void DropKept();
  // While deferred: whether the pool is done with every part handed over,
  // which is then in the picture's pixels (what is still kept is not); false
  // while it paints one, unless `wait` (it is waited for then).
  bool HandedOverPainted(bool wait);
  // While deferred: what is kept goes to the pool now, whatever its size
  // (what the pool paints meanwhile is waited for first).
  void HandOverKept();
  // The same, only when the pool is done with the part handed over before
  // (nothing is waited for): for the work between two stretches of drawing
  // that keeps nothing, a layer's evaluation, so that the pool paints
  // meanwhile what the drawing before it kept.
  void HandOverWhileIdle();
  // While deferred: whether the pool still paints the part handed over and
  // what was kept since has reached the bound (MostAhead): a drawing that
  // went on would wait for the pool.
  bool PoolBehind() const;
  // Whether primitives are kept, not handed over yet.
  bool KeepsAny() const { return kept_ && !kept_->Empty(); }
  // Paints on the calling thread a stretch of the part the pool paints that
  // no thread has begun: false when none is left.
  bool HelpThePool();
  // The row of what the picture shows at its top, from which its bands are
  // laid (PaintOps::PaintInto): a picture of the paper scrolled by whole
  // rows keeps its pixels when this follows the scroll. What is kept is
  // painted first.
  void SetBandOrigin(int row);
  int BandOrigin() const { return bandOrigin_; }
  // While set, only the pixels in `region` are sure to be painted: a
  // primitive that cannot reach it is passed over, and what is kept is
  // painted only in the bands that meet it. What a primitive would cover
  // still counts in the frames.
  void SetCull(const QRegion& region);
  void ClearCull();
  // Whether a shape drawn now may leave out its stretches that reach none
  // of the region culled to: culling, and no frame open (a frame counts
  // what a shape would cover wherever it lies).
  bool Thin() const { return culling_ && !frameOpen_ && suspended_ == 0; }
  // While thin: whether the pen whose top-left corner stays within
  // [left, right] x [top, bottom] (device pixels, any values) cannot reach
  // the region culled to, antialiasing included. False when not thin.
  bool PenMissesCull(double left, double top, double right, double bottom) const;
  // While culling, every primitive painted through the bands adds to
  // `into` the pixels of the cull region that an opaque fill of it covers
  // whole (see PaintOps::AddCover); null stops it. `into` must outlive the
  // painting (the context's end included).
  void GatherCover(QRegion* into) { cover_ = into; }

  // Frames: while one is open, every primitive adds the pixels it may touch
  // (antialiasing included) to it. A measuring frame paints nothing, so that
  // what a drawing step would cover can be known before anything changes.
  void OpenFrame(bool measureOnly = false);
  QRect CloseFrame();
  bool FrameIsOpen() const { return frameOpen_; }
  // Within the open frame, pixels that the shape just drawn paints whole in
  // an opaque colour, whatever lay below (the inside of an opaque fill): the
  // largest such rectangle noted is the frame's core. Nothing is noted
  // while suspended, or while the painter clips or mixes colours otherwise
  // than plainly.
  void NoteCore(const QRect& r);
  // The core noted since the frame opened (null: none); CloseFrame keeps it
  // until the next frame opens.
  QRect Core() const { return core_; }
  // While suspended (calls nest), nothing is painted or counted anywhere.
  void Suspend() { ++suspended_; }
  void Resume() { --suspended_; }
  // What was painted outside any frame since the last call: the drawing
  // steps that show a change at once, before the next redraw.
  QRect TakeStray();

private:
  const void* owner_ = nullptr;
  uint32_t ownerFigures_ = 0;
  // Adds `area` (device pixels) to the open frame; false when nothing is to
  // be painted.
  bool Touch(const QRectF& area);
  // Touch for a piece of the pen from (x1, y1) to (x2, y2).
  bool TouchPen(double x1, double y1, double x2, double y2);
  QFont CurrentFont() const;
  // A question about `text` in the context's text settings.
  TextMeasures::Query Asking(int what, const QString& text, int wrap = 0) const;
  const QFontMetricsF& Metrics() const;
  void Prepare();
  // Prepare, then no outline and the foreground colour as the brush.
  void PrepareFill();
  // Fills `r` with `colour`, every pixel whole.
  void FillWhole(const QRect& r, const QColor& colour);
  std::array<QPointF, 6> PenHull(double x1, double y1, double x2, double y2) const;
  void FillPenRun(const std::vector<QPoint>& chain, size_t first, size_t last, int sx, int sy, const QRect& reach);
  // Whether `reach` (device pixels) meets the region being culled to.
  bool Meets(const QRect& reach) const;
  // Whether the primitive now being drawn goes to the kept list; when it
  // cannot (a clip or another way of mixing colours is set), what was kept
  // is painted first and the primitive is painted at once.
  bool Keeping();
  void PaintKept();
  // Waits for the kept primitives being painted on the pool, if any.
  void Land();
  // While deferred: hands what was kept to the pool to paint while the
  // drawing goes on, when the last part handed over is done or too much is
  // kept.
  void HandOver();
  // How much is kept before a part is handed over.
  size_t PartSize() const;
  // After a primitive was kept: painted at once unless deferred.
  void Kept();
  PaintOps::Settings SettingsNow() const;
  std::vector<QPointF> band_;
  std::vector<QPoint> chain_;  // DrawPolyline's chain without repeated points
  // The picture a context apart holds its painter on (it paints nothing).
  std::unique_ptr<QImage> apart_;
  std::unique_ptr<QPainter> painter_;

  struct OvalStamp {
    int w, h;
    QRgb colour;
    bool antiAlias;
    QImage image;
  };
  static constexpr int kMaxStamp = 32;
  static constexpr size_t kMaxStamps = 64;
  std::vector<OvalStamp> stamps_;

  struct FontCache {
    QString family;
    double size = 0;
    bool bold = false, italic = false, underline = false;
    QFont font;
    std::optional<QFontMetricsF> metrics;
  };
  mutable FontCache fontCache_;

  std::unique_ptr<PaintOps> kept_;
  // What is being painted on the pool meanwhile.
  std::unique_ptr<PaintOps> flying_;
  std::unique_ptr<Parallel::Later> flight_;
  bool bands_ = false;  // painting into a picture goes by bands
  // The picture's pixels, when painting goes by bands: a primitive that
  // reaches none of them paints nothing.
  QRect picture_;
  // A picture's size in device pixels, asked of it once (-1: asked each
  // time of another device): every primitive asks for it.
  int deviceWidth_ = -1, deviceHeight_ = -1;
  int bandOrigin_ = 0;
  int deferred_ = 0;
  size_t mostAhead_ = 0;  // 0: the bound of every painting
  size_t handOverAt_ = 0;  // 0: the parts of PartBytes
  bool culling_ = false;
  QRegion cull_;
  QRegion* cover_ = nullptr;
  QRect cullBox_;
  std::vector<QRect> cullRects_;  // the region's rectangles, in its order
  // What the last touched primitive may reach.
  QRect reach_;

  bool frameOpen_ = false;
  bool measuring_ = false;
  int suspended_ = 0;
  QRect frame_;
  QRect core_;
  QRect stray_;
};
