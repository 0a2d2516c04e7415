#pragma once
// One arrow head of a stroke: a small closed figure with its tip on the
// element, filled in one colour and outlined on request. Its place along the
// element (ArrowPos) and its size factor (ZoomValue) are its lasting
// settings; colour, outline thickness and outline switch are those of its
// last drawing, since every drawing builds a fresh head from the stroke.
//
// A head holds its settings and the look of its figure (turn, scale,
// colours), not the figure's lines: a placed head's figure is always the
// notched one Create builds, made where the head is drawn. A drawing's tens
// of thousands of strokes hold two heads each, kept for their record.
#include "geometry/TPt.h"
#include "model/elements/HeadCorners.h"

#include <QColor>
#include <cstdint>
#include <vector>

class FigureShape;
class Graphics;
class RecordReader;
class RecordWriter;
struct PaintContext;

class TArrow {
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
  // The look of the figure, as Create leaves it: its turn (radians,
  // clockwise on the screen), its scale from the corners' pixels at zoom 1,
  // its fill and border colours and its border's width.
  double Rotation = 0;
  double Scale = 1.0;
  QColor FillColor = Qt::black;
  QColor BorderColor = Qt::black;
  double BorderWidth = 1.0;

  // The lines of the figure: those of the notched head once Create placed
  // it, none before (a head only read or made undrawn has no figure).
  int Count() const { return placed_ ? kFigureLines : 0; }

  // Builds the corners and the figure from FillingColor and ZoomValue, at
  // the zoom of a paper whose height is `actual` against `initial` at zoom
  // 1, unturned; set Rotation afterwards.
  void Create(double actual, double initial);
  // The same at the zoom of the view `ctx` draws in.
  void Create(const PaintContext& ctx);
  // The corners and settings of Create at the head's own size, without the
  // figure: for the head a stroke keeps, which is never drawn (each drawing
  // places a head built afresh at the zoom of its view) and which is then
  // the very head of every other stroke of the same settings.
  void CreateUndrawn();
  // The filled figure with its tip at `anchor`, then the outline when
  // WithOutline is set; `zoom` is the element's own size factor the figure
  // was built with, which the outline follows too, as it follows the zoom
  // of the paper (its height `actual` against `initial`).
  void Draw(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const;
  // The outline only, on the figure's edge. The context's foreground colour
  // is put back; its pen keeps the outline's size.
  void FinishOutLine(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // More corners than any head needs: a record claiming more is damaged.
  static constexpr int32_t kMaxCorners = 1024;

private:
  // The lines of the figure Create builds: one for each corner of the
  // notched head.
  static constexpr int kFigureLines = 4;
  // The figure as drawn: its lines (none when not placed) and look, in a
  // shape kept on the calling thread for the next head.
  const FigureShape& Figure() const;
  bool placed_ = false;
  // v times the ratio of the paper heights `actual` and `initial`.
  static double AtZoom(double v, double actual, double initial);
  void Build(double scale, bool figure = true);
};
