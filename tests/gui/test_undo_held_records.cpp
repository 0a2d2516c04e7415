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
#include "opened_program.h"
#include "support/ProgramCopies.h"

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
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/style/StrokeStyleFields.h"
#include "shows_redraw.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/UndoCheck.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace CGraphModule;

namespace {
// Read by a copy of the program as it stood when the copy was made: set,
// the copy stops itself between writing its file and having it on the disk.
std::atomic<bool> heldRecordsHoldTheCopy{false};
void HeldRecordsBeforeTheDisk() {
  if (heldRecordsHoldTheCopy) ::raise(SIGSTOP);
}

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

class UndoRightAfter : public OpenedProgram, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) DrawingAside::kBehindFromSlots = 0;
    DrawingAside::BeforeTheDisk = &HeldRecordsBeforeTheDisk;
    QApplication::processEvents();
    // A segment alone, a triangle, a circle, two segments grouped, and a
    // segment far from them drawn last (its points are the last slots).
    Segment(QPoint(60, 60), QPoint(320, 60));
    Choose("MenuPolygone");
    for (QPoint q : {QPoint(420, 100), QPoint(560, 100), QPoint(490, 220), QPoint(420, 100)}) Click(q);
    Choose("MenuPolygone");
    Choose("MenuCirclePos");
    Click(QPoint(250, 330));
    Click(QPoint(300, 330));
    Click(QPoint(300, 330));
    Segment(QPoint(480, 300), QPoint(600, 300));
    Segment(QPoint(480, 360), QPoint(600, 380));
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(460, 270));
    for (const QPoint at : {QPoint(500, 300), QPoint(580, 370), QPoint(620, 400)}) DragTo(at);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(620, 400));
    EXPECT_TRUE(RightClickAndChoose(QPoint(540, 420), "groupcreatemulti"));
    Segment(QPoint(700, 500), QPoint(760, 560));
    Away();
  }
  void TearDown() override {
    heldRecordsHoldTheCopy = false;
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
  static void Away() {
    Hover(QPoint(900, 700));
    QApplication::processEvents();
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the step is written, as after an open. The
  // watch then has no copy to take before the command (its copy would be
  // held before the disk with the step's).
  static void Pause() {
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
    RecoveryCopy::Forget();
  }
  static void CtrlZ() {
    MW::Instance().activateWindow();
    Canvas()->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier);
  }
  static std::vector<std::shared_ptr<TLayer>> Layers() {
    return {LayerModule::Layers.begin() + 1, LayerModule::Layers.end()};
  }

  void DeleteKeyAt(QPoint at) {
    Hover(at);
    shell.answers = {NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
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
  void ContextDeleteAt(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    shell.answers = {NoPressed};
    EXPECT_TRUE(RightClickAndChoose(at, "delete", keys));
    shell.answers.clear();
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

  // The command, with its step's copy of the program (if one writes it)
  // held before the disk; the copy's pid, 0 when the step was written here.
  pid_t RunHoldingTheCopy(const Command& c) {
    heldRecordsHoldTheCopy = true;
    c.run(*this);
    heldRecordsHoldTheCopy = false;
    return GetParam() ? ProgramCopies::HeldBeforeTheDisk() : 0;
  }

  // Ctrl+Z with the copy held: should the Undo wait for the disk, the copy
  // is let go after a while, so that the test fails rather than waits for
  // the minute a copy is given. True when the Undo ended with the copy
  // still held.
  bool CtrlZWhileTheCopyIsHeld(pid_t writer) {
    if (writer == 0) {
      CtrlZ();
      return true;
    }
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
    return !letGo && ProgramCopies::Stopped(writer);
  }

  // What a run killed now leaves for the next to recover: the newest file
  // that reads, read as the recovery reads it.
  // With `watch`, once the watch for the copy has had its ticks.
  static QByteArray WhatARecoveryReads(bool watch = false) {
    RecoveryCopy::Finish();
    QElapsedTimer clock;
    clock.start();
    while (watch && !clock.hasExpired(1500)) {
      if (RecoveryCopy::Tick()) break;
      QApplication::processEvents();
      QThread::msleep(20);
    }
    RecoveryCopy::Finish();
    const QStringList left = UndoModule::LeftFilesNewestFirst();
    if (left.isEmpty()) return {};
    QByteArray file = DocumentFile::LoadBytes(left.first());
    const std::vector<std::shared_ptr<TLayer>> kept = Layers();
    // Read into the program as the recovery does, then the drawing shown
    // put back.
    const QByteArray shown = DocumentFile::ToBytes();
    UndoModule::EraseAllForTempo();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    DocumentFile::Read(buffer, false);
    const QByteArray recovered = UnmarkedBytes();
    UndoModule::EraseAllForTempo();
    QBuffer back(const_cast<QByteArray*>(&shown));
    back.open(QIODevice::ReadOnly);
    DocumentFile::Read(back, false);
    LiveCanvas().UpdateDrawing();
    return recovered;
  }

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
};
}  // namespace

TEST_P(UndoRightAfter, ADeleteOrAStyleGivesBackEveryByteWithoutWaitingForTheStepsFile) {
  for (const Command& c : Commands()) {
    SCOPED_TRACE(c.name);
    Pause();
    const QByteArray before = UnmarkedBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    const pid_t writer = RunHoldingTheCopy(c);
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the command took no step";
    if (GetParam()) ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)) && writer != 0)
        << "the step is named before the disk holds it";
    EXPECT_TRUE(CtrlZWhileTheCopyIsHeld(writer)) << "the Undo waited for the step's file";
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
    EXPECT_TRUE(SameBytes(before, WhatARecoveryReads())) << "the recovery reads another drawing";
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
      EXPECT_TRUE(SameBytes(before, WhatARecoveryReads(true))) << "the recovery reads another drawing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, UndoRightAfter, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
