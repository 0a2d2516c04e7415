#include "model/elements/ConicOrientation.h"
#include "support/DrawNow.h"
#include "model/elements/TArrow.h"
#include "model/elements/TCircle.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
class CircleRecord : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TrigoOrientation = false;
    p0 = layer().AddPoint(1.0, 1.0, Point);
  }
  // A slot as the layer's reader makes it before reading the record.
  TCircle& Fresh() {
    ReadingMode = true;
    const int32_t i = layer().AddCircle(p0, p0, p0, Circle);
    ReadingMode = false;
    return *layer().Circles.at(static_cast<size_t>(i));
  }
  // The ten fields shared with the ellipse record, then the two indexes.
  static Bytes Head(int32_t ext, uint64_t kind, int32_t sides, int32_t org, int32_t centre, int32_t connect) {
    Bytes b;
    b.Double(1.5).Double(-2.5).Int32(7).Int32(ext);
    // Extrema: xMax, xMin, yMax, yMin, then U = (xMin, yMin), V = (xMax, yMax).
    b.Double(4).Double(1).Double(3).Double(2).Double(1).Double(2).Double(4).Double(3);
    b.Int32(5).Int32(11).UInt64(kind).Int32(sides).Int32(org).Int32(centre).Int32(connect);
    return b;
  }
  int32_t p0 = 0;
};
}  // namespace

TEST_F(CircleRecord, CurrentVersionByteByByteAndRoundTrip) {
  TCircle& c = Fresh();
  c.AdjustRotLeft = 1.5;
  c.AdjustRotRight = -2.5;
  c.DrawingOrder = 7;
  c.Ext = 3;
  c.Org = 2;
  c.Center = 4;
  c.PtConnect = 6;
  c.Extrema.Set(1, 4, 2, 3);
  c.FromFunction = 5;
  c.FunctionToken = 11;
  c.Kind = Circle | Standard | SensTrigonometrique | Swapped;
  c.NbrApproxSeg = 36;
  c.Zoom_ = 0.75;
  c.AnimatedBy = 8;
  c.BelongingTo->SetBelonging(Group, 2, Circle);

  const QByteArray stroke = WriteToBytes([&] { c.Stroke->Write(); });
  Bytes expected = Head(3, Circle | Standard | SensTrigonometrique | Swapped, 36, 2, 4, 6);
  expected.Boolean(true).Raw(stroke.constData(), int(stroke.size()));
  expected.Double(0.75).Int32(8);
  expected.Boolean(true).Int32(1).Int32(2).UInt64(Group).UInt64(Circle).Int32(-1);
  const QByteArray bytes = WriteToBytes([&] { c.Write(); });
  EXPECT_EQ(bytes.toHex(), expected.data.toHex());
  EXPECT_EQ(bytes.mid(120, 1), QByteArray(1, '\1'));  // the stroke flag's offset

  TCircle& back = Fresh();
  back.Evaluate(layer(), 0);
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), bytes.size());
  EXPECT_FALSE(back.Updated);  // derived again from the points read
  EXPECT_EQ(back.Center, 4);
  EXPECT_EQ(back.BelongingTo->ObjectsIndex, std::vector<int32_t>{2});
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);
}

