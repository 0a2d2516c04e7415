#include "model/elements/TArrow.h"
#include "platform/FrameworkErrors.h"
#include "test_arrow_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {
const QColor kPink(0xFF, 0x66, 0x66);

// The paper heights of the live canvas, whose zoom the heads follow here.
double ActualHeight() { return CGraphModule::LiveCanvas().CSActualRect.Height(); }
double InitialHeight() { return CGraphModule::LiveCanvas().CSInitRect.Height(); }

TArrow MadeHead(double zoom, const QColor& colour = QColor(0, 0, 255), int32_t thickness = 1, bool outline = false) {
  TArrow a;
  a.FillingColor = colour;
  a.Thickness = thickness;
  a.ZoomValue = zoom;
  a.WithOutline = outline;
  a.Create(ActualHeight(), InitialHeight());
  return a;
}
}  // namespace

using ArrowRecord = LiveCanvasTest;
using ArrowShape = LiveCanvasTest;

TEST_F(ArrowRecord, BuiltHeadTakes69BytesAndRoundTrips) {
  TArrow a = MadeHead(1.5, QColor(255, 128, 0), 3, true);
  a.ArrowPos = 0.25;
  const QByteArray bytes = WriteToBytes([&] { a.Write(); });
  EXPECT_EQ(bytes.size(), 69);
  EXPECT_EQ(bytes, ArrowRecordBytes(kHeadCorners, 0.25, QColor(255, 128, 0), 3, true, 1.5));

  TArrow b;
  EXPECT_EQ(ReadFromBytes(bytes, [&] { b.Read(); }), 69);
  EXPECT_EQ(b.NbrPt, 4);
  ASSERT_EQ(b.APt.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.APt[i], kHeadCorners[i]);
  EXPECT_EQ(b.ArrowPos, 0.25);
  EXPECT_EQ(b.FillingColor, QColor(255, 128, 0));
  EXPECT_EQ(b.Thickness, 3);
  EXPECT_TRUE(b.WithOutline);
  EXPECT_EQ(b.ZoomValue, 1.5);
  EXPECT_EQ(b.Count(), 0);  // reading does not build the figure
  EXPECT_EQ(WriteToBytes([&] { b.Write(); }), bytes);
}

TEST_F(ArrowRecord, HeadsOfOtherShapesAreKeptAsStored) {
  // No corners: the record is the 37 bytes of its other fields.
  const QByteArray empty = ArrowRecordBytes({}, 1.0, QColor(1, 2, 3), 0, false, 1.0);
  ASSERT_EQ(empty.size(), 37);
  TArrow a = MadeHead(1.0);
  EXPECT_EQ(ReadFromBytes(empty, [&] { a.Read(); }), 37);
  EXPECT_EQ(a.NbrPt, 0);
  EXPECT_TRUE(a.APt.empty());
  EXPECT_EQ(WriteToBytes([&] { a.Write(); }), empty);

  const QByteArray three = ArrowRecordBytes({TPt(0, 0), TPt(-7, 3), TPt(-7, -3)}, 0.5, QColor(9, 8, 7), 2, true, 2.0);
  TArrow b;
  ReadFromBytes(three, [&] { b.Read(); });
  EXPECT_EQ(b.NbrPt, 3);
  EXPECT_EQ(WriteToBytes([&] { b.Write(); }), three);
}

TEST_F(ArrowRecord, DamagedCornerCountIsAReadError) {
  const QByteArray good = ArrowRecordBytes(kHeadCorners, 0.0, Qt::black, 1, false, 1.0);
  for (int32_t count : {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 9, 5000}) {
    SCOPED_TRACE(count);
    QByteArray bytes = good;
    std::memcpy(bytes.data(), &count, 4);
    TArrow a = MadeHead(1.0);
    EXPECT_THROW(ReadFromBytes(bytes, [&] { a.Read(); }), IOException);
    // The head read into keeps a corner table that matches its count.
    EXPECT_EQ(a.APt.size(), static_cast<size_t>(a.NbrPt));
  }
  // A record cut anywhere is a read error too.
  for (int len : {0, 3, 20, 36, 68}) {
    SCOPED_TRACE(len);
    TArrow a;
    EXPECT_THROW(ReadFromBytes(good.left(len), [&] { a.Read(); }), IOException);
  }
}

