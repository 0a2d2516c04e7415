// Reading a selected line of the listing back: the element it names is
// marked, its layer found from the line, Examine opens the dialog that fits
// on that layer; a line that names what the drawing no longer holds marks
// and opens nothing and says so.
#include "inspector/InspectorFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "listing/ListingWriter.h"
#include "listing/LogCommand.h"
#include "listing/LogWindowState.h"
#include "strings/ListingTexts.h"
#include "model/style/StrokeStyleFields.h"
#include "test_layer_ops_fixture.h"
#include "view/TransformFields.h"

namespace G = CGraphModule;

namespace {
class ListingSelection : public LayerOpsFixture {
protected:
  void SetUp() override {
    LayerOpsFixture::SetUp();
    ListingTexts::SetLangage(0);
    LogW::Reset();
  }
  void TearDown() override {
    LogW::Reset();
    LayerOpsFixture::TearDown();
  }
  static TLayer& Layer(int i) { return *LayerModule::Layers[size_t(i)]; }
  static bool Marked(uint64_t kind) { return G::IsOfKind(kind, G::Selected); }
  // Selects the whole line that starts with `start`, as the window reports
  // it.
  static void SelectLine(const QString& start) {
    const DrawingListing& l = LogW::Get().listing;
    for (size_t k = 0; k < l.lines.size(); ++k)
      if (l.lines[k].text.startsWith(start)) return LogW::SelectionChanged(l.lines[k].text, int32_t(k));
    ADD_FAILURE() << "no line starts with " << start.toStdString();
  }
  // Eight points in layer 1, a segment, and a second layer with eight
  // points, which stays current as layer 1 was.
  void TwoLayers() {
    for (int k = 0; k < 8; ++k) Pt({double(k), 1});
    Seg(0, 1);
    ASSERT_EQ(LayerModule::AddLayer("Second"), 2);
    LayerModule::CurrentLayer = &Layer(2);
    for (int k = 0; k < 8; ++k) Pt({double(k), 2});
    LayerModule::CurrentLayer = &Layer(1);
    G::DoVisuLog();
  }
};
}  // namespace

TEST(ListingNumbersRead, GetNextNumberReadsUpToTheFirstBracket) {
  const std::tuple<const char*, int32_t, const char*> cases[] = {
      {"007) = (1,2)", 7, " = (1,2)"}, {"12)", 12, ""},    {"1234) x", 1234, " x"},
      {"abc) x", -1, " x"},            {"no bracket", -1, "no bracket"}, {"99999999999)", -1, ""}};
  for (const auto& [in, n, rest] : cases) {
    QString text = in;
    EXPECT_EQ(LogW::GetNextNumber(text), n) << in;
    EXPECT_EQ(text, QString(rest)) << in;
  }
}

TEST_F(ListingSelection, APointLineOfTheSecondLayerMarksThatPoint) {
  TwoLayers();
  SelectLine(QString("------------------ Layer #2"));  // a header names no layer block
  EXPECT_TRUE(LogW::Label().startsWith("Layer(?) "));
  EXPECT_FALSE(LogW::Get().examineVisible);

  const DrawingListing& l = LogW::Get().listing;
  // Point 7 of layer 2: the second "Point(007)" line.
  int32_t line = -1;
  for (size_t k = size_t(l.layerLimits[1]); k < l.lines.size(); ++k)
    if (l.lines[k].text.startsWith("Point(007)")) line = int32_t(k);
  ASSERT_GT(line, 0);
  LogW::SelectionChanged(l.lines[size_t(line)].text, line);
  const LogW::State& s = LogW::Get();
  EXPECT_EQ(s.Cas, 0);
  EXPECT_EQ(s.IndexLayer, 2);
  EXPECT_EQ(s.ObjectIndex, 7);
  EXPECT_TRUE(s.examineVisible);
  EXPECT_TRUE(s.SomeThingSelected);
  EXPECT_TRUE(LogW::Label().startsWith("Layer(2) Point(007)"));
  EXPECT_TRUE(Marked(Layer(2).Points[7]->Kind));
  EXPECT_FALSE(Marked(Layer(1).Points[7]->Kind));
  EXPECT_EQ(LayerModule::CurrentLayer, &Layer(1));

  // A caret move takes the marks off; a second one changes nothing.
  LogW::SelectionChanged("", line);
  EXPECT_FALSE(Marked(Layer(2).Points[7]->Kind));
  EXPECT_TRUE(LogW::Label().isEmpty());
  EXPECT_FALSE(s.SomeThingSelected);
}

