// Groups on a real drawing: made from a band and from the multiple
// selection's presses, completed, dissolved, locked, moved and turned
// member by member, copied into another layer, saved and read back; and
// what each command leaves for Undo.
#include "model/GraphModuleDefaults.h"
#include "commands/ContextMenu.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TMultiSelection.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

class Groups : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    // A drawing as New makes it, so that Undo gives back the very same bytes.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    // Left: a free segment and a triangle; right: a circle and a curve.
    free = Seg(Pt({2, 2}), Pt({8, 2}));
    a = Pt({2, 10});
    b = Pt({8, 10});
    c = Pt({5, 16});
    triangle = Polygon({a, b, c, a});
    const int32_t centre = Pt({30, 10});
    const int32_t org = Pt({33, 10});
    circ = Circ(org, org, centre);
    bez = Curve({24, 22}, {26, 26}, {30, 26}, {32, 22});
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    G::SelectionRectIsOn = false;
    G::Selection.reset();
    ConstructionsFixture::TearDown();
  }

  static QByteArray Drawing() { return LayerBytes(); }
  // The drawing as a command finds it: drawn, its group frames up to date.
  QByteArray Settled() {
    canvas().UpdateDrawing();
    return Drawing();
  }
  void ExpectUndoGivesBack(const QByteArray& before) { ExpectUndoGivesBackLayers(before); }

  // A band dragged over empty paper from one user position to another.
  void Band(const TPtDbl& from, const TPtDbl& to) {
    HoverNothing();
    const TPt p = PixelOf(from.xx, from.yy), q = PixelOf(to.xx, to.yy);
    canvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
    canvas().Event_MouseDrag(q.x, q.y, Qt::NoModifier);
    canvas().Event_MouseUp(q.x, q.y, Qt::NoModifier);
  }
  bool Choose(const QString& tag) { return canvas().Event_ContextualMenuAction(tag); }

  std::vector<int32_t> LiveGroups() {
    std::vector<int32_t> live;
    for (int32_t g = 0; g < static_cast<int32_t>(layer().Groups.size()); ++g)
      if (LayerWalks::IsLive(layer().Groups, g)) live.push_back(g);
    return live;
  }
  static std::vector<std::pair<uint64_t, int32_t>> Members(const TGroup& g) {
    std::vector<std::pair<uint64_t, int32_t>> m;
    for (int32_t k = 0; k < g.NbrElementsInGroup; ++k) m.emplace_back(g.ElementKind[k], g.ElementIndex[k]);
    return m;
  }
  // The owners (kind, index) the element's membership list names.
  static std::vector<std::pair<uint64_t, int32_t>> Owners(const TBelong& b) {
    std::vector<std::pair<uint64_t, int32_t>> o;
    for (int32_t k = 0; k < b.BelongsToNbrObjects; ++k) o.emplace_back(b.ObjectsKind[k], b.ObjectsIndex[k]);
    return o;
  }
  static bool Grouped(const SlotKind& k) { return G::IsOfKind(k, G::BelongToAGroup); }
  static bool Collected(const SlotKind& k) { return G::IsOfKind(k, G::InAMultipleSelection); }
  int32_t Side(int k) { return polygon(triangle).Segments[static_cast<size_t>(k)]; }

  // The band's group of the free segment and the triangle.
  int32_t GroupLeft() {
    Band({1, 1}, {10, 18});
    EXPECT_TRUE(Choose("groupcreatemulti"));
    const std::vector<int32_t> live = LiveGroups();
    return live.empty() ? -1 : live.back();
  }

  // Group g copied, through its handle, into a layer made for it.
  TLayer& CopyIntoANewLayer(int32_t g) {
    const int32_t other = LayerModule::AddLayer("other");
    EXPECT_GT(other, 0);
    TLayer& to = *LayerModule::Layers.at(static_cast<size_t>(other));
    TObject h;
    h.OwnedBy = &layer();
    h.Set(G::Group, g);
    h.CopyTo(to, 0, false);
    return to;
  }

  int32_t free = -1, a = -1, b = -1, c = -1, triangle = -1, circ = -1, bez = -1;
};
}  // namespace

