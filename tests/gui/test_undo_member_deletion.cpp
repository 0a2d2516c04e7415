// Ctrl+Z right after the Delete of a figure's member, on the real window
// offscreen: a side of a filled quadrilateral, the side two triangles list
// at once, a curve of a path, each deleted through the context menu with
// Alt held (the member under the mouse rather than its figure). Such a
// member holds no entry of its own in the drawing order, so the deletion
// takes none out: the Undo puts the member back into its figures with
// every entry where it stands, and the repair after it follows what came
// back instead of measuring every element again. The window then shows
// what a redraw of everything paints, the drawing is byte for byte what it
// was and its listing says so; the mouse over the member marks its figures
// again, and deleting it once more gives the drawing of the first deletion.
// What comes between the Delete and the Undo (a scroll, another Delete and
// its Undo, the mouse over the figure, another member's Delete and Undo)
// leaves nothing stale behind.
#include "undo_on_screen.h"

#include "model/TBelong.h"
#include "model/editing/StiffnessFields.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class MemberDeletionUndo : public UndoOnScreen, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) EveryStepByACopy();
    QApplication::processEvents();
    // A quadrilateral filled opaque, a segment across it drawn after it;
    // two triangles on one base; a quadrilateral turned into a path.
    const int32_t quadrilateral = QuadrilateralWithASegmentAcross();
    const int32_t above = Polygon({QPoint(400, 120), QPoint(580, 120), QPoint(490, 30)});
    const int32_t below = Polygon({QPoint(490, 240), QPoint(400, 120), QPoint(580, 120)});
    const int32_t toPath = Polygon({QPoint(420, 320), QPoint(620, 320), QPoint(620, 460), QPoint(420, 460)});
    TLayer& L = LayerModule::Current();
    ASSERT_TRUE(below >= 0 && above >= 0 && toPath >= 0) << "a figure was not drawn";
    shell.Answer<StiffnessFields>([](StiffnessFields&) { return true; });
    ASSERT_TRUE(RightClickAndChoose(QPoint(520, 320), "tobezier"));
    QApplication::processEvents();
    ASSERT_FALSE(LayerWalks::IsLive(L.Polygones, toPath)) << "the quadrilateral is no path";
    // The lower triangle takes the upper one's base as its own, its own
    // base deleted, as a file saved by an older conversion holds them.
    TPolygone& first = SlotTable::Slot(L.Polygones, below);
    const int32_t shared = SlotTable::Slot(L.Polygones, above).Segments.front();
    L.DeleteSegment(first.Segments.front(), false);
    first.Segments.insert(first.Segments.begin(), shared);
    first.NbrSegsInPolygone = static_cast<int32_t>(first.Segments.size());
    L.SegmentAt(shared).BelongingTo->SetBelonging(Polygone, below, CGraphModule::Segment);
    // The first quadrilateral filled opaque, as its style dialog leaves it.
    FillOpaque(quadrilateral);
    L.Changes.MarkEverything();
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }

public:
  // Where the path's first curve passes, control pixels.
  static QPoint OnThePathsCurve() {
    TLayer& L = LayerModule::Current();
    for (int32_t p = 0; p <= LayerWalks::LastSlot(L.PolyBeziers, L.PolyBeziersIndex); ++p) {
      if (!LayerWalks::IsLive(L.PolyBeziers, p)) continue;
      TBezier& curve = SlotTable::Slot(L.Beziers, SlotTable::Slot(L.PolyBeziers, p).Beziers.front());
      const TPt px = curve.Evaluate(L, 0.5).Scale(LiveScale()) - LiveCanvas().Shift;
      return {px.x, px.y};
    }
    return {-1, -1};
  }
  // The mouse over `at` with Alt held: the member there is marked, not its
  // figure.
  static void HoverWithAlt(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::AltModifier);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  // The context menu's Delete over `at`, Alt held; the question whether
  // the points go too answered No.
  void AltDeleteAt(QPoint at) {
    ContextDeleteAt(at, Qt::AltModifier);
    QApplication::processEvents();
  }

  struct Member {
    const char* what;
    QPoint at;
  };
  std::vector<Member> Members() const {
    return {
        {"a side of the filled quadrilateral", QPoint(190, 80)},
        {"the base both triangles list", QPoint(490, 120)},
        {"a curve of the path", OnThePathsCurve()},
    };
  }

  // The member at `at` deleted through the context menu, Alt held: the
  // deletion took one step and no entry out of the drawing order (else it
  // was no member's). The drawing as deleted.
  QByteArray DeleteMember(const Member& m) {
    const int32_t steps = UndoModule::NbrTempoUndo;
    const size_t entries = Entries();
    const QByteArray before = QuietlyWrittenDrawing();
    AltDeleteAt(m.at);
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the deletion took no step";
    EXPECT_EQ(Entries(), entries) << "the deletion took an entry out of the drawing order: no member's";
    Away();
    const QByteArray deleted = QuietlyWrittenDrawing();
    EXPECT_NE(deleted, before) << "nothing was deleted";
    return deleted;
  }
};
}  // namespace