TEST_F(ArrowRecord, CountBeyondTheCornersIsRefusedOnWrite) {
  TArrow a = MadeHead(1.0);
  a.NbrPt = 5;
  EXPECT_THROW(WriteToBytes([&] { a.Write(); }), OutOfBoundsException);
}

TEST_F(ArrowShape, CreateFollowsZoomValueAndCanvasZoom) {
  struct Case { double zoom; int canvasZoom; double scale; };
  for (const Case& c : {Case{1.0, 1, 1.0}, Case{2.0, 2, 4.0}, Case{0.5, 1, 0.5}, Case{1.5, 3, 4.5}}) {
    SCOPED_TRACE(c.scale);
    SetCanvasZoom(c.canvasZoom);
    TArrow a = MadeHead(c.zoom, QColor(10, 20, 30));
    EXPECT_DOUBLE_EQ(a.Scale, c.scale);
    EXPECT_EQ(a.NbrPt, 4);
    EXPECT_EQ(a.Count(), 4);
    EXPECT_EQ(a.Rotation, 0);
    EXPECT_EQ(a.FillColor, QColor(10, 20, 30));
    EXPECT_EQ(a.BorderColor, QColor(10, 20, 30));
  }
  // A paper without height has no zoom to follow.
  canvas().CSInitRect.Set(0, 0, 300, 0);
  EXPECT_EQ(MadeHead(2.0).Scale, 2.0);
}

