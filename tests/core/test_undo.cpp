// Undo by whole-document snapshots: storing, going back, labels and counts,
// and what happens when a snapshot cannot be written or read back.
#include "platform/MemoryShortage.h"
#include <algorithm>
#include <thread>
#include "canvas/ToolState.h"
#include "constructions/CancelTool.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "hover/PageSetup.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "model/layers/LayerStackEdit.h"
#include "document/UndoSnapshots.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

class Undo : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    App::AppFullName = "Quillora";
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
  }
  // A command that adds a point at (x, 1), undoable as `name`.
  void AddPoint(double x, const QString& name) {
    UndoModule::StoreCommandForUndo(name);
    layer().AddPoint(x, 1.0, 0);
    layer().AddModif();
  }
  int Points() {
    layer().Statistics();
    return layer().NbrPoints;
  }
};

TEST_F(Undo, EachUndoGoesBackOneCommandAndDropsItsSnapshot) {
  AddPoint(1, "One");
  AddPoint(2, "Two");
  AddPoint(3, "Three");
  ASSERT_EQ(UndoModule::NbrTempoUndo, 3);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Three");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(QFile::exists(UndoModule::TempoFile(k)));

  CGraphModule::CurrentMetaFileName = "Plan";
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 1);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(2)));
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(3)));
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until One");
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
  EXPECT_EQ(shell.windowTitle, "Quillora (Plan)");
  // The drawing went back: quitting must ask about it.
  EXPECT_TRUE(App::SomeThingHasChanged);

  // The next snapshot takes the number freed.
  AddPoint(4, "Four");
  EXPECT_EQ(UndoModule::NbrTempoUndo, 2);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Four");
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(UndoModule::NewestLabel(), QString(27, ' '));
  EXPECT_FALSE(UndoModule::RestoreFromUndo());  // nothing left: nothing happens
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(Undo, AStoreWithoutAChangeTakesNothing) {
  UndoModule::ActualHasChanged = false;
  UndoModule::StoreForUndo();
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  UndoModule::StoreCommandForUndo("One");
  EXPECT_FALSE(UndoModule::ActualHasChanged);
}

// A snapshot that is missing or damaged is dropped with one message and the
// next older one read in its place: a damaged step never blocks the steps
// behind it. When none reads, the drawing and its name stay.
TEST_F(Undo, AnUnreadableSnapshotIsDroppedAndTheOlderOneRead) {
  const auto damage = [](int32_t n, const QByteArray& bad) {
    const QString path = UndoModule::TempoFile(n);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray good = f.readAll();
    f.resize(0);
    f.seek(0);
    f.write(bad == "cut" ? good.left(good.size() - 3) : bad);
    f.close();
    if (bad.isEmpty()) QFile::remove(path);
  };
  for (const QByteArray& bad : {QByteArray(), QByteArray("cut"), QByteArray("not a document"), QByteArray(1, '\0')}) {
    SCOPED_TRACE(bad.toStdString());
    TearDown();
    SetUp();
    AddPoint(1, "One");
    AddPoint(2, "Two");
    AddPoint(3, "Three");
    CGraphModule::CurrentMetaFileName = "Plan";
    damage(3, bad);
    shell.messages.clear();
    EXPECT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(Points(), 1);  // as before "Two"
    EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
    EXPECT_EQ(UndoModule::NewestLabel(), "Undo until One");
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(3)));
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoStepDropped);

    // The last step damaged too: nothing reads, the drawing stays.
    damage(1, bad);
    shell.messages.clear();
    EXPECT_FALSE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotRead);
    EXPECT_FALSE(UndoModule::RestoreFromUndo());  // nothing left: nothing said
    EXPECT_EQ(shell.messages.size(), 1u);
  }
}

