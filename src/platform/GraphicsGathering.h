#pragma once
// Inside platform/: the pieces each drawing context gathers for the display
// list (see GraphicsPieces.h), shared by the files of Graphics. The table
// of contexts and the cutting of a line into pieces are GraphicsPieces.cpp's.
#include <QPoint>
#include <QRect>
#include <vector>

class Graphics;

namespace GraphicsGathering {
// The pieces a context gathers (see GraphicsPieces.h), kept beside the
// contexts that gather them: only the display list asks for them.
struct Gathered {
  bool keep = false;
  std::vector<QRect> pieces;
};

// The pieces context g gathers, when it keeps them (the last context asked
// about is remembered with its answer).
Gathered* GathererOf(const Graphics* g);
// Context g gathers no more pieces.
void Forget(const Graphics* g);

// Set while a line's pen is touched: its pieces are added stretch by
// stretch instead of its whole frame.
extern thread_local bool touchingLine;

// The pieces of a pen of w x h swept along `points`. Short chords inside the
// device, the bulk of a curve, are gathered into one piece until it would
// grow past a piece's size, without cutting each one. `bounds`, when given,
// are those of the points (a curve within one piece's size on the device is
// that one piece).
void AddPolylinePieces(Gathered& into, const std::vector<QPoint>& points, double w, double h, int width,
                       int height, const QRect* bounds = nullptr);
}  // namespace GraphicsGathering
