// Copy, Cut and Paste through the clipboard layer on a real drawing, from
// the context menu's items, the Edit menu's commands and the Delete key:
// what lands in the clipboard layer and in the drawing, pasting again and
// after the source is gone, the clipboard emptied under the entry, and
// what Undo gives back after each command.
#include "model/GraphModuleDefaults.h"
#include "commands/ContextMenu.h"
#include "commands/EditMenuCommands.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TMultiSelection.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

namespace {
namespace G = CGraphModule;
using CanvasCommands::EditAction;
using SlotTable::Slot;

class Clipboard : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    lone = Pt({20, 25});
    free = Seg(Pt({2, 2}), Pt({8, 2}));
    a = Pt({2, 10});
    b = Pt({8, 10});
    c = Pt({5, 16});
    triangle = Polygon({a, b, c, a});
    const int32_t centre = Pt({30, 10});
    const int32_t org = Pt({33, 10});
    circ = Circ(org, org, centre);
    G::AMultiSelection->Add(G::Segment, free);
    G::AMultiSelection->Add(G::Circle, circ);
    group = G::AddGroup(layer());
    G::AMultiSelection->Reset();
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    G::SelectionRectIsOn = false;
    G::Selection.reset();
    ConstructionsFixture::TearDown();
  }

  TLayer& clip() { return *LayerModule::ClipLayer; }
  static QByteArray Drawing() { return LayerBytes(); }
  // The drawing as a command finds it: drawn, its group frames up to date.
  QByteArray Settled() {
    canvas().UpdateDrawing();
    return Drawing();
  }
  void ExpectUndoGivesBack(const QByteArray& before) { ExpectUndoGivesBackLayers(before); }
  // The mouse over user position p, with (type, index) under it.
  void MouseAt(const TPtDbl& p, uint64_t type, int32_t index) {
    const TPt q = PixelOf(p.xx, p.yy);
    canvas().MousePosInDrawing.Set(q.x + canvas().Shift.x, q.y + canvas().Shift.y);
    Hover(type, index);
  }
  template <typename T>
  static int Live(const Table<T>& t) {
    int n = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(t.size()); ++k) n += LayerWalks::IsLive(t, k);
    return n;
  }
  // Live (points, segments, circles, polygons, groups) of a layer.
  static std::array<int, 5> Count(const TLayer& L) {
    return {Live(L.Points), Live(L.Segments), Live(L.Circles), Live(L.Polygones), Live(L.Groups)};
  }
  static bool AnyCopyMark(const TLayer& L) {
    auto marked = [](const auto& t) {
      for (const auto& e : t)
        if (e && G::IsOfKind(e->Kind, G::AlreadyCopied)) return true;
      return false;
    };
    return marked(L.Points) || marked(L.Segments) || marked(L.Circles) || marked(L.Polygones);
  }

  int32_t lone = -1, free = -1, a = -1, b = -1, c = -1, triangle = -1, circ = -1, group = -1;
};
}  // namespace

