// A drag's undo step written aside: at the first move a copy of the program
// writes the drawing as it stands, and the program goes on with the drag
// holding no bytes of it. The step holds exactly the drawing before the
// drag, however the drag changes the drawing meanwhile, and a step that is
// never named leaves no file behind.
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "elements/TPoint.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/ParallelFor.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

using namespace CGraphModule;

namespace {
class DragWrittenAside : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    if (!DrawingAside::Available()) GTEST_SKIP() << "no copies of the program on this system";
    TLayer& L = layer();
    a_ = L.AddPoint(10, 10, Point | Standard);
    const int32_t b = L.AddPoint(30, 20, Point | Standard);
    L.AddSegment(a_, b, Segment | Standard);
    canvas().UpdateDrawing();
    canvas().Draw(true);
    ModifIndicatorReset();
  }
  void TearDown() override {
    UndoModule::FinishHeldStep();
    DrawingAside::Testing::SetWork(nullptr);
    DrawingAside::Testing::SetLongest(std::chrono::milliseconds(0));
    DrawingFixture::TearDown();
  }
  // Presses on a, moves it by (dx, dy) in three steps and lets go.
  void DragA(int dx, int dy) {
    const TPt at = PixelOfA();
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    ASSERT_EQ(layer().SelectedObject->Type, Point);
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    for (int s = 1; s <= 3; ++s) canvas().Event_MouseDrag(at.x + dx * s / 3, at.y + dy * s / 3, Qt::NoModifier);
    canvas().Event_MouseUp(at.x + dx, at.y + dy, Qt::NoModifier);
  }
  TPt PixelOfA() { return layer().PointAt(a_).PP.Scale(LiveScale()) - canvas().Shift; }
  // The files of the undo folder other than the numbered steps and the
  // recovery copy.
  QStringList Strays() {
    QStringList strays;
    for (const QString& name : QDir(UndoModule::AppTempoFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (!name.startsWith("Quillora")) strays << name;
    return strays;
  }
  int32_t a_ = -1;
};

TEST_F(DragWrittenAside, TheDragHoldsNoBytesAndItsStepIsTheDrawingBefore) {
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_EQ(layer().SelectedObject->Type, Point);
  const QByteArray before = DocumentFile::ToBytes();
  const double x = layer().PointAt(a_).PP.xx;
  const int32_t steps = UndoModule::NbrTempoUndo;
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 3, at.y, Qt::NoModifier);
  EXPECT_TRUE(canvas().DragUndo.taken);
  EXPECT_TRUE(canvas().DragUndo.bytes.isEmpty()) << "the drag holds a copy of the drawing's bytes";
  // The drawing changes while the copy may still be writing: the step is
  // the drawing the first move found, not what the program holds now.
  for (int s = 2; s <= 6; ++s) canvas().Event_MouseDrag(at.x + 3 * s, at.y + s, Qt::NoModifier);
  layer().AddPoint(50, 50, Point | Standard);
  const double moved = layer().PointAt(a_).PP.xx;
  canvas().Event_MouseUp(at.x + 18, at.y + 6, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::TempoFile(steps + 1)) == before);
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
  // Undo reads it back: the drawing is the one before the drag.
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  ASSERT_NE(moved, x) << "the drag moved nothing";
  EXPECT_EQ(layer().PointAt(a_).PP.xx, x);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
}

// A step that is never named (the undo folder set anew during the drag, or
// a copy dropped before a step took it) stops its copy and leaves no file,
// and no step is counted; one that is named is the drawing as it stood.
TEST_F(DragWrittenAside, AStepNeverNamedLeavesNoFile) {
  const int32_t steps = UndoModule::NbrTempoUndo;
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 4, at.y, Qt::NoModifier);
  UndoModule::ForgetHeldStep();
  canvas().Event_MouseUp(at.x + 4, at.y, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)));
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();

  const QByteArray now = DocumentFile::ToBytes();
  auto dropped = DrawingAside::Start(UndoModule::AppTempoFolder);
  ASSERT_TRUE(dropped);
  dropped.reset();
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
  const QString named = QDir(UndoModule::AppTempoFolder).filePath("named.qora");
  auto kept = DrawingAside::Start(UndoModule::AppTempoFolder);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(DrawingAside::MoveTo(*kept, named));
  EXPECT_FALSE(DrawingAside::MoveTo(*kept, named)) << "named twice";
  kept.reset();
  EXPECT_TRUE(DocumentFile::LoadBytes(named) == now);
  QFile::remove(named);
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
}

// What a copy may do instead of writing the drawing whole: never end, say it
// failed, or end without a word halfway through its file. Each time the
// drag's step is one that could not be written: it is not counted, the user
// is told once, Undo does not go back past it, and no file stays behind.
bool Hangs(const char*) {
  for (;;) ::pause();
}
bool Fails(const char*) { return false; }
bool EndsHalfWritten(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0 && ::write(fd, "QORA", 4) == 4) ::_exit(0);
  ::_exit(1);
}

TEST_F(DragWrittenAside, ACopyThatDoesNotWriteTheStepIsAStepNotWritten) {
  const struct {
    const char* what;
    DrawingAside::Testing::Work work;
  } cases[] = {{"hangs", Hangs}, {"fails", Fails}, {"ends half-written", EndsHalfWritten}};
  DrawingAside::Testing::SetLongest(std::chrono::milliseconds(300));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shell.messages.clear();
    UndoModule::WriteFailureTold = false;
    UndoModule::StepsBehindAFailure = 0;
    const int32_t steps = UndoModule::NbrTempoUndo;
    const double x = layer().PointAt(a_).PP.xx;
    DrawingAside::Testing::SetWork(c.work);
    QElapsedTimer t;
    t.start();
    DragA(9, 3);
    UndoModule::FinishHeldStep();
    EXPECT_LT(t.elapsed(), 10000) << "the copy was not stopped";
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
    EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
    // Undo does not put back a drawing from before the step it lacks.
    ASSERT_NE(layer().PointAt(a_).PP.xx, x);
    UndoModule::RestoreFromUndo();
    EXPECT_NE(layer().PointAt(a_).PP.xx, x);
    DrawingAside::Testing::SetWork(nullptr);
  }
}

// A copy has only the thread that made it, and whatever lock another thread
// held then stays held in it: while a thread of the pool is at work (it may
// be painting, in the graphics library's locks), the first move takes the
// drawing's bytes itself, and the step is the drawing before the drag all
// the same.
TEST_F(DragWrittenAside, NoCopyIsMadeWhileAnotherThreadIsAtWork) {
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  const QByteArray before = DocumentFile::ToBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  // The drag's own painting shares out work on the pool too.
  if (Parallel::Pool().maxThreadCount() < 2) GTEST_SKIP() << "a pool of one thread";
  std::atomic<bool> go{false};
  {
    Parallel::Later busy(
        1, 1,
        [&go](size_t, size_t) {
          while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        1);
    ASSERT_GT(Parallel::Pool().activeThreadCount(), 0);
    EXPECT_EQ(DrawingAside::Start(UndoModule::AppTempoFolder), nullptr);
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + 5, at.y, Qt::NoModifier);
    EXPECT_TRUE(canvas().DragUndo.bytes == before) << "a copy was made while a thread was at work";
    canvas().Event_MouseUp(at.x + 5, at.y, Qt::NoModifier);
    go = true;
    busy.Wait();
  }
  UndoModule::FinishHeldStep();
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::TempoFile(steps + 1)) == before);
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
}
}  // namespace
