/*
 * Checks how the layers of a drawing are written to bytes, read back, put in order and painted.
 * The reading tests write with LayersWrite, pass the bytes to LayersRead, and then compare the
 * layers or the bytes of a further write. The others change DrawingOrderList directly, or paint
 * with DrawLayers and look at single pixels. They share the state of LayerModule: the Layers
 * table, in which the first layer has index 1, LayerOrder, CurrentLayer, and the two flags that
 * choose between one layer and the whole drawing, which must be set before the call.
 */
#include "render/HoverState.h"
#include <functional>
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
// Writing is not a pure read of the drawing, because it renumbers the drawing order of the layers.
// The flag is set on each call, so an earlier one-layer write cannot affect the result.
QByteArray WholePart() {
  LayerModule::WriteOnlyOneLayer = false;
  return WriteToBytes([] { LayerModule::LayersWrite(); });
}
}  // namespace

class LayerPart : public DrawingFixture {
protected:
  // Empties the drawing as a plain open does, then reads `bytes`.
  void ReadIntoNewDrawing(const QByteArray& bytes) {
    // Without this step the layers read would be merged into those already present instead of
    // replacing them.
    LayerModule::InitLayers();
    LayerModule::ReadOnlyOneLayer = false;
    ReadFromBytes(bytes, [] { LayerModule::LayersRead(); });
  }
};

TEST_F(LayerPart, EmptyLayerRecordSizes) {
  const QByteArray v14 = WriteToBytes([&] { layer().Write(); });
  // One Boolean byte, nine pairs of Int32 and two more Int32 make 1 + 72 + 8 = 81 bytes.
  EXPECT_EQ(v14.size(), 81);
  Bytes expected;
  expected.Boolean(true);
  for (int k = 0; k < 9; ++k) expected.Int32(0).Int32(-1);
  expected.Int32(-1).Int32(-1);
  EXPECT_EQ(v14, expected.data);
  LayerModule::MetaFileVersion = 9;
  TLayer fresh;
  // The layer being read is made the current one. As it is a local object, the pointer is set back
  // to Layers[1] before the test ends; otherwise it would dangle.
  LayerModule::CurrentLayer = &fresh;
  Bytes old;
  old.Boolean(false);
  for (int k = 0; k < 9; ++k) old.Int32(0).Int32(-1);
  old.Int32(-1);
  // The record for version 9 ends with one Int32 instead of two: 81 - 4 = 77 bytes.
  EXPECT_EQ(ReadFromBytes(old.data, [&] { fresh.Read(); }), 77);
  EXPECT_FALSE(fresh.Visible);
  LayerModule::CurrentLayer = LayerModule::Layers[1].get();
}

TEST_F(LayerPart, EveryKindRoundTripsToTheSameBytes) {
  FillWithEveryKind(layer());
  LayerModule::AddLayer("Second");
  LayerModule::Layers[2]->Visible = false;
  // Drawing keeps derived fields of the elements (directions, frames) up to
  // date, as reading a document does when it redraws.
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  const QByteArray first = WholePart();
  ReadIntoNewDrawing(first);
  ASSERT_EQ(LayerModule::Layers.size(), 3u);
  EXPECT_EQ(LayerModule::Layers[1]->Name, "Layer 1");
  EXPECT_EQ(LayerModule::Layers[2]->Name, "Second");
  EXPECT_FALSE(LayerModule::Layers[2]->Visible);
  EXPECT_EQ(layer().SegmentAt(0).theString->Text, QString::fromUtf8("Théorème"));
  const QByteArray second = WholePart();
  // Finds the first byte that differs, so that a failure can print the bytes around it. If one
  // array is a prefix of the other, the search stops at the shorter length.
  int diff = 0;
  while (diff < std::min(first.size(), second.size()) && first[diff] == second[diff]) ++diff;
  EXPECT_EQ(second, first) << "sizes " << first.size() << " " << second.size() << ", first difference at " << diff << "\n"
                         << first.mid(diff - 40, 80).toHex().toStdString() << "\n"
                         << second.mid(diff - 40, 80).toHex().toStdString();
}

