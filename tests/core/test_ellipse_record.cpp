/*
 * Checks the binary record of an ellipse by comparing what Write produces, byte for byte, with
 * records built by hand, and by feeding such records to Read. Head builds the fixed first part,
 * and each test appends the stroke and the tail that its case needs. Fill gives an ellipse the
 * same values that Head writes, so the two must change together. Slots come from Fresh, which
 * imitates how the layer prepares one before reading.
 */
#include "model/elements/ConicOrientation.h"
#include "support/DrawNow.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TArrow.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
class EllipseRecord : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TrigoOrientation = false;
    // Fresh passes index 0 for both foci, the origin and the extremity, so a point is added before
    // any slot is made.
    layer().AddPoint(1.0, 1.0, Point);
  }
  // A slot as the layer's reader makes it: every point index 0.
  TEllipse& Fresh() {
    // Reading mode is on only while the slot is made; points and ellipses added afterwards are set
    // up in the ordinary way.
    ReadingMode = true;
    const int32_t i = layer().AddEllipse(0, 0, 0, 0, Ellipse);
    ReadingMode = false;
    return *layer().Ellipses.at(static_cast<size_t>(i));
  }
  // The ten fields shared with the circle record, then the three indexes.
  static Bytes Head(uint64_t kind, int32_t f1, int32_t f2, int32_t connect) {
    Bytes b;
    b.Double(0.5).Double(45).Int32(3).Int32(9);
    // The box goes in twice: first xMax, xMin, yMax, yMin, then as its corners (xMin, yMin) and
    // (xMax, yMax). Fill's box of x 2 to 8 and y -1 to 6 gives 8, 2, 6, -1, then 2, -1, 8, 6.
    b.Double(8).Double(2).Double(6).Double(-1).Double(2).Double(-1).Double(8).Double(6);
    b.Int32(-1).Int32(-1).UInt64(kind).Int32(4).Int32(5).Int32(f1).Int32(f2).Int32(connect);
    return b;
  }
  static void Fill(TEllipse& e) {
    e.AdjustRotLeft = 0.5;
    e.AdjustRotRight = 45;
    e.DrawingOrder = 3;
    e.Ext = 9;
    e.Extrema.Set(2, 8, -1, 6);
    e.FromFunction = -1;
    e.FunctionToken = -1;
    e.NbrApproxSeg = 4;
    e.Org = 5;
    e.Foyer1 = 6;
    e.Foyer2 = 7;
    e.PtConnect = 8;
  }
};
}  // namespace

TEST_F(EllipseRecord, CurrentVersionByteByByteAndRoundTrip) {
  TEllipse& e = Fresh();
  Fill(e);
  e.Kind = Ellipse | Standard | PointLocked;
  // Zoom and animation belong to the tail, which Head does not cover, so Fill leaves them alone.
  e.Zoom_ = 3;
  e.AnimatedBy = 2;
  // Taken from the stroke's own writer: the test pins where the stroke sits in the record, not its
  // inner layout.
  const QByteArray stroke = WriteToBytes([&] { e.Stroke->Write(); });
  Bytes expected = Head(Ellipse | Standard | PointLocked, 6, 7, 8);
  expected.Boolean(true).Raw(stroke.constData(), int(stroke.size()));
  expected.Double(3).Int32(2).Boolean(true).Int32(0).Int32(-1);
  const QByteArray bytes = WriteToBytes([&] { e.Write(); });
  EXPECT_EQ(bytes.toHex(), expected.data.toHex());
  // Head's size: ten doubles (80), nine 32-bit integers (36) and the 64-bit kind (8) make 124
  // bytes.
  EXPECT_EQ(bytes.mid(124, 1), QByteArray(1, '\1'));  // the stroke flag's offset

  TEllipse& back = Fresh();
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), bytes.size());
  EXPECT_EQ(back.Foyer2, 7);
  EXPECT_EQ(back.PtConnect, 8);
  EXPECT_EQ(back.NbrApproxSeg, 4);
  // Writing again also covers the fields not compared one by one.
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);
}

