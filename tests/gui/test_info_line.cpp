// The lines of text of the tool window and under the canvas: shown as a
// label shows them, laid out again only when their text or font changes.
#include "controls/InfoLine.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// The pixels of `label` set up as the tool window sets up its lines (its
// glyphs placed at fractions of a pixel when `hinting` says so).
QImage Grabbed(QLabel& label, const QString& text, Qt::Alignment align, int points,
               QFont::HintingPreference hinting = QFont::PreferDefaultHinting) {
  label.resize(420, 20);  // wide enough for every text: a longer one is cut
  QFont font = label.font();
  font.setPointSize(points);
  font.setHintingPreference(hinting);
  label.setFont(font);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Window, Qt::white);
  label.setPalette(palette);
  label.setAutoFillBackground(true);
  label.setAlignment(align);
  label.setText(text);
  return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(InfoLine, ShowsItsTextWhereALabelShowsIt) {
  struct Case {
    QString text;
    Qt::Alignment align;
    int points;
  };
  const Case cases[] = {
      {" x = +935.000 (AU), y = +149.000 (AU)", Qt::AlignLeft | Qt::AlignVCenter, 11},
      {"Segment #1043, [Origin = P(472), Extremity = P(473)]", Qt::AlignLeft | Qt::AlignVCenter, 10},
      {"Layer 1", Qt::AlignCenter, 0},
      {QString::fromUtf8("Cercle n° 3 — arc"), Qt::AlignLeft | Qt::AlignVCenter, 11},
  };
  for (const Case& c : cases) {
    QLabel plain;
    InfoLine line;
    const int points = c.points > 0 ? c.points : plain.font().pointSize();
    const QImage expected = Grabbed(plain, c.text, c.align, points);
    const QImage shown = Grabbed(line, c.text, c.align, points);
    EXPECT_EQ(DifferingPixels(expected, shown), 0) << c.text.toStdString();
  }
}

TEST(InfoLine, ShowsANewTextAndNothingOnceEmptied) {
  InfoLine line;
  QLabel plain;
  const QImage first = Grabbed(line, "x = 1", Qt::AlignLeft | Qt::AlignVCenter, 11);
  const QImage second = Grabbed(line, "x = 2", Qt::AlignLeft | Qt::AlignVCenter, 11);
  EXPECT_EQ(DifferingPixels(second, Grabbed(plain, "x = 2", Qt::AlignLeft | Qt::AlignVCenter, 11)), 0);
  EXPECT_GT(DifferingPixels(first, second), 0);
  const QImage empty = Grabbed(line, QString(), Qt::AlignLeft | Qt::AlignVCenter, 11);
  EXPECT_EQ(DifferingPixels(empty, Grabbed(plain, QString(), Qt::AlignLeft | Qt::AlignVCenter, 11)), 0);
}
}  // namespace