// "Point(1234)" reads as 1234, and a line starting "[" as a construction's
// results: nothing marked, no Examine, the element number kept.
TEST_F(ListingSelection, FourDigitNumbersAndResultLists) {
  for (int k = 0; k <= 1234; ++k) Pt({1, 1});
  LogW::TryToInterprete(1, "Point(1234)");
  EXPECT_EQ(LogW::Get().Cas, 0);
  EXPECT_EQ(LogW::Get().ObjectIndex, 1234);
  EXPECT_TRUE(Marked(layer().Points[1234]->Kind));
  EXPECT_FALSE(Marked(layer().Points[234]->Kind));

  LogW::TryToInterprete(1, "[Point(3)] = Intersection");
  EXPECT_EQ(LogW::Get().Cas, 9);
  EXPECT_EQ(LogW::Get().ObjectIndex, 1234);
  EXPECT_FALSE(LogW::Get().examineVisible);
  EXPECT_FALSE(Marked(layer().Points[1234]->Kind));

  LogW::TryToInterprete(1, "Drawing order list(000) Segment #0");
  EXPECT_EQ(LogW::Get().Cas, -1);
  EXPECT_FALSE(LogW::Get().notRecognised);
}

// A polygon marks its sides, not itself; a group itself and its members.
TEST_F(ListingSelection, CompoundsMarkTheirMembers) {
  const int32_t a = Pt({1, 1}), b = Pt({2, 1}), c = Pt({2, 2});
  const int32_t poly = Polygon({a, b, c, a});
  const int32_t lone = Seg(a, c);
  const int32_t g = AddGroupOf({{G::Segment, lone}});
  G::DoVisuLog();
  SelectLine("Polygon(000)");
  EXPECT_EQ(LogW::Get().Cas, 5);
  for (int32_t s : polygon(poly).Segments) EXPECT_TRUE(Marked(segment(s).Kind));
  EXPECT_FALSE(Marked(polygon(poly).Kind));
  SelectLine("Group(000)");
  EXPECT_EQ(LogW::Get().Cas, 7);
  EXPECT_TRUE(Marked(group(g).Kind));
  EXPECT_TRUE(Marked(segment(lone).Kind));
  EXPECT_FALSE(Marked(segment(polygon(poly).Segments[0]).Kind));
}

