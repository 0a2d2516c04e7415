// Labels larger than Qt's glyph cache takes (64 device pixels) are filled
// from outlines kept for their text and font: they must come out as Qt paints
// the text itself, turned, underlined, translucent, on one or two device
// pixels to a pixel, wherever the bands of a deferred painting cut them.
#include "platform/Graphics.h"
#include "platform/LabelOutlines.h"
#include "platform/PaintOps.h"
#include "platform/StringShape.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <gtest/gtest.h>

namespace {
struct LargeLabelCase {
  const char* name;
  double size, scale, rotation;
  bool underline, italic;
  double fill;  // opacity, percent
  int ratio;    // device pixels to a pixel
  QImage::Format format;
  double x, y;
};

constexpr int kLabelW = 520, kLabelH = 380;

// A label painted as labels were before their outlines were kept: Qt lays
// the text out and outlines it on every paint.
class LabelByQtAlone : public StringShape {
public:
  explicit LabelByQtAlone(const StringShape& s) : StringShape(s) {}
  void Paint(QPainter& p) const override {
    const QFont f = Font();
    p.setFont(f);
    p.setPen(WithOpacity(FillColor, Fill));
    p.drawText(QPointF(-QFontMetricsF(f).horizontalAdvance(Text) / 2.0, 0.0), Text);
  }
  std::shared_ptr<const Object2D> Clone() const override { return std::make_shared<LabelByQtAlone>(*this); }
};

StringShape LargeLabelOf(const LargeLabelCase& c) {
  StringShape label;
  label.Text = "s1234 Wg";
  label.TextFont = "Helvetica";
  label.TextSize = c.size;
  label.Bold = true;
  label.Underline = c.underline;
  label.Italic = c.italic;
  label.Scale = c.scale;
  label.Rotation = c.rotation;
  label.Fill = c.fill;
  label.FillColor = QColor(200, 30, 60);
  return label;
}

QImage LargeLabelCanvas(const LargeLabelCase& c) {
  QImage img(kLabelW * c.ratio, kLabelH * c.ratio, c.format);
  img.setDevicePixelRatio(c.ratio);
  img.fill(QColor(230, 240, 200));
  return img;
}

// The label drawn through a drawing context: at once, or deferred and
// painted in bands laid from `origin` on `threads` threads.
QImage LargeLabelDrawn(const LargeLabelCase& c, bool deferred, int origin = 0, int threads = 1,
                       bool byQtAlone = false) {
  QImage img = LargeLabelCanvas(c);
  PaintOps::SetMostBands(threads);
  {
    Graphics g(&img);
    g.SetBandOrigin(origin);
    if (deferred) g.Defer();
    if (byQtAlone)
      g.DrawObject(LabelByQtAlone(LargeLabelOf(c)), c.x, c.y);
    else
      g.DrawObject(LargeLabelOf(c), c.x, c.y);
    if (deferred) g.Undefer();
  }
  PaintOps::SetMostBands(0);
  return img;
}

struct LabelDifference {
  int differing = 0, largest = 0, inked = 0;
};

LabelDifference LargeLabelCompared(const QImage& a, const QImage& b, const QImage& background) {
  LabelDifference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (q != background.pixel(x, y)) ++d.inked;
      if (p == q) continue;
      ++d.differing;
      d.largest = std::max({d.largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                            std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return d;
}

const std::vector<LargeLabelCase>& LargeLabelCases() {
  static const std::vector<LargeLabelCase> cases{
      {"level, zoomed by the square root of two", 36, 1.41421356, 0, true, false, 100, 1,
       QImage::Format_ARGB32_Premultiplied, 260.3, 190.7},
      {"turned along a segment", 36, 1.41421356, -0.61, true, false, 100, 1, QImage::Format_ARGB32_Premultiplied,
       250.45, 201.2},
      {"upside down, italic, no underline", 40, 2.0, 2.9, false, true, 100, 1, QImage::Format_RGB32, 270.8, 170.1},
      {"translucent", 48, 1.7, 0.33, true, false, 45, 1, QImage::Format_ARGB32_Premultiplied, 240.0, 200.5},
      {"two device pixels to a pixel", 30, 1.2, -1.2, true, false, 100, 2, QImage::Format_ARGB32_Premultiplied,
       255.25, 188.6},
      {"far beyond the limit, across the picture's edges", 60, 2.2, 0.05, true, false, 100, 1, QImage::Format_ARGB32_Premultiplied, 262.6,
       230.3},
      {"within the glyph cache", 24, 1.0, 0.4, true, false, 100, 1, QImage::Format_ARGB32_Premultiplied, 240.6,
       190.2},
  };
  return cases;
}
}  // namespace

// Against Qt laying out, outlining and painting the text itself, at once on
// the picture and in the bands of a deferred painting cutting the label
// anywhere, on one thread or several: the same pixels, its underline too.
TEST(LargeLabels, PaintAsQtPaintsTheText) {
  for (const LargeLabelCase& c : LargeLabelCases()) {
    const QImage background = LargeLabelCanvas(c);
    LabelOutlines::Clear();
    const size_t made = LabelOutlines::Made();
    const LabelDifference once =
        LargeLabelCompared(LargeLabelDrawn(c, false), LargeLabelDrawn(c, false, 0, 1, true), background);
    EXPECT_GT(once.inked, 1500) << c.name;
    EXPECT_EQ(once.differing, 0) << c.name << ", at once (largest difference " << once.largest << ")";
    // Every case but the last is past the glyph cache's limit: outlined here.
    EXPECT_EQ(LabelOutlines::Made() > made, &c != &LargeLabelCases().back()) << c.name;
    for (const auto& [origin, threads] : std::vector<std::pair<int, int>>{{0, 1}, {37, 4}, {61, 2}, {95, 4}}) {
      LabelOutlines::Clear();
      const QImage byQt = LargeLabelDrawn(c, true, origin, threads, true);
      const LabelDifference banded = LargeLabelCompared(LargeLabelDrawn(c, true, origin, threads), byQt, background);
      EXPECT_EQ(banded.differing, 0) << c.name << ", bands from row " << origin << " on " << threads
                                     << " threads (largest difference " << banded.largest << ")";
    }
  }
}

// A label larger than the glyph cache takes is outlined once however many
// bands and paintings it crosses; one the cache takes is not outlined, nor
// one painted on something else than a picture (a print keeps its text).
TEST(LargeLabels, ALargeLabelIsOutlinedOnceForItsTextAndFont) {
  LabelOutlines::Clear();
  const LargeLabelCase& large = LargeLabelCases()[1];
  const size_t before = LabelOutlines::Made();
  LargeLabelDrawn(large, true, 0, 1);
  LargeLabelDrawn(large, true, 37, 1);
  LargeLabelDrawn(large, false);
  EXPECT_EQ(LabelOutlines::Made(), before + 1);
  EXPECT_GT(LabelOutlines::KeptBytes(), 0u);
  LargeLabelDrawn(LargeLabelCases().back(), true, 0, 1);
  EXPECT_EQ(LabelOutlines::Made(), before + 1);
  QPicture recorded;
  {
    QPainter p(&recorded);
    p.scale(3, 3);
    LargeLabelOf(LargeLabelCases()[2]).Paint(p);
  }
  EXPECT_EQ(LabelOutlines::Made(), before + 1);
}

// The glyphs of a large label are filled in runs apart along the baseline;
// squashed along it, sheared, or in letters whose outlines meet, runs that
// come within a pixel of each other on the device share pixels and must be
// filled as one: against Qt's own painting of the text, the same pixels.
TEST(LargeLabels, GlyphsNearEachOtherOnTheDevicePaintAsQtPaintsThem) {
  struct Squashed {
    const char* name;
    const char* text;
    double size;
    bool italic;
    QTransform transform;
  };
  const std::vector<Squashed> cases{
      {"squashed along the baseline", "s1234 Wg", 60, false, QTransform(0.15, 0, 0, 8, 40, 300)},
      {"sheared across it", "s1234 Wg", 40, false, QTransform(1.4, 0, 3.2, 1.4, 40, 150)},
      {"turned and squashed", "il|l1!", 60, false, QTransform(0.2, 0.3, -7.0, 5.0, 200, 200)},
      {"upright stems a fraction of a pixel apart", "IIlIHH|", 60, false, QTransform(0.044, 0, 0, 18.75, 100.3, 1250)},
      {"the same, turned", "IIlIHH|", 60, false, QTransform(0.04, 0.01, -6.0, 17.0, 400.6, 1150)},
      {"italic letters near each other", "toS5b2zP//", 50, true, QTransform(1.4, 0.25, -0.25, 1.4, 40, 150)},
  };
  for (const Squashed& c : cases) {
    StringShape label;
    label.Text = c.text;
    label.TextFont = "Helvetica";
    label.TextSize = c.size;
    label.Bold = true;
    label.Italic = c.italic;
    label.Underline = true;
    label.FillColor = QColor(20, 40, 200);
    QImage background(520, 1300, QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(250, 250, 240));
    auto painted = [&](const StringShape& shape) {
      QImage img = background;
      QPainter p(&img);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      p.setTransform(c.transform);
      shape.Paint(p);
      return img;
    };
    LabelOutlines::Clear();
    const size_t made = LabelOutlines::Made();
    const LabelDifference d = LargeLabelCompared(painted(label), painted(LabelByQtAlone(label)), background);
    EXPECT_EQ(LabelOutlines::Made(), made + 1) << c.name << ": not past the glyph cache's limit";
    EXPECT_GT(d.inked, 1500) << c.name;
    EXPECT_EQ(d.differing, 0) << c.name << " (largest difference " << d.largest << ")";
  }
}
