// The context menu on a real drawing: the state a contextual click reads and
// changes, and the commands of its items reached through their tags, with
// the drawing they leave, their undo snapshot and what Undo gives back.
#include "model/GraphModuleDefaults.h"
#include "commands/ContextMenu.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/constructions/Dependencies.h"
#include "model/layers/LayerWalks.h"
#include "model/constructions/NbrPartsFields.h"
#include "document/DocumentFile.h"
#include "strings/ParlanCanvasContainer.h"
#include <QBuffer>
#include "editing/ClipboardCommands.h"
#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "inspector/InspectorFields.h"
#include "model/layers/LayerModule.h"
#include "listing/ListingWriter.h"
#include <QStringList>
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"
#include "view/ZoomFields.h"
#include "support/JournalMarks.h"

#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;
using CanvasCommands::kNothingHovered;

class ElementCommands : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    // A drawing as New makes it, so that Undo, which starts from one, gives
    // back the very same bytes.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    // Three points, two segments (one of them a triangle's side) and a circle.
    a = Pt({5, 5});
    b = Pt({15, 5});
    c = Pt({10, 15});
    triangle = Polygon({a, b, c, a});
    free = Seg(Pt({20, 20}), Pt({30, 20}));
    const int32_t org = Pt({30, 10});
    circ = Circ(org, org, Pt({25, 10}));
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    // Drawn once, as the user sees it before any command.
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    G::SelectionRectIsOn = false;
    G::Selection.reset();
    ConstructionsFixture::TearDown();
  }

  bool Choose(uint64_t type, int32_t index, const QString& tag) {
    Hover(type, index);
    return canvas().Event_ContextualMenuAction(tag);
  }
  static QByteArray Drawing() { return LayerBytes(); }
  // Undo gives back the drawing as `before` holds it.
  void ExpectUndoGivesBack(const QByteArray& before) { ExpectUndoGivesBackLayers(before); }
  bool Deleted(const SlotKind& k) { return G::IsOfKind(k, G::CanbeDeleted); }
  // Divide element... on (type, index) into `parts`, the dialog answered,
  // and the drawing redrawn so that the parts are made: the slot of the
  // division, -1 when the command was not there.
  int32_t Divide(uint64_t type, int32_t index, int parts) {
    shell.Answer<NbrPartsFields>([parts](NbrPartsFields& f) {
      f.parts = parts;
      return true;
    });
    if (!Choose(type, index, "divide")) return -1;
    canvas().UpdateDrawing();
    return layer().LastCreatedFunction;
  }

  int32_t a = -1, b = -1, c = -1, triangle = -1, free = -1, circ = -1;
};
}  // namespace

TEST_F(ElementCommands, TheMenuCountsTheLiveElementsOfTheCurrentLayer) {
  const int32_t spare = Seg(a, c);
  layer().DeleteSegment(spare, false);
  Pt({1, 1});
  Hover(G::Point, a);
  const auto s = CanvasCommands::ReadMenuState(canvas());
  // The triangle's three sides and the free segment; not the deleted one.
  EXPECT_EQ(s.segments, 4);
  EXPECT_EQ(s.circles, 1);
  EXPECT_EQ(s.points, 8);
  EXPECT_EQ(s.type, G::Point);
  EXPECT_FALSE(G::DontSearchForTheMoment);
}

TEST_F(ElementCommands, ABandOfOneElementMakesItTheElementUnderTheMouse) {
  auto band = [](std::vector<std::pair<uint64_t, int32_t>> caught) {
    G::Selection = std::make_unique<TSelection>();
    G::Selection->Init();
    for (const auto& [kind, index] : caught) G::Selection->Add(kind, index);
    G::SelectionRectIsOn = true;
  };
  band({{G::Circle, circ}});
  Hover(G::Point, a);
  MenuTree menu = canvas().Event_ConstructContextualMenu(10, 10);
  EXPECT_FALSE(G::SelectionRectIsOn);
  EXPECT_EQ(layer().SelectedObject->Type, G::Circle);
  EXPECT_NE(menu.Find("opencircle"), nullptr);
  EXPECT_EQ(menu.children.front().name, "cropup");

  // Two elements: the band's items and no element's, whatever is hovered.
  band({{G::Circle, circ}, {G::Segment, free}});
  Hover(G::Point, a);
  menu = canvas().Event_ConstructContextualMenu(10, 10);
  EXPECT_EQ(layer().SelectedObject->Type, kNothingHovered);
  EXPECT_EQ(menu.Find("delete"), nullptr);
  // The zoom once, at the menu's end.
  int zooms = 0;
  for (const MenuTree& item : menu.children) zooms += item.name == "Zoom";
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(menu.children.back().name, "Zoom");
}