TEST_F(LayerPart, ReadingMergesIntoTheFirstEmptyLayerAndAppendsTheRest) {
  FillWithEveryKind(layer());
  LayerModule::AddLayer("Empty");
  const QByteArray part = WholePart();  // two layers: "Layer 1" with elements, "Empty"
  // Merge into a drawing whose first layer holds elements.
  const size_t before = LayerModule::Layers.size();
  LayerModule::ReadOnlyOneLayer = false;
  TLayer* current = LayerModule::CurrentLayer;
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  // Before the read the table has three entries. The first layer read fills the empty one at index
  // 2, and only the second needs a new entry, at index 3.
  ASSERT_EQ(LayerModule::Layers.size(), before + 1);
  EXPECT_EQ(LayerModule::Layers[2]->Name, "Layer 1");  // the empty layer took the first layer read
  EXPECT_EQ(LayerModule::Layers[3]->Name, "Empty");
  // Merging must not move the user to another layer, so both the pointer and the index still name
  // the first one.
  EXPECT_EQ(LayerModule::CurrentLayer, current);
  EXPECT_EQ(CurrentLayerIndex, 1);
  // Each added layer also needs a place in LayerOrder, which decides the order of painting.
  EXPECT_EQ(LayerModule::LayerOrder.size(), LayerModule::Layers.size());
}

TEST_F(LayerPart, OneLayerFilesGoIntoAnEmptyLayer) {
  FillWithEveryKind(layer());
  LayerModule::WriteOnlyOneLayer = true;
  LayerModule::LayerIndexToWrite = 1;
  const QByteArray part = WriteToBytes([] { LayerModule::LayersWrite(); });
  LayerModule::WriteOnlyOneLayer = false;
  // The bytes hold a single layer, so the reader is told to expect that form. Both flags are
  // switched off again after use because they keep their value beyond the call.
  LayerModule::ReadOnlyOneLayer = true;
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  LayerModule::ReadOnlyOneLayer = false;
  // The only layer already holds elements, so the read adds a new one at index 2, which takes over
  // the saved name.
  ASSERT_EQ(LayerModule::Layers.size(), 3u);
  EXPECT_EQ(LayerModule::Layers[2]->Name, "Layer 1");
  LayerModule::Layers[2]->Statistics();
  EXPECT_EQ(LayerModule::Layers[2]->NbrSegments, 3);
}

TEST_F(LayerPart, ADamagedPartLeavesTheDrawingAsItWas) {
  FillWithEveryKind(layer());
  const QByteArray part = WholePart();
  // The layer has already been written once by now, so any renumbering of its drawing order is
  // done before the reference is taken.
  const QByteArray reference = WholePart();
  const TRect paper = canvas().CSInitRect;
  // Every cut of the part, and a few corrupted sizes, are refused whole.
  std::vector<QByteArray> damaged;
  // Takes about a hundred cuts spread evenly, beginning with zero bytes. For 9700 bytes the step
  // is 100. The minimum step of 1 keeps the loop moving for a part shorter than 97 bytes, and the
  // complete part is never among the cuts.
  for (int n = 0; n < part.size(); n += std::max(1, int(part.size() / 97))) damaged.push_back(part.left(n));
  QByteArray hugeCount = part;
  const int32_t huge = 0x7FFFFFF0;
  // Four bytes at offset 93 are overwritten in the byte order of the machine. The length of the
  // part stays the same, so only the value is wrong, not the amount of data.
  hugeCount.replace(16 + 64 + 12 + 1, 4, reinterpret_cast<const char*>(&huge), 4);  // the layer count
  damaged.push_back(hugeCount);
  for (const QByteArray& bytes : damaged) {
    // Each read starts from the state the previous failure left behind, so a partial change would
    // also show in later rounds. ReadingMode has to be off again although the read ended by an
    // exception.
    EXPECT_THROW(ReadFromBytes(bytes, [] { LayerModule::LayersRead(); }), IOException) << bytes.size();
    ASSERT_EQ(LayerModule::Layers.size(), 2u) << bytes.size();
    EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
    EXPECT_FALSE(CGraphModule::ReadingMode);
  }
  EXPECT_FALSE(canvas().CSInitRect.NotTheSameAs(paper));
  // The checks in the loop look only at the layer table, the current layer and the reading flag;
  // comparing the bytes covers the elements as well.
  EXPECT_EQ(WholePart(), reference);
}

