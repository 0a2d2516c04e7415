#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"
#include "platform/PaintOps.h"
#include "platform/ParallelFor.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/Shell.h"
#include "platform/StringShape.h"
#include "platform/TextMeasures.h"
#include "support/ScatteredScene.h"
#include "support/ScriptedShell.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>
#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>

#include <cmath>

namespace {
QImage White(int w = 40, int h = 40) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::white);
  return img;
}
bool IsColour(const QImage& img, int x, int y, QColor c) { return img.pixelColor(x, y) == c; }
}  // namespace

TEST(Graphics, PenHangsDownRight) {
  QImage img = White();
  {
    Graphics g(&img);
    g.AntiAlias = false;
    g.ForeColor = Qt::red;
    g.PenWidth = 3;
    g.PenHeight = 3;
    g.DrawLine(10, 10, 30, 10);
  }
  // Rows 10..12 and columns 10..32 are covered; row 9 and row 13 are not.
  EXPECT_TRUE(IsColour(img, 10, 10, Qt::red));
  EXPECT_TRUE(IsColour(img, 32, 12, Qt::red));
  EXPECT_TRUE(IsColour(img, 20, 9, Qt::white));
  EXPECT_TRUE(IsColour(img, 20, 13, Qt::white));
  EXPECT_TRUE(IsColour(img, 33, 11, Qt::white));
  EXPECT_TRUE(IsColour(img, 9, 11, Qt::white));
}

// A curve's chords drawn as bands, one for each stretch that keeps its way
// in x and in y, give the very pixels of the chords drawn one by one.
TEST(Graphics, CurvesDrawnAsBandsCoverWhatTheirChordsCover) {
  for (int pen : {1, 2, 5}) {
    for (int sides : {7, 40, 100, -1, -2}) {
      std::vector<QPoint> chain;
      if (sides > 0) {
        for (int k = 0; k <= sides; ++k) {
          const double t = 6.283185307179586 * k / sides;
          chain.emplace_back(int(std::lround(40 + 30 * std::cos(t))), int(std::lround(40 + 22 * std::sin(t))));
        }
      } else {
        // Diagonal steps of one pixel, and longer slanted ones.
        chain = {{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 9}, {11, 10}, {12, 12}, {20, 15}, {21, 30}, {40, 31}};
        if (sides == -2)
          for (QPoint& q : chain) q = QPoint(80 - q.x(), q.y());
      }
      QImage pieces = White(90, 90), bands = White(90, 90);
      {
        Graphics a(&pieces), b(&bands);
        for (Graphics* g : {&a, &b}) {
          g->ForeColor = QColor(0, 0, 0);
          g->PenWidth = g->PenHeight = pen;
        }
        for (size_t k = 1; k < chain.size(); ++k)
          a.DrawLine(chain[k - 1].x(), chain[k - 1].y(), chain[k].x(), chain[k].y());
        b.DrawPolyline(chain);
      }
      EXPECT_EQ(pieces, bands) << "pen " << pen << ", chain " << sides;
    }
  }
}

// A chain drawn at once matches its pieces drawn one by one, repeated
// pixels and all; markers copied from a stamp match ovals drawn directly.
TEST(Graphics, ChainsAndMarkersMatchTheirPlainForms) {
  const std::vector<QPoint> chain = {{3, 3}, {3, 3}, {20, 8}, {20, 8}, {20, 8}, {5, 30}, {34, 36}, {34, 36}};
  for (int pen : {1, 3}) {
    QImage pieces = White(), once = White();
    {
      Graphics a(&pieces), b(&once);
      for (Graphics* g : {&a, &b}) {
        g->ForeColor = QColor(200, 30, 90);
        g->PenWidth = g->PenHeight = pen;
      }
      for (size_t k = 1; k < chain.size(); ++k) a.DrawLine(chain[k - 1].x(), chain[k - 1].y(), chain[k].x(), chain[k].y());
      b.DrawPolyline(chain);
    }
    EXPECT_EQ(pieces, once) << "pen " << pen;
  }

  QImage direct = White(), stamped = White();
  {
    QPainter p(&direct);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 255));
    for (int k = 0; k < 3; ++k) p.drawEllipse(QRectF(4 + 11 * k, 7, 7, 9));
    Graphics g(&stamped);
    g.ForeColor = QColor(0, 120, 255);
    for (int k = 0; k < 3; ++k) g.FillOval(4 + 11 * k, 7, 7, 9);
  }
  int worst = 0;
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x) {
      const QColor a = direct.pixelColor(x, y), b = stamped.pixelColor(x, y);
      worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                        std::abs(a.blue() - b.blue())});
    }
  EXPECT_LE(worst, 1);
  EXPECT_EQ(stamped.pixelColor(7, 11), QColor(0, 120, 255));
}