TEST_F(ElementCommands, ConstructionItemsStartTheirConstructionOnTheElement) {
  const struct {
    uint64_t type;
    int32_t index;
    const char* tag;
    int32_t token;
    const char* help;
  } cases[] = {
      {G::Segment, 0, "intersegseg", 2, "Select the second segment defining the intersection"},
      {G::Segment, 0, "INTERSEGBEZ", 5, "Select the curve defining the intersection"},
      {G::Circle, 0, "intercirseg", 6, "Select the second segment defining the intersection"},
      {G::Point, 0, "doparalleltoseg", 19, "Select the segment"},
      {G::Point, 1, "dotgocir", 23, "Select the circle defining the tangents"},
      {G::Segment, 3, "nsectrices", 20, "Select the second segment"},
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(Choose(k.type, k.index, k.tag)) << k.tag;
    const TFunction& f = function(layer().LastCreatedFunction);
    EXPECT_EQ(f.FunctionToken, k.token) << k.tag;
    EXPECT_EQ(f.ArgumentElementsIndex.at(0), k.index) << k.tag;
    EXPECT_TRUE(f.Wait) << k.tag;
    EXPECT_EQ(G::QorCanvasMode, G::ToolMode::PickArguments) << k.tag;
    EXPECT_EQ(help.text, k.help) << k.tag;
  }
  // Only the last one waits; each took its own snapshot.
  EXPECT_EQ(Snapshots().front(), "Undo until Intersection with a segment");
  EXPECT_EQ(Snapshots().size(), std::size(cases));
  // The union, whose own tool takes the snapshot, gets one from the menu,
  // once the construction left waiting is abandoned.
  G::DoIdle();
  const QByteArray before = Drawing();
  ASSERT_TRUE(Choose(G::Point, a, "twopointunion"));
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Join two points");
  PressOn(G::Point, b);
  ExpectUndoGivesBack(before);
}

TEST_F(ElementCommands, DivideAsksItsPartsAtOnce) {
  shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
    f.parts = 4;
    return true;
  });
  ASSERT_TRUE(Choose(G::Segment, free, "divide"));
  EXPECT_EQ(shell.Asked<NbrPartsFields>().size(), 1u);
  const TFunction& f = function(layer().LastCreatedFunction);
  EXPECT_FALSE(f.Wait);
  EXPECT_EQ(f.ArgumentElementsType.at(0), G::Segment);
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
}

TEST_F(ElementCommands, ReleasingAnAlignmentFreesThePointForGood) {
  // c aligned with a and b, as the alignment tool makes it.
  ASSERT_TRUE(Choose(G::Point, c, "threepointsalign"));
  const int32_t slot = layer().LastCreatedFunction;
  PressOn(G::Point, a);
  PressOn(G::Point, b);
  ASSERT_EQ(point(c).FromFunction, slot);
  ASSERT_EQ(point(c).FunctionToken, 0);
  ASSERT_TRUE(G::IsOfKind(point(c).Kind, G::Calculated));
  canvas().UpdateDrawing();
  const TPtDbl where = point(c).PP;
  const QByteArray before = Drawing();

  ASSERT_TRUE(Choose(G::Point, c, "releasealign"));
  EXPECT_FALSE(G::IsOfKind(point(c).Kind, G::Calculated));
  EXPECT_TRUE(Deleted(function(slot).Kind));
  EXPECT_EQ(point(c).FromFunction, -1);
  EXPECT_EQ(point(c).PP, where);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Release the alignment constraint");
  // A construction that takes the freed slot is safe from a second release.
  function(slot).Kind = G::Func;
  Choose(G::Point, c, "releasealign");
  EXPECT_FALSE(Deleted(function(slot).Kind));
  function(slot).Kind = G::SetBit(G::Func, G::CanbeDeleted);
  ExpectUndoGivesBack(before);
}