TEST_F(LayerPart, MissingBackgroundPictureIsReportedAndTheLayersAreRead) {
  LayerModule::TheBkPict = std::make_shared<TBkImage>();
  LayerModule::TheBkPict->FilePath = "/nonexistent/folder/picture.png";
  LayerModule::BackGroundPicture = std::make_shared<QImage>(4, 4, QImage::Format_ARGB32);
  layer().AddPoint(1.0, 1.0, Point);
  const QByteArray part = WholePart();
  // Both are dropped after writing, so a picture found later could only have come from the read.
  LayerModule::BackGroundPicture.reset();
  LayerModule::TheBkPict.reset();
  ReadIntoNewDrawing(part);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "The picture (" + QString("/nonexistent/folder/picture.png") + ") could not be found.");
  EXPECT_EQ(shell.messages[0].title, "Warning !");
  EXPECT_FALSE(LayerModule::TheBkPict);
  // The point shows that reading went on to the layers after the picture had failed to load.
  EXPECT_FALSE(layer().IsLayerEmpty());
}

TEST_F(LayerPart, DrawingOrderIsRenumberedAndBadEntriesDropped) {
  TLayer& L = layer();
  const int32_t a = L.AddPoint(1.0, 1.0, Point), b = L.AddPoint(5.0, 5.0, Point);
  for (int k = 0; k < 3; ++k) L.AddSegment(a, b, Segment);
  // The order list names segments 0, 1 and 2, then circle 42. Removing the deleted segment and the
  // missing circle leaves segments 0 and 2 at places 0 and 1.
  L.SegmentAt(1).Kind |= CanbeDeleted;
  L.DrawingOrderList.push_back(std::make_unique<TDrawingOrder>());
  L.DrawingOrderList.back()->Type = Circle;
  L.DrawingOrderList.back()->Index = 42;  // no such circle
  L.CheckDrawingOrderList();
  EXPECT_EQ(shell.logShown, 1);
  EXPECT_TRUE(shell.log.contains("The circle #42 has a bad drawing order"));
  L.UpdateDrawingOrder();
  ASSERT_EQ(L.DrawingOrderList.size(), 2u);
  EXPECT_EQ(L.DrawingOrderList[1]->Index, 2);
  EXPECT_EQ(L.SegmentAt(2).DrawingOrder, 1);
  EXPECT_EQ(L.SegmentAt(1).DrawingOrder, 1);  // a removed element keeps its last place
  // Equals the number of entries left, one past the last place given out.
  EXPECT_EQ(L.OrdreDaffichage, 2);
  // The log counter is cleared so that the second check is judged alone: once the order is
  // renumbered, it finds nothing to report.
  shell.logShown = 0;
  L.CheckDrawingOrderList();
  EXPECT_EQ(shell.logShown, 0);
  EXPECT_NO_THROW(WholePart());
}

