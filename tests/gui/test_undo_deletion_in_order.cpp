// Ctrl+Z right after a Delete of an element among others, on the real
// window offscreen: the element comes back at its place in the drawing
// order (under an opaque triangle drawn after it, over the triangle, a side
// of the triangle, a segment of a group with a segment drawn over it), and
// the repair after the Undo follows what came back, measuring it alone
// instead of every element again. The window then shows what a redraw of
// everything paints, the drawing is byte for byte what it was and its
// listing says so; the mouse finds the element where it lies again, and
// deleting it once more gives the drawing of the first deletion.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
// The listing of the whole drawing, one text.
QString InOrderListing() {
  QString text;
  for (const ListingLine& line : MakeDrawingListing().lines) text += line.text + '\n';
  return text;
}

class DeletionBackInOrder : public OpenedProgram, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) DrawingAside::kBehindFromSlots = 0;
    QApplication::processEvents();
    // A long segment, an opaque triangle over its middle, a short segment
    // over the triangle; two segments grouped and a segment across both
    // drawn after the group.
    Segment(QPoint(60, 200), QPoint(420, 200));
    Choose("MenuPolygone");
    for (QPoint q : {QPoint(120, 90), QPoint(380, 90), QPoint(250, 330), QPoint(120, 90)}) Click(q);
    Choose("MenuPolygone");
    Segment(QPoint(190, 150), QPoint(310, 150));
    Segment(QPoint(480, 300), QPoint(600, 300));
    Segment(QPoint(480, 360), QPoint(600, 380));
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(460, 270));
    for (const QPoint at : {QPoint(500, 300), QPoint(580, 370), QPoint(620, 400)}) DragTo(at);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(620, 400));
    EXPECT_TRUE(RightClickAndChoose(QPoint(540, 420), "groupcreatemulti"));
    Segment(QPoint(560, 250), QPoint(575, 430));
    // The triangle filled opaque, as its style dialog leaves it.
    TLayer& L = LayerModule::Current();
    int32_t triangle = -1;
    for (int32_t g = 0; g <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++g)
      if (LayerWalks::IsLive(L.Polygones, g)) triangle = g;
    ASSERT_GE(triangle, 0) << "no triangle was drawn";
    TStroke& fill = L.SegmentAt(SlotTable::Slot(L.Polygones, triangle).Segments.front()).StrokeRef();
    fill.StrokeKind |= StrokeFillOpacity;
    fill.FillColor = QColor(40, 120, 60);
    ChangeMarks::MarkEveryLayer();
    LiveCanvas().UpdateDrawing();
    Away();
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    DrawingAside::kBehindFromSlots = behindFrom_;
    OpenedProgram::TearDown();
  }

  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  // The mouse off every element: the bytes then hold no hover mark.
  static void Away() {
    Hover(QPoint(900, 700));
    QApplication::processEvents();
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the step is written as after an open.
  static void Pause() {
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
  }
  void DeleteKeyAt(QPoint at) {
    Hover(at);
    shell.answers = {NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
  }
  static void CtrlZ() {
    MW::Instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  static std::vector<std::shared_ptr<TLayer>> Layers() {
    return {LayerModule::Layers.begin() + 1, LayerModule::Layers.end()};
  }

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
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
    const QString listing = InOrderListing();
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
    EXPECT_EQ(InOrderListing(), listing) << "the listing differs from the drawing's before the Delete";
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
