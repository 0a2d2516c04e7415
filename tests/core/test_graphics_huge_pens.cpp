// Pens far wider than any device (a segment zoomed 1e101 times, a curve
// outline with a pen of a thousand million pixels): the repaint pieces a
// frame gathers stay on the device and nothing overflows on the way.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <random>
#include <vector>

#include "platform/Graphics.h"
#include "platform/GraphicsGathering.h"
#include "platform/GraphicsPieces.h"

namespace {
TEST(GraphicsHugePens, ThePiecesOfAHugePenStayOnTheDevice) {
  const QRect device(0, 0, 120, 80);
  for (const int pen : {1 << 20, 1 << 30, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(pen);
    QImage img(device.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    Graphics g(&img);
    GraphicsPieces::Keep(g, true);
    g.ForeColor = Qt::black;
    g.PenWidth = g.PenHeight = pen;
    g.OpenFrame();
    // A line that runs across the device, one that starts far up-left of it
    // and a curve of short chords on it.
    g.DrawLine(-5000, 40, 5000, 41);
    g.DrawLine(-100000, -100000, -99000, -99990);
    g.DrawPolyline({{10, 10}, {12, 11}, {14, 13}, {15, 16}, {300, 20}});
    // A line between two points far beyond the device on either side: the
    // pen reaches the device from all along it, and its pieces stay as few
    // as a line across the device makes.
    const size_t before = GraphicsPieces::Gathering(g);
    g.DrawLine(-2000000000, 30, 2000000000, 31);
    EXPECT_LT(GraphicsPieces::Gathering(g) - before, 64u);
    const QRect frame = g.CloseFrame();
    EXPECT_TRUE(frame.intersects(device));
    for (const QRect& piece : GraphicsPieces::Take(g, frame)) {
      // Within the device grown by its own size: not the pen's.
      EXPECT_TRUE(QRect(-device.width(), -device.height(), 3 * device.width(), 3 * device.height()).contains(piece))
          << piece.x() << "," << piece.y() << " " << piece.width() << "x" << piece.height();
    }
    // The pen hangs down-right of the line's start: the device is covered
    // from there on.
    EXPECT_EQ(img.pixelColor(119, 79), QColor(Qt::black));
  }
}
}  // namespace

// A curve's pieces are the same whether or not its bounds are handed over:
// small curves on the device, curves that reach past its edges, and ones a
// little wider or taller than a piece.
TEST(GraphicsPieces, ACurvesBoundsGiveTheSamePiecesAsItsChords) {
  std::mt19937 random(5);
  constexpr int side = GraphicsPieces::kPieceSide;
  for (int round = 0; round < 400; ++round) {
    const int spread = round % 4 == 0 ? side + 4 : side - 2 + round % 5;
    const QPoint at(int(random() % 300u) - 20, int(random() % 300u) - 20);
    std::vector<QPoint> points;
    for (int k = 2 + int(random() % 12u); k-- > 0;)
      points.push_back(at + QPoint(int(random() % unsigned(spread)), int(random() % unsigned(spread))));
    QRect bounds(points.front(), points.front());
    for (const QPoint& p : points) bounds |= QRect(p, p);
    const double w = 1 + random() % 3, h = w;
    GraphicsGathering::Gathered walked, bounded;
    GraphicsGathering::AddPolylinePieces(walked, points, w, h, 256, 256);
    GraphicsGathering::AddPolylinePieces(bounded, points, w, h, 256, 256, &bounds);
    ASSERT_EQ(walked.pieces, bounded.pieces) << round;
  }
}
