// The curve's document record, byte by byte for the format versions that
// change it, and its information text in both languages.
#include "model/elements/TArrow.h"
#include "model/layers/MetaFileVersion.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "support/TestSupport.h"
#include "test_bezier_fixture.h"

using namespace CGraphModule;

namespace {
class BezierRecord : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    b = Curve({1, 2}, {3, 4}, {5, 6}, {7, 8});
    TBezier& c = curve(b);
    c.AdjustRotLeft = 12.5;
    c.AdjustRotRight = -7.25;
    c.Extrema.Set(1, 7, 2, 8);
    c.FromFunction = 3;
    c.FunctionToken = 9;
    c.Kind = Bezier | Calculated;
    c.NbrApproxSeg = 40;
    c.BelongingTo->SetBelonging(PolyBezier, 2, Bezier);
    c.Zoom_ = 1.75;
    c.AnimatedBy = 5;
  }

  // The record as its layout reads, nested records written by their own
  // writers.
  QByteArray Expected(int version) {
    TBezier& c = curve(b);
    Bytes head;
    head.Double(12.5).Double(-7.25).Int32(c.DrawingOrder).Int32(c.Ext);
    head.Double(7).Double(1).Double(8).Double(2).Double(1).Double(2).Double(7).Double(8);
    head.Int32(3).Int32(9).UInt64(Bezier | Calculated).Int32(40).Int32(c.Org).Int32(c.Tend1).Int32(c.Tend2);
    QByteArray out = head.Boolean(true).data + WriteToBytes([&] { c.BelongingTo->Write(); });
    out += Bytes().Boolean(true).data + WriteToBytes([&] { c.Stroke->Write(); });
    if (version > 4) out += Bytes().Double(1.75).data;
    if (version > 6) out += Bytes().Int32(5).data;
    return out;
  }
  int32_t b = 0;
};
}  // namespace

TEST_F(BezierRecord, WrittenByteByByteAndReadBack) {
  const QByteArray bytes = WriteToBytes([&] { curve(b).Write(); });
  ASSERT_EQ(bytes, Expected(14));
  // 120 bytes of fields, two flags, the list, the stroke, zoom and animation.
  EXPECT_EQ(bytes.size(), 134 + WriteToBytes([&] { curve(b).BelongingTo->Write(); }).size() +
                              WriteToBytes([&] { curve(b).Stroke->Write(); }).size());

  // Read into a curve the layer has just made: every stored field comes
  // back; what is not stored stays.
  const int32_t fresh = Curve({0, 0}, {0, 0}, {0, 0}, {0, 0});
  TBezier& r = curve(fresh);
  r.TArg = 0.5;
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  EXPECT_EQ(r.Zoom_, 1.75);
  EXPECT_EQ(r.AnimatedBy, 5);
  EXPECT_EQ(r.BelongingTo->BelongsToNbrObjects, 1);
  EXPECT_EQ(r.NbrApproxSeg, 40);
  EXPECT_EQ(r.Extrema.xMax, 7);
  EXPECT_TRUE(r.FillThisBezier);
  EXPECT_EQ(r.TArg, 0.5);
  EXPECT_FALSE(r.Updated);
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), bytes);
}

TEST_F(BezierRecord, OlderVersionsLackZoomAndAnimation) {
  struct Case {
    int version;
    double zoom;
    int32_t animatedBy;
  };
  for (const Case& k : {Case{4, 1.0, -1}, Case{5, 1.75, -1}, Case{6, 1.75, -1}, Case{7, 1.75, 5}}) {
    const QByteArray bytes = Expected(k.version) + Bytes().Int32(0x5A5A5A5A).data;  // the next record
    LayerModule::MetaFileVersion = k.version;
    TBezier& r = curve(Curve({0, 0}, {0, 0}, {0, 0}, {0, 0}));
    EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size() - 4) << "version " << k.version;
    EXPECT_EQ(r.Zoom_, k.zoom);
    EXPECT_EQ(r.AnimatedBy, k.animatedBy);
    EXPECT_EQ(r.Kind, Bezier | Calculated);
  }
}

TEST_F(BezierRecord, MissingStrokeKeepsTheCurrentStyle) {
  QByteArray bytes = Expected(14);
  const int flagAt = 120 + 1 + WriteToBytes([&] { curve(b).BelongingTo->Write(); }).size();
  // Cut the stroke out and clear its flag.
  const int strokeSize = WriteToBytes([&] { curve(b).Stroke->Write(); }).size();
  bytes.remove(flagAt + 1, strokeSize);
  bytes[flagAt] = 0;
  CurrentStrokeColor = QColor(0, 128, 0);
  TBezier& r = curve(Curve({0, 0}, {0, 0}, {0, 0}, {0, 0}));
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  EXPECT_EQ(r.Stroke->StrokeColor, QColor(0, 128, 0));
  EXPECT_EQ(r.Stroke->ArrowAt(1).ArrowPos, 1.0);
  EXPECT_EQ(r.AnimatedBy, 5);
}

