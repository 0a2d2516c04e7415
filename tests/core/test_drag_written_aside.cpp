// A drag's undo step written aside: at the first move the drawing as it
// stands goes straight to a file, and the drag goes on holding no bytes of
// it. The step holds exactly the drawing before the
// drag, however the drag changes the drawing meanwhile, and a step that is
// never named leaves no file behind.
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/DragStepRecord.h"
#include "document/RecoveryCopy.h"
#include "document/HeldUndoStep.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/layers/IncrementalRedraw.h"
#include "render/DisplayList.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>


using namespace CGraphModule;

namespace {
class DragWrittenAside : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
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
    DrawingFixture::TearDown();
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
  // The drawing changes before the step is named: the step is the drawing
  // the first move found, not what the program holds at the release.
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

// Writing the drawing aside at the first move changes nothing the redraw
// follows: the step's repair still goes by the layers' journals, and so
// finds only the moving elements changed instead of working out every one.
TEST_F(DragWrittenAside, TheFirstMoveStillFollowsTheJournals) {
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the redraw that follows the journals is switched off";
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 3, at.y, Qt::NoModifier);
  ASSERT_TRUE(canvas().DragUndo.taken);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  EXPECT_TRUE(DisplayList::LastRepairTrustedJournals());
  canvas().Event_MouseUp(at.x + 3, at.y, Qt::NoModifier);
}

// A step that is never named (the undo folder set anew during the drag, or
// a file dropped before a step took it) leaves no file, and no step is
// counted; one that is named is the drawing as it stood.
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


// A large drawing's step is written by a copy of the program made at the
// first move, which goes on without waiting for the records; what the drag
// wrote is still known once the copy has ended: the copy for recovery is
// made from the step and those records, and Undo reads back only them (the
// layer stays the same object), giving the drawing before the drag byte for
// byte. The same as when the step is written on the spot.
TEST_F(DragWrittenAside, AStepWrittenByACopyOfTheProgramStillReadsBackOnlyWhatTheDragWrote) {
  const int64_t was = DrawingAside::kBehindFromSlots;
  // What the drag writes is a small part of the drawing.
  for (int k = 0; k < 60; ++k) layer().AddPoint(40.0 + k % 10, 30.0 + k / 10, Point | Standard);
  canvas().UpdateDrawing();
  for (const int64_t from : {int64_t{1} << 40, int64_t{0}}) {
    SCOPED_TRACE(from == 0 ? "written by a copy" : "written on the spot");
    DrawingAside::kBehindFromSlots = from;
    // No copy for recovery holds the drawing as it stands: the step is written.
    layer().AddPoint(60.0, 5.0 + double(from == 0), Point | Standard);
    canvas().UpdateDrawing();
    RecoveryCopy::Forget();
    const TPt at = PixelOfA();
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    ASSERT_EQ(layer().SelectedObject->Type, Point);
    const QByteArray before = DocumentFile::ToBytes();
    const TPtDbl where = layer().PointAt(a_).PP;
    const int32_t steps = UndoModule::NbrTempoUndo;
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + 4, at.y + 1, Qt::NoModifier);
    ASSERT_TRUE(canvas().DragUndo.taken);
    EXPECT_TRUE(canvas().DragUndo.bytes.isEmpty());
    for (int k = 2; k <= 5; ++k) canvas().Event_MouseDrag(at.x + 4 * k, at.y + k, Qt::NoModifier);
    canvas().Event_MouseUp(at.x + 20, at.y + 5, Qt::NoModifier);
    UndoModule::FinishHeldStep();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::TempoFile(steps + 1)) == before);
    ASSERT_TRUE(DragStepRecord::Keeps(steps + 1));
    EXPECT_TRUE(UndoModule::DrawingFromTheLastDrag() != nullptr) << "what the drag wrote is not known";
    EXPECT_FALSE(DragStepRecord::BeingWritten());
    const TLayer* same = &layer();
    ASSERT_NE(layer().PointAt(a_).PP.xx, where.xx);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(layer().PointAt(a_).PP.xx, where.xx);
    EXPECT_EQ(layer().PointAt(a_).PP.yy, where.yy);
    EXPECT_EQ(&layer(), same) << "the Undo read the whole step";
    EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
  }
  DrawingAside::kBehindFromSlots = was;
}