namespace {
// A line that follows the mouse: its figures change at every move, the
// words between them never.
TEST(InfoLine, AMovingMouseLineLaysOutOnlyPiecesItHasNotSeen) {
  const auto position = [](int x, int y) {
    return QString(" X = %1, Y = %2 (drawing), X = %3, Y = %4 (pane)")
        .arg(x)
        .arg(y)
        .arg(x + 37)
        .arg(y + 112);
  };
  // Where the pieces are placed side by side, they show what the whole line
  // shows, pixel for pixel, at every place; with glyphs on whole pixels and
  // at fractions of a pixel (as on a screen that does not round them).
  for (const QFont::HintingPreference hinting : {QFont::PreferNoHinting, QFont::PreferDefaultHinting}) {
    InfoLine line;
    QLabel plain;
    const struct {
      int x, y;
    } moves[] = {{20, 20}, {27, 25}, {1034, 8}, {-5, 907}, {98765, 43210}};
    for (const auto& m : moves) {
      const QString text = position(m.x, m.y);
      EXPECT_EQ(DifferingPixels(Grabbed(plain, text, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting),
                                Grabbed(line, text, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting)),
                0)
          << text.toStdString() << " hinting " << hinting;
      EXPECT_EQ(line.Shown(), text);
    }
    // A text too long for the line shows cut, as a label given the cut text
    // shows it.
    const QString longer = position(1234, 5678).repeated(3);
    const QImage cut = Grabbed(line, longer, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting);
    const QString shown = line.Shown();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && longer.startsWith(shown.chopped(1))) << shown.toStdString();
    // Cut where the toolkit's own cutting of a text cuts it: the longest
    // start that fits with "…" after it.
    EXPECT_EQ(shown, QFontMetricsF(line.font()).elidedText(longer, Qt::ElideRight, line.contentsRect().width()));
    EXPECT_EQ(DifferingPixels(Grabbed(plain, shown, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting), cut), 0);
    const QString words = " x = +935.000 (AU), y = -149.250 (AU), Zoom = 1.000";
    EXPECT_EQ(DifferingPixels(Grabbed(plain, words, Qt::AlignLeft | Qt::AlignVCenter, 11, hinting),
                              Grabbed(line, words, Qt::AlignLeft | Qt::AlignVCenter, 11, hinting)),
              0)
        << "hinting " << hinting;
  }
  InfoLine line;
  QLabel plain;
  Grabbed(line, position(12345, 67890), Qt::AlignLeft | Qt::AlignVCenter, 10);
  // Every digit and word has been seen: the next texts lay nothing out.
  const int laid = line.PiecesLaidOut();
  EXPECT_GT(laid, 0);
  for (int k = 0; k < 50; ++k) {
    line.setText(position(20 + 7 * k, 20 + 5 * k));
    line.grab();
  }
  EXPECT_EQ(line.PiecesLaidOut(), laid);
  // A line given texts of every kind forgets its pieces now and then, and
  // shows the next text as a label shows it.
  for (int k = 0; k < 700; ++k) {
    line.setText(QString(" %1%2 = %3").arg(QChar('a' + k % 26)).arg(QChar('a' + k / 26 % 26)).arg(k));
    line.Shown();
  }
  EXPECT_EQ(DifferingPixels(Grabbed(plain, position(31, 41), Qt::AlignLeft | Qt::AlignVCenter, 10),
                            Grabbed(line, position(31, 41), Qt::AlignLeft | Qt::AlignVCenter, 10)),
            0);
  const int forgotten = line.PiecesLaidOut();
  // A text the pieces do not suit is laid out whole, as before, and shown
  // as a label shows it.
  const QString other = QString::fromUtf8("Cercle n° 3 — arc, rayon = 12");
  EXPECT_EQ(DifferingPixels(Grabbed(plain, other, Qt::AlignLeft | Qt::AlignVCenter, 10),
                            Grabbed(line, other, Qt::AlignLeft | Qt::AlignVCenter, 10)),
            0);
  EXPECT_EQ(line.PiecesLaidOut(), forgotten);
}
}  // namespace

namespace {
// A text cut to fit is placed from the pieces the whole text placed: at
// every width the cut falls in a word, after a figure or after a space, and
// the line shows what a label given the cut text shows.
TEST(InfoLine, ACutTextShowsAsALabelShowsItWhereverTheCutFalls) {
  const QString text = " X = 1047, Y = -396 (drawing), Wy/ab AV 12.5 (pane) Zoom = 1.000";
  for (const QFont::HintingPreference hinting : {QFont::PreferNoHinting, QFont::PreferDefaultHinting}) {
    InfoLine line;
    QLabel plain;
    Grabbed(line, text, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting);
    Grabbed(plain, text, Qt::AlignLeft | Qt::AlignVCenter, 10, hinting);
    QSet<QString> cuts;
    for (int width = 40; width < 420; width += 3) {
      line.resize(width, 20);
      plain.resize(width, 20);
      const QString shown = line.Shown();
      SCOPED_TRACE(shown.toStdString());
      if (shown == text) break;
      cuts.insert(shown);
      ASSERT_TRUE(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)));
      plain.setText(shown);
      EXPECT_EQ(DifferingPixels(line.grab().toImage().convertToFormat(QImage::Format_ARGB32),
                                plain.grab().toImage().convertToFormat(QImage::Format_ARGB32)),
                0)
          << "width " << width << " hinting " << hinting;
    }
    EXPECT_GT(cuts.size(), 30);
  }
}