// An Undo whose step does not read leaves the drawing exactly as it stood,
// whatever the read reached before it failed: every byte of the document
// (layers, paper, user window, background colour), the name and the
// unsaved state; and the drawing goes on taking edits and steps.
TEST_F(Undo, AStepThatDoesNotReadLeavesEveryByteOfTheDrawing) {
  const auto damage = [](int32_t n, const QByteArray& bad) {
    QFile f(UndoModule::TempoFile(n));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray good = f.readAll();
    f.resize(0);
    f.seek(0);
    if (bad == "cut")
      f.write(good.left(good.size() - 3));
    else if (bad == "layers cut")
      f.write(good.left(good.size() - 40));
    else  // a header that reads, and nothing a layer part could be
      f.write(good.left(5) + QByteArray(24, '\x7f'));
  };
  for (const QByteArray& bad : {QByteArray("cut"), QByteArray("layers cut"), QByteArray("garbage")}) {
    SCOPED_TRACE(bad.toStdString());
    TearDown();
    SetUp();
    AddPoint(1, "One");
    AddPoint(2, "Two");
    UndoModule::StoreCommandForUndo("Layer");
    const int32_t second = LayerModule::AddLayer("Second");
    ASSERT_GT(second, 1);
    CGraphModule::CurrentLayerIndex = second;
    LayerModule::CurrentLayer = LayerModule::Layers[size_t(second)].get();
    for (int k = 0; k < 7; ++k) LayerModule::CurrentLayer->AddPoint(10.0 + k, 2.0, 0);
    LayerModule::CurrentLayer->AddModif();
    AddPoint(3, "Three");
    CGraphModule::LiveCanvas().BackgroundColor = QColor(12, 34, 56);
    CGraphModule::CurrentMetaFileName = "Plan";
    CGraphModule::ModifIndicatorMark();
    const QByteArray drawing = DocumentFile::ToBytes();
    const QRectF window(CGraphModule::UserRect.xMin, CGraphModule::UserRect.yMin, CGraphModule::UserRect.Width(),
                        CGraphModule::UserRect.Height());
    ASSERT_EQ(UndoModule::NbrTempoUndo, 4);
    for (int32_t n = 1; n <= 4; ++n) damage(n, bad);
    EXPECT_FALSE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(DocumentFile::ToBytes(), drawing);
    EXPECT_EQ(CGraphModule::LiveCanvas().BackgroundColor, QColor(12, 34, 56));
    EXPECT_EQ(QRectF(CGraphModule::UserRect.xMin, CGraphModule::UserRect.yMin, CGraphModule::UserRect.Width(),
                     CGraphModule::UserRect.Height()),
              window);
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
    EXPECT_TRUE(App::SomeThingHasChanged);
    // Still a drawing that takes edits and gives them back.
    AddPoint(4, "Four");
    const QByteArray four = DocumentFile::ToBytes();
    AddPoint(5, "Five");
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(DocumentFile::ToBytes(), four);
    EXPECT_EQ(LayerModule::Layers.size(), 3u);
  }
}

// A snapshot that cannot be written is not counted, so Undo never reads a
// step that is not there; the user hears of it once.
TEST_F(Undo, ASnapshotThatCannotBeWrittenIsNotCountedAndToldOnce) {
  UndoModule::AppTempoFolder = QDir(undoFolder_.path()).filePath("not there");
  AddPoint(1, "One");
  AddPoint(2, "Two");
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_TRUE(UndoModule::HelpTag.empty());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
  EXPECT_EQ(Points(), 2);
}

// The undo folder fills after the first snapshot: the two changes after it
// have no step of their own. Undo then stops, saying so, rather than take
// back three changes at once; once room comes back, the steps taken after
// it go back one at a time, down to the gap again.
TEST_F(Undo, UndoStopsAboveAChangeWhoseStepWasNotWritten) {
  AddPoint(1, "One");
  QDir().mkpath(UndoModule::TempoFile(2));  // no file can be written there
  AddPoint(2, "Two");
  AddPoint(3, "Three");
  ASSERT_EQ(UndoModule::NbrTempoUndo, 1);
  ASSERT_EQ(shell.messages.size(), 1u);
  shell.messages.clear();
  EXPECT_FALSE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoStopsAtFailure);

  QDir().rmdir(UndoModule::TempoFile(2));
  AddPoint(4, "Four");
  AddPoint(5, "Five");
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 3);
  EXPECT_FALSE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 3);
  // A new drawing starts with every step its own again.
  App::DeleteAllWithoutAsk();
  UndoModule::DeleteAllTempo();
  AddPoint(1, "One");
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
}