TEST_F(BezierRecord, DamagedRecordsAreRefused) {
  struct Case {
    int32_t chords;
    bool accepted;
  };
  const int chordsAt = 8 + 8 + 4 + 4 + 64 + 4 + 4 + 8;
  for (const Case& k : {Case{0, true}, Case{TBezier::kMaxApproxSeg, true}, Case{-1, false},
                        Case{TBezier::kMaxApproxSeg + 1, false}, Case{0x7FFFFFFF, false}}) {
    QByteArray bytes = Expected(14);
    bytes.replace(chordsAt, 4, Bytes().Int32(k.chords).data);
    TBezier& r = curve(Curve({0, 0}, {0, 0}, {0, 0}, {0, 0}));
    if (k.accepted)
      EXPECT_NO_THROW(ReadFromBytes(bytes, [&] { r.Read(); })) << k.chords;
    else
      EXPECT_THROW(ReadFromBytes(bytes, [&] { r.Read(); }), IOException) << k.chords;
  }
  TBezier& r = curve(Curve({0, 0}, {0, 0}, {0, 0}, {0, 0}));
  EXPECT_THROW(ReadFromBytes(Expected(14).left(100), [&] { r.Read(); }), IOException);
}

TEST_F(BezierRecord, InformationTextInBothLanguages) {
  TBezier& c = curve(b);
  struct Case {
    uint64_t kind;
    bool member;
    int32_t order;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {Bezier, false, -1, "", ""},
      {Bezier, false, 3, "drawing order:3", "ordre d'affichage:3"},
      {Bezier | Calculated, false, -1, "Calculated by function(", nullptr},
      {Bezier | Selected, false, -1, ", Selected", nullptr},
  };
  for (int lang : {0, 1}) {
    SetLanguage(lang);
    for (const Case& k : cases) {
      const char* text = lang == 0 ? k.english : k.french;
      if (!text) continue;
      c.Kind = k.kind;
      c.BelongingTo = std::make_unique<TBelong>();
      c.DrawingOrder = k.order;
      EXPECT_EQ(c.GetInfos(), QString::fromUtf8(text)) << lang;
    }
  }
  // A member of path 2 in group 4, with its own place in the order.
  SetLanguage(0);
  c.Kind = Bezier | PolyBezier | Selected;
  c.BelongingTo = std::make_unique<TBelong>();
  c.BelongingTo->SetBelonging(PolyBezier, 2, Bezier);
  c.BelongingTo->SetBelonging(Group, 4, Bezier);
  c.DrawingOrder = 0;
  const QString path = ParlanCanvasContainer::MenuPathBeziers, group = ParlanCanvasContainer::StrGroupe;
  EXPECT_EQ(c.GetInfos(), ", Selected, belongs to a " + path + " #2, " + group + " #4, drawing order:0");
  // A count that claims more entries than the list holds reads only those.
  c.BelongingTo->BelongsToNbrObjects = 9;
  EXPECT_EQ(c.GetInfos(), ", Selected, belongs to a " + path + " #2, " + group + " #4, drawing order:0");
  SetLanguage(1);
  EXPECT_TRUE(c.GetInfos().endsWith("ordre d'affichage:0"));
  EXPECT_TRUE(c.GetInfos().contains(ParlanCanvasContainer::MenuPathBeziers + " " + ParlanCanvasContainer::StrNumber + "2"));
}

// An unused slot of a grown table holds a curve without stroke or list: its
// record is the bare 134 bytes, and it reads back as written, so opening a
// document and saving it again gives the same bytes.
TEST_F(BezierRecord, UnusedSlotIsABareRecordThatReadsBackAsWritten) {
  TBezier& placeholder = curve(b + 1);
  ASSERT_TRUE(IsOfKind(placeholder.Kind, CanbeDeleted));
  EXPECT_FALSE(placeholder.Stroke);
  EXPECT_FALSE(placeholder.BelongingTo);
  const QByteArray bytes = WriteToBytes([&] { placeholder.Write(); });
  EXPECT_EQ(bytes.size(), 134);

  const QByteArray part = WriteToBytes([] { LayerModule::LayersWrite(); });
  LayerModule::InitLayers();
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  EXPECT_EQ(WriteToBytes([] { LayerModule::LayersWrite(); }), part);
}
