// Ctrl+Z right after a Delete or an Element style OK, on the real window
// offscreen, while the step's file is still on its way to the disk (written
// by a copy of the program held still before its wait for the disk, or on
// the spot): what the command changed was held in memory when its step was
// taken, and the Undo puts it back without waiting for the file. The drawing
// is then byte for byte what it was, in the layers as they stand, the
// window shows what a redraw of everything paints, and the copy a crash
// leaves, once the disk holds the step's file, reads as the drawing shown.
// Something written between the command and the Undo (a point moved
// without a step, a drag and its Undo) leaves the held records aside: the
// Undo reads the step's file and gives back the drawing as the step holds
// it.
#include "undo_copy_held.h"

#include "document/DocumentFile.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/style/StrokeStyleFields.h"
#include "shows_redraw.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/UndoCheck.h"

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
// The drawing's bytes with no hover mark in them: the marks follow the
// mouse, and a drawing read from a file carries none until the hover finds
// something.
QByteArray UnmarkedBytes() {
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) LayerModule::Layers[i]->ResetTag(Selected);
  const bool was = TLayer::QuietWrites;
  TLayer::QuietWrites = true;
  const QByteArray bytes = DocumentFile::ToBytes();
  TLayer::QuietWrites = was;
  return bytes;
}

class UndoRightAfter : public UndoWithTheCopyHeld, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    UndoWithTheCopyHeld::SetUp();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) EveryStepByACopy();
    QApplication::processEvents();
    // A segment alone, a triangle, a circle, two segments grouped, and a
    // segment far from them drawn last (its points are the last slots).
    Segment(QPoint(60, 60), QPoint(320, 60));
    Polygon({QPoint(420, 100), QPoint(560, 100), QPoint(490, 220)});
    Choose("MenuCirclePos");
    Click(QPoint(250, 330));
    Click(QPoint(300, 330));
    Click(QPoint(300, 330));
    TwoSegmentsGrouped();
    Segment(QPoint(700, 500), QPoint(760, 560));
    Away();
  }

  // Ctrl+Z with the canvas focused, the key pressed there.
  static void CtrlZ() {
    MW::Instance().activateWindow();
    Canvas()->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier);
  }
  void StyleAt(QPoint at, int32_t size) {
    shell.Answer<StrokeStyleFields>([size](StrokeStyleFields& f) {
      f.SelectedStrokeSize = size;
      f.SelectedStrokeColor = QColor(180, 20, 20);
      return true;
    });
    ASSERT_TRUE(RightClickAndChoose(at, "elementstyle"));
    QApplication::processEvents();
  }

  struct Command {
    const char* name;
    std::function<void(UndoRightAfter&)> run;
  };
  static std::vector<Command> Commands() {
    return {
        {"the Delete key on a segment", [](UndoRightAfter& t) { t.DeleteKeyAt(QPoint(190, 60)); }},
        {"the Delete key on a side of the triangle", [](UndoRightAfter& t) { t.DeleteKeyAt(QPoint(490, 100)); }},
        {"the Delete key on a segment of the group", [](UndoRightAfter& t) { t.DeleteKeyAt(QPoint(540, 300)); }},
        {"the context menu's Delete on the circle", [](UndoRightAfter& t) { t.ContextDeleteAt(QPoint(250, 380)); }},
        {"Element style OK on a segment", [](UndoRightAfter& t) { t.StyleAt(QPoint(190, 60), 6); }},
        {"Element style OK on the triangle", [](UndoRightAfter& t) { t.StyleAt(QPoint(490, 100), 5); }},
        // Alt held: the side itself, which holds no entry of its own in the
        // drawing order.
        {"the context menu's Delete on a side of the triangle, Alt held",
         [](UndoRightAfter& t) { t.ContextDeleteAt(QPoint(490, 100), Qt::AltModifier); }},
    };
  }
};
}  // namespace

TEST_P(UndoRightAfter, ADeleteOrAStyleGivesBackEveryByteWithoutWaitingForTheStepsFile) {
  for (const Command& c : Commands()) {
    SCOPED_TRACE(c.name);
    Pause();
    const QByteArray before = UnmarkedBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    const pid_t writer = RunHoldingTheCopy([&] { c.run(*this); }, GetParam());
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the command took no step";
    if (GetParam()) ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)) && writer != 0)
        << "the step is named before the disk holds it";
    EXPECT_TRUE(CtrlZWhileTheCopyIsHeld(writer, CtrlZ)) << "the Undo waited for the step's file";
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
    for (const RecordedMsgBox& m : shell.messages)
      if (m.text != ParlanCanvasContainer::StrAlsoThePoints) ADD_FAILURE() << "told: " << m.text.toStdString();
    shell.messages.clear();
    Away();
    EXPECT_TRUE(SameBytes(before, UnmarkedBytes()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.name) + " undone"));
    // Let go, the copy has the step's file on the disk: it is what a crash
    // now leaves, and it reads as the drawing shown.
    if (writer) ::kill(writer, SIGCONT);
    EXPECT_TRUE(SameBytes(before, WhatARecoveryReads(UnmarkedBytes))) << "the recovery reads another drawing";
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1))) << "the step taken back was named";
    EXPECT_TRUE(SameBytes(before, UnmarkedBytes()));
  }
}

// What the step's file is read for: a point moved without a step of its
// own, or a drag and its Undo, between the command and Ctrl+Z. The Undo
// gives back the drawing the step holds.
TEST_P(UndoRightAfter, SomethingWrittenBetweenIsTakenBackFromTheStepsFile) {
  struct Between {
    const char* name;
    std::function<void(UndoRightAfter&)> change;
  };
  const std::vector<Between> betweens = {
      {"a point moved without a step",
       [](UndoRightAfter&) {
         TLayer& L = LayerModule::Current();
         int32_t p = static_cast<int32_t>(L.Points.size()) - 1;
         while (p >= 0 && (!L.Points[size_t(p)] || IsOfKind(L.Points[size_t(p)]->Kind, CanbeDeleted))) --p;
         ASSERT_GE(p, 0);
         L.PointAt(p).PP.xx += 7;
         L.Changes.MarkPoint(p);
         LiveCanvas().UpdateDrawing();
       }},
      {"a drag of the far segment and its Undo",
       [](UndoRightAfter& t) {
         const int32_t steps = UndoModule::NbrTempoUndo;
         Hover(QPoint(730, 530));
         QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(730, 530));
         for (const QPoint at : {QPoint(740, 540), QPoint(760, 555), QPoint(780, 570)}) DragTo(at);
         QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(780, 570));
         QApplication::processEvents();
         ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the drag took no step";
         t.CtrlZ();
         QApplication::processEvents();
       }},
  };
  for (const Command& c : {Commands().front(), Commands()[4]}) {
    for (const Between& b : betweens) {
      SCOPED_TRACE(std::string(c.name) + ", then " + b.name);
      Pause();
      const QByteArray before = UnmarkedBytes();
      const int32_t steps = UndoModule::NbrTempoUndo;
      c.run(*this);
      ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
      Away();
      b.change(*this);
      Away();
      ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
      CtrlZ();
      Away();
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_TRUE(SameBytes(before, UnmarkedBytes()));
      EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.name) + " undone after " + b.name));
      EXPECT_TRUE(SameBytes(before, WhatARecoveryReads(UnmarkedBytes, true))) << "the recovery reads another drawing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, UndoRightAfter, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