// A tool whose snapshot could not be written has none to go back to: its
// Cancel must not undo the command before it.
TEST_F(Undo, CancellingAToolWithoutItsSnapshotUndoesNothingElse) {
  AddPoint(1, "One");
  QDir().mkpath(UndoModule::TempoFile(2));  // no file can be written there
  CGraphModule::DoToolMenu("MenuSegment");
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  CGraphModule::CancelTool();
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  EXPECT_EQ(Points(), 1);
}

// The copy of the drawing that a killed run leaves: written when the drawing
// changed since the last one, the same bytes as a document of it, and gone
// with the snapshots.
TEST_F(Undo, TheCopyOfTheDrawingFollowsItsChangesAndGoesWithTheSnapshots) {
  RecoveryCopy::Forget();
  EXPECT_FALSE(RecoveryCopy::KeepNow());
  EXPECT_FALSE(QFile::exists(UndoModule::CurrentCopyFile()));
  AddPoint(1, "One");
  EXPECT_TRUE(RecoveryCopy::KeepNow());
  QFile copy(UndoModule::CurrentCopyFile());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), DocumentFile::ToBytes());
  copy.close();
  EXPECT_FALSE(RecoveryCopy::KeepNow());  // nothing new
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_TRUE(RecoveryCopy::KeepNow());  // the undo changed the drawing
  UndoModule::DeleteAllTempo();
  EXPECT_FALSE(QFile::exists(UndoModule::CurrentCopyFile()));
  EXPECT_FALSE(RecoveryCopy::KeepNow());
}

// The watch's copy: its bytes taken at the tick, its file written on a
// thread of its own. Ticks come at most once a second apart (a tick of an
// earlier test may be that close), so each is tried until it starts a copy.
class RecoveryCopyWatch : public Undo {
protected:
  static bool TickStartsACopy() {
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(3000)) {
      if (RecoveryCopy::Tick()) return true;
      QThread::msleep(20);
    }
    return false;
  }
  static QByteArray CopyOnDisk() {
    QFile copy(UndoModule::CurrentCopyFile());
    return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
  }
};

// How many names the file at `path` has.
static nlink_t NamesOfTheStepFile(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

// A command whose drawing the copy already holds takes that file as its
// step, a second name for it (the drawing is not written again), and its
// Undo gives the drawing back byte for byte. A change the copy does not
// hold yet, even one that counts as no change of a layer (the background
// colour), makes the step be written as before.
TEST_F(RecoveryCopyWatch, ACommandTakesTheCopyAsItsStepWhenItHoldsTheDrawing) {
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  ASSERT_TRUE(RecoveryCopy::KeepNow());
  const QByteArray one = DocumentFile::ToBytes();
  AddPoint(2, "Two");
  const int32_t n = UndoModule::NbrTempoUndo;
  EXPECT_EQ(NamesOfTheStepFile(UndoModule::TempoFile(n)), 2u) << "the step was written again";
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(n)), one);
  ASSERT_TRUE(RecoveryCopy::KeepNow());
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(n)), one) << "the next copy wrote over the step";
  canvas().BackgroundColor = QColor(250, 240, 200);
  const QByteArray coloured = DocumentFile::ToBytes();
  AddPoint(3, "Three");
  EXPECT_EQ(NamesOfTheStepFile(UndoModule::TempoFile(n + 1)), 1u);
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(n + 1)), coloured);
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(DocumentFile::ToBytes(), coloured);
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(DocumentFile::ToBytes(), one);
}

