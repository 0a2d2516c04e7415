// Ctrl+Z right after a Delete of an element among others, on the real
// window offscreen: the element comes back at its place in the drawing
// order (under an opaque triangle drawn after it, over the triangle, a side
// of the triangle, a segment of a group with a segment drawn over it), and
// the repair after the Undo follows what came back, measuring it alone
// instead of every element again. The window then shows what a redraw of
// everything paints, the drawing is byte for byte what it was and its
// listing says so; the mouse finds the element where it lies again, and
// deleting it once more gives the drawing of the first deletion.
#include "undo_on_screen.h"

#include "model/layers/ChangeMarks.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class DeletionBackInOrder : public UndoOnScreen, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) EveryStepByACopy();
    QApplication::processEvents();
    // A long segment, an opaque triangle over its middle, a short segment
    // over the triangle; two segments grouped and a segment across both
    // drawn after the group.
    Segment(QPoint(60, 200), QPoint(420, 200));
    const int32_t triangle = Polygon({QPoint(120, 90), QPoint(380, 90), QPoint(250, 330)});
    Segment(QPoint(190, 150), QPoint(310, 150));
    TwoSegmentsGrouped();
    Segment(QPoint(560, 250), QPoint(575, 430));
    // The triangle filled opaque, as its style dialog leaves it.
    ASSERT_GE(triangle, 0) << "no triangle was drawn";
    FillOpaque(triangle);
    ChangeMarks::MarkEveryLayer();
    LiveCanvas().UpdateDrawing();
    Away();
  }
};
}  // namespace

TEST_P(DeletionBackInOrder, TheRepairFollowsWhatCameBackAndTheWindowIsARedraw) {
  struct Case {
    const char* what;
    QPoint at;
  };
  const std::vector<Case> cases = {
      {"the segment under the opaque triangle", QPoint(80, 200)},
      {"the segment over the opaque triangle", QPoint(250, 150)},
      {"a side of the opaque triangle", QPoint(250, 90)},
      {"a segment of the group, under the segment across it", QPoint(500, 300)},
      {"the segment across the group, drawn last", QPoint(567, 340)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    const QByteArray before = QuietlyWrittenDrawing();
    const QString listing = ListingText();
    const int32_t steps = UndoModule::NbrTempoUndo;
    DeleteKeyAt(c.at);
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
    Away();
    const QByteArray deleted = QuietlyWrittenDrawing();
    ASSERT_NE(deleted, before) << "nothing was deleted";
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    CtrlZ();
    const bool followed = DisplayList::LastRepairTrustedJournals();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
    EXPECT_TRUE(followed) << "the repair after the Undo measured every element again";
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " back"));
    EXPECT_EQ(ListingText(), listing) << "the listing differs from the drawing's before the Delete";
    // Where it lies, the mouse finds it again.
    Pause();
    DeleteKeyAt(c.at);
    Away();
    EXPECT_TRUE(SameBytes(deleted, QuietlyWrittenDrawing())) << "deleted again";
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " deleted again"));
    CtrlZ();
    Away();
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing())) << "back again";
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " back again"));
  }
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, DeletionBackInOrder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
