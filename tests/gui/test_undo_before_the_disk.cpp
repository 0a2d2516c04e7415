// Ctrl+Z right after a command whose undo step a copy of the program is
// still having on the disk: the Undo reads the step as soon as the copy has
// written it, and gives the drawing back byte for byte while the copy is
// held still before its wait for the disk (a disk slow to take the file);
// the step taken back is never named, its file goes once the copy ends, and
// the next command, a second Ctrl+Z and a command after the Undo go on as
// ever.
#include "opened_program.h"
#include "support/ProgramCopies.h"

#include "canvas/ToolState.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/UndoCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace CGraphModule;

namespace {
// Read by a copy of the program as it stood when the copy was made: set,
// the copy stops itself between writing its file and having it on the disk.
std::atomic<bool> holdTheNextCopy{false};
void HoldBeforeTheDisk() {
  if (holdTheNextCopy) ::raise(SIGSTOP);
}

bool Within(int ms, const std::function<bool()>& holds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.hasExpired(ms)) return false;
    QThread::msleep(2);
  }
  return true;
}

class UndoBeforeTheDisk : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    // Every step of this small drawing is written by a copy of the program.
    DrawingAside::kBehindFromSlots = 0;
    DrawingAside::BeforeTheDisk = &HoldBeforeTheDisk;
  }
  void TearDown() override {
    holdTheNextCopy = false;
    for (const pid_t copy : ProgramCopies::Running()) ::kill(copy, SIGCONT);
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    DrawingAside::BeforeTheDisk = nullptr;
    DrawingAside::kBehindFromSlots = behindFrom_;
    OpenedProgram::TearDown();
  }
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the next command's step is written by a copy
  // of the program, as the first command after an open's is.
  static void NoCopyToShare() {
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
  }
  // The Delete key over `at`, the question whether the points go too
  // answered No.
  void DeleteAt(QPoint at) {
    Hover(at);
    shell.answers = {NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
  }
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

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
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

  holdTheNextCopy = true;
  DeleteAt(QPoint(250, 400));
  holdTheNextCopy = false;
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  ASSERT_NE(LayerBytes(), two) << "the Delete key deleted nothing";
  pid_t writer = 0;
  ASSERT_TRUE(Within(20000, [&] {
    for (const pid_t copy : ProgramCopies::Running())
      if (ProgramCopies::Stopped(copy)) writer = copy;
    return writer != 0;
  })) << "no copy of the program is held before the disk";
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1))) << "the step is named before the disk holds it";

  // Should the Undo wait for the disk, the copy is let go after a while, so
  // that the test fails rather than waits for the minute a copy is given.
  std::mutex m;
  std::condition_variable done;
  bool undone = false, letGo = false;
  std::thread watch([&] {
    std::unique_lock<std::mutex> lock(m);
    if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return undone; })) {
      letGo = true;
      ::kill(writer, SIGCONT);
    }
  });
  CtrlZ();
  {
    const std::lock_guard<std::mutex> lock(m);
    undone = true;
  }
  done.notify_all();
  watch.join();
  EXPECT_FALSE(letGo) << "the Undo waited for the disk";
  EXPECT_TRUE(ProgramCopies::Stopped(writer) || letGo);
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
  DeleteAt(QPoint(250, 400));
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
  holdTheNextCopy = true;
  DeleteAt(QPoint(250, 200));
  holdTheNextCopy = false;
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  const QByteArray deleted = LayerBytes();
  pid_t writer = 0;
  ASSERT_TRUE(Within(20000, [&] {
    for (const pid_t copy : ProgramCopies::Running())
      if (ProgramCopies::Stopped(copy)) writer = copy;
    return writer != 0;
  }));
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