TEST(Graphics, StateIsKeptBetweenCalls) {
  QImage img = White();
  {
    Graphics g(&img);
    g.ForeColor = Qt::blue;
    g.FillRect(0, 0, 5, 5);
    g.FillOval(20, 20, 10, 10);  // still blue
    g.DrawRect(5, 20, 10, 10);
  }
  EXPECT_TRUE(IsColour(img, 4, 4, Qt::blue));
  EXPECT_TRUE(IsColour(img, 5, 5, Qt::white));
  EXPECT_TRUE(IsColour(img, 25, 25, Qt::blue));
  EXPECT_TRUE(IsColour(img, 5, 25, Qt::blue));   // outline inside the rectangle
  EXPECT_TRUE(IsColour(img, 14, 25, Qt::blue));
  EXPECT_TRUE(IsColour(img, 10, 25, Qt::white));  // not filled
}

TEST(Graphics, ShapesTurnClockwiseAndScale) {
  QImage img = White(60, 60);
  {
    Graphics g(&img);
    g.AntiAlias = false;
    RectShape r;
    r.Width = 20;
    r.Height = 4;
    r.FillColor = Qt::green;
    r.Border = 0;
    r.Rotation = M_PI / 2;  // a quarter turn makes it vertical
    g.DrawObject(r, 30, 30);
  }
  EXPECT_TRUE(IsColour(img, 30, 21, Qt::green));
  EXPECT_TRUE(IsColour(img, 30, 38, Qt::green));
  EXPECT_TRUE(IsColour(img, 39, 30, Qt::white));
  QImage fig = White(60, 60);
  {
    Graphics g(&fig);
    FigureShape f;
    f.AddLine(0, 0, 10, 0);
    f.AddLine(10, 0, 10, 10);
    f.AddLine(10, 10, 0, 0);
    f.FillColor = Qt::red;
    f.BorderColor = Qt::red;
    f.Scale = 2;
    g.DrawObject(f, 10, 10);
  }
  EXPECT_TRUE(IsColour(fig, 26, 14, Qt::red));  // inside the doubled triangle
  EXPECT_TRUE(IsColour(fig, 14, 26, Qt::white));
}

TEST(Graphics, TextAndPictures) {
  QImage img = White(120, 40);
  {
    Graphics g(&img);
    g.TextSize = 14;
    EXPECT_GT(g.StringWidth("Quillora"), 20);
    EXPECT_GT(g.TextAscent(), 5);
    EXPECT_GT(g.StringHeight("one two three four five six", 30), g.TextHeight());
    g.DrawString("Quillora", 5, 25);
    QImage src(4, 4, QImage::Format_ARGB32);
    src.fill(Qt::magenta);
    g.DrawPicture(src, 100, 0, 8, 8);
    PixmapShape p(src);
    g.DrawObject(p, 110, 30);
  }
  int dark = 0;
  for (int y = 5; y < 30; ++y)
    for (int x = 5; x < 90; ++x) dark += img.pixelColor(x, y).lightness() < 128;
  EXPECT_GT(dark, 20);
  EXPECT_TRUE(IsColour(img, 107, 7, Qt::magenta));
  EXPECT_TRUE(IsColour(img, 110, 30, Qt::magenta));
}