// The drawing changed after the listing was made: its line names a layer
// or a slot that is not there any more. Nothing is marked or examined, and
// the label says the line is not recognised.
TEST_F(ListingSelection, ALineOfWhatTheDrawingNoLongerHoldsIsNotRecognised) {
  TwoLayers();
  const DrawingListing listing = LogW::Get().listing;
  auto lineOf = [&listing](const QString& start, int from) {
    for (size_t k = size_t(from); k < listing.lines.size(); ++k)
      if (listing.lines[k].text.startsWith(start)) return int32_t(k);
    return -1;
  };
  // Layer 2 deleted: its point lines name nothing.
  ASSERT_TRUE(LayerModule::RemoveLayer(2));
  const int32_t p = lineOf("Point(003)", listing.layerLimits[1]);
  LogW::SelectionChanged(listing.lines[size_t(p)].text, p);
  EXPECT_EQ(LogW::Get().Cas, -1);
  EXPECT_FALSE(LogW::Get().examineVisible);
  EXPECT_TRUE(LogW::Get().notRecognised);
  EXPECT_TRUE(LogW::Label().endsWith(ListingTexts::StrNotRecognised));
  // Examine opens nothing (an unscripted dialog would fail the test).
  LogW::Examine(listing.lines[size_t(p)].text);
  EXPECT_TRUE(shell.asks.empty());

  // Point 5 of layer 1 deleted, and a slot beyond the table.
  Delete(point(5).Kind);
  const int32_t q = lineOf("Point(005)", 0);
  LogW::SelectionChanged(listing.lines[size_t(q)].text, q);
  EXPECT_EQ(LogW::Get().Cas, -1);
  EXPECT_TRUE(LogW::Get().notRecognised);
  EXPECT_FALSE(Marked(point(5).Kind));
  LogW::TryToInterprete(1, "Segment(044)");
  EXPECT_EQ(LogW::Get().Cas, -1);
  EXPECT_TRUE(LogW::Get().notRecognised);
  LogW::TryToInterprete(1, "Segment(000)");
  EXPECT_EQ(LogW::Get().Cas, 1);
  EXPECT_FALSE(LogW::Get().notRecognised);
}

// Examine of a point of layer 2 while layer 1 is current: the inspector on
// that point, its lock written back after OK, layer 1 current again.
TEST_F(ListingSelection, ExamineOpensTheInspectorOnTheLinesLayer) {
  TwoLayers();
  TLayer* inspected = nullptr;
  shell.Answer<InspectorFields>([&inspected](InspectorFields& f) {
    inspected = LayerModule::CurrentLayer;
    f.locked = true;
    f.geometry = 0;
    return true;
  });
  LogW::Get().IndexLayer = 2;
  LogW::Examine("Point(006)");
  const std::vector<InspectorFields> asked = shell.Asked<InspectorFields>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, G::Point);
  EXPECT_EQ(asked[0].elementIndex, 6);
  EXPECT_FALSE(asked[0].locked);
  EXPECT_EQ(inspected, &Layer(2));
  EXPECT_EQ(LayerModule::CurrentLayer, &Layer(1));
  EXPECT_TRUE(G::IsOfKind(Layer(2).Points[6]->Kind, G::PointLocked));
  EXPECT_FALSE(G::IsOfKind(Layer(1).Points[6]->Kind, G::PointLocked));
  EXPECT_EQ(G::Geometry, 0);

  // A segment with Cancel: nothing written back.
  shell.Answer<InspectorFields>([](InspectorFields& f) {
    f.locked = true;
    return false;
  });
  LogW::Get().IndexLayer = 1;
  LogW::Examine("Segment(000)");
  EXPECT_FALSE(G::IsOfKind(segment(0).Kind, G::PointLocked));
}

// A polygon opens the style dialog, a group the transformation dialog on
// its box, with the layer's handle naming the group afterwards.
TEST_F(ListingSelection, ExamineOfCompoundsOpensStyleAndTransformation) {
  const int32_t a = Pt({1, 1}), b = Pt({2, 1}), c = Pt({2, 2});
  Polygon({a, b, c, a});
  const int32_t g = AddGroupOf({{G::Segment, 0}});
  group(g).Extrema.Set(1, 2, 1, 2);
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields&) { return false; });
  shell.Answer<TransformFields>([](TransformFields&) { return false; });
  LogW::Get().IndexLayer = 1;
  LogW::Examine("Polygon(000)");
  EXPECT_EQ(shell.Asked<StrokeStyleFields>().size(), 1u);
  LogW::Examine("Group(000)");
  EXPECT_EQ(shell.Asked<TransformFields>().size(), 1u);
  ASSERT_TRUE(layer().SelectedObject);
  EXPECT_EQ(layer().SelectedObject->Type, G::Group);
  EXPECT_EQ(layer().SelectedObject->Index, g);
}