TEST_F(Groups, ABandMakesAGroupOfItsFreeElementsAndUndoTakesItBack) {
  Band({1, 1}, {10, 18});
  const QByteArray before = Settled();
  ASSERT_TRUE(G::SelectionRectIsOn);
  const auto menu = CanvasCommands::ContextMenuFor(CanvasCommands::ReadMenuState(canvas()));
  ASSERT_NE(menu.Find("groupcreatemulti"), nullptr);
  ASSERT_TRUE(Choose("groupcreatemulti"));

  ASSERT_EQ(LiveGroups(), std::vector<int32_t>{0});
  const TGroup& g = group(0);
  EXPECT_EQ(g.Kind, G::Group);
  // The triangle's sides came in with it and are not members of their own.
  EXPECT_EQ(Members(g), (std::vector<std::pair<uint64_t, int32_t>>{{G::Polygone, triangle}, {G::Segment, free}}));
  EXPECT_TRUE(Grouped(segment(free).Kind));
  EXPECT_TRUE(Grouped(polygon(triangle).Kind));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Grouped(segment(Side(k)).Kind));
    EXPECT_FALSE(Collected(segment(Side(k)).Kind));
    EXPECT_EQ(Owners(*segment(Side(k)).BelongingTo),
              (std::vector<std::pair<uint64_t, int32_t>>{{G::Polygone, triangle}, {G::Group, 0}}));
  }
  EXPECT_EQ(Owners(*segment(free).BelongingTo), (std::vector<std::pair<uint64_t, int32_t>>{{G::Group, 0}}));
  EXPECT_FALSE(Grouped(circle(circ).Kind));
  EXPECT_FALSE(G::SelectionRectIsOn);
  EXPECT_EQ(G::AMultiSelection->NbrMultiSelected, 0);
  EXPECT_EQ(G::Selection->NbrSelections, 0);
  ASSERT_EQ(UndoModule::HelpTag.size(), 1u);
  ExpectUndoGivesBack(before);
}

TEST_F(Groups, TheMultipleSelectionsPressesMakeAGroupInPressOrder) {
  const QByteArray before = Settled();
  ASSERT_TRUE(G::DoToolMenu("MenuSelectionMultiple"));
  PressOn(G::Circle, circ);
  PressOn(G::Polygone, triangle);
  // A second press on an element collected already adds nothing.
  PressOn(G::Circle, circ);
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(G::AMultiSelection->NbrMultiSelected, 2);
  EXPECT_TRUE(Collected(segment(Side(1)).Kind));
  const auto menu = CanvasCommands::ContextMenuFor(CanvasCommands::ReadMenuState(canvas()));
  ASSERT_NE(menu.Find("groupcreate"), nullptr);
  ASSERT_TRUE(Choose("groupcreate"));

  ASSERT_EQ(LiveGroups(), std::vector<int32_t>{0});
  EXPECT_EQ(Members(group(0)), (std::vector<std::pair<uint64_t, int32_t>>{{G::Circle, circ}, {G::Polygone, triangle}}));
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
  EXPECT_EQ(G::AMultiSelection->NbrMultiSelected, 0);
  EXPECT_FALSE(Collected(circle(circ).Kind));
  EXPECT_FALSE(Collected(segment(Side(1)).Kind));
  EXPECT_TRUE(Grouped(circle(circ).Kind));
  EXPECT_TRUE(Grouped(segment(Side(1)).Kind));
  // The tool's own snapshot takes the whole selection and its group back.
  ExpectUndoGivesBack(before);
}

// Ending the multiple selection by choosing another tool makes the group
// as its own end does, of two elements or more only; a single element
// given up is free again.
TEST_F(Groups, LeavingTheMultipleSelectionForAnotherToolGroupsTwoOrMore) {
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    G::DoToolMenu("MenuSelectionMultiple");
    PressOn(G::Circle, circ);
    if (n == 2) PressOn(G::Bezier, bez);
    G::DoToolMenu("MenuSegment");
    EXPECT_EQ(G::QorCanvasMode, G::ToolMode::Segment);
    EXPECT_EQ(LiveGroups().size(), n == 2 ? 1u : 0u);
    EXPECT_EQ(Grouped(circle(circ).Kind), n == 2);
    EXPECT_FALSE(Collected(circle(circ).Kind));
    G::DoIdle();
    if (n == 2) G::CMUnGroup(layer(), 0);
  }
}

