// Ctrl+Z right after a command whose undo step a copy of the program is
// still having on the disk: the Undo reads the step as soon as the copy has
// written it, and gives the drawing back byte for byte while the copy is
// held still before its wait for the disk (a disk slow to take the file);
// the step taken back is never named, its file goes once the copy ends, and
// the next command, a second Ctrl+Z and a command after the Undo go on as
// ever. While the copy writes the step, no copy for crash recovery is made
// beside it; it follows once the step's copy has ended.
#include "undo_copy_held.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/UndoCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <functional>
#include <unistd.h>

using namespace CGraphModule;

namespace {
bool Within(int ms, const std::function<bool()>& holds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.hasExpired(ms)) return false;
    QThread::msleep(2);
  }
  return true;
}

class UndoBeforeTheDisk : public UndoWithTheCopyHeld {
protected:
  void SetUp() override {
    UndoWithTheCopyHeld::SetUp();
    // Every step of this small drawing is written by a copy of the program.
    EveryStepByACopy();
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the next command's step is written by a copy
  // of the program, as the first command after an open's is.
  static void NoCopyToShare() { UndoOnScreen::Pause(); }
  // Ctrl+Z with the window activated, not waited for.
  static void CtrlZ() {
    MW::Instance().activateWindow();
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  // What the user was told, besides the Delete key's questions.
  QStringList Told() const {
    QStringList told;
    for (const RecordedMsgBox& m : shell.messages)
      if (m.text != ParlanCanvasContainer::StrAlsoThePoints) told << m.text;
    return told;
  }
  static QStringList StepFiles() {
    return QDir(UndoModule::AppTempoFolder).entryList({QStringLiteral("HeldStep-*.tmp")}, QDir::Files | QDir::Hidden);
  }
};

TEST_F(UndoBeforeTheDisk, CtrlZRightAfterTheDeleteKeyGivesTheDrawingBackWhileTheStepWaitsForTheDisk) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread checker's build writes no step by a copy of the program";
#endif
  const QByteArray empty = LayerBytes();
  Segment(QPoint(100, 200), QPoint(400, 200));
  Segment(QPoint(100, 400), QPoint(400, 400));
  const QByteArray two = LayerBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  NoCopyToShare();

  const pid_t writer = RunHoldingTheCopy([&] { DeleteKeyAt(QPoint(250, 400)); });
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  ASSERT_NE(LayerBytes(), two) << "the Delete key deleted nothing";
  ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1))) << "the step is named before the disk holds it";

  EXPECT_TRUE(CtrlZWhileTheCopyIsHeld(writer, CtrlZ)) << "the Undo waited for the disk";
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_TRUE(SameBytes(two, LayerBytes()));

  // Let go, the copy has the file on the disk: the step taken back is never
  // named, and its file goes.
  ::kill(writer, SIGCONT);
  EXPECT_TRUE(Within(20000, [&] { return !ProgramCopies::Running().contains(writer) && StepFiles().isEmpty(); }))
      << StepFiles().join(", ").toStdString();
  UndoModule::FinishHeldStep();
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)));

  // A command right after the Undo: its own step, named once on the disk,
  // and its Undo gives the drawing back again; then a second Ctrl+Z in a
  // row takes the second segment back.
  NoCopyToShare();
  DeleteKeyAt(QPoint(250, 400));
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  UndoModule::FinishHeldStep();
  EXPECT_TRUE(QFile::exists(UndoModule::TempoFile(steps + 1)));
  CtrlZ();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_TRUE(SameBytes(two, LayerBytes()));
  CtrlZ();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps - 1);
  CtrlZ();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps - 2);
  EXPECT_TRUE(SameBytes(empty, LayerBytes()));
  EXPECT_TRUE(Told().isEmpty()) << Told().join('\n').toStdString();
}

// While a copy of the program still writes the Delete key's step, the watch
// for the copy for crash recovery makes no second copy beside it (a second
// would share again the pages the deletion wrote, which the Undo right
// after writes once more): its ticks pass for longer than the pause between
// two copies, and only the step's copy runs. Once it has ended, the next
// tick writes the drawing without the segment, and that is what a crash
// leaves.
TEST_F(UndoBeforeTheDisk, NoCopyForRecoveryIsMadeBesideTheStepsAndOneFollowsOnceItEnds) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread checker's build writes no step by a copy of the program";
#endif
  Segment(QPoint(100, 200), QPoint(400, 200));
  Segment(QPoint(100, 400), QPoint(400, 400));
  NoCopyToShare();
  const pid_t writer = RunHoldingTheCopy([&] { DeleteKeyAt(QPoint(250, 400)); });
  ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
  Away();
  const QByteArray deleted = QuietlyWrittenDrawing();
  QElapsedTimer clock;
  clock.start();
  bool copied = false;
  while (!clock.hasExpired(1500) && !copied) {
    copied = RecoveryCopy::Tick();
    QApplication::processEvents();
    QThread::msleep(20);
  }
  EXPECT_FALSE(copied) << "a copy for recovery was begun while the step's copy runs";
  EXPECT_EQ(ProgramCopies::Running(), QList<pid_t>{writer});
  ::kill(writer, SIGCONT);
  EXPECT_TRUE(Within(20000, [&] { return !ProgramCopies::Running().contains(writer); }));
  EXPECT_TRUE(SameBytes(deleted, WhatARecoveryReads(&QuietlyWrittenDrawing, true)))
      << "the recovery reads another drawing";
  EXPECT_TRUE(SameBytes(deleted, QuietlyWrittenDrawing()));
  EXPECT_TRUE(Told().isEmpty()) << Told().join('\n').toStdString();
}

// A step's file that is not what its copy said it wrote: the Undo right
// after the command takes the step back as one that could not be written,
// says so and stops there, as it does above any step that could not be
// written; the drawing stays as the command left it.
TEST_F(UndoBeforeTheDisk, AStepWhoseCopyEndedHalfWayIsTakenBackAndTold) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread checker's build writes no step by a copy of the program";
#endif
  Segment(QPoint(100, 200), QPoint(400, 200));
  const int32_t steps = UndoModule::NbrTempoUndo;
  NoCopyToShare();
  const pid_t writer = RunHoldingTheCopy([&] { DeleteKeyAt(QPoint(250, 200)); });
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  const QByteArray deleted = LayerBytes();
  ASSERT_NE(writer, 0);
  // The file cut short while the copy is held: what it said it wrote is no
  // longer what the file holds.
  const QStringList files = StepFiles();
  ASSERT_EQ(files.size(), 1);
  QFile cut(QDir(UndoModule::AppTempoFolder).filePath(files.first()));
  ASSERT_TRUE(cut.resize(cut.size() / 2));
  CtrlZ();
  ::kill(writer, SIGCONT);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_TRUE(SameBytes(deleted, LayerBytes()));
  // Told that the step was not written, then that Undo stops there.
  EXPECT_EQ(Told().size(), 2) << Told().join('\n').toStdString();
  EXPECT_TRUE(Within(20000, [&] { return !ProgramCopies::Running().contains(writer); }));
}
}  // namespace