TEST_F(ElementCommands, DeleteAsksAboutThePointsOfAnElementButNotOfAPoint) {
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
    int answer;  // 0: no question
    bool gone, pointsGone;
  } cases[] = {
      {"point", G::Point, 0, 0, true, true},
      {"segment, yes", G::Segment, 3, YesPressed, true, true},
      {"segment, no", G::Segment, 3, NoPressed, true, false},
      {"segment, cancel", G::Segment, 3, CancelPressed, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const QByteArray before = Drawing();
    const int32_t org = k.type == G::Point ? k.index : segment(k.index).Org;
    if (k.answer) shell.answers.push_back(k.answer);
    const size_t asked = shell.messages.size();
    const int32_t steps = UndoModule::NbrTempoUndo;
    ASSERT_TRUE(Choose(k.type, k.index, "delete"));
    EXPECT_EQ(shell.messages.size() - asked, k.answer ? 1u : 0u);
    const SlotKind& kind = k.type == G::Point ? point(k.index).Kind : segment(k.index).Kind;
    EXPECT_EQ(Deleted(kind), k.gone);
    EXPECT_EQ(Deleted(point(org).Kind), k.pointsGone);
    // A deletion is one step; Cancel, which deletes nothing, takes none.
    if (!k.gone) {
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_EQ(Drawing(), before);
      continue;
    }
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Delete element");
    ExpectUndoGivesBack(before);
  }
}

TEST_F(ElementCommands, ADeletedPointLeavesTheScreenAtOnce) {
  canvas().UpdateDrawing();
  const TPt where = PixelOf(30, 20);  // the free segment's end
  ASSERT_NE(ColourAt(where), canvas().BackgroundColor);
  Choose(G::Point, segment(free).Ext, "delete");
  EXPECT_EQ(ColourAt(where), canvas().BackgroundColor);
}

TEST_F(ElementCommands, CutTakesThePointsWithoutAskingAndIsUndone) {
  const QByteArray before = Drawing();
  ASSERT_TRUE(Choose(G::Circle, circ, "cut"));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(Deleted(circle(circ).Kind));
  EXPECT_TRUE(Deleted(point(circle(circ).Center).Kind));
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Cut selected element");
  ExpectUndoGivesBack(before);
}

TEST_F(ElementCommands, AddToGroupWaitsForTheElementToAdd) {
  const int32_t g = AddGroupOf({{G::Segment, free}});
  ASSERT_TRUE(Choose(G::Group, g, "addtogroup"));
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::AddToGroup);
  EXPECT_EQ(G::SelectedForAddIndex, g);
  EXPECT_TRUE(Snapshots().empty());
}

TEST_F(ElementCommands, PropertiesWriteTheLockAndTheCoordinatesBackOnlyAfterOk) {
  shell.Answer<InspectorFields>([](InspectorFields& f) {
    f.locked = true;
    f.geometry = 0;
    return true;
  });
  ASSERT_TRUE(Choose(G::Segment, free, "geopropSegment"));
  const InspectorFields asked = shell.Asked<InspectorFields>().back();
  EXPECT_EQ(asked.type, G::Segment);
  EXPECT_EQ(asked.elementIndex, free);
  EXPECT_EQ(asked.geometry, 1);  // polar after a fresh start
  EXPECT_FALSE(asked.locked);
  EXPECT_TRUE(G::IsOfKind(segment(free).Kind, G::PointLocked));
  EXPECT_TRUE(G::IsOfKind(point(segment(free).Org).Kind, G::PointLocked));
  EXPECT_TRUE(G::HintLocked);
  EXPECT_EQ(G::Geometry, 0);

  // A point's own bit, and the padlock left alone; Cancel changes nothing.
  G::HintLocked = false;
  ASSERT_TRUE(Choose(G::Point, a, "geopropPoint"));
  EXPECT_TRUE(G::IsOfKind(point(a).Kind, G::PointLocked));
  EXPECT_FALSE(G::HintLocked);
  shell.Answer<InspectorFields>([](InspectorFields& f) {
    f.locked = false;
    f.geometry = 1;
    return false;
  });
  Choose(G::Point, a, "geopropPoint");
  EXPECT_TRUE(G::IsOfKind(point(a).Kind, G::PointLocked));
  EXPECT_EQ(G::Geometry, 0);
}

