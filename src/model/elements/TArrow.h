#pragma once
// One arrow head of a stroke: a small closed figure with its tip on the
// element, filled in one colour and outlined on request. Its place along the
// element (ArrowPos) and its size factor (ZoomValue) are its lasting
// settings; colour, outline thickness and outline switch are those of its
// last drawing, since every drawing builds a fresh head from the stroke.
#include "geometry/TPt.h"
#include "model/elements/HeadCorners.h"
#include "platform/FigureShape.h"

#include <QColor>
#include <cstdint>
#include <vector>

class Graphics;
class RecordReader;
class RecordWriter;
struct PaintContext;

class TArrow : public FigureShape {
public:
  // Corners in the head's own frame, pixels at zoom 1: the tip is the origin
  // and the head points along +x.
  HeadCorners APt;
  double ArrowPos = 0;  // 0 at the element's start, 1 at its end
  int32_t NbrPt = 0;
  QColor FillingColor = QColor(0, 0, 0);
  int32_t Thickness = 0;  // outline pen width before the size factor
  double ZoomValue = 0;
  bool WithOutline = false;
  // Set on a head that strokes hold in common (elements/SharedArrows.h),
  // which is never changed; a copy is a head of its own.
  struct SharedMark {
    bool on = false;
    SharedMark() = default;
    SharedMark(const SharedMark&) {}
    SharedMark& operator=(const SharedMark&) { return *this; }
  } Shared_;

  // Builds the corners and the figure from FillingColor and ZoomValue, at
  // the zoom of a paper whose height is `actual` against `initial` at zoom
  // 1, unturned; set Rotation afterwards.
  void Create(double actual, double initial);
  // The same at the zoom of the view `ctx` draws in.
  void Create(const PaintContext& ctx);
  // The corners and settings of Create at the head's own size, without the
  // figure: for the head a stroke keeps, which is never drawn (each drawing
  // places a head built afresh at the zoom of its view) and whose figure
  // would take two hundred bytes for each of a drawing's strokes.
  void CreateUndrawn();
  // The filled figure with its tip at `anchor`, then the outline when
  // WithOutline is set; `zoom` is the element's own size factor the figure
  // was built with, which the outline follows too, as it follows the zoom
  // of the paper (its height `actual` against `initial`).
  void Draw(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const;
  // The outline only, on the figure's edge. The context's foreground colour
  // is put back; its pen keeps the outline's size.
  void FinishOutLine(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const;

  // A head's outlines are kept by their shape alone: the heads of a
  // drawing's strokes are mostly the same few, turned.
  std::shared_ptr<const Object2D> CloneFor(uint64_t) const override { return FigureShape::Clone(); }

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // More corners than any head needs: a record claiming more is damaged.
  static constexpr int32_t kMaxCorners = 1024;

private:
  // v times the ratio of the paper heights `actual` and `initial`.
  static double AtZoom(double v, double actual, double initial);
  void Build(double scale, bool figure = true);
};