// Where the step can take no name (something else stands there), it is
// written as before, and when that fails too it is not counted and the user
// is told, as any step that cannot be written.
TEST_F(RecoveryCopyWatch, AStepThatCanBeNeitherNamedNorWrittenIsToldAndNotCounted) {
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  ASSERT_TRUE(RecoveryCopy::KeepNow());
  const int32_t n = UndoModule::NbrTempoUndo;
  QDir().mkpath(UndoModule::TempoFile(n + 1));
  AddPoint(2, "Two");
  EXPECT_EQ(UndoModule::NbrTempoUndo, n);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
  EXPECT_TRUE(QFileInfo(UndoModule::TempoFile(n + 1)).isDir());
  ASSERT_TRUE(QDir().rmdir(UndoModule::TempoFile(n + 1)));
}

TEST_F(RecoveryCopyWatch, ATickWritesTheDrawingAsItWasWhenTaken) {
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  const QByteArray taken = DocumentFile::ToBytes();
  ASSERT_TRUE(TickStartsACopy());
  // A change after the tick is not in this copy, and waits for the next.
  AddPoint(2, "Two");
  RecoveryCopy::Finish();
  EXPECT_EQ(CopyOnDisk(), taken);
  EXPECT_TRUE(RecoveryCopy::KeepNow());
  EXPECT_EQ(CopyOnDisk(), DocumentFile::ToBytes());
  EXPECT_FALSE(RecoveryCopy::Tick());  // nothing new
}

// The copy goes into a file of its own first and takes its name once the
// disk holds it: whether it was named or could not be, no file of its own
// stays behind in the undo folder, and a later copy replaces the earlier.
TEST_F(RecoveryCopyWatch, ACopyLeavesNoFileOfItsOwnBehind) {
  const auto strays = [] {
    return QDir(UndoModule::AppTempoFolder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
  };
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  ASSERT_TRUE(TickStartsACopy());
  RecoveryCopy::Finish();
  EXPECT_TRUE(strays().isEmpty()) << strays().join(' ').toStdString();
  AddPoint(2, "Two");
  ASSERT_TRUE(TickStartsACopy());
  RecoveryCopy::Finish();
  EXPECT_EQ(CopyOnDisk(), DocumentFile::ToBytes());
  EXPECT_TRUE(strays().isEmpty()) << strays().join(' ').toStdString();
  // A copy that cannot take its name (a folder stands there).
  ASSERT_TRUE(QFile::remove(UndoModule::CurrentCopyFile()));
  QDir().mkpath(UndoModule::CurrentCopyFile());
  AddPoint(3, "Three");
  ASSERT_TRUE(TickStartsACopy());
  RecoveryCopy::Finish();
  EXPECT_TRUE(strays().isEmpty()) << strays().join(' ').toStdString();
  EXPECT_TRUE(QFileInfo(UndoModule::CurrentCopyFile()).isDir());
  ASSERT_TRUE(QDir().rmdir(UndoModule::CurrentCopyFile()));
}

// A quit or a new drawing removes the copy: one still being written must not
// come back after it.
TEST_F(RecoveryCopyWatch, ACopyBeingWrittenDoesNotOutliveTheSnapshots) {
  for (int round = 0; round < 3; ++round) {
    RecoveryCopy::Forget();
    AddPoint(round, "Point");
    ASSERT_TRUE(TickStartsACopy());
    UndoModule::DeleteAllTempo();
    EXPECT_FALSE(QFile::exists(UndoModule::CurrentCopyFile())) << "round " << round;
  }
}

// A drawing just opened is the document's file: a run killed then has
// nothing to recover, so no copy is written for it.
TEST_F(RecoveryCopyWatch, ADrawingJustOpenedNeedsNoCopy) {
  AddPoint(1, "One");
  const QString path = QDir(undoFolder_.path()).filePath("plan.qora");
  ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
  LayerModule::DoMerge = false;
  ASSERT_TRUE(App::OpenMetafile(path));
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_FALSE(RecoveryCopy::KeepNow());
  EXPECT_FALSE(QFile::exists(UndoModule::CurrentCopyFile()));
}

// A copy whose file could not be written leaves the drawing without one: the
// next chance writes it.
TEST_F(RecoveryCopyWatch, ACopyThatCouldNotBeWrittenIsWrittenAtTheNextChance) {
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  const QString folder = UndoModule::AppTempoFolder;
  QDir().mkpath(UndoModule::CurrentCopyFile());  // no file can be written there
  ASSERT_TRUE(TickStartsACopy());
  RecoveryCopy::Finish();
  ASSERT_TRUE(QDir().rmdir(UndoModule::CurrentCopyFile()));
  EXPECT_TRUE(RecoveryCopy::KeepNow());
  EXPECT_EQ(CopyOnDisk(), DocumentFile::ToBytes());
  EXPECT_EQ(UndoModule::AppTempoFolder, folder);
}

// A large drawing's step and copy are written by a copy of the program made
// at the command or the tick; these tests make it for any drawing.
class WrittenBehind {
public:
  WrittenBehind() { DrawingAside::kBehindFromSlots = 0; }
  ~WrittenBehind() { DrawingAside::kBehindFromSlots = was_; }

private:
  int64_t was_ = DrawingAside::kBehindFromSlots;
};

// While it lives, a file cannot grow past `bytes`: a write beyond fails, as
// on a full disk (the signal the system sends for it is ignored meanwhile).
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &was_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = was_;
    cut.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &cut);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &was_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit was_{};
  void (*previous_)(int) = SIG_DFL;
};