TEST_F(ElementCommands, TheArbitraryZoomOffersTheLastFactorAccepted) {
  std::vector<std::optional<double>> answers = {3.0, std::nullopt, 1.5};
  size_t next = 0;
  shell.Answer<ZoomFields>([&](ZoomFields& f) {
    const std::optional<double> a = answers.at(next++);
    if (a) f.zoom = *a;
    return a.has_value();
  });
  for (size_t k = 0; k < answers.size(); ++k) canvas().Event_ContextualMenuAction("ZoomArb");
  const auto asked = shell.Asked<ZoomFields>();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].zoom, 2.0);
  EXPECT_EQ(asked[1].zoom, 3.0);
  EXPECT_EQ(asked[2].zoom, 3.0);  // the cancelled one changed nothing
  EXPECT_EQ(canvas().ZoomArbi, 1.5);
  EXPECT_EQ(canvas().ZoomType, 4);
}

TEST_F(ElementCommands, AnActionFirstTakesDownABandStillShowing) {
  G::SelectionRectIsOn = true;
  EXPECT_TRUE(canvas().Event_ContextualMenuAction("hidecliprect"));
  EXPECT_FALSE(G::SelectionRectIsOn);
  EXPECT_FALSE(G::ShowClipBoardRect);
  canvas().Event_ContextualMenuAction("SHOWCLIPRECT");
  EXPECT_TRUE(G::ShowClipBoardRect);
  G::ShowClipBoardRect = false;
}

TEST_F(ElementCommands, ShapeCommandsTakeTheirUndoStepThroughTheirTag) {
  const int32_t curve = Curve({2, 25}, {4, 29}, {8, 29}, {10, 25});
  const int32_t f1 = Pt({12, 26}), f2 = Pt({18, 26}), org = Pt({20, 26});
  const int32_t ell = Ell(f1, f2, org, org);
  canvas().UpdateDrawing();
  const struct {
    uint64_t type;
    int32_t index;
    const char* tag;
    const char* label;
  } cases[] = {
      {G::Circle, circ, "opencircle", "Undo until Open this circle"},
      {G::Circle, circ, "closecircle", "Undo until Close the circle arc"},
      {G::Ellipse, ell, "openellipse", "Undo until Open this ellipse"},
      {G::Ellipse, ell, "closeellipse", "Undo until Close the ellipse arc"},
      {G::Segment, free, "openseg", "Undo until Open this segment"},
      {G::Bezier, curve, "openbez", "Undo until Open this curve"},
      {G::Polygone, triangle, "swap", "Undo until Swap selected element"},
      {G::Circle, circ, "changeorientation", "Undo until Orientation change"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tag);
    const QByteArray before = Drawing();
    const size_t steps = Snapshots().size();
    ASSERT_TRUE(Choose(k.type, k.index, k.tag));
    EXPECT_EQ(Snapshots().size(), steps + 1);
    EXPECT_EQ(UndoModule::NewestLabel(), k.label);
    EXPECT_NE(Drawing(), before);
    ExpectUndoGivesBack(before);
    // Done again, to go on from the changed drawing.
    Choose(k.type, k.index, k.tag);
  }
  EXPECT_EQ(circle(circ).Org, circle(circ).Ext);  // opened, then closed again
}

// A drag that moves something is one undo step of its own, whatever number
// of steps the mouse took; one that moves nothing (a locked point) is none.
TEST_F(ElementCommands, ADragIsOneUndoStep) {
  const QByteArray before = Drawing();
  Hover(G::Point, a);
  const TPt from = PixelOf(5, 5);
  canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
  for (int k = 1; k <= 3; ++k) canvas().Event_MouseDrag(from.x + 5 * k, from.y, Qt::NoModifier);
  canvas().Event_MouseUp(from.x + 15, from.y, Qt::NoModifier);
  ASSERT_NE(point(a).PP, TPtDbl(5, 5));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Move element");
  ExpectUndoGivesBack(before);

  point(b).Kind = G::SetBit(point(b).Kind, G::PointLocked);
  Hover(G::Point, b);
  const TPt at = PixelOf(15, 5);
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 10, at.y, Qt::NoModifier);
  canvas().Event_MouseUp(at.x + 10, at.y, Qt::NoModifier);
  EXPECT_TRUE(Snapshots().empty());
}