// Each kind copied from the context menu, then pasted twice at two places:
// the clipboard holds exactly the copy, each paste adds one copy whose
// top-left corner is at the mouse, and Undo takes each paste back.
TEST_F(Clipboard, CopyThenPasteTwiceOfEveryKind) {
  const struct {
    const char* what;
    uint64_t type;
    int32_t* index;
    const char* copyTag;
    const char* pasteTag;
    std::array<int, 5> inClip;  // points, segments, circles, polygons, groups
  } cases[] = {
      {"point", G::Point, &lone, "copy", "paste", {1, 0, 0, 0, 0}},
      {"segment", G::Segment, &free, "copy", "paste", {2, 1, 0, 0, 0}},
      {"polygon", G::Polygone, &triangle, "copy", "paste", {3, 3, 0, 1, 0}},
      {"group", G::Group, &group, "copygroup", "pastegroup", {4, 1, 1, 0, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    MouseAt({1, 1}, k.type, *k.index);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(k.copyTag));
    EXPECT_FALSE(G::ClipBoardEmpty);
    EXPECT_EQ(Count(clip()), k.inClip);
    EXPECT_EQ(UndoModule::NbrTempoUndo, 0);  // a copy changes no drawing
    const std::array<int, 5> source = Count(layer());
    const auto menu = CanvasCommands::ContextMenuFor(CanvasCommands::ReadMenuState(canvas()));
    EXPECT_NE(menu.Find(k.pasteTag), nullptr);

    std::array<int, 5> expected = source;
    std::vector<QByteArray> drawings = {Settled()};
    for (int paste = 1; paste <= 2; ++paste) {
      const TPtDbl at(10.0 * paste, 20);
      MouseAt(at, ~uint64_t{0}, -1);
      ASSERT_TRUE(canvas().Event_ContextualMenuAction(k.pasteTag));
      for (size_t n = 0; n < expected.size(); ++n) expected[n] += k.inClip[n];
      EXPECT_EQ(Count(layer()), expected);
      const TObject& pasted = layer().CopiedAt(0);
      EXPECT_EQ(pasted.Type, k.type);
      // The copy's top-left corner lands under the mouse.
      if (k.type == G::Point) {
        EXPECT_TRUE(Near(point(pasted.Index).PP, at));
      } else if (k.type != G::Group) {
        layer().WithDrawable(k.type, pasted.Index, [&](const auto& e) {
          const TRectDbl* frame = nullptr;
          if constexpr (requires { e.Extrema->xMin; }) frame = e.Extrema.get();
          else frame = &e.Extrema;
          ASSERT_NE(frame, nullptr);
          EXPECT_NEAR(frame->xMin, at.xx, 1e-9);
          EXPECT_NEAR(frame->yMax, at.yy, 1e-9);
        });
      }
      EXPECT_FALSE(AnyCopyMark(layer()));
      EXPECT_FALSE(AnyCopyMark(clip()));
      EXPECT_EQ(Count(clip()), k.inClip);  // the clipboard stays for the next paste
      drawings.push_back(Settled());
    }
    // Undo takes the pastes back one by one.
    ExpectUndoGivesBack(drawings[1]);
    ExpectUndoGivesBack(drawings[0]);
  }
}

// A pasted group is a group of its own: its members are the copies, marked
// as its members, and dissolving it leaves the source group whole.
TEST_F(Clipboard, APastedGroupIsANewGroupOfTheCopies) {
  MouseAt({1, 1}, G::Group, group);
  // As the hover leaves the group under the mouse: marked selected.
  Slot(layer().Groups, group).Kind |= G::Selected;
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("copygroup"));
  MouseAt({15, 25}, ~uint64_t{0}, -1);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("pastegroup"));
  const int32_t pasted = layer().CopiedAt(0).Index;
  ASSERT_NE(pasted, group);
  ASSERT_TRUE(LayerWalks::IsLive(layer().Groups, pasted));
  const TGroup& g = Slot(layer().Groups, pasted);
  ASSERT_EQ(g.NbrElementsInGroup, 2);
  EXPECT_EQ(g.Kind, G::Group);
  EXPECT_EQ(g.AnimatedBy, -1);
  EXPECT_NE(g.ElementIndex[0], free);
  const TSegment& s = layer().SegmentAt(g.ElementIndex[0]);
  EXPECT_TRUE(G::IsOfKind(s.Kind, G::BelongToAGroup));
  ASSERT_EQ(s.BelongingTo->BelongsToNbrObjects, 1);
  EXPECT_EQ(s.BelongingTo->ObjectsIndex[0], pasted);
  G::CMUnGroup(layer(), pasted);
  EXPECT_TRUE(G::IsOfKind(layer().SegmentAt(free).Kind, G::BelongToAGroup));
  EXPECT_FALSE(G::IsOfKind(layer().SegmentAt(g.ElementIndex[0]).Kind, G::BelongToAGroup));
}

