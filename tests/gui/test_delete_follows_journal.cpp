// The Delete of one element on the real window offscreen, its points kept:
// a segment drawn over a filled quadrilateral, one drawn under it, the
// quadrilateral whole, one of its sides (Alt held: the member rather than
// its figure). The deletion tells the layer's journal what it changed (the
// element, its members and points, the entry it took out of the drawing
// order), and the repair after it follows that instead of measuring every
// element again. The window then shows what a redraw of everything paints,
// the journals' check (on in every test) finds nothing changed unmarked,
// and the Undo gives back the drawing byte for byte and its listing.
#include "undo_on_screen.h"

#include "model/layers/IncrementalRedraw.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class DeleteFollowsJournal : public UndoOnScreen {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    QApplication::processEvents();
    // A segment, a quadrilateral filled opaque over it, a segment across
    // the quadrilateral drawn after it.
    Segment(QPoint(40, 110), QPoint(330, 120));
    const int32_t quadrilateral = QuadrilateralWithASegmentAcross();
    ASSERT_GE(quadrilateral, 0) << "the quadrilateral was not drawn";
    FillOpaque(quadrilateral);
    LayerModule::Current().Changes.MarkEverything();
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }

public:
  // The Delete of what lies at `at`: the key over it, or with `member` the
  // context menu's Delete with Alt held. The question whether the points go
  // too answered No.
  void DeleteAt(QPoint at, bool member) {
    if (member) {
      ContextDeleteAt(at, Qt::AltModifier);
    } else {
      DeleteKeyAt(at);
    }
  }
};
}  // namespace

TEST_F(DeleteFollowsJournal, TheRepairAfterTheDeleteFollowsWhatItChanged) {
  struct Case {
    const char* what;
    QPoint at;
    bool member;
    size_t entriesOut;
  };
  const std::vector<Case> cases = {
      {"the segment drawn over the filled quadrilateral", QPoint(195, 168), false, 1},
      {"the segment drawn under it, where it shows beside it", QPoint(60, 111), false, 1},
      {"the quadrilateral whole", QPoint(190, 240), false, 1},
      {"a side of the quadrilateral, Alt held", QPoint(300, 160), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    const QByteArray before = QuietlyWrittenDrawing();
    const QString listing = ListingText();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const size_t entries = Entries();
    const size_t measuring = DisplayList::RepairsMeasuringEverything();
    DeleteAt(c.at, c.member);
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete took no step";
    EXPECT_EQ(Entries() + c.entriesOut, entries) << "the Delete took out another number of entries";
    // Once the Delete's events are through, the window repaired (the check
    // of the window redraws everything aside).
    QApplication::processEvents();
    const bool followed = DisplayList::LastRedrawRepaired() && DisplayList::RepairsMeasuringEverything() == measuring;
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " deleted"));
    // Without the journals' repairs (QUILLORA_INCREMENTAL=0) every repair
    // measures everything.
    if (IncrementalRedraw::On()) EXPECT_TRUE(followed) << "the repair after the Delete measured every element again";
    Away();
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " deleted, the mouse away"));
    EXPECT_NE(QuietlyWrittenDrawing(), before) << "nothing was deleted";
    Wait(300);
    CtrlZ();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " back"));
    EXPECT_EQ(ListingText(), listing) << "the listing differs from the drawing's before the Delete";
  }
}

// A Delete whose points go too reaches further than the element: the
// journal is told a change of structure, and the window is a redraw all
// the same.
TEST_F(DeleteFollowsJournal, WhatTheJournalDoesNotFollowIsRedrawnAllTheSame) {
  Pause();
  const QByteArray before = QuietlyWrittenDrawing();
  DeleteKeyAt(QPoint(195, 168), true);
  EXPECT_TRUE(ShowsARedrawOfEverything("the segment over the quadrilateral deleted with its points"));
  Away();
  EXPECT_TRUE(ShowsARedrawOfEverything("the mouse away"));
  Wait(300);
  CtrlZ();
  Away();
  EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
  EXPECT_TRUE(ShowsARedrawOfEverything("its points back"));
}