TEST_F(EllipseRecord, EachVersionReadsItsOwnTail) {
  const QByteArray stroke = WriteToBytes([&] { Fresh().Stroke->Write(); });
  const QByteArray member = Bytes().Int32(1).Int32(0).UInt64(Group).UInt64(Ellipse).Int32(-1).data;
  struct Case {
    int32_t version;
    QByteArray tail;
    double zoom;
    int32_t animatedBy;
    int32_t members;
  };
  // The tail grows from nothing to zoom, then animation, then the list, which gains a presence
  // flag by version 12. Fields missing from a record read as zoom 1 and animation -1.
  const Case cases[] = {
      {4, {}, 1.0, -1, 0},
      {5, Bytes().Double(0.5).data, 0.5, -1, 0},
      {7, Bytes().Double(0.5).Int32(1).data, 0.5, 1, 0},
      {11, Bytes().Double(0.5).Int32(1).data + member, 0.5, 1, 1},
      {12, Bytes().Double(0.5).Int32(1).Boolean(true).data + member, 0.5, 1, 1},
      {14, Bytes().Double(0.5).Int32(1).Boolean(true).data + member, 0.5, 1, 1},
      {14, Bytes().Double(0.5).Int32(1).Boolean(false).data, 0.5, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Bytes record = Head(CanbeDeleted, 0, 0, -1);
    record.Boolean(true).Raw(stroke.constData(), int(stroke.size()));
    record.data += k.tail;
    LayerModule::MetaFileVersion = k.version;
    TEllipse& e = Fresh();
    // The count must match exactly: reading too little or too much would shift every record that
    // follows.
    EXPECT_EQ(ReadFromBytes(record.data, [&] { e.Read(); }), record.data.size());
    EXPECT_EQ(e.Zoom_, k.zoom);
    EXPECT_EQ(e.AnimatedBy, k.animatedBy);
    // A list the record says is absent leaves the slot without one.
    EXPECT_EQ(e.BelongingTo ? e.BelongingTo->BelongsToNbrObjects : 0, k.members);
    EXPECT_EQ(e.Kind, CanbeDeleted);  // a deleted slot reads like a live one
    EXPECT_EQ(e.AdjustRotRight, 45);
  }
}

TEST_F(EllipseRecord, PlaceholderHasNeitherStrokeNorList) {
  Fresh();
  TEllipse& placeholder = *layer().Ellipses.at(1);
  const QByteArray bytes = WriteToBytes([&] { placeholder.Write(); });
  Bytes expected;
  expected.Double(0).Double(0).Int32(0).Int32(-1);
  // These eight zeros are the box, in both its forms.
  for (int i = 0; i < 8; ++i) expected.Double(0);
  expected.Int32(0).Int32(0).UInt64(CanbeDeleted).Int32(100).Int32(-1).Int32(-1).Int32(-1).Int32(-1);
  expected.Boolean(false).Double(1).Int32(-1).Boolean(false);
  EXPECT_EQ(bytes.toHex(), expected.data.toHex());

  // Read into a slot made for reading, the free slot comes back as written.
  TEllipse& e = Fresh();
  ReadFromBytes(bytes, [&] { e.Read(); });
  // Fresh made this slot with a stroke; a deleted record whose flags are false takes it away,
  // whereas a live one keeps it.
  EXPECT_FALSE(e.Stroke);
  EXPECT_FALSE(e.BelongingTo);
  EXPECT_EQ(e.Foyer1, -1);
  EXPECT_EQ(WriteToBytes([&] { e.Write(); }), bytes);
}

TEST_F(EllipseRecord, DamagedSideCountIsRefused) {
  TEllipse& e = Fresh();
  // Writing does not check the count, so the bad record can be made here; only reading refuses it.
  e.NbrApproxSeg = Conic::kMaxApproxSeg + 1;
  const QByteArray bytes = WriteToBytes([&] { e.Write(); });
  EXPECT_THROW(ReadFromBytes(bytes, [&] { Fresh().Read(); }), IOException);
  // The limit itself is still accepted.
  e.NbrApproxSeg = Conic::kMaxApproxSeg;
  const QByteArray fine = WriteToBytes([&] { e.Write(); });
  TEllipse& back = Fresh();
  ReadFromBytes(fine, [&] { back.Read(); });
  EXPECT_EQ(back.NbrApproxSeg, Conic::kMaxApproxSeg);
}

// A live ellipse whose record carries neither stroke nor list keeps what the
// layer made it with: the current style and an empty list.
TEST_F(EllipseRecord, LiveEllipseWithoutStoredStrokeKeepsTheCurrentStyle) {
  // The record refers to points 5 to 9, which must exist by the time the ellipse is drawn.
  for (int i = 1; i <= 9; ++i) layer().AddPoint(20.0 + i, 15.0 + (i % 3), Point);
  Bytes record = Head(Ellipse | Standard, 6, 7, 8);
  record.Boolean(false).Double(1).Int32(-1).Boolean(false);
  // Set before Fresh, because the slot takes its style when it is made.
  CurrentStrokeColor = QColor(0, 150, 0);
  TEllipse& e = Fresh();
  ReadFromBytes(record.data, [&] { e.Read(); });
  ASSERT_TRUE(e.Stroke);
  EXPECT_EQ(e.Stroke->StrokeColor, QColor(0, 150, 0));
  ASSERT_TRUE(e.BelongingTo);
  EXPECT_EQ(e.BelongingTo->BelongsToNbrObjects, 0);
  EXPECT_NO_THROW(DrawNow(e));
}
