#pragma once
// What texts measure in a font, remembered: a redraw measures every label
// several times (its frame, its width, its height when wrapped), and laying
// out a text costs far more than looking it up. Each thread remembers its
// own; a measure depends on the font's settings and the text alone.
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>

namespace TextMeasures {
// The questions asked.
enum What : int { ShapeBounds = 1, ShapeAdvance, Advance, Bounds, WrappedHeight, Ascent, LineHeight, LineHeightF };

// One question about a text: `what` tells the questions apart (each caller
// its own numbers), `wrap` is a width the text is wrapped in (0: none).
struct Query {
  int what = 0;
  QString family;
  double size = 0;
  bool bold = false, italic = false, underline = false;
  int32_t wrap = 0;
  QString text;

  bool operator==(const Query& o) const {
    return what == o.what && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline &&
           wrap == o.wrap && family == o.family && text == o.text;
  }
};

// The answer to `q`, worked out by `measure` the first time it is asked on
// this thread.
QRectF Remembered(const Query& q, const std::function<QRectF()>& measure);
}  // namespace TextMeasures