// The drag's undo step is written at the release, not while the mouse
// moves; an Undo (or any other step) taken before the release stores it
// first, so that Undo still goes back to the drawing as it was before the
// drag.
TEST_F(ElementCommands, ADragWritesItsUndoStepAtTheRelease) {
  const QByteArray before = Drawing();
  Hover(G::Point, a);
  const TPt from = PixelOf(5, 5);
  canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
  for (int k = 1; k <= 3; ++k) {
    canvas().Event_MouseDrag(from.x + 5 * k, from.y, Qt::NoModifier);
    EXPECT_TRUE(Snapshots().empty()) << "step " << k;
  }
  canvas().Event_MouseUp(from.x + 15, from.y, Qt::NoModifier);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Move element");
  ExpectUndoGivesBack(before);

  // Undo in the middle of a drag.
  Hover(G::Point, a);
  canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
  canvas().Event_MouseDrag(from.x + 7, from.y, Qt::NoModifier);
  ASSERT_NE(point(a).PP, TPtDbl(5, 5));
  ExpectUndoGivesBack(before);
  canvas().Event_MouseUp(from.x + 7, from.y, Qt::NoModifier);
  EXPECT_TRUE(Snapshots().empty());
}

// A point P joined to the foot of a perpendicular segment on a segment: the
// segment's start is placed on P at every run, unmarked as computed. Joining
// an end of the segment the perpendicular stands on with that start (in
// either order) would have the construction place the end it reads: refused,
// and the drawing stays as it was.
TEST_F(ElementCommands, AJoinWithThePerpendicularsStartOnTheSegmentItStandsOnIsRefused) {
  const int32_t p = Pt({22, 30});
  canvas().UpdateDrawing();
  ASSERT_TRUE(Choose(G::Point, p, "dosegperpendiculartoseg"));
  const int32_t perpendicular = layer().LastCreatedFunction;
  PressOn(G::Segment, free);
  canvas().UpdateDrawing();
  ASSERT_FALSE(function(perpendicular).Wait);
  const int32_t start = function(perpendicular).ResultatsIndex[0];
  ASSERT_TRUE(LayerWalks::IsLive(layer().Points, start));
  const int32_t end = segment(free).Org;
  const QByteArray before = DocumentFile::ToBytes();
  for (const bool endFirst : {true, false}) {
    SCOPED_TRACE(endFirst ? "the end first" : "the start first");
    shell.messages.clear();
    ASSERT_TRUE(Choose(G::Point, endFirst ? end : start, "twopointunion"));
    PressOn(G::Point, endFirst ? start : end);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
    for (int redraw = 0; redraw < 2; ++redraw) canvas().UpdateDrawing();
    EXPECT_TRUE(DocumentFile::ToBytes() == before);
  }
}

// A circle divided into five; its centre joined to a division point, or
// aligned with two of them, would be placed from itself and the circle
// would grow at every redraw. Both are refused when the last point is
// picked, with a message, and the circle stays as it was.
TEST_F(ElementCommands, AConstructionThatWouldFeedItsOwnArgumentIsRefused) {
  const int32_t division = Divide(G::Circle, circ, 5);
  ASSERT_GE(division, 0);
  const std::vector<int32_t> parts = function(division).ResultatsIndex;
  ASSERT_GE(parts.size(), 2u);
  const int32_t centre = circle(circ).Center;
  const TPtDbl where = point(centre).PP;
  const int32_t snapshots = UndoModule::NbrTempoUndo;
  struct Case {
    const char* tag;
    std::vector<int32_t> presses;
  };
  for (const Case& k : {Case{"twopointunion", {parts[0]}}, Case{"threepointsalign", {parts[0], parts[1]}}}) {
    SCOPED_TRACE(k.tag);
    shell.messages.clear();
    ASSERT_TRUE(Choose(G::Point, centre, k.tag));
    const int32_t slot = layer().LastCreatedFunction;
    for (int32_t p : k.presses) PressOn(G::Point, p);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
    EXPECT_TRUE(Deleted(function(slot).Kind));
    EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
    for (int redraw = 0; redraw < 3; ++redraw) canvas().UpdateDrawing();
    EXPECT_EQ(circle(circ).Center, centre);
    EXPECT_FALSE(Deleted(point(centre).Kind));
    EXPECT_EQ(point(centre).PP, where);
    EXPECT_FALSE(G::IsOfKind(point(centre).Kind, G::Calculated));
  }
  // A join or an alignment refused leaves no undo step.
  EXPECT_EQ(UndoModule::NbrTempoUndo, snapshots);

  // Joining two points that do not depend on each other still works.
  const int32_t loose = Pt({2, 28});
  ASSERT_TRUE(Choose(G::Point, loose, "twopointunion"));
  shell.messages.clear();
  PressOn(G::Point, parts[0]);
  EXPECT_TRUE(shell.messages.empty());
  canvas().UpdateDrawing();
  EXPECT_TRUE(Deleted(point(loose).Kind));
}