TEST_F(ArrowShape, DrawnHeadCoversItsCorners) {
  // Pixels inside the head, in its notch and beyond its tip, for a head drawn
  // at (100, 100) with its tip there.
  struct Case { double zoom; int canvasZoom; double rotation; std::vector<TPt> inside, outside; };
  const std::vector<Case> cases = {
      // Corners (100, 100), (60, 110), (70, 100), (60, 90).
      {1.0, 1, 0.0, {{80, 100}, {92, 100}, {65, 106}, {65, 93}}, {{66, 100}, {104, 100}, {80, 92}, {80, 108}}},
      // Scale 4: corners (100, 100), (-60, 140), (-20, 100), (-60, 60); the border
      // and its mitred tip grow with the scale, so the outside probes stand off.
      {2.0, 2, 0.0, {{50, 100}, {50, 90}, {0, 100}, {5, 80}}, {{50, 83}, {50, 117}, {112, 100}, {5, 128}}},
      // Turned a quarter clockwise: it points down the screen.
      {1.0, 1, M_PI / 2, {{100, 80}, {100, 92}}, {{100, 66}, {100, 104}, {92, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    canvas().SetBackdropSize(200, 200);
    SetCanvasZoom(c.canvasZoom);
    TArrow a = MadeHead(c.zoom, QColor(0, 0, 255));
    a.Rotation = c.rotation;
    a.Draw(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
    for (const TPt& p : c.inside) EXPECT_EQ(At(p.x, p.y), QColor(0, 0, 255)) << p.x << "," << p.y;
    for (const TPt& p : c.outside) EXPECT_EQ(At(p.x, p.y), QColor(Qt::white)) << p.x << "," << p.y;
  }
}

// A head's figure is made where it is drawn: heads drawn one after the other
// while the painting is kept (and painted at its end) each show the figure
// and look they were drawn with, as when each is painted at once; a copy of a
// placed head draws as it does, and a head only made undrawn draws nothing.
TEST_F(ArrowShape, HeadsKeptForALaterPaintingEachShowTheirOwnFigure) {
  struct Head { double zoom; QColor colour; double rotation; TPt at; bool outline; };
  const std::vector<Head> heads = {{1.0, QColor(0, 0, 255), 0.0, TPt(100, 50), false},
                                   {0.5, QColor(255, 0, 0), M_PI / 2, TPt(60, 150), true},
                                   {1.5, QColor(0, 160, 0), M_PI, TPt(120, 120), false}};
  const auto drawAll = [&](bool copies) {
    for (const Head& h : heads) {
      TArrow a = MadeHead(h.zoom, h.colour, 2, h.outline);
      a.Rotation = h.rotation;
      const TArrow copy = a;
      (copies ? copy : a).Draw(graphics(), h.at, 1.0, ActualHeight(), InitialHeight());
    }
  };
  drawAll(false);
  const QImage atOnce = canvas().Backdrop().copy();
  ASSERT_GT(NonWhitePixels(), 0);
  for (bool copies : {false, true}) {
    SCOPED_TRACE(copies);
    canvas().SetBackdropSize(200, 200);
    graphics().Defer();
    drawAll(copies);
    graphics().Undefer();
    EXPECT_EQ(canvas().Backdrop(), atOnce);
  }

  canvas().SetBackdropSize(200, 200);
  TArrow undrawn;
  undrawn.FillingColor = QColor(0, 0, 255);
  undrawn.ZoomValue = 1.0;
  undrawn.CreateUndrawn();
  EXPECT_EQ(undrawn.Count(), 0);
  undrawn.Draw(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
  EXPECT_EQ(NonWhitePixels(), 0);
}

TEST_F(ArrowShape, OutlineLiesOnTheEdgeAndKeepsTheForegroundColour) {
  CGraphModule::ArrowTest = true;  // outlines in their own colour, apart from the fill
  graphics().ForeColor = Qt::green;
  TArrow a = MadeHead(1.0, QColor(0, 0, 255), 4, true);
  a.Draw(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
  EXPECT_EQ(graphics().ForeColor, QColor(Qt::green));
  EXPECT_EQ(graphics().PenWidth, 4);
  EXPECT_EQ(graphics().PenHeight, 4);
  // The 4-pixel pen runs from 2 pixels inside the edge to 2 pixels outside.
  EXPECT_EQ(At(101, 99), kPink);   // past the filled tip
  EXPECT_EQ(At(80, 105), kPink);   // on the lower edge
  EXPECT_EQ(At(61, 89), kPink);    // at the upper back corner
  EXPECT_EQ(At(69, 100), kPink);   // at the notch
  EXPECT_EQ(At(80, 100), QColor(0, 0, 255));
  EXPECT_EQ(At(80, 109), QColor(Qt::white));
  EXPECT_EQ(At(103, 100), QColor(Qt::white));

  // Without the dialog the outline takes the head's colour.
  CGraphModule::ArrowTest = false;
  canvas().SetBackdropSize(200, 200);
  a.Draw(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
  EXPECT_EQ(At(101, 99), QColor(0, 0, 255));
}

TEST_F(ArrowShape, ThinAndEmptyOutlines) {
  CGraphModule::ArrowTest = true;
  graphics().PenWidth = graphics().PenHeight = 7;
  TArrow a = MadeHead(1.0, QColor(0, 0, 255), 0);
  a.FinishOutLine(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
  EXPECT_EQ(graphics().PenWidth, 1);
  EXPECT_EQ(graphics().PenHeight, 1);
  EXPECT_EQ(At(100, 100), kPink);  // no shift: the tip pixel itself
  EXPECT_EQ(At(80, 100), QColor(Qt::white));
  EXPECT_EQ(At(102, 100), QColor(Qt::white));

  // A head without corners (read from a record that has none) has no outline.
  canvas().SetBackdropSize(200, 200);
  graphics().ForeColor = Qt::green;
  a.NbrPt = 0;
  a.APt.clear();
  a.FinishOutLine(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight());
  EXPECT_EQ(NonWhitePixels(), 0);
  EXPECT_EQ(graphics().ForeColor, QColor(Qt::green));

  // More corners claimed than held: the index error, and the context untouched.
  a.NbrPt = 4;
  EXPECT_THROW(a.FinishOutLine(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight()), OutOfBoundsException);
  EXPECT_EQ(graphics().ForeColor, QColor(Qt::green));
}

TEST_F(ArrowShape, HostileSizesDrawWithoutFailing) {
  // Sizes a damaged document can hold: the drawing may show nothing sensible,
  // but it neither fails nor hangs.
  for (double zoom : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -3.0, 0.0}) {
    SCOPED_TRACE(zoom);
    TArrow a = MadeHead(zoom, QColor(0, 0, 255), std::numeric_limits<int32_t>::max(), true);
    a.Rotation = 1.0;
    EXPECT_NO_THROW(a.Draw(graphics(), TPt(100, 100), 1.0, ActualHeight(), InitialHeight()));
  }
}

// A head's corners: four held in place, more in a block of their own; a
// copy is a head's own, growing keeps the corners held, and the corners
// added are (0, 0).
TEST(HeadCornersHeld, CopiesGrowAndCompareAsTheirCorners) {
  HeadCorners four = {TPt(0, 0), TPt(-40, 10), TPt(-30, 0), TPt(-40, -10)};
  HeadCorners copy = four;
  copy.Set(1, TPt(-41, 11));
  EXPECT_EQ(four[1], TPt(-40, 10));
  EXPECT_FALSE(copy == four);
  copy.Set(1, TPt(-40, 10));
  EXPECT_TRUE(copy == four);

  copy.resize(6);
  ASSERT_EQ(copy.size(), 6u);
  EXPECT_EQ(copy[3], TPt(-40, -10));
  EXPECT_EQ(copy[4], TPt());
  EXPECT_EQ(copy[5], TPt());
  EXPECT_FALSE(copy == four);
  HeadCorners six = copy;
  six.Set(5, TPt(7, 7));
  EXPECT_EQ(copy[5], TPt());
  // Back to four held over six: the same corners as the first.
  six = four;
  EXPECT_TRUE(six == four);
  six = {TPt(1, 2), TPt(3, 4), TPt(5, 6), TPt(7, 8), TPt(9, 10)};
  ASSERT_EQ(six.size(), 5u);
  EXPECT_EQ(six[4], TPt(9, 10));
  six.resize(2);
  EXPECT_TRUE(six == HeadCorners({TPt(1, 2), TPt(3, 4)}));
  six.clear();
  EXPECT_TRUE(six.empty());
  EXPECT_EQ(six.begin(), six.end());
  six.resize(1);
  EXPECT_EQ(six[0], TPt());
}

// A head read over one of another corner count (in place over a block, a
// block over four in place, a larger block over a smaller) holds what it
// read, and its copies and assignments hold the same corners.
TEST_F(ArrowRecord, HeadsReadOverHeadsOfOtherCornerCountsKeepWhatTheyRead) {
  auto cornersOf = [](int n) {
    std::vector<TPt> c;
    for (int i = 0; i < n; ++i) c.push_back(TPt(-3 * i - 1, (i % 2 ? 1 : -1) * (i + 2)));
    return c;
  };
  const std::vector<int> counts = {0, 3, 4, 5, 9};
  for (int before : counts)
    for (int after : counts) {
      SCOPED_TRACE(testing::Message() << before << " then " << after);
      const QByteArray first = ArrowRecordBytes(cornersOf(before), 0.5, QColor(1, 2, 3), 2, true, 1.0);
      const QByteArray second = ArrowRecordBytes(cornersOf(after), 0.75, QColor(4, 5, 6), 1, false, 2.0);
      TArrow a;
      ReadFromBytes(first, [&] { a.Read(); });
      const TArrow held = a;
      ReadFromBytes(second, [&] { a.Read(); });
      ASSERT_EQ(a.APt.size(), static_cast<size_t>(after));
      EXPECT_EQ(WriteToBytes([&] { a.Write(); }), second);
      EXPECT_EQ(WriteToBytes([&] { held.Write(); }), first);
      TArrow copy = a;
      TArrow assigned = held;
      assigned = a;
      EXPECT_EQ(WriteToBytes([&] { copy.Write(); }), second);
      EXPECT_EQ(WriteToBytes([&] { assigned.Write(); }), second);
      assigned = held;
      EXPECT_EQ(WriteToBytes([&] { assigned.Write(); }), first);
      EXPECT_EQ(WriteToBytes([&] { a.Write(); }), second);
    }
}

// Every stroke of a drawing holds two heads: a head's record is kept small
// (its four corners as coordinates only, in the room of the block that more
// would take).
TEST(HeadCornersHeld, AHeadTakesAtMostTwoHundredAndSixteenBytes) {
  EXPECT_LE(sizeof(HeadCorners), 40u);
  EXPECT_LE(sizeof(TArrow), 216u);
}
