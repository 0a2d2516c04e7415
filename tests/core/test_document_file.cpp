#include "document/DocumentFile.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <cstring>

namespace {
QByteArray WholePart() {
  LayerModule::WriteOnlyOneLayer = false;
  return WriteToBytes([] { LayerModule::LayersWrite(); });
}

QByteArray WriteDocument() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  DocumentFile::Write(buffer);
  return bytes;
}

void ReadDocument(const QByteArray& bytes, bool merge) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  DocumentFile::Read(buffer, merge);
}

int32_t Int32At(const QByteArray& b, int at) {
  int32_t v;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}
}  // namespace

class DocumentFileTest : public DrawingFixture {
protected:
  // A drawing of two layers whose stack a plain open would replace.
  void MakeTwoLayerDrawing() {
    FillWithEveryKind(layer());
    LayerModule::AddLayer("Second");
    LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  }
};

TEST_F(DocumentFileTest, HeaderThenLayerPart) {
  MakeTwoLayerDrawing();
  const QByteArray doc = WriteDocument();
  ASSERT_GT(doc.size(), 5);
  EXPECT_EQ(Int32At(doc, 0), 14);
  EXPECT_EQ(doc[4], '\0');
  EXPECT_EQ(doc.mid(5), WholePart());
}

TEST_F(DocumentFileTest, PlainOpenReplacesTheDrawingAndRoundTrips) {
  MakeTwoLayerDrawing();
  const QByteArray doc = WriteDocument();
  LayerModule::AddLayer("Dropped by the open");
  ReadDocument(doc, false);
  ASSERT_EQ(LayerModule::Layers.size(), 3u);
  EXPECT_EQ(LayerModule::Layers[2]->Name, "Second");
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
  EXPECT_EQ(LayerModule::ClipLayer, LayerModule::Layers[0].get());
  EXPECT_EQ(LayerModule::MetaFileVersion, 14);
  EXPECT_FALSE(LayerModule::ReadOnlyOneLayer);
  EXPECT_EQ(WriteDocument(), doc);
}

TEST_F(DocumentFileTest, MergeAddsTheLayersRead) {
  MakeTwoLayerDrawing();
  const QByteArray doc = WriteDocument();
  ReadDocument(doc, true);
  ASSERT_EQ(LayerModule::Layers.size(), 4u);  // the empty "Second" took the first layer read
  EXPECT_EQ(LayerModule::Layers[2]->Name, "Layer 1");
  EXPECT_EQ(LayerModule::Layers[3]->Name, "Second");
}

TEST_F(DocumentFileTest, UnknownVersionsAreRefusedAndChangeNothing) {
  MakeTwoLayerDrawing();
  QByteArray doc = WriteDocument();
  const QByteArray reference = WholePart();
  const std::vector<TLayer*> layers = {LayerModule::Layers[0].get(), LayerModule::Layers[1].get(), LayerModule::Layers[2].get()};
  for (int32_t version : {-1, 0, 3, 15, 0x7FFFFFFF}) {
    std::memcpy(doc.data(), &version, 4);
    EXPECT_THROW(ReadDocument(doc, false), IOException) << version;
    EXPECT_EQ(LayerModule::MetaFileVersion, 14) << version;
    ASSERT_EQ(LayerModule::Layers.size(), 3u);
    for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(LayerModule::Layers[i].get(), layers[i]);
  }
  EXPECT_EQ(WholePart(), reference);
}

// Every prefix of a valid document is a damaged document: each must give the
// read error, and the drawing, its stack and its paper must stay as they were
// whether the read would have replaced the drawing or merged into it.
TEST_F(DocumentFileTest, EveryCutIsRefusedAndLeavesTheDrawingUnchanged) {
  MakeTwoLayerDrawing();
  const QByteArray doc = WriteDocument();
  const QByteArray reference = WholePart();
  const std::vector<std::shared_ptr<TLayer>> stack = LayerModule::Layers;
  const std::vector<int32_t> order = LayerModule::LayerOrder;
  TLayer* const current = LayerModule::CurrentLayer;
  TLayer* const clip = LayerModule::ClipLayer;
  for (int n = 0; n < doc.size(); ++n) {
    for (bool merge : {false, true}) {
      EXPECT_THROW(ReadDocument(doc.left(n), merge), IOException) << n << " merge " << merge;
      ASSERT_EQ(LayerModule::Layers, stack) << n << " merge " << merge;
      ASSERT_EQ(LayerModule::LayerOrder, order) << n;
      ASSERT_EQ(LayerModule::CurrentLayer, current) << n;
      ASSERT_EQ(LayerModule::ClipLayer, clip) << n;
      ASSERT_EQ(CGraphModule::CurrentLayerIndex, 1) << n;
      ASSERT_EQ(LayerModule::NbrLayers, 3) << n;
      ASSERT_EQ(WholePart(), reference) << n << " merge " << merge;
    }
  }
  EXPECT_EQ(WholePart(), reference);
  EXPECT_NO_THROW(ReadDocument(doc, false));
  EXPECT_EQ(WholePart(), reference);
}

// A header with no drawing layer after it, and a document with bytes after
// its last layer, are refused as damaged; the drawing stays, for an open and
// for a merge alike.
TEST_F(DocumentFileTest, NoLayerOrBytesAfterTheLastLayerAreRefused) {
  MakeTwoLayerDrawing();
  const QByteArray doc = WriteDocument();
  const QByteArray reference = WholePart();
  QByteArray zeros = doc.left(5);
  zeros.append(QByteArray(4096, '\0'));
  QByteArray trailing = doc;
  trailing.append('\0');
  QByteArray noLayer = doc.left(5 + 16 + 64);  // header, paper, user window
  noLayer.append(Bytes().Int32(255).Int32(255).Int32(255).Boolean(false).Int32(0).data);
  for (const QByteArray& bad : {zeros, trailing, noLayer})
    for (bool merge : {false, true}) {
      SCOPED_TRACE(merge);
      EXPECT_THROW(ReadDocument(bad, merge), IOException);
      EXPECT_EQ(WholePart(), reference);
    }
  EXPECT_NO_THROW(ReadDocument(doc, false));
}