static QStringList FilesOfTheirOwn() {
  return QDir(UndoModule::AppTempoFolder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

// The step holds the drawing as it stood when the command took it, though
// the drawing changes before the step is on the disk; its Undo gives that
// drawing back byte for byte.
TEST_F(RecoveryCopyWatch, AStepWrittenBehindHoldsTheDrawingAsItStoodAtTheCommand) {
  const WrittenBehind behind;
  RecoveryCopy::Forget();  // no copy holds the drawing: the step is written
  AddPoint(1, "One");
  const QByteArray one = DocumentFile::ToBytes();
  AddPoint(2, "Two");
  layer().AddPoint(3.0, 1.0, 0);
  layer().AddModif();
  UndoModule::FinishHeldStep();
  const int32_t n = UndoModule::NbrTempoUndo;
  ASSERT_EQ(n, 2);
  EXPECT_EQ(NamesOfTheStepFile(UndoModule::TempoFile(n)), 1u);
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(n)), one);
  EXPECT_TRUE(FilesOfTheirOwn().isEmpty()) << FilesOfTheirOwn().join(' ').toStdString();
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(DocumentFile::ToBytes(), one);
  EXPECT_TRUE(shell.messages.empty());
}

// A step the system cuts short (a full disk) is taken back and the user
// told; Undo then stops above the change whose step is missing.
TEST_F(RecoveryCopyWatch, AStepWrittenBehindThatIsCutShortIsTakenBackAndTold) {
  const WrittenBehind behind;
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  UndoModule::FinishHeldStep();
  const int32_t n = UndoModule::NbrTempoUndo;
  {
    const FileSizeLimit full(64);
    AddPoint(2, "Two");
  }
  UndoModule::FinishHeldStep();
  EXPECT_EQ(UndoModule::NbrTempoUndo, n);
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(n + 1)));
  EXPECT_TRUE(FilesOfTheirOwn().isEmpty()) << FilesOfTheirOwn().join(' ').toStdString();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
  EXPECT_FALSE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Points(), 2);
}