// A document that already holds such a cycle (made before it was refused)
// opens and draws: each redraw evaluates each construction once, and
// nothing is reported.
TEST_F(ElementCommands, ADocumentHoldingACycleDrawsInBoundedTime) {
  const int32_t division = Divide(G::Circle, circ, 5);
  ASSERT_GE(division, 0);
  const int32_t part = function(division).ResultatsIndex.at(0);
  const int32_t centre = circle(circ).Center;
  layer().ReplacePointBy(centre, part);
  layer().DeletePoint(centre);
  canvas().UpdateDrawing();
  const QByteArray bytes = DocumentFile::ToBytes();
  shell.messages.clear();
  App::DeleteAllWithoutAsk();
  QBuffer buffer;
  buffer.setData(bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  DocumentFile::Read(buffer, false);
  for (int redraw = 0; redraw < 5; ++redraw) canvas().UpdateDrawing();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(Dependencies::DependsOnPoint(layer(), G::Circle, circ, part));
}

// Deleting a segment that carried an intersection: the canvas no longer
// shows the crossing, and neither does the listing, neither as a
// construction nor as a point.
TEST_F(ElementCommands, AConstructionThatLostItsArgumentLeavesTheListing) {
  const int32_t cross = Seg(Pt({25, 15}), Pt({25, 25}));
  ASSERT_TRUE(Choose(G::Segment, free, "intersegseg"));
  PressOn(G::Segment, cross);
  canvas().UpdateDrawing();
  const int32_t slot = layer().LastCreatedFunction;
  const int32_t crossing = function(slot).ResultatsIndex.at(0);
  const auto lines = [] {
    QStringList texts;
    for (const ListingLine& line : G::MakeDrawingListing().lines) texts << line.text;
    return texts;
  };
  const QString pointLine = "Point(" + G::NStr(crossing) + ")";
  ASSERT_EQ(lines().filter("Function(").size(), 1);
  ASSERT_EQ(lines().filter(pointLine).size(), 1);

  layer().DeleteSegment(cross, false);
  canvas().UpdateDrawing();
  EXPECT_TRUE(lines().filter("Function(").isEmpty());
  EXPECT_TRUE(lines().filter(pointLine).isEmpty());
  EXPECT_FALSE(G::IsVisible(point(crossing).Kind));
}

// A construction in a lower slot than the one whose result it is drawn from
// (its slot freed and taken again): a single redraw evaluates the two in
// their dependency order, and the later one reads where the first one put
// its result, not where it stood before.
TEST_F(ElementCommands, ARedrawEvaluatesConstructionsInTheirDependencyOrder) {
  const int32_t freed = Divide(G::Segment, free, 2);
  ASSERT_GE(freed, 0);
  const int32_t a = Pt({25, 15}), b = Pt({25, 25});
  const int32_t cross = Seg(a, b);
  ASSERT_TRUE(Choose(G::Segment, free, "intersegseg"));
  PressOn(G::Segment, cross);
  canvas().UpdateDrawing();
  const int32_t crossing = function(layer().LastCreatedFunction).ResultatsIndex.at(0);
  layer().DeleteFunction(freed, 21);
  const int32_t base = Seg(Pt({2, 28}), Pt({12, 26}));
  ASSERT_TRUE(Choose(G::Point, crossing, "doperpendiculartoseg"));
  PressOn(G::Segment, base);
  const int32_t perpendicular = layer().LastCreatedFunction;
  ASSERT_EQ(perpendicular, freed);  // below the intersection it is drawn from
  canvas().UpdateDrawing();
  EXPECT_EQ(Dependencies::EvaluationOrder(layer()).back(), perpendicular);

  point(a).PP.xx += 3;
  point(b).PP.xx += 3;
  JournalMarks::Point(layer(), a);
  JournalMarks::Point(layer(), b);
  canvas().UpdateDrawing();
  const TPtDbl p = point(crossing).PP;
  ASSERT_NEAR(p.xx, 28, 1e-9);
  const TFunction& f = function(perpendicular);
  const TPtDbl u = point(f.ResultatsIndex.at(0)).PP, v = point(f.ResultatsIndex.at(1)).PP;
  const double off = std::fabs((v.xx - u.xx) * (p.yy - u.yy) - (v.yy - u.yy) * (p.xx - u.xx)) / (v - u).Len();
  EXPECT_LT(off, 1e-9);
}
