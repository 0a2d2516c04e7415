// Ctrl+Z after a deletion, on the real window offscreen: the Undo puts back
// what the Delete key or the context menu's Delete took (the element, what
// stood on it, the lists that named it, its place in the drawing order) into
// the layers as they stand, without reading the drawing whole, and the
// drawing is then byte for byte what it was before the deletion; the window
// shows what a redraw of everything paints. Deleting again after the Undo
// gives the bytes of the first deletion, and a chain of deletions, other
// commands and their Undos gives back each drawing in turn.
#include "undo_on_screen.h"

#include "document/DocumentFile.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class UndoOfADeletion : public UndoOnScreen, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) EveryStepByACopy();
    QApplication::processEvents();
    // Two segments crossing, their intersection, a segment from it, a
    // circle, and two segments grouped.
    Segment(QPoint(60, 60), QPoint(320, 260));
    Segment(QPoint(60, 260), QPoint(320, 60));
    EXPECT_TRUE(RightClickAndChoose(QPoint(125, 110), "intersegseg"));
    Click(QPoint(125, 210));
    Segment(QPoint(190, 160), QPoint(420, 120));
    Choose("MenuCirclePos");
    Click(QPoint(250, 330));
    Click(QPoint(300, 330));
    Click(QPoint(300, 330));
    TwoSegmentsGrouped();
    Away();
  }

  // Whether the step just taken back was put back in the layers as they
  // stand.
  static bool KeptTheLayers(const std::vector<std::shared_ptr<TLayer>>& before) { return Layers() == before; }

  // A deletion through `route`, then Ctrl+Z: the drawing's bytes back, the
  // layers kept, the window a redraw of everything; the same deletion again
  // gives the bytes of the first.
  void CheckDeletionUndone(const std::string& what, const std::function<void()>& route) {
    SCOPED_TRACE(what);
    Pause();
    const QByteArray before = DocumentFile::ToBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    route();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the deletion took no step";
    Away();
    const QByteArray deleted = DocumentFile::ToBytes();
    ASSERT_NE(deleted, before) << "nothing was deleted";
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    // A pixel far from every element, set to a colour no redraw paints:
    // an Undo that painted the whole backdrop would paint over it.
    const QPoint far(LiveCanvas().Backdrop().width() - 3, LiveCanvas().Backdrop().height() - 3);
    const QRgb was = ReadBackdropPixel(far), mark = qRgb(1, 2, 3);
    WriteBackdropPixel(far, mark);
    DisplayList::TakePaintedSinceLastTaken();
    CtrlZ();
    EXPECT_FALSE(DisplayList::TakePaintedSinceLastTaken().contains(far)) << "the Undo painted the whole backdrop";
    WriteBackdropPixel(far, was);
    LiveCanvas().Repaint();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(KeptTheLayers(layers)) << "the Undo read the drawing whole";
    EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes()));
    EXPECT_EQ(StaleBoxOnScreen(), QRect()) << "the window differs from a paint of the canvas";
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + " undone"));
    // The deletion once more: the drawing it gave the first time; its Undo
    // once the copy for recovery holds the drawing without the element.
    Pause();
    route();
    Away();
    EXPECT_TRUE(SameBytes(deleted, DocumentFile::ToBytes())) << "deleted again";
    RecoveryCopy::KeepNow();
    RecoveryCopy::Finish();
    const std::vector<std::shared_ptr<TLayer>> again = Layers();
    CtrlZ();
    Away();
    EXPECT_TRUE(KeptTheLayers(again)) << "the Undo after the copy read the drawing whole";
    EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes())) << "undone again";
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + " undone again"));
  }
};
}  // namespace

// A free point that segments and an intersection stand on, the segment from
// the intersection with them; a segment of a group; the intersection's own
// point; a circle through the context menu.
TEST_P(UndoOfADeletion, GivesBackTheDrawingByteForByteWithoutReadingItWhole) {
  CheckDeletionUndone("a free point with constructions on it", [&] { DeleteKeyAt(QPoint(60, 60)); });
  CheckDeletionUndone("a segment of a group", [&] { DeleteKeyAt(QPoint(540, 300)); });
  CheckDeletionUndone("a segment of a group with its points", [&] { DeleteKeyAt(QPoint(540, 370), true); });
  CheckDeletionUndone("a segment with an intersection on it", [&] { DeleteKeyAt(QPoint(255, 210)); });
  CheckDeletionUndone("a circle through the context menu", [&] { ContextDeleteAt(QPoint(250, 380)); });
}

TEST_P(UndoOfADeletion, GivesBackAnElementOfAnotherLayer) {
  LayerModule::AddLayer("Second");
  QApplication::processEvents();
  Segment(QPoint(100, 500), QPoint(300, 520));
  Segment(QPoint(300, 520), QPoint(320, 600));
  Away();
  CheckDeletionUndone("a segment of the second layer", [&] { DeleteKeyAt(QPoint(200, 510)); });
  CheckDeletionUndone("a point of the second layer", [&] { DeleteKeyAt(QPoint(300, 520)); });
}

// Deletions, Undos and other commands one after another, each Undo giving
// back the drawing its step was taken on, whether it puts records back or
// reads the step whole.
TEST_P(UndoOfADeletion, AChainOfDeletionsAndOtherCommandsUndoneOneByOne) {
  Pause();
  std::vector<QByteArray> drawings;
  const auto step = [&](const std::function<void()>& command) {
    Pause();
    drawings.push_back(DocumentFile::ToBytes());
    const int32_t steps = UndoModule::NbrTempoUndo;
    command();
    Away();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  };
  const auto undo = [&](const char* what) {
    SCOPED_TRACE(what);
    CtrlZ();
    Away();
    ASSERT_FALSE(drawings.empty());
    EXPECT_TRUE(SameBytes(drawings.back(), DocumentFile::ToBytes()));
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what));
    drawings.pop_back();
  };
  step([&] { DeleteKeyAt(QPoint(540, 300)); });
  undo("the deleted segment of the group back");
  step([&] { Segment(QPoint(650, 100), QPoint(700, 200)); });
  step([&] { DeleteKeyAt(QPoint(60, 60)); });
  step([&] { ContextDeleteAt(QPoint(250, 380)); });
  step([&] { Segment(QPoint(650, 400), QPoint(700, 450)); });
  step([&] { DeleteKeyAt(QPoint(675, 150)); });
  undo("the last segment drawn back");
  undo("the segment drawn undone");
  undo("the circle back");
  step([&] { DeleteKeyAt(QPoint(540, 370), true); });
  undo("the group's segment and its points back");
  undo("the free point and what stood on it back");
  undo("the first segment drawn undone");
  EXPECT_TRUE(drawings.empty());
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, UndoOfADeletion, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