// Painting into a picture goes by bands of rows, on several threads when
// deferred: every kind of primitive lands where plain painting puts it, whole across the bands' seams,
// in the same order, with at most a few antialiased levels moved along the
// edges of what is cut to its band.
TEST(Graphics, DeferredPaintingMatchesPlainPainting) {
  // Plain painting: a picture of 64-bit pixels is painted without bands.
  auto paint = [](bool deferred, int threads) {
    QImage img = White(700, 500);
    if (!deferred) img = img.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    PaintOps::SetMostBands(threads);
    {
      Graphics g(&img);
      if (deferred) g.Defer();
      std::srand(7);
      auto r = [](int n) { return std::rand() % n; };
      for (int i = 0; i < 400; ++i) {
        g.ForeColor = QColor::fromHsv(r(360), 200, 50 + r(200), 150 + r(105));
        g.PenWidth = g.PenHeight = 1 + r(3);
        switch (i % 8) {
          case 0: g.DrawLine(r(700), r(500), r(700), r(500)); break;
          case 1: {
            std::vector<QPoint> chain;
            const int cx = r(700), cy = r(500), radius = 20 + r(300);
            for (int k = 0; k <= 60; ++k)
              chain.emplace_back(cx + int(radius * std::cos(k * 0.1)), cy + int(radius * std::sin(k * 0.1)));
            g.DrawPolyline(chain);
            break;
          }
          case 2: g.FillPolygon({r(700), r(500), r(700), r(500), r(700), r(500), r(700), r(500)}); break;
          case 3: g.FillOval(r(700), r(500), 4 + r(10), 4 + r(10)); break;
          case 4: g.DrawOval(r(700), r(500), 40 + r(300), 40 + r(300)); break;
          case 5: g.FillRect(r(700), r(500), r(200), r(200)); break;
          case 6: g.DrawString("Quillora", r(700), r(500)); break;
          default: {
            FigureShape f;
            f.AddLine(0, 0, 30, 0);
            f.AddLine(30, 0, 0, 200);
            f.AddLine(0, 200, 0, 0);
            f.FillColor = g.ForeColor;
            g.DrawObject(f, r(700), r(500));
          }
        }
      }
      if (deferred) g.Undefer();
    }
    PaintOps::SetMostBands(0);
    return img.convertToFormat(QImage::Format_ARGB32);
  };
  const QImage plain = paint(false, 1), one = paint(true, 1), four = paint(true, 4);
  EXPECT_EQ(one, four);
  int worst = 0;
  int64_t off = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      const QRgb a = plain.pixel(x, y), b = one.pixel(x, y);
      const int m = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
      worst = std::max(worst, m);
      off += m > 1;
    }
  EXPECT_LE(worst, 8);
  EXPECT_LT(off, plain.width() * plain.height() / 200);
}

// A painting that asks to keep more ahead of the pool keeps that bound for
// itself alone: never below every painting's, ended with its last Undefer,
// and painting the same pixels as one that waits for the pool at every part.
TEST(Graphics, APaintingsBoundAheadOfThePoolIsItsOwn) {
  QImage img = White(400, 300);
  const size_t usual = [&] {
    Graphics g(&img);
    return g.MostAhead();
  }();
  auto paint = [&](size_t ahead) {
    QImage out = White(400, 300);
    Graphics g(&out);
    g.KeepAhead(size_t{64} << 20);
    EXPECT_EQ(g.MostAhead(), usual) << "not deferred";
    g.Defer();
    g.KeepAhead(ahead);
    EXPECT_EQ(g.MostAhead(), std::max(ahead, usual));
    g.Defer();
    g.Undefer();
    EXPECT_EQ(g.MostAhead(), std::max(ahead, usual)) << "an inner Undefer";
    std::srand(11);
    for (int i = 0; i < 3000; ++i) {
      g.ForeColor = QColor::fromHsv(std::rand() % 360, 200, 120, 100 + std::rand() % 155);
      g.PenWidth = g.PenHeight = 1 + std::rand() % 4;
      g.DrawLine(std::rand() % 400, std::rand() % 300, std::rand() % 400, std::rand() % 300);
    }
    g.Undefer();
    EXPECT_EQ(g.MostAhead(), usual) << "after the painting";
    return out;
  };
  const size_t parts = Graphics::PartBytes;
  Graphics::PartBytes = 2 << 10;
  const QImage waiting = paint(0), ahead = paint(size_t{64} << 20);
  Graphics::PartBytes = parts;
  EXPECT_EQ(waiting, ahead);
}

// A picture scrolled by whole pixels keeps its pixels when its bands are
// laid from the paper's rows: the same scene moved by (dx, dy), with the
// bands' origin moved by -dy, paints what the first picture shows there,
// exactly, long lines and polygons far beyond the edges included, on one
// thread or several.
TEST(Graphics, BandsLaidOnThePaperKeepThePixelsOfAScroll) {
  auto paint = [](int dx, int dy, int origin, int threads) {
    QImage img = White(700, 500);
    PaintOps::SetMostBands(threads);
    {
      Graphics g(&img);
      g.SetBandOrigin(origin);
      g.Defer();
      std::srand(11);
      PaintScatteredScene(g, 500, 700, 500, dx, dy, true, [](int n) { return std::rand() % n; });
      g.Undefer();
    }
    PaintOps::SetMostBands(0);
    return img;
  };
  const QImage first = paint(0, 0, 0, 1);
  for (const auto& [dx, dy, threads] : std::vector<std::tuple<int, int, int>>{
           {0, 37, 1}, {0, -37, 4}, {25, 96, 4}, {-50, -250, 1}, {0, 1, 4}, {13, 0, 1}}) {
    const QImage moved = paint(dx, dy, -dy, threads);
    int differ = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 700; ++x) {
        const int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < 700 && sy < 500) differ += first.pixel(sx, sy) != moved.pixel(x, y);
      }
    EXPECT_EQ(differ, 0) << "moved by " << dx << "," << dy;
  }
}

