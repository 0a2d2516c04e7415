#pragma once
// The outlines of texts too large for Qt's glyph cache, kept.
//
// Beyond 64 device pixels (QT_MAX_CACHED_GLYPH_SIZE) Qt paints a text by
// loading every glyph's outline from the font file, making a path of them
// and filling it, on every paint: a label crossing several bands of a
// picture, or several pictures of the margin, is laid out and outlined again
// in each. Here the path Qt would make is made once for the text and its font
// and filled as Qt fills it, the underline drawn as Qt draws it: the same
// pixels. Only on pictures (QImage) painted by the raster engine: a printer,
// a PDF or an SVG keeps the text as text.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstddef>

namespace LabelOutlines {
// What a text's outlines depend on beside the device's resolution.
struct Look {
  QString text;
  QString family;
  double size = 0;  // in points
  bool bold = false, italic = false, underline = false;
};

// Paints `look`'s text with the middle of its baseline `advance` / 2 right
// of the origin of `p`'s transform, in `colour` (`font` is the text's font,
// `advance` its width as the caller centres it), when Qt would outline its
// glyphs: false (nothing painted) when Qt paints it from its glyph cache or
// the device is not a picture.
bool Paint(QPainter& p, const Look& look, const QFont& font, double advance, const QColor& colour);

// The bytes the kept outlines hold, and how many texts were outlined since
// the start (for the measurements and the tests).
size_t KeptBytes();
size_t Made();
// Forgets every kept outline; the bytes they held.
size_t Clear();
}  // namespace LabelOutlines
