// The lines of text of the tool window and under the canvas: shown as a
// label shows them, laid out again only when their text or font changes.
#include "controls/InfoLine.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
// The pixels of `label` set up as the tool window sets up its lines.
QImage Grabbed(QLabel& label, const QString& text, Qt::Alignment align, int points) {
  label.resize(420, 20);  // wide enough for every text: a longer one is cut
  QFont font = label.font();
  font.setPointSize(points);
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