// A selection given up without a group leaves no element looking grouped,
// so that a later selection or band takes it; one that a live group lists
// keeps the mark.
TEST_F(Groups, ASelectionGivenUpLeavesOnlyGroupedElementsMarked) {
  const int32_t g = GroupLeft();
  ASSERT_GE(g, 0);
  TMultiSelection& m = *G::AMultiSelection;
  m.Add(G::Circle, circ);
  m.Add(G::Bezier, bez);
  m.Add(G::Polygone, triangle);  // listed by the group: keeps its marks
  ASSERT_TRUE(Grouped(circle(circ).Kind));
  m.Reset();
  EXPECT_FALSE(Grouped(circle(circ).Kind));
  EXPECT_FALSE(Grouped(curve(bez).Kind));
  EXPECT_FALSE(Collected(curve(bez).Kind));
  EXPECT_TRUE(Grouped(polygon(triangle).Kind));
  EXPECT_TRUE(Grouped(segment(Side(2)).Kind));
  // The circle and the curve can be grouped by a band now.
  Band({20, 5}, {38, 28});
  ASSERT_TRUE(Choose("groupcreatemulti"));
  EXPECT_EQ(LiveGroups().size(), 2u);
}

TEST_F(Groups, ABandCompletesTheGroupItsOtherElementsBelongTo) {
  const int32_t g = GroupLeft();
  ASSERT_GE(g, 0);
  // The whole drawing: the group's members, the circle and the curve.
  Band({0.5, 0.5}, {39, 29});
  const QByteArray before = Settled();
  const auto s = CanvasCommands::ReadMenuState(canvas());
  G::SelectionRectIsOn = true;  // the menu's reading switched it off
  ASSERT_TRUE(s.bandCanCompleteGroup);
  EXPECT_EQ(s.bandGroup, g);
  ASSERT_TRUE(Choose("addtogroupmulti"));
  const auto members = Members(group(g));
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0], std::make_pair(G::Polygone, triangle));
  EXPECT_EQ(members[1], std::make_pair(G::Segment, free));
  EXPECT_TRUE(Grouped(circle(circ).Kind));
  EXPECT_EQ(Owners(*circle(circ).BelongingTo), (std::vector<std::pair<uint64_t, int32_t>>{{G::Group, g}}));
  EXPECT_TRUE(Grouped(curve(bez).Kind));
  ExpectUndoGivesBack(before);
}

// The group's "add to group" item, then a press on an element: it joins
// the group with its group entry, and a path's curves with it.
TEST_F(Groups, AddToGroupTakesTheElementPressedWithItsParts) {
  const int32_t g = GroupLeft();
  const int32_t second = Curve({32, 22}, {34, 20}, {36, 20}, {38, 22});
  const int32_t p = Path({bez, second});
  Hover(G::Group, g);
  ASSERT_TRUE(Choose("addtogroup"));
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::AddToGroup);
  PressOn(G::PolyBezier, p);
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
  const auto members = Members(group(g));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[2], std::make_pair(G::PolyBezier, p));
  for (int32_t k : {bez, second}) {
    EXPECT_TRUE(Grouped(curve(k).Kind));
    EXPECT_EQ(Owners(*curve(k).BelongingTo),
              (std::vector<std::pair<uint64_t, int32_t>>{{G::PolyBezier, p}, {G::Group, g}}));
  }
  // A member already grouped is refused with a message.
  G::SelectedForAddIndex = g;
  G::QorCanvasMode = G::ToolMode::AddToGroup;
  PressOn(G::Segment, free);
  EXPECT_EQ(Members(group(g)).size(), 3u);
  EXPECT_EQ(shell.messages.size(), 1u);
}

// Adding an element to a group is an undo step of its own, named as the
// menu item reads: Undo takes back the addition and leaves the group.
TEST_F(Groups, AddingToAGroupIsAStepOfItsOwn) {
  const int32_t g = GroupLeft();
  const QByteArray grouped = Settled();
  const size_t steps = UndoModule::HelpTag.size();
  Hover(G::Group, g);
  ASSERT_TRUE(Choose("addtogroup"));
  EXPECT_EQ(UndoModule::HelpTag.size(), steps);  // nothing added yet
  PressOn(G::Circle, circ);
  ASSERT_EQ(Members(group(g)).size(), 3u);
  ASSERT_EQ(UndoModule::HelpTag.size(), steps + 1);
  EXPECT_EQ(UndoModule::HelpTag.back(), "Undo until Add an element to group (Group #" + QString::number(g) + ")");
  ExpectUndoGivesBack(grouped);
  EXPECT_EQ(Members(group(g)).size(), 2u);
  EXPECT_EQ(LiveGroups(), std::vector<int32_t>{g});
}