// A primitive that reaches no pixel of its picture is not kept for the
// bands, while its frame still counts it: a small picture shows exactly what
// the same corner of a large one shows of a scene reaching far beyond both,
// on a screen of one or two device pixels to the pixel, and keeps far fewer
// primitives to paint.
TEST(Graphics, APrimitiveBesideThePictureIsNotKeptAndItsFrameStillCounts) {
  for (const int ratio : {1, 2}) {
    auto paint = [ratio](int width, int height, int64_t& kept) {
      QImage img(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
      img.setDevicePixelRatio(ratio);
      img.fill(Qt::white);
      const int64_t before = Graphics::PrimitivesKept;
      {
        Graphics g(&img);
        g.Defer();
        std::srand(23);
        PaintScatteredScene(g, 600, 300, 200, 0, 0, true, [](int n) { return std::rand() % n; });
        g.Undefer();
      }
      kept = Graphics::PrimitivesKept - before;
      return img;
    };
    int64_t small = 0, large = 0;
    const QImage corner = paint(300, 200, small);
    const QImage whole = paint(2400, 1600, large);
    EXPECT_EQ(corner, whole.copy(0, 0, 300 * ratio, 200 * ratio)) << "at " << ratio << " device pixels a pixel";
    EXPECT_LT(small, large * 3 / 4) << "at " << ratio << " device pixels a pixel";
    QImage img(100 * ratio, 100 * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    Graphics g(&img);
    g.Defer();
    g.PenWidth = g.PenHeight = 2;
    g.OpenFrame();
    g.DrawLine(300, 40, 420, 90);
    g.DrawPolyline({QPoint(-300, -40), QPoint(-250, -90), QPoint(-200, -40)});
    g.FillRect(150, 150, 20, 20);
    const QRect frame = g.CloseFrame();
    EXPECT_TRUE(frame.contains(QRect(QPoint(-300, -90), QPoint(421, 169))))
        << frame.left() << "," << frame.top() << " to " << frame.right() << "," << frame.bottom();
    g.Undefer();
  }
}

// Pixels far off the picture, up to the ends of the Integer range (a point
// thrown far away in a document): every primitive, painted plainly, deferred
// and in a frame that gathers pieces, paints nothing and overflows nothing.
TEST(Graphics, PixelsAtTheEndsOfTheIntegerRangePaintNothing) {
  constexpr int hi = std::numeric_limits<int>::max(), lo = std::numeric_limits<int>::min();
  for (bool deferred : {false, true}) {
    QImage img = White(64, 64);
    {
      Graphics g(&img);
      GraphicsPieces::Keep(g, true);
      if (deferred) g.Defer();
      g.ForeColor = Qt::red;
      g.PenWidth = g.PenHeight = 3;
      g.OpenFrame();
      for (const auto& [a, b] : std::vector<std::pair<QPoint, QPoint>>{
               {{hi, hi}, {hi - 1, hi}}, {{lo, lo}, {lo + 1, lo + 2}}, {{hi, lo}, {hi, hi}}, {{lo, lo}, {hi, lo}}, {{hi - 2, 5}, {hi, 9}}}) {
        g.DrawPolyline({a, b, a});
        g.DrawPolyline({a});
        g.DrawLine(a.x(), a.y(), b.x(), b.y());
        g.FillPolygon({a.x(), a.y(), b.x(), b.y(), a.x(), b.y()});
        g.DrawPolygon({a.x(), a.y(), b.x(), b.y(), a.x(), b.y()});
      }
      g.CloseFrame();
      if (deferred) g.Undefer();
    }
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) ASSERT_TRUE(IsColour(img, x, y, Qt::white)) << x << "," << y;
  }
}

// Work handed to the pool: every stretch is done exactly once by the time
// Wait returns, whoever took it, and a failing stretch is told to the
// waiter once, after the others ended.
TEST(ParallelLater, EveryStretchOnceAndFailuresToTheWaiter) {
  std::vector<std::atomic<int>> seen(1000);
  {
    Parallel::Later later(seen.size(), 7, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) ++seen[i];
    });
    later.Wait();
    EXPECT_TRUE(later.Done());
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n == 1; }));

  std::atomic<int> ended{0};
  Parallel::Later failing(8, 8, [&](size_t begin, size_t) {
    if (begin == 3) throw std::runtime_error("stretch 3");
    ++ended;
  });
  EXPECT_THROW(failing.Wait(), std::runtime_error);
  EXPECT_EQ(ended, 7);
  EXPECT_NO_THROW(failing.Wait());

  // Nothing to do ends at once.
  Parallel::Later none(0, 4, [](size_t, size_t) { FAIL(); });
  EXPECT_TRUE(none.Done());
}

