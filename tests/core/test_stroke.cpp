/*
 * Checks the stored record of a stroke and how two strokes share their arrow heads. A stroke with
 * two known heads is written to bytes, compared with a record put together by hand, read into
 * another stroke and written again, so writing and reading are held to the same layout. Records
 * cut short must throw. The last test copies a stroke with Set and then draws the copy, the step
 * that ends the sharing of a head. The helpers use the live canvas, so they are called inside
 * tests of LiveCanvasTest.
 */
#include "model/elements/ElementDrawing.h"
#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "test_arrow_fixture.h"

namespace {
std::shared_ptr<TArrow> Head(double pos, double zoom, const QColor& colour) {
  auto a = std::make_shared<TArrow>();
  a->FillingColor = colour;
  a->Thickness = 2;
  a->ZoomValue = zoom;
  a->Create(CGraphModule::LiveCanvas().CSActualRect.Height(), CGraphModule::LiveCanvas().CSInitRect.Height());
  a->ArrowPos = pos;
  return a;
}

// The heads differ in position and zoom, so a record or a copy that mixed up left and right would
// show. StrokeKind is left for the tests to set.
TStroke StrokeWithHeads() {
  TStroke s;
  s.Size = 3;
  s.StrokeColor = QColor(255, 128, 0);
  s.FillColor = QColor(0xAA, 0xAA, 0xAA);
  s.AnArrow[0] = Head(0.0, 1.0, QColor(255, 128, 0));
  s.AnArrow[1] = Head(1.0, 1.5, QColor(255, 128, 0));
  return s;
}
}  // namespace

using StrokeRecord = LiveCanvasTest;
using StrokeSet = LiveCanvasTest;

TEST_F(StrokeRecord, LayoutIsTwoHeadsThenFillSizeColourAndKind) {
  TStroke s = StrokeWithHeads();
  s.StrokeKind = CGraphModule::StrokeVisible;
  Bytes expected;
  expected.data = ArrowRecordBytes(kHeadCorners, 0.0, QColor(255, 128, 0), 2, false, 1.0) +
                  ArrowRecordBytes(kHeadCorners, 1.0, QColor(255, 128, 0), 2, false, 1.5);
  // Fill colour, size and stroke colour take seven 4-byte numbers and the kind word 8 bytes, 36 in
  // all. With two heads of 69 bytes each that makes the 174 checked below.
  expected.Int32(0xAA).Int32(0xAA).Int32(0xAA).Int32(3).Int32(255).Int32(128).Int32(0).UInt64(1);
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });
  EXPECT_EQ(bytes.size(), 174);
  EXPECT_EQ(bytes, expected.data);
}

TEST_F(StrokeRecord, RoundTripKeepsEveryFieldAndUnknownBits) {
  TStroke s = StrokeWithHeads();
  // Options with a meaning and bits without one, up to the top bit.
  s.StrokeKind = CGraphModule::StrokeVisible | CGraphModule::WithOutlineRight | CGraphModule::Bit(6) |
                 CGraphModule::Bit(40) | CGraphModule::Bit(63);
  s.ArrowToChange(1).WithOutline = true;
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });

  TStroke r;
  r.AnArrow[0] = std::make_shared<TArrow>();
  r.AnArrow[1] = std::make_shared<TArrow>();
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), 174);
  EXPECT_EQ(r.Size, 3);
  EXPECT_EQ(r.StrokeColor, QColor(255, 128, 0));
  EXPECT_EQ(r.FillColor, QColor(0xAA, 0xAA, 0xAA));
  EXPECT_EQ(r.StrokeKind, s.StrokeKind);
  EXPECT_EQ(r.AnArrow[1]->ZoomValue, 1.5);
  EXPECT_EQ(r.AnArrow[1]->ArrowPos, 1.0);
  EXPECT_TRUE(r.AnArrow[1]->WithOutline);
  EXPECT_FALSE(r.AnArrow[0]->WithOutline);
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), bytes);
}

TEST_F(StrokeRecord, DamagedOrIncompleteStrokes) {
  const QByteArray good = WriteToBytes([] { StrokeWithHeads().Write(); });
  // The cuts fall at the edges of the layout: 68 is one byte short of the first head, 69 ends it,
  // 138 ends the second, 150 ends the fill colour and 173 lacks the last byte of the kind word.
  for (int len : {0, 68, 69, 100, 138, 150, 173}) {
    SCOPED_TRACE(len);
    TStroke r = StrokeWithHeads();
    EXPECT_THROW(ReadFromBytes(good.left(len), [&] { r.Read(); }), IOException);
  }
  // A stroke whose heads were never made (a free slot's placeholder) stores
  // blank heads and reads back to the same bytes.
  TStroke bare;
  const QByteArray blank = WriteToBytes([&] { bare.Write(); });
  EXPECT_EQ(blank.left(4), Bytes().Int32(0).data);  // a head without corners
  TStroke back;
  ReadFromBytes(blank, [&] { back.Read(); });
  ASSERT_TRUE(back.AnArrow[0] && back.AnArrow[1]);
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), blank);
  ReadFromBytes(good, [&] { bare.Read(); });
  EXPECT_EQ(WriteToBytes([&] { bare.Write(); }), good);
}

TEST_F(StrokeSet, SharesTheHeadsUntilTheElementIsDrawnAgain) {
  TStroke a = StrokeWithHeads();
  a.StrokeKind = CGraphModule::StrokeVisible | CGraphModule::StrokeHasRightArrow;
  TStroke b;
  // Set copies the plain fields but only the pointers to the heads. A change through ArrowToChange
  // on one stroke is therefore seen in the other.
  b.Set(a);
  EXPECT_EQ(b.Size, 3);
  EXPECT_EQ(b.StrokeColor, a.StrokeColor);
  EXPECT_EQ(b.FillColor, a.FillColor);
  EXPECT_EQ(b.StrokeKind, a.StrokeKind);
  EXPECT_EQ(b.AnArrow[0].get(), a.AnArrow[0].get());
  EXPECT_EQ(b.AnArrow[1].get(), a.AnArrow[1].get());
  b.ArrowToChange(0).ArrowPos = 0.3;
  EXPECT_EQ(a.AnArrow[0]->ArrowPos, 0.3);

  // Drawing b gives it a head of its own; a keeps the old one, unchanged.
  const TArrow* shared = a.AnArrow[1].get();
  CGraphModule::DrawRightArrow(b, TPt(100, 100), 0.0, false, 1.0);
  EXPECT_NE(b.AnArrow[1].get(), shared);
  EXPECT_EQ(a.AnArrow[1].get(), shared);
  EXPECT_EQ(b.AnArrow[1]->ArrowPos, shared->ArrowPos);
  EXPECT_EQ(b.AnArrow[0].get(), a.AnArrow[0].get());  // the left head was not drawn
}