TEST_F(Groups, DissolvingFreesTheMembersAndTheSidesKeepTheirPolygon) {
  const int32_t g = GroupLeft();
  ASSERT_GE(g, 0);
  const QByteArray before = Settled();
  Hover(G::Group, g);
  ASSERT_TRUE(Choose("ungroup"));
  EXPECT_TRUE(LiveGroups().empty());
  EXPECT_FALSE(Grouped(segment(free).Kind));
  EXPECT_FALSE(Grouped(polygon(triangle).Kind));
  EXPECT_TRUE(segment(free).BelongingTo->BelongsToNbrObjects == 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Grouped(segment(Side(k)).Kind));
    EXPECT_EQ(Owners(*segment(Side(k)).BelongingTo),
              (std::vector<std::pair<uint64_t, int32_t>>{{G::Polygone, triangle}}));
  }
  // The next group takes the freed slot.
  Band({1, 1}, {10, 18});
  ASSERT_TRUE(Choose("groupcreatemulti"));
  EXPECT_EQ(LiveGroups(), std::vector<int32_t>{g});
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  ExpectUndoGivesBack(before);
}

TEST_F(Groups, ALockedGroupLocksItsMembersAndTheirPoints) {
  const int32_t g = GroupLeft();
  group(g).LockUnlock(layer(), true);
  EXPECT_TRUE(G::IsOfKind(group(g).Kind, G::PointLocked));
  for (int32_t p : {segment(free).Org, segment(free).Ext, a, b, c})
    EXPECT_TRUE(G::IsOfKind(point(p).Kind, G::PointLocked)) << p;
  EXPECT_TRUE(G::IsOfKind(segment(Side(0)).Kind, G::PointLocked));
  EXPECT_FALSE(G::IsOfKind(point(circle(circ).Center).Kind, G::PointLocked));
  group(g).LockUnlock(layer(), false);
  for (int32_t p : {a, b, c}) EXPECT_FALSE(G::IsOfKind(point(p).Kind, G::PointLocked)) << p;
}

// Every point of the group moves once, though the triangle's vertices are
// shared by two sides each.
TEST_F(Groups, AGroupMovesAndTurnsMemberByMemberEachPointOnce) {
  const int32_t g = GroupLeft();
  const TPtDbl was = point(a).PP;
  group(g).Shift(layer(), TPtDbl(1, 2));
  layer().ResetTag(G::AlreadyCopied);
  EXPECT_TRUE(Near(point(a).PP, TPtDbl(was.xx + 1, was.yy + 2)));
  EXPECT_TRUE(Near(point(c).PP, TPtDbl(6, 18)));
  EXPECT_TRUE(Near(point(segment(free).Org).PP, TPtDbl(3, 4)));
  EXPECT_TRUE(Near(point(circle(circ).Center).PP, TPtDbl(30, 10)));
  // A half turn about the origin, each point once.
  group(g).Rotate(layer(), M_PI, TPtDbl(0, 0));
  layer().ResetTag(G::AlreadyCopied);
  EXPECT_TRUE(Near(point(c).PP, TPtDbl(-6, -18), 1e-9));
  EXPECT_TRUE(Near(point(b).PP, TPtDbl(-9, -12), 1e-9));
  // The centre of gravity: the mean of the defining points, a vertex once
  // for each side that uses it.
  const std::optional<TPtDbl> cdg = group(g).GetCdg(layer());
  ASSERT_TRUE(cdg.has_value());
  // Free segment (-3,-4)-(-9,-4); sides (-3,-12)(-9,-12)(-6,-18), each twice.
  EXPECT_TRUE(Near(*cdg, TPtDbl((-12.0 + 2 * -18) / 8, (-8.0 + 2 * -42) / 8), 1e-9));
}

// A group with no member that has points has no centre: turning or
// zooming it about its centre changes nothing.
TEST_F(Groups, AnEmptyGroupHasNoCentreAndIsNotTurned) {
  const int32_t g = AddGroupOf({});
  const int32_t pointOnly = AddGroupOf({{G::Point, a}});
  const QByteArray before = Settled();
  for (int32_t k : {g, pointOnly}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(group(k).GetCdg(layer()).has_value());
    EXPECT_FALSE(group(k).RotateAboutCentre(layer(), 1.0));
    EXPECT_FALSE(group(k).ZoomAboutCentre(layer(), TPtDbl(2, 2)));
  }
  EXPECT_EQ(Drawing(), before);
  // A segment and a circle: the segment's two ends and the centre.
  const int32_t s = Seg(Pt({0, 0}), Pt({2, 0}));
  const int32_t both = AddGroupOf({{G::Segment, s}, {G::Circle, circ}});
  const std::optional<TPtDbl> cdg = group(both).GetCdg(layer());
  ASSERT_TRUE(cdg.has_value());
  EXPECT_TRUE(Near(*cdg, TPtDbl(32.0 / 3, 10.0 / 3)));
}