// Where no file can be made (the undo folder has gone), the first move holds
// the drawing's bytes as it did before; the step then cannot be stored, and
// the user is told, not left with a step that silently is not there.
TEST_F(DragWrittenAside, WhereNoFileCanBeMadeTheDragHoldsTheBytes) {
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  const QByteArray before = DocumentFile::ToBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  const QString folder = UndoModule::AppTempoFolder;
  UndoModule::AppTempoFolder = folder + "/gone";
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 5, at.y, Qt::NoModifier);
  EXPECT_TRUE(canvas().DragUndo.bytes == before);
  canvas().Event_MouseUp(at.x + 5, at.y, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  UndoModule::AppTempoFolder = folder;
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
  EXPECT_TRUE(Strays().isEmpty()) << Strays().join(", ").toStdString();
}
}  // namespace

// The step file of a drag that never ended (its copy killed, perhaps one
// that had this process's number before) is as large as the drawing and
// never read back: a start that takes the folder and the quit remove it,
// and any other file of that pattern, but never the file of this copy's
// own drag still under way, nor a file or a folder merely named alike.
TEST_F(DragWrittenAside, StepFilesOfDragsThatNeverEndedGoAtStartAndQuit) {
  const QDir folder(UndoModule::AppTempoFolder);
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QStringList loose = {"HeldStep-" + QString::number(QCoreApplication::applicationPid() + 1) + "-1.tmp",
                             "HeldStep-" + pid + "-987654.tmp", "HeldStep-1-2.tmp"};
  const QStringList alike = {"HeldStep-notes.tmp", "HeldStep-1-2.tmp.keep"};
  const struct {
    const char* name;
    void (*sweep)();
  } routes[] = {{"a start", [] { UndoModule::CreateTempoFolder(); }}, {"the quit", [] { UndoModule::DeleteAllTempo(); }}};
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at.x + 3, at.y, Qt::NoModifier);
  const QStringList own = folder.entryList({"HeldStep-" + pid + "-*.tmp"}, QDir::Files);
  ASSERT_EQ(own.size(), 1) << "the drag wrote no step aside";
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    for (const QString& name : loose + alike) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("a drawing cut short");
    }
    ASSERT_TRUE(folder.mkpath("HeldStep-3-4.tmp"));
    route.sweep();
    for (const QString& name : loose) EXPECT_FALSE(folder.exists(name)) << name.toStdString();
    for (const QString& name : alike + own) EXPECT_TRUE(folder.exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath("HeldStep-3-4.tmp")).isDir());
  }
  // The drag's own step is still there to be named at the release.
  const int32_t steps = UndoModule::NbrTempoUndo;
  canvas().Event_MouseUp(at.x + 3, at.y, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  EXPECT_TRUE(QFileInfo(UndoModule::TempoFile(steps + 1)).size() > 5);
  for (const QString& name : alike) QFile::remove(folder.filePath(name));
  folder.rmdir("HeldStep-3-4.tmp");
}

// A disk slow to take a file: each copy of the program waits so long
// before it has its file there (read by the copy as it was made).
static void SlowDiskForTheDragStep() { QThread::msleep(1500); }

// While the copy of the program that writes a drag's step waits for the
// disk (the step's naming waiting for it on a thread of its own), the
// watch of the copy for recovery asks whether the step is still written:
// it is told so at once, and leaves the copy for a later tick, instead of
// waiting with the naming for the disk. Once the step is named, it is
// written.
TEST_F(DragWrittenAside, AStepStillGoingToTheDiskIsToldSoWithoutAWait) {
  struct Slow {
    Slow() { DrawingAside::BeforeTheDisk = &SlowDiskForTheDragStep; }
    ~Slow() { DrawingAside::BeforeTheDisk = nullptr; }
  } slow;
  const int64_t was = DrawingAside::kBehindFromSlots;
  DrawingAside::kBehindFromSlots = 0;
  layer().AddPoint(60.0, 5.0, Point | Standard);
  canvas().UpdateDrawing();
  RecoveryCopy::Forget();
  const TPt at = PixelOfA();
  canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_EQ(layer().SelectedObject->Type, Point);
  const int32_t steps = UndoModule::NbrTempoUndo;
  canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
  for (int k = 1; k <= 3; ++k) canvas().Event_MouseDrag(at.x + 4 * k, at.y + k, Qt::NoModifier);
  canvas().Event_MouseUp(at.x + 12, at.y + 3, Qt::NoModifier);
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  // The naming is under way (it waits for the copy's word that the disk
  // has the file).
  QThread::msleep(300);
  EXPECT_TRUE(DragStepRecord::BeingWritten());
  EXPECT_FALSE(RecoveryCopy::Tick());
  UndoModule::FinishHeldStep();
  EXPECT_FALSE(DragStepRecord::BeingWritten());
  EXPECT_TRUE(DragStepRecord::Keeps(steps + 1));
  DrawingAside::kBehindFromSlots = was;
}