// The watch's copy written behind holds the drawing of its tick; one the
// system cuts short takes no name, leaves no file, and the next chance
// writes the copy.
TEST_F(RecoveryCopyWatch, ACopyWrittenBehindHoldsItsTicksDrawingOrIsWrittenAgain) {
  const WrittenBehind behind;
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  const QByteArray taken = DocumentFile::ToBytes();
  ASSERT_TRUE(TickStartsACopy());
  layer().AddPoint(2.0, 1.0, 0);
  layer().AddModif();
  RecoveryCopy::Finish();
  EXPECT_EQ(CopyOnDisk(), taken);
  {
    const FileSizeLimit full(64);
    ASSERT_TRUE(TickStartsACopy());
    RecoveryCopy::Finish();
  }
  EXPECT_EQ(CopyOnDisk(), taken) << "a copy cut short took the copy's name";
  EXPECT_TRUE(FilesOfTheirOwn().isEmpty()) << FilesOfTheirOwn().join(' ').toStdString();
  EXPECT_TRUE(RecoveryCopy::KeepNow());
  EXPECT_EQ(CopyOnDisk(), DocumentFile::ToBytes());
}

// The current layer is not in the document: each step keeps the one that
// was current when it was taken, and Undo makes it current again.
TEST_F(Undo, UndoGivesBackTheLayerThatWasCurrent) {
  const int32_t second = LayerModule::AddLayer("Second");
  ASSERT_TRUE(LayerModule::MakeCurrentIfLive(second));
  AddPoint(1, "One");  // its step taken with the second layer current
  ASSERT_TRUE(LayerModule::MakeCurrentIfLive(1));
  AddPoint(2, "Two");  // this one with the first
  ASSERT_TRUE(LayerModule::MakeCurrentIfLive(second));
  AddPoint(3, "Three");  // and this one with the second again
  ASSERT_TRUE(LayerModule::MakeCurrentIfLive(1));

  ASSERT_TRUE(UndoModule::RestoreFromUndo());  // before Three
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, second);
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[size_t(second)].get());
  ASSERT_TRUE(UndoModule::RestoreFromUndo());  // before Two
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, 1);
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
  LayerModule::GlobalDrawingStatistics();
  EXPECT_EQ(LayerModule::gNbrPoints, 1);
}

// A copy the disk keeps refusing is not handed the drawing every second
// while nothing changes: the pause grows at each failure. A change is tried
// at the usual pace.
TEST_F(RecoveryCopyWatch, ACopyTheDiskKeepsRefusingIsTriedLessOften) {
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  const FileSizeLimit full(64);
  ASSERT_TRUE(TickStartsACopy());
  RecoveryCopy::Finish();
  EXPECT_NE(CopyOnDisk(), DocumentFile::ToBytes());
  QElapsedTimer clock;
  clock.start();
  bool again = false;
  while (!again && !clock.hasExpired(1500)) {
    again = RecoveryCopy::Tick();
    QThread::msleep(20);
  }
  EXPECT_FALSE(again) << "tried again after " << clock.elapsed() << " ms";
  RecoveryCopy::Finish();
  layer().AddPoint(2.0, 1.0, 0);
  layer().AddModif();
  EXPECT_TRUE(RecoveryCopy::Tick());
  RecoveryCopy::Finish();
}

// Memory the painting was refused, met on one of its threads: the recovery
// watch's next tick tells the user, once, however often it is met soon
// after; the drawing stays as it was.
TEST_F(Undo, MemoryThePaintingWasRefusedIsToldOnce) {
  const QByteArray before = DocumentFile::ToBytes();
  auto told = [&] {
    return std::count_if(shell.messages.begin(), shell.messages.end(),
                         [](const auto& m) { return m.text == ParlanCanvasContainer::StrMemoryShort; });
  };
  std::thread([] { MemoryShortage::Note(); }).join();
  RecoveryCopy::Tick();
  QCoreApplication::processEvents();
  EXPECT_EQ(told(), 1);
  for (int k = 0; k < 3; ++k) {
    MemoryShortage::Note();
    RecoveryCopy::Tick();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(told(), 1);
  EXPECT_FALSE(MemoryShortage::Take());
  EXPECT_EQ(DocumentFile::ToBytes(), before);
  RecoveryCopy::Finish();
}