// Texts are measured once per font and text: whatever is asked again, in
// whichever order, gets what measuring it afresh gives, and a change of any
// setting or of the wrapping width is a question of its own.
TEST(Graphics, RememberedTextMeasuresFollowEverySetting) {
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  Graphics g(&image);
  struct Case {
    double size;
    bool bold, italic;
    QString text;
    int wrap;
  };
  const Case cases[] = {{10, false, false, "Label", 200},         {20, false, false, "Label", 200},
                        {20, true, false, "Label", 200},          {20, true, true, "Label", 200},
                        {20, true, true, "Label AB CD EF GH", 30}, {20, true, true, "Label AB CD EF GH", 400},
                        {20, true, true, "", 30}};
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE((c.text + " " + QString::number(c.size) + " wrap " + QString::number(c.wrap)).toStdString());
      g.TextSize = c.size;
      g.Bold = c.bold;
      g.Italic = c.italic;
      const QFont f = PaintOps::FontOf({g.TextFont, c.size, c.bold, c.italic, false});
      EXPECT_EQ(g.StringWidth(c.text), QFontMetricsF(f).horizontalAdvance(c.text));
      EXPECT_EQ(g.StringHeight(c.text, c.wrap),
                QFontMetrics(f).boundingRect(QRect(0, 0, c.wrap, 1 << 20), Qt::TextWordWrap, c.text).height());
      EXPECT_EQ(g.TextAscent(), QFontMetrics(f).ascent());
      EXPECT_EQ(g.TextHeight(), QFontMetrics(f).height());
    }
}

// Each thread remembers its own answers, past the bound where its memory
// starts again too: on two threads at once, more texts than it remembers,
// each answered as its own measure said, and the last ones asked again
// found without measuring.
TEST(Graphics, RememberedTextMeasuresOnThreadsPastTheirBound) {
  constexpr int kTexts = 40000, kAgain = 2000;
  std::atomic<int> wrong{0}, measuredAgain{0};
  const auto ask = [&](int thread) {
    const auto query = [thread](int k) {
      return TextMeasures::Query{TextMeasures::Advance, QStringLiteral("Serif"), 11.0 + thread, false, false, false,
                                 0, QString::number(k)};
    };
    for (int k = 0; k < kTexts; ++k)
      if (TextMeasures::Remembered(query(k), [&] { return QRectF(k, thread, 1, 1); }) != QRectF(k, thread, 1, 1))
        ++wrong;
    for (int k = kTexts - kAgain; k < kTexts; ++k)
      if (TextMeasures::Remembered(query(k), [&] {
            ++measuredAgain;
            return QRectF();
          }) != QRectF(k, thread, 1, 1))
        ++wrong;
  };
  std::thread a(ask, 0), b(ask, 1);
  a.join();
  b.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(measuredAgain.load(), 0);
}

TEST(Shell, ScriptedAnswersAndHeadlessDefault) {
  {
    ScriptedShell shell;
    shell.answers = {YesPressed};
    EXPECT_EQ(ShellModule::Get().MsgBox("Save?", MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon, ""), YesPressed);
    EXPECT_EQ(ShellModule::Get().MsgBox("Note", MsgBoxCode::NoteIcon, ""), OKPressed);
    ShellModule::Get().Beep();
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].code, 51);
    EXPECT_EQ(shell.beeps, 1);
  }
  EXPECT_EQ(ShellModule::Get().MsgBox("Save?", 35, ""), CancelPressed);
  EXPECT_EQ(ShellModule::Get().ChooseOpenFile("Open", ""), QString());
}
