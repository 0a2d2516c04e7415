// Records written and read through a writer and a reader of their own: the
// bytes are those of the document stream, nothing reaches for that stream,
// and a reader's version decides the layout whatever the global version says.
#include "model/elements/TCircle.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
QByteArray PartThroughTheStream() {
  return WriteToBytes([] { LayerModule::LayersWrite(); });
}

QByteArray PartThroughAWriter() {
  return WriteRecordToBytes([](RecordWriter& w) { LayerModule::LayersWrite(w); });
}

// Reads a whole layer part at `version` into an emptied drawing; returns the
// bytes consumed.
qint64 ReadPart(const QByteArray& bytes, int32_t version) {
  LayerModule::InitLayers();
  return ReadRecordFromBytes(bytes, version, [](RecordReader& r) { LayerModule::LayersRead(r); });
}
}  // namespace

class RecordVersions : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    LayerModule::WriteOnlyOneLayer = false;
    LayerModule::ReadOnlyOneLayer = false;
  }
  void TearDown() override {
    LayerModule::MetaFileVersion = LayerModule::kWrittenMetaFileVersion;
    DrawingFixture::TearDown();
  }
};

// The helpers close the document stream: a record anywhere below the layer
// part that still used it would throw here.
TEST_F(RecordVersions, EveryKindGoesThroughTheWriterAndReaderAlone) {
  FillWithEveryKind(layer());
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  const QByteArray part = PartThroughAWriter();
  EXPECT_EQ(part, PartThroughTheStream());
  EXPECT_EQ(ReadPart(part, LayerModule::kWrittenMetaFileVersion), part.size());
  EXPECT_EQ(PartThroughAWriter(), part);
}

// A layer part holding a circle in a table of a few slots: version 10 stores
// no membership list after each circle record's animation link, version 11
// the list without the flag before it, later versions the flag and, when it
// is set, the list. Each is read by the reader's version while the global
// says another one.
TEST_F(RecordVersions, AnOldPartIsReadByTheReadersVersionNotTheGlobal) {
  TLayer& L = layer();
  const int32_t c = L.AddPoint(15.0, 10.0, Point | Standard);
  L.AddCircle(c, c, L.AddPoint(12.0, 10.0, Point | Standard), Circle | Standard);
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  const QByteArray current = PartThroughAWriter();

  // The circle table's records lie one after the other in the part; each
  // ends on its list: an empty one for the circle, none for the free slots.
  // Rewritten in the older layouts, and with every list stored, they give
  // the other parts.
  const QByteArray emptyList = Bytes().Int32(0).Int32(-1).data;
  const QByteArray listFlag = Bytes().Boolean(true).data;
  QByteArray circles, v10Circles, v11Circles, listedCircles;
  for (int32_t i = 0; i <= L.CirclesIndex; ++i) {
    const QByteArray record = WriteRecordToBytes([&](RecordWriter& w) { SlotTable::Slot(L.Circles, i).Write(w); });
    const bool listed = record.endsWith(listFlag + emptyList);
    ASSERT_TRUE(listed || record.endsWith('\0')) << i;
    const QByteArray head = record.chopped(listed ? 1 + emptyList.size() : 1);
    circles += record;
    v10Circles += head;
    v11Circles += head + emptyList;
    listedCircles += head + listFlag + emptyList;
  }
  const qsizetype at = current.indexOf(circles);
  ASSERT_GE(at, 0);
  auto withCircles = [&](const QByteArray& records) { return QByteArray(current).replace(at, circles.size(), records); };
  const QByteArray v10 = withCircles(v10Circles), v11 = withCircles(v11Circles), listed = withCircles(listedCircles);
  const QByteArray marker = Bytes().Int32(0x5A5A5A5A).data;

  // What each part reads into, written back: read, as before, through the
  // document stream with the global set to the part's version.
  auto throughTheGlobal = [&](const QByteArray& part, int32_t version) {
    LayerModule::MetaFileVersion = version;
    LayerModule::InitLayers();
    ReadFromBytes(part, [] { LayerModule::LayersRead(); });
    return PartThroughAWriter();
  };
  EXPECT_EQ(throughTheGlobal(current, 14), current);
  EXPECT_EQ(throughTheGlobal(v11, 11), listed);

  const struct {
    int32_t reader, global;
    QByteArray part;
  } cases[] = {{14, 10, current}, {14, 4, current}, {14, 11, listed}, {11, 14, v11},
               {11, 10, v11},     {10, 14, v10},    {10, 12, v10}};
  for (const auto& k : cases) {
    const QByteArray expected = throughTheGlobal(k.part, k.reader);
    LayerModule::MetaFileVersion = k.global;
    EXPECT_EQ(ReadPart(k.part + marker, k.reader), k.part.size()) << k.reader << " " << k.global;
    EXPECT_EQ(LayerModule::MetaFileVersion, k.global);
    EXPECT_EQ(PartThroughAWriter(), expected) << k.reader << " " << k.global;
  }

  // The same old bytes read as today's layout come out wrong: the version
  // that counts is the reader's, here 14 while the global says 10.
  LayerModule::MetaFileVersion = 10;
  EXPECT_THROW(ReadPart(v10, 14), IOException);
}