// Writing a layer renumbers its drawing order. A quiet write (the drag's
// undo step written aside) of a layer whose order stands as it was leaves it
// unchanged for the redraw, which then still follows its journal; one whose
// order the renumbering changes, and every other write, mark it reshaped.
TEST_F(LayerPart, AQuietWriteOfAnOrderAsItWasMarksNothingChanged) {
  TLayer& L = layer();
  const int32_t a = L.AddPoint(1.0, 1.0, Point), b = L.AddPoint(5.0, 5.0, Point);
  for (int k = 0; k < 3; ++k) L.AddSegment(a, b, Segment);
  // Settles the places first, so that the case named "nothing" starts from an order that
  // renumbering leaves alone.
  L.UpdateDrawingOrder();
  struct Case {
    const char* name;
    std::function<void(TLayer&)> change;
    bool quiet;
    bool reshaped;
  };
  const Case cases[] = {
      {"nothing", [](TLayer&) {}, true, false},
      {"nothing, a plain write", [](TLayer&) {}, false, true},
      {"an element deleted", [](TLayer& l) { l.SegmentAt(1).Kind |= CanbeDeleted; }, true, true},
      {"a place out of step", [](TLayer& l) { l.SegmentAt(0).DrawingOrder = 5; }, true, true},
  };
  // Switches the static flag for one round of the loop and turns it off in the destructor, so it
  // cannot stay on for later tests even if the round is left early.
  struct Quiet {
    explicit Quiet(bool on) { TLayer::QuietWrites = on; }
    ~Quiet() { TLayer::QuietWrites = false; }
  };
  // The cases share one layer and build on each other: segment 1 is still deleted when the last
  // case moves segment 0 out of place.
  for (const Case& c : cases) {
    const Quiet quiet(c.quiet);
    c.change(L);
    // Cleared after the change and before the write, so that only marks made by the write itself
    // are counted.
    L.Changes.Clear();
    const QByteArray bytes = WholePart();
    EXPECT_EQ(L.Changes.StructureChanged(), c.reshaped) << c.name;
    L.Changes.Clear();
    EXPECT_EQ(WholePart(), bytes) << c.name << ": the second write gives other bytes";
    // The first write has put the order right, so a quiet second write finds nothing to renumber
    // and leaves the journal empty, while a plain one marks the layer even then.
    EXPECT_EQ(L.Changes.Empty(), c.quiet) << c.name << ": the second write";
  }
}

TEST_F(LayerPart, AnElementNamedTwiceIsDrawnOnceAtItsLastPlace) {
  TLayer& L = layer();
  const int32_t a = L.AddPoint(1.0, 1.0, Point), b = L.AddPoint(5.0, 5.0, Point);
  for (int k = 0; k < 3; ++k) L.AddSegment(a, b, Segment);
  // Appends an entry directly to the list, which allows duplicates and slots that do not exist.
  auto add = [&](uint64_t type, int32_t index) {
    L.DrawingOrderList.push_back(std::make_unique<TDrawingOrder>());
    L.DrawingOrderList.back()->Type = type;
    L.DrawingOrderList.back()->Index = index;
  };
  add(Segment, 0);  // segment 0 again, above the others
  // Entries of a type that names no drawable slot, twice each.
  add(Point, -3);
  add(Point, 7);
  add(Point, -3);
  add(Point, 7);
  // Of several entries naming the same element only the last counts: segments 0, 1, 2, 0 become 1,
  // 2, 0. The point entries are kept, unlike the missing circle in the test above, but once each.
  L.UpdateDrawingOrder();
  std::vector<std::pair<uint64_t, int32_t>> order;
  for (const auto& e : L.DrawingOrderList) order.emplace_back(GetKind(e->Type), e->Index);
  const std::vector<std::pair<uint64_t, int32_t>> expected{
      {Segment, 1}, {Segment, 2}, {Segment, 0}, {Point, -3}, {Point, 7}};
  EXPECT_EQ(order, expected);
  // The place follows the surviving entry: segment 0 moves from 0 to 2, and segment 1 moves up to
  // 0.
  EXPECT_EQ(L.SegmentAt(0).DrawingOrder, 2);
  EXPECT_EQ(L.SegmentAt(1).DrawingOrder, 0);
}

