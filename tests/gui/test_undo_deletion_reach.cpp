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
#include "opened_program.h"
#include "support/ProgramCopies.h"

#include "canvas/TCanvas.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/DocumentFile.h"

using namespace CGraphModule;

namespace {
// Read by a copy of the program as it stood when the copy was made: set,
// the copy stops itself between writing its file and having it on the disk.
std::atomic<bool> reachHoldsTheCopy{false};
void ReachBeforeTheDisk() {
  if (reachHoldsTheCopy) ::raise(SIGSTOP);
}
QString ReachUndoListing() {
  QString text;
  for (const ListingLine& line : MakeDrawingListing().lines) text += line.text + '\n';
  return text;
}

int ReachLivePoints() {
  TLayer& L = LayerModule::Current();
  int n = 0;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) n += LayerWalks::IsLive(L.Points, i);
  return n;
}

class UndoDeletionReach : public OpenedProgram {
protected:
  static constexpr QPoint kA{150, 200}, kB{350, 200}, kC{450, 350}, kCorner{550, 100};

  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    // Every step of this small drawing written by a copy of the program, as
    // a large drawing's is.
    DrawingAside::kBehindFromSlots = 0;
    DrawingAside::BeforeTheDisk = &ReachBeforeTheDisk;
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
    Choose("MenuPolygone");
    for (QPoint q : {kCorner, QPoint(700, 100), QPoint(625, 220), kCorner}) Click(q);
    if (QorCanvasMode != ToolMode::None) Choose("MenuPolygone");
    bool triangle = false;
    for (int32_t g = 0; g <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++g)
      triangle = triangle || LayerWalks::IsLive(L.Polygones, g);
    ASSERT_TRUE(triangle) << "no triangle was drawn";
    Choose("VisuShowAll");
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }
  void TearDown() override {
    reachHoldsTheCopy = false;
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
  static void Pause() {
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
    RecoveryCopy::Forget();
  }
  // Ctrl+Z with the step's copy held before the disk: should the Undo wait
  // for the file, the copy is let go after a while, so that the test fails
  // rather than waits. True when the Undo ended with the copy still held.
  static bool CtrlZWhileTheCopyIsHeld(pid_t writer) {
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
  // that reads, read as the recovery reads it; then the drawing shown put
  // back.
  static QByteArray WhatARecoveryReads() {
    RecoveryCopy::Finish();
    const QStringList left = UndoModule::LeftFilesNewestFirst();
    if (left.isEmpty()) return {};
    QByteArray file = DocumentFile::LoadBytes(left.first());
    const QByteArray shown = DocumentFile::ToBytes();
    UndoModule::EraseAllForTempo();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    DocumentFile::Read(buffer, false);
    const QByteArray recovered = QuietlyWrittenDrawing();
    UndoModule::EraseAllForTempo();
    QBuffer back(const_cast<QByteArray*>(&shown));
    back.open(QIODevice::ReadOnly);
    DocumentFile::Read(back, false);
    LiveCanvas().UpdateDrawing();
    return recovered;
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
    const QString listing = ReachUndoListing();
    const int points = ReachLivePoints();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    // Asked for an element only: whether its points go too, Yes.
    shell.answers = {YesPressed};
    reachHoldsTheCopy = true;
    if (c.key) {
      Hover(c.at);
      QApplication::processEvents();
      QTest::keyClick(Canvas(), Qt::Key_Delete);
    } else {
      EXPECT_TRUE(RightClickAndChoose(c.at, "delete"));
    }
    reachHoldsTheCopy = false;
    shell.answers.clear();
    const pid_t writer = ProgramCopies::HeldBeforeTheDisk();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete took no step";
    ASSERT_NE(writer, 0) << "no copy of the program is held before the disk";
    EXPECT_LT(ReachLivePoints(), points) << "the deletion took no point with it";
    EXPECT_TRUE(CtrlZWhileTheCopyIsHeld(writer)) << "the Undo waited for the step's file";
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
    Away();
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", back"));
    EXPECT_EQ(ReachUndoListing(), listing) << "the listing differs from the drawing's before the Delete";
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