TEST_F(CircleRecord, EachVersionReadsItsOwnTail) {
  TCircle& model = Fresh();
  const QByteArray stroke = WriteToBytes([&] { model.Stroke->Write(); });
  struct Case {
    int32_t version;
    QByteArray tail;
    double zoom;
    int32_t animatedBy;
    int32_t members;
  };
  const QByteArray member = Bytes().Int32(1).Int32(3).UInt64(Group).UInt64(Circle).Int32(-1).data;
  const Case cases[] = {
      {4, {}, 1.0, -1, 0},
      {6, Bytes().Double(2).data, 2.0, -1, 0},
      {10, Bytes().Double(2).Int32(4).data, 2.0, 4, 0},
      {11, Bytes().Double(2).Int32(4).data + member, 2.0, 4, 1},  // no flag before the list
      {12, Bytes().Double(2).Int32(4).Boolean(true).data + member, 2.0, 4, 1},
      {12, Bytes().Double(2).Int32(4).Boolean(false).data, 2.0, 4, 0},
      {14, Bytes().Double(2).Int32(4).Boolean(true).data + member, 2.0, 4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Bytes record = Head(0, Circle, 100, 0, 0, 0);
    record.Boolean(true).Raw(stroke.constData(), int(stroke.size()));
    record.data += k.tail;
    LayerModule::MetaFileVersion = k.version;
    TCircle& c = Fresh();
    EXPECT_EQ(ReadFromBytes(record.data, [&] { c.Read(); }), record.data.size());
    EXPECT_EQ(c.Zoom_, k.zoom);
    EXPECT_EQ(c.AnimatedBy, k.animatedBy);
    // A live circle whose list the record says is absent keeps its empty one.
    EXPECT_EQ(c.BelongingTo ? c.BelongingTo->BelongsToNbrObjects : 0, k.members);
    EXPECT_EQ(c.DrawingOrder, 7);
    EXPECT_EQ(c.Extrema.xMax, 4);
  }
}

TEST_F(CircleRecord, AbsentStrokeAndListLeaveTheSlotWithout) {
  // A free slot's placeholder has neither; both flags say so.
  layer().AddCircle(p0, p0, p0, Circle);
  TCircle& placeholder = *layer().Circles.at(1);
  const QByteArray bytes = WriteToBytes([&] { placeholder.Write(); });
  Bytes expected;
  expected.Double(0).Double(0).Int32(0).Int32(-1);
  expected.Double(0).Double(0).Double(0).Double(0).Double(0).Double(0).Double(0).Double(0);
  expected.Int32(0).Int32(0).UInt64(Circle | CanbeDeleted).Int32(100).Int32(-1).Int32(-1).Int32(-1);
  expected.Boolean(false).Double(1).Int32(-1).Boolean(false);
  EXPECT_EQ(bytes.toHex(), expected.data.toHex());

  // Read into a slot made for reading, the free slot comes back as written.
  TCircle& c = Fresh();
  ReadFromBytes(bytes, [&] { c.Read(); });
  EXPECT_FALSE(c.Stroke);
  EXPECT_FALSE(c.BelongingTo);
  EXPECT_EQ(c.Kind, Circle | CanbeDeleted);
  EXPECT_EQ(WriteToBytes([&] { c.Write(); }), bytes);
}

TEST_F(CircleRecord, DamagedRecordsAreRefused) {
  TCircle& c = Fresh();
  const QByteArray bytes = WriteToBytes([&] { c.Write(); });
  EXPECT_THROW(ReadFromBytes(bytes.left(bytes.size() - 3), [&] { Fresh().Read(); }), IOException);
  // A side count no drawing would ever walk.
  QByteArray damaged = bytes;
  const int32_t huge = 2000000000;
  damaged.replace(104, 4, QByteArray(reinterpret_cast<const char*>(&huge), 4));
  TCircle& d = Fresh();
  EXPECT_THROW(ReadFromBytes(damaged, [&] { d.Read(); }), IOException);
  // Small counts mean something (the drawing raises them) and are kept.
  const int32_t two = 2;
  damaged.replace(104, 4, QByteArray(reinterpret_cast<const char*>(&two), 4));
  TCircle& e = Fresh();
  ReadFromBytes(damaged, [&] { e.Read(); });
  EXPECT_EQ(e.NbrApproxSeg, 2);
}

// A live circle whose record carries neither stroke nor list keeps what the
// layer made it with: the current style and an empty list. It is drawn.
TEST_F(CircleRecord, LiveCircleWithoutStoredStrokeKeepsTheCurrentStyle) {
  const int32_t centre = layer().AddPoint(20.0, 15.0, Point);
  const int32_t org = layer().AddPoint(30.0, 15.0, Point);
  Bytes record = Head(org, Circle | Standard, 100, org, centre, -1);
  record.Boolean(false).Double(1).Int32(-1).Boolean(false);
  CurrentStrokeColor = QColor(200, 0, 0);
  CurrentStrokeSize = 3;
  TCircle& c = Fresh();
  ReadFromBytes(record.data, [&] { c.Read(); });
  ASSERT_TRUE(c.Stroke);
  EXPECT_EQ(c.Stroke->StrokeColor, QColor(200, 0, 0));
  ASSERT_TRUE(c.BelongingTo);
  EXPECT_EQ(c.BelongingTo->BelongsToNbrObjects, 0);
  DrawNow(c);
  EXPECT_EQ(ColourAt(PixelOf(20, 25)), QColor(200, 0, 0));  // the top of the circle
  // Saving it gives the stroke and the list their flags.
  const QByteArray saved = WriteToBytes([&] { c.Write(); });
  EXPECT_EQ(saved.mid(120, 1), QByteArray(1, '\1'));
}