// Right after, and after a pause as the user's (the idle rounds work out
// again what the Delete's own repair forgot).
TEST_P(MemberDeletionUndo, TheMemberComesBackIntoItsFiguresAndTheRepairFollowsIt) {
  for (const Member& m : Members()) {
    ASSERT_GE(m.at.x(), 0) << m.what;
    for (const int pause : {0, 300}) {
      SCOPED_TRACE(std::string(m.what) + ", pause " + std::to_string(pause));
      Pause();
      const QByteArray before = QuietlyWrittenDrawing();
      const QString listing = ListingText();
      const int32_t steps = UndoModule::NbrTempoUndo;
      const QByteArray deleted = DeleteMember(m);
      Wait(pause);
      const std::vector<std::shared_ptr<TLayer>> layers = Layers();
      CtrlZ();
      const bool followed = DisplayList::LastRepairTrustedJournals();
      Away();
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
      // Without the journals' repairs (QUILLORA_INCREMENTAL=0) every repair
      // measures everything.
      if (IncrementalRedraw::On()) EXPECT_TRUE(followed) << "the repair after the Undo measured every element again";
      EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(m.what) + " back"));
      EXPECT_EQ(ListingText(), listing) << "the listing differs from the drawing's before the Delete";
      // The member marked alone: every figure drawn from it is repaired.
      HoverWithAlt(m.at);
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(m.what) + " under the mouse"));
      Away();
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(m.what) + ", the mouse away"));
      // Where it lies, the mouse finds it again.
      Pause();
      EXPECT_TRUE(SameBytes(deleted, DeleteMember(m))) << "deleted again";
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(m.what) + " deleted again"));
      CtrlZ();
      Away();
      EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing())) << "back again";
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(m.what) + " back again"));
    }
  }
}

// What comes between the Delete and its Undo changes what the pixels and
// the links from before would hold: the window is a redraw all the same.
TEST_P(MemberDeletionUndo, WhatComesBetweenLeavesNothingStale) {
  struct Case {
    const char* what;
    std::function<void(MemberDeletionUndo&)> between, after;  // after: as it was for the next case
  };
  const std::vector<Case> cases = {
      {"a notch of the wheel down", [](MemberDeletionUndo&) { Notch(true); }, [](MemberDeletionUndo&) { Notch(false); }},
      {"a notch down and one up", [](MemberDeletionUndo&) {
         Notch(true);
         Notch(false);
       }, [](MemberDeletionUndo&) {}},
      {"the mouse over the figure", [](MemberDeletionUndo&) { Hover(QPoint(300, 200)); },
       [](MemberDeletionUndo&) {}},
      {"the segment across the quadrilateral deleted and its Delete undone",
       [](MemberDeletionUndo& t) {
         const int32_t steps = UndoModule::NbrTempoUndo;
         t.DeleteKeyAt(QPoint(195, 168));
         ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
         Away();
         CtrlZ();
         Away();
       },
       [](MemberDeletionUndo&) {}},
      {"another side of the quadrilateral deleted and its Delete undone",
       [](MemberDeletionUndo& t) {
         t.DeleteMember({"the quadrilateral's right side", QPoint(300, 120)});
         Wait(300);
         CtrlZ();
         Away();
       },
       [](MemberDeletionUndo&) {}},
  };
  for (const Case& c : cases) {
    for (const Member& m : Members()) {
      SCOPED_TRACE(std::string(m.what) + ", then " + c.what);
      Pause();
      const QByteArray before = QuietlyWrittenDrawing();
      const int32_t steps = UndoModule::NbrTempoUndo;
      const TPt shift = LiveCanvas().Shift;
      DeleteMember(m);
      Wait(300);
      c.between(*this);
      QApplication::processEvents();
      ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
      CtrlZ();
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", then the Undo"));
      c.after(*this);
      Away();
      EXPECT_EQ(LiveCanvas().Shift.y, shift.y);
      EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", all put back"));
      HoverWithAlt(m.at);
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", the member under the mouse"));
      Away();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, MemberDeletionUndo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