// Cut takes the element (the group with its members) away after copying
// it; the copy pastes after the source is gone; Undo gives back the drawing
// of before the cut.
TEST_F(Clipboard, CutThenPasteAfterTheSourceIsGone) {
  for (const auto& [type, index, cutTag, pasteTag] :
       {std::tuple{G::Polygone, &triangle, "cut", "paste"}, std::tuple{G::Group, &group, "cutgroup", "pastegroup"}}) {
    SCOPED_TRACE(cutTag);
    const QByteArray before = Settled();
    const std::array<int, 5> source = Count(layer());
    MouseAt({1, 1}, type, *index);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(cutTag));
    const std::array<int, 5> inClip = Count(clip());
    std::array<int, 5> cut = Count(layer());
    for (size_t n = 1; n < cut.size(); ++n) EXPECT_EQ(cut[n] + inClip[n], source[n]) << n;
    MouseAt({20, 20}, ~uint64_t{0}, -1);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(pasteTag));
    EXPECT_EQ(Count(layer()), source);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());  // the paste
    ExpectUndoGivesBack(before);                 // the cut
  }
}

// The scale change empties the clipboard layer: the clipboard is then
// empty, offers no paste, and a paste reads nothing that is gone.
TEST_F(Clipboard, EmptyingTheClipboardLayerEmptiesTheClipboard) {
  MouseAt({1, 1}, G::Polygone, triangle);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("copy"));
  ASSERT_FALSE(G::ClipBoardEmpty);
  clip().DeleteAll();
  EXPECT_TRUE(G::ClipBoardEmpty);
  const auto menu = CanvasCommands::ContextMenuFor(CanvasCommands::ReadMenuState(canvas()));
  EXPECT_EQ(menu.Find("paste"), nullptr);
  const QByteArray before = Settled();
  EXPECT_FALSE(G::PasteACopyFromClipBoard(true));
  EXPECT_FALSE(G::PasteAGroupCopyFromClipBoard(true));
  EXPECT_EQ(Drawing(), before);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
}

// The Edit menu acts on what is under the mouse, or on what a band caught
// alone, through the same commands; Clear and the Delete key delete as the
// context menu's Delete does.
TEST_F(Clipboard, TheEditMenuAndTheDeleteKeyActOnTheDrawing) {
  HoverNothing();
  EXPECT_FALSE(CanvasCommands::EditDrawing(canvas(), EditAction::Copy));
  EXPECT_FALSE(CanvasCommands::EditDrawing(canvas(), EditAction::Paste));
  EXPECT_TRUE(G::ClipBoardEmpty);

  // A band around the triangle alone copies the triangle.
  HoverNothing();
  const TPt p = PixelOf(1, 9), q = PixelOf(9, 17);
  canvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
  canvas().Event_MouseDrag(q.x, q.y, Qt::NoModifier);
  canvas().Event_MouseUp(q.x, q.y, Qt::NoModifier);
  ASSERT_TRUE(G::SelectionRectIsOn);
  ASSERT_TRUE(CanvasCommands::EditDrawing(canvas(), EditAction::Copy));
  EXPECT_EQ(Count(clip())[3], 1);
  EXPECT_FALSE(G::SelectionRectIsOn);

  const QByteArray before = Settled();
  MouseAt({20, 20}, ~uint64_t{0}, -1);
  ASSERT_TRUE(CanvasCommands::EditDrawing(canvas(), EditAction::Paste));
  EXPECT_EQ(Live(layer().Polygones), 2);
  ExpectUndoGivesBack(before);

  // Cut of a group under the mouse cuts the group.
  MouseAt({1, 1}, G::Group, group);
  ASSERT_TRUE(CanvasCommands::EditDrawing(canvas(), EditAction::Cut));
  EXPECT_EQ(Live(layer().Groups), 0);
  EXPECT_EQ(Count(clip())[4], 1);
  ExpectUndoGivesBack(before);

  // Clear asks, as Delete does, whether the points go too.
  shell.answers.push_back(YesPressed);
  MouseAt({1, 1}, G::Polygone, triangle);
  ASSERT_TRUE(CanvasCommands::EditDrawing(canvas(), EditAction::Clear));
  EXPECT_EQ(Live(layer().Polygones), 0);
  EXPECT_FALSE(LayerWalks::IsLive(layer().Points, a));
  ExpectUndoGivesBack(before);

  shell.answers.push_back(NoPressed);
  MouseAt({1, 1}, G::Circle, circ);
  EXPECT_TRUE(canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier));
  EXPECT_EQ(Live(layer().Circles), 0);
  EXPECT_EQ(UndoModule::HelpTag.back(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::StrDeleteElement);
  ExpectUndoGivesBack(before);
}