TEST_F(LayerPart, LayersAreDrawnInLayerOrder) {
  // The table holds its layers by pointer, so this reference stays valid when AddLayer makes the
  // table grow.
  TLayer& first = layer();
  const int32_t a = first.AddPoint(5.0, 15.0, Point), b = first.AddPoint(35.0, 15.0, Point);
  first.AddSegment(a, b, Segment);
  first.SegmentAt(0).StrokeRef().Size = 9;
  first.SegmentAt(0).StrokeRef().StrokeColor = Qt::red;
  const int32_t second = LayerModule::AddLayer("Top");
  TLayer& top = *LayerModule::Layers[static_cast<size_t>(second)];
  LayerModule::CurrentLayer = &top;
  const int32_t c = top.AddPoint(20.0, 5.0, Point), d = top.AddPoint(20.0, 25.0, Point);
  top.AddSegment(c, d, Segment);
  top.SegmentAt(0).StrokeRef().Size = 9;
  top.SegmentAt(0).StrokeRef().StrokeColor = Qt::blue;
  LayerModule::CurrentLayer = &first;
  ShowPoints = false;
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  // The red segment runs along y = 15 and the blue one along x = 20, so they cross at (20, 15).
  // The other two probes, (10, 15) and (20, 22), each lie on one segment only.
  const TPt cross = PixelOf(20, 15);
  EXPECT_EQ(ColourAt(cross), QColor(Qt::blue));  // the later layer lies on top
  EXPECT_EQ(ColourAt(PixelOf(10, 15)), QColor(Qt::red));
  // Only the order of painting is swapped; the layers keep their indexes in the table.
  std::swap(LayerModule::LayerOrder[1], LayerModule::LayerOrder[2]);
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  EXPECT_EQ(ColourAt(cross), QColor(Qt::red));
  top.Visible = false;
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  EXPECT_EQ(ColourAt(PixelOf(20, 22)), canvas().BackgroundColor);
  EXPECT_EQ(LayerModule::CurrentLayer, &first);
}

TEST_F(LayerPart, ALargerSavedPaperEnlargesThePaperAndTheWindow) {
  layer().AddPoint(1.0, 1.0, Point);
  canvas().CSInitRect.Set(0, 0, 800, 300);  // the saved paper is twice as wide
  const QByteArray part = WholePart();
  // The smaller paper is put back so that the read meets a saved paper wider than the current one.
  canvas().CSInitRect.Set(0, 0, 400, 300);
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  EXPECT_EQ(canvas().CSInitRect.Width(), 800);
  EXPECT_EQ(canvas().CSInitRect.Height(), 300);
  // The window grew about its centre to 80 x 30, then took the paper's
  // proportions from its corner.
  EXPECT_DOUBLE_EQ(UserRect.Width(), 80);
  EXPECT_DOUBLE_EQ(UserRect.Height(), 30);
  // The centre at x = 20 is kept: half of the new width of 80 is 40, and 20 - 40 = -20.
  EXPECT_DOUBLE_EQ(UserRect.xMin, -20);
}

TEST_F(LayerPart, PartnerPointIsDrawnOverTheLayers) {
  const int32_t a = layer().AddPoint(10.0, 10.0, Point), b = layer().AddPoint(30.0, 10.0, Point);
  layer().AddSegment(a, b, Segment);
  // Halfway along the segment from (10, 10) to (30, 10) lies (20, 10), where the marker is
  // expected.
  layer().SegmentAt(0).TArg = 0.5;
  PPArgExist = true;
  ArgKind = Segment;
  ArgIndex = 0;
  // Off at start: only the View command shows it.
  ShowCompagnonPoint = false;
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  EXPECT_NE(ColourAt(PixelOf(20, 10)), QColor(0, 0, 255));
  ShowCompagnonPoint = true;
  // The image is wiped before each further drawing, so a blue pixel can only come from the drawing
  // that follows.
  image().fill(Qt::white);
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  // The position is worked out while drawing, from the segment named by ArgKind and ArgIndex and
  // its TArg value.
  EXPECT_EQ(PPArg, TPtDbl(20, 10));
  EXPECT_EQ(ColourAt(PixelOf(20, 10)), QColor(0, 0, 255));
  ArgIndex = 7;  // no such segment: no marker, no error
  image().fill(Qt::white);
  EXPECT_NO_THROW(LayerModule::DrawLayers(CGraphModule::LiveCanvas()));
  PPArgExist = false;
  ShowCompagnonPoint = false;
}
