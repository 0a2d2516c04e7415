// Ctrl+Z right after a Delete that takes points, on the real window
// offscreen: a segment deleted with its points (the question answered
// Yes), and a point deleted, where the points carry a division made on the
// segment and a second segment; a triangle's corner, and its side with its
// points. What the deletion reaches was held when
// its step was taken: the Undo puts it back while the step's file is still
// on its way to the disk (its copy of the program held still before the
// disk), without reading the drawing whole; the window shows what a redraw
// of everything paints, the drawing is byte for byte what it was and its
// listing says so, and what a crash then leaves reads as the drawing shown.
#include "undo_copy_held.h"

#include "geometry/KindWord.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QTest>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
int ReachLivePoints() {
  TLayer& L = LayerModule::Current();
  int n = 0;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) n += LayerWalks::IsLive(L.Points, i);
  return n;
}

class UndoDeletionReach : public UndoWithTheCopyHeld {
protected:
  static constexpr QPoint kA{150, 200}, kB{350, 200}, kC{450, 350}, kCorner{550, 100};

  void SetUp() override {
    UndoWithTheCopyHeld::SetUp();
    EveryStepByACopy();
    QApplication::processEvents();
    // The segment AB divided in three (points made by a construction on
    // it), a second segment from B.
    Segment(kA, kB);
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 3;
      return true;
    });
    ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "divide"));
    Segment(kB, kC);
    TLayer& L = LayerModule::Current();
    int calculated = 0;
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i)
      calculated += LayerWalks::IsLive(L.Points, i) && IsOfKind(L.PointAt(i).Kind, Calculated);
    ASSERT_GT(calculated, 0) << "the division made no point";
    ASSERT_EQ(ReachLivePoints(), 3 + calculated) << "the second segment does not start at B";
    // A triangle apart.
    ASSERT_GE(Polygon({kCorner, QPoint(700, 100), QPoint(625, 220)}), 0) << "no triangle was drawn";
    Choose("VisuShowAll");
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }
};
}  // namespace

TEST_F(UndoDeletionReach, TheUndoPutsBackWhatTheDeletionReachedWithoutReadingTheDrawing) {
  struct Case {
    const char* what;
    QPoint at;
    bool key;  // the Delete key, else the context menu's Delete
  };
  const std::vector<Case> cases = {
      {"the segment with its points, by the context menu", QPoint(300, 200), false},
      {"the segment with its points, by the Delete key", QPoint(300, 200), true},
      {"the point both segments share, by the context menu", kB, false},
      {"the point both segments share, by the Delete key", kB, true},
      // Two sides go, the triangle with them: its last side stays a segment
      // of its own.
      {"a corner of the triangle, by the Delete key", kCorner, true},
      {"a side of the triangle with its points, by the context menu", QPoint(625, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    const QByteArray before = QuietlyWrittenDrawing();
    const QString listing = ListingText();
    const int points = ReachLivePoints();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    // Asked for an element only: whether its points go too, Yes.
    shell.answers = {YesPressed};
    const pid_t writer = RunHoldingTheCopy([&] {
      if (c.key) {
        Hover(c.at);
        QApplication::processEvents();
        QTest::keyClick(Canvas(), Qt::Key_Delete);
      } else {
        EXPECT_TRUE(RightClickAndChoose(c.at, "delete"));
      }
    });
    shell.answers.clear();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete took no step";
    ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
    EXPECT_LT(ReachLivePoints(), points) << "the deletion took no point with it";
    EXPECT_TRUE(CtrlZWhileTheCopyIsHeld(writer)) << "the Undo waited for the step's file";
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
    Away();
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", back"));
    EXPECT_EQ(ListingText(), listing) << "the listing differs from the drawing's before the Delete";
    // Let go, the copy has the step's file on the disk: put back from what
    // was held, the step's file is what a crash now leaves, at once (read
    // from the file, the step is never named and the copy for recovery is
    // written anew only at its next tick), and it reads as the drawing shown.
    ::kill(writer, SIGCONT);
    EXPECT_TRUE(SameBytes(before, WhatARecoveryReads())) << "the recovery reads another drawing";
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_EQ(ReachLivePoints(), points);
  }
}
