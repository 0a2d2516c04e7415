// The texts of a drawing context and what they measure.
#include "platform/Graphics.h"

#include "platform/TextMeasures.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>

QFont Graphics::CurrentFont() const {
  // Labels by the thousand share a few settings: the font and its metrics
  // are made again only when one changes.
  FontCache& c = fontCache_;
  // The metrics start out empty, so the first call builds them whatever the settings are. The font
  // and its metrics are replaced together and so always match.
  if (!c.metrics || c.family != TextFont || c.size != TextSize || c.bold != Bold || c.italic != Italic ||
      c.underline != Underline) {
    const QFont f = PaintOps::FontOf({TextFont, TextSize, Bold, Italic, Underline});
    c.family = TextFont;
    c.size = TextSize;
    c.bold = Bold;
    c.italic = Italic;
    c.underline = Underline;
    c.font = f;
    c.metrics.emplace(f);
  }
  return c.font;
}

// CurrentFont is called for its effect on the cache: it fills or refreshes the metrics before they
// are dereferenced. The reference points into that cache, so a later call after a settings change
// alters what it refers to.
const QFontMetricsF& Graphics::Metrics() const {
  CurrentFont();
  return *fontCache_.metrics;
}

void Graphics::DrawString(const QString& text, int x, int y) {
  {
    const QRectF bounds =
        TextMeasures::Remembered(Asking(TextMeasures::Bounds, text), [&] { return Metrics().boundingRect(text); });
    // Slanted and ornate glyphs overhang their advance: a line's height of
    // room on either side.
    const double h = TextMeasures::Remembered(Asking(TextMeasures::LineHeightF, {}), [&] {
                       return QRectF(0, 0, 0, Metrics().height());
                     }).height();
    // The bounds are measured from the start of the baseline, so moving them by (x, y) puts the
    // baseline at y. With h = 12, bounds (0, -9, 40 x 11) drawn at (100, 50) become (100, 41, 40 x
    // 11), then (88, 29, 64 x 35).
    if (!Touch(bounds.translated(x, y).adjusted(-h, -h, h, h))) return;
  }
  Prepare();
  const QFont font = CurrentFont();
  painter_->setFont(font);
  painter_->setPen(ForeColor);
  if (Keeping()) {
    kept_->Text(reach_, SettingsNow(), text, {TextFont, TextSize, Bold, Italic, Underline}, ForeColor, QPoint(x, y));
    Kept();
  } else {
    painter_->drawText(QPoint(x, y), text);
  }
}

// The query carries each setting CurrentFont compares, so texts measured under different fonts get
// different queries.
TextMeasures::Query Graphics::Asking(int what, const QString& text, int wrap) const {
  return {what, TextFont, TextSize, Bold, Italic, Underline, wrap, text};
}

// Measures travel as rectangles: a lone number sits in the width or height and is read back from
// the same side.
double Graphics::StringWidth(const QString& text) {
  return TextMeasures::Remembered(Asking(TextMeasures::Advance, text), [&] {
           return QRectF(0, 0, Metrics().horizontalAdvance(text), 0);
         }).width();
}

int Graphics::StringHeight(const QString& text, int wrapWidth) {
  // Clamped before the query is built, so zero and negative widths share the entry for 1.
  wrapWidth = std::max(1, wrapWidth);
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::WrappedHeight, text, wrapWidth), [&] {
                            const QFontMetrics fm(CurrentFont());
                            // The height of 1 << 20 is only room to wrap into; the result is the
                            // height the laid-out lines take.
                            return QRectF(0, 0, 0,
                                          fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text)
                                              .height());
                          }).height());
}

int Graphics::TextAscent() {
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::Ascent, {}), [&] {
                            return QRectF(0, 0, 0, QFontMetrics(CurrentFont()).ascent());
                          }).height());
}

// Whole-pixel metrics, asked under a different kind from the fractional line height DrawString
// uses.
int Graphics::TextHeight() {
  return static_cast<int>(TextMeasures::Remembered(Asking(TextMeasures::LineHeight, {}), [&] {
                            return QRectF(0, 0, 0, QFontMetrics(CurrentFont()).height());
                          }).height());
}