TEST_F(Groups, AGroupIsCopiedIntoAnotherLayerWithItsMembersTies) {
  const int32_t g = GroupLeft();
  TLayer& to = CopyIntoANewLayer(g);
  layer().ResetTag(G::AlreadyCopied);
  to.ResetTag(G::AlreadyCopied);
  ASSERT_TRUE(LayerWalks::IsLive(to.Groups, 0));
  const TGroup& copy = Slot(to.Groups, 0);
  ASSERT_EQ(copy.NbrElementsInGroup, 2);
  EXPECT_EQ(copy.ElementKind[0], G::Polygone);
  const TPolygone& p = Slot(to.Polygones, copy.ElementIndex[0]);
  ASSERT_EQ(p.MemberTotal(), 3);
  // The copy's points: the triangle's three and the segment's two.
  int live = 0;
  for (int32_t k = 0; k < static_cast<int32_t>(to.Points.size()); ++k) live += LayerWalks::IsLive(to.Points, k);
  EXPECT_EQ(live, 5);
  for (int k = 0; k < 3; ++k) {
    const TSegment& side = to.SegmentAt(p.Segments[static_cast<size_t>(k)]);
    EXPECT_TRUE(Grouped(side.Kind));
    EXPECT_EQ(Owners(*side.BelongingTo).size(), 2u);
  }
}

// Groups go into the document with their members' marks and come back as
// they were; the clipboard layer is not part of a document, so that after
// an open it is empty and a paste adds nothing.
TEST_F(Groups, GroupsSurviveSavingAndReopeningTheClipboardDoesNot) {
  const int32_t g = GroupLeft();
  Hover(G::Group, g);
  ASSERT_TRUE(Choose("copygroup"));
  ASSERT_FALSE(G::ClipBoardEmpty);
  const QByteArray drawing = Settled();
  const QByteArray saved = DocumentFile::ToBytes();
  App::DeleteAllWithoutAsk();
  QByteArray copy = saved;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  DocumentFile::Read(buffer, false);
  EXPECT_EQ(Drawing(), drawing);
  EXPECT_EQ(LiveGroups(), std::vector<int32_t>{g});
  EXPECT_TRUE(Grouped(segment(Side(0)).Kind));
  EXPECT_TRUE(G::ClipBoardEmpty);
  EXPECT_FALSE(G::PasteAGroupCopyFromClipBoard(true));
  EXPECT_EQ(Drawing(), drawing);
  // The reopened group is a group like any other: dissolving works.
  G::CMUnGroup(layer(), g);
  EXPECT_FALSE(Grouped(segment(Side(0)).Kind));
}

// Deleting a group frees its slot and deletes its members; the freed group
// keeps its member lists as they were.
TEST_F(Groups, ADeletedGroupKeepsItsMemberLists) {
  const int32_t g = GroupLeft();
  ASSERT_GE(g, 0);
  const std::vector<std::pair<uint64_t, int32_t>> members = Members(group(g));
  ASSERT_EQ(members.size(), 2u);
  TObject h;
  h.OwnedBy = &layer();
  h.Set(G::Group, g);
  EXPECT_TRUE(h.Erase(false));
  EXPECT_TRUE(G::IsOfKind(group(g).Kind, G::CanbeDeleted));
  EXPECT_EQ(Members(group(g)), members);
  EXPECT_TRUE(G::IsOfKind(segment(free).Kind, G::CanbeDeleted));
  EXPECT_TRUE(G::IsOfKind(polygon(triangle).Kind, G::CanbeDeleted));
}

// The copy of a locked group is a group and nothing more: the lock of the
// source stays with the source.
TEST_F(Groups, TheCopyOfALockedGroupIsNotLocked) {
  const int32_t g = GroupLeft();
  group(g).LockUnlock(layer(), true);
  TLayer& to = CopyIntoANewLayer(g);
  ASSERT_TRUE(LayerWalks::IsLive(to.Groups, 0));
  EXPECT_EQ(Slot(to.Groups, 0).Kind, G::Group);
  EXPECT_TRUE(G::IsOfKind(group(g).Kind, G::PointLocked));
}