// What the screen shows of `line`: the pixels the window's last paints
// left, not a paint of the line made anew.
QImage InfoLineOnScreen(QWidget& line) {
  QApplication::processEvents();
  const QPoint at = line.mapTo(line.window(), QPoint(0, 0));
  const QPixmap window = line.screen()->grabWindow(line.window()->winId());
  return window.toImage().copy(QRect(at, line.size())).convertToFormat(QImage::Format_ARGB32);
}

// A line that follows the mouse repaints only where its glyphs change: what
// the window shows after each new text is what a line painted whole with it
// shows, whether the figures keep their width, grow or shrink (the rest of
// the line moves), the text is cut, emptied, set again or moves whole.
TEST(InfoLine, ANewTextRepaintedWhereItChangedShowsWhatTheWholeLineShows) {
  struct Step {
    QString text;
    Qt::Alignment align;
  };
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const QString words = " (pane), magnification 1 pixel for 1.000 pixel(s), printable area 190.0 mm x 277.0 mm";
  auto at = [&](int x, int y) { return QString(" X = %1, Y = %2 (drawing), X = %3, Y = %4").arg(x).arg(y).arg(x + 37).arg(y + 112) + words; };
  const Step steps[] = {
      {at(120, 340), left},  {at(127, 345), left},   // figures of the same width
      {at(127, 345), left},                           // the same text again
      {at(99, 345), left},   {at(1004, 7), left},    // fewer figures, then more
      {at(1004, 7).repeated(2), left},                // cut, "…" at its end
      {at(1011, 12).repeated(2), left},
      {QString(), left},     {at(5, 5), left},        // emptied, then from nothing
      {QString::fromUtf8("Cercle n° 3 — arc"), left},  // laid out whole
      {at(6, 5), left},
      {at(6, 5), Qt::AlignCenter}, {at(16, 5), Qt::AlignCenter},  // centred: moves whole
  };
  QWidget window;
  window.resize(600, 40);
  InfoLine line(QString(), &window);
  line.setGeometry(10, 10, 560, 20);
  QFont font = line.font();
  font.setPointSize(10);
  line.setFont(font);
  QPalette palette = line.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Window, Qt::white);
  line.setPalette(palette);
  line.setAutoFillBackground(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text.toStdString());
    line.setAlignment(s.align);
    line.SetLine(s.text);
    EXPECT_EQ(line.text(), s.text);
    const QImage shown = InfoLineOnScreen(line);
    InfoLine whole;
    whole.resize(line.size());
    whole.setFont(line.font());
    whole.setPalette(line.palette());
    whole.setAutoFillBackground(true);
    whole.setAlignment(s.align);
    whole.setText(s.text);
    const QImage expected = whole.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(DifferingPixels(shown, expected), 0);
  }
}

// Any part of the line repainted alone (a window passing over it, say)
// shows what the whole line shows there: every glyph whose ink reaches the
// part is drawn again, and none is missed at its edges.
TEST(InfoLine, APartRepaintedAloneShowsWhatTheWholeLineShows) {
  QWidget window;
  window.resize(600, 40);
  InfoLine line(QString(), &window);
  line.setGeometry(10, 10, 560, 20);
  QFont font = line.font();
  font.setPointSize(11);
  line.setFont(font);
  QPalette palette = line.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Window, Qt::white);
  line.setPalette(palette);
  line.setAutoFillBackground(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QString text = " X = 1047, Y = 396 (drawing), W = 7/ff, j = 0.1; A V Wy, 'quoted' (f) [j]";
  line.SetLine(text);
  QApplication::processEvents();
  InfoLine whole;
  whole.resize(line.size());
  whole.setFont(line.font());
  whole.setPalette(line.palette());
  whole.setAutoFillBackground(true);
  whole.setText(text);
  const QImage expected = whole.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // Narrow parts at every place along the text, one or two at a time.
  for (int x = 0; x < line.width(); x += 3) {
    SCOPED_TRACE(x);
    QRegion part(QRect(x, 0, 1 + x % 4, line.height()));
    if (x % 2 == 0) part += QRect(line.width() - 1 - x, 0, 2, line.height());
    // Its background filled anew, then what reaches it drawn over.
    line.repaint(part);
    EXPECT_EQ(DifferingPixels(InfoLineOnScreen(line), expected), 0);
  }
}
}  // namespace
