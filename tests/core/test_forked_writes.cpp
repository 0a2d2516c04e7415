// A large drawing's undo step and recovery copy are written by a copy of the
// program (a fork). Whatever became of the copy's exit status (the program
// started with SIGCHLD ignored, so that the system reaps the copy itself),
// the file is judged by what the copy wrote: a file written whole counts,
// one changed after the copy ended does not.
#include "document/DocumentFile.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "document/DrawingAside.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"
#include "support/DrawingFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// While it lives, SIGCHLD is ignored, as a launcher may leave it: the
// system reaps every copy as it ends, and no wait finds its status.
class ChildSignalIgnored {
public:
  ChildSignalIgnored() { previous_ = std::signal(SIGCHLD, SIG_IGN); }
  ~ChildSignalIgnored() { std::signal(SIGCHLD, previous_); }

private:
  void (*previous_)(int) = SIG_DFL;
};

// Whether this process has a child (a copy still writing).
bool HasAChild() {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(task + "/children"));
    if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty()) return true;
  }
  return false;
}
bool UntilNoChild() {
  QElapsedTimer clock;
  clock.start();
  while (HasAChild()) {
    if (clock.hasExpired(20000)) return false;
    QThread::msleep(2);
  }
  return true;
}

// Read by a copy of the program as it was when the copy was made: the copy
// stops itself once it has reported its file whole, and never ends.
void StopAfterTheReport() { ::raise(SIGSTOP); }

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class ForkedWrites : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    App::AppFullName = "Quillora";
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    DrawingAside::kBehindFromSlots = 0;
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    DrawingAside::kBehindFromSlots = was_;
    DrawingFixture::TearDown();
  }
  // A command that adds a point at (x, 1), undoable as `name`.
  void AddPoint(double x, const QString& name) {
    UndoModule::StoreCommandForUndo(name);
    layer().AddPoint(x, 1.0, 0);
    layer().AddModif();
  }

private:
  int64_t was_ = DrawingAside::kBehindFromSlots;
};

// The command's step and the watch's copy, both written by a copy of the
// program reaped by the system, are kept: no message, the step's Undo gives
// the drawing back, the copy holds the drawing.
TEST_F(ForkedWrites, UnderAnIgnoredSigchldTheStepAndTheCopyAreKept) {
  const ChildSignalIgnored ignored;
  RecoveryCopy::Forget();
  AddPoint(1, "One");
  const QByteArray one = DocumentFile::ToBytes();
  AddPoint(2, "Two");
  UndoModule::FinishHeldStep();
  ASSERT_EQ(UndoModule::NbrTempoUndo, 2);
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(2)), one);
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text.toStdString();

  QElapsedTimer clock;
  clock.start();
  bool started = false;
  while (!started && !clock.hasExpired(3000)) {
    started = RecoveryCopy::Tick();
    if (!started) QThread::msleep(20);
  }
  ASSERT_TRUE(started);
  RecoveryCopy::Finish();
  EXPECT_EQ(Bytes(UndoModule::CurrentCopyFile()), DocumentFile::ToBytes());

  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(DocumentFile::ToBytes(), one);
}

// The copy reaped by the system, its file is read against what it reported:
// one byte changed after the copy ended (the same size) and the file does
// not count; left as written, it does, and it holds the drawing.
TEST_F(ForkedWrites, AReapedCopysFileIsJudgedByWhatItHolds) {
  const ChildSignalIgnored ignored;
  for (int k = 0; k < 40; ++k) layer().AddPoint(double(k), 1.0, 0);
  const QByteArray drawing = DocumentFile::ToBytes();
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed ? "changed after" : "as written");
    const std::shared_ptr<DrawingAside::Writing> w = DrawingAside::StartBehind(UndoModule::AppTempoFolder);
    ASSERT_TRUE(w);
    ASSERT_TRUE(UntilNoChild());
    const QDir folder(UndoModule::AppTempoFolder);
    const QStringList files = folder.entryList({QStringLiteral("HeldStep-*.tmp")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = folder.filePath(files.first());
    if (changed) {
      const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY);
      ASSERT_GE(fd, 0);
      const char x = '\x5a' ^ drawing.at(drawing.size() / 2);
      ASSERT_EQ(::pwrite(fd, &x, 1, drawing.size() / 2), 1);
      ::close(fd);
    }
    const QString named = folder.filePath(QStringLiteral("named.qora"));
    EXPECT_EQ(DrawingAside::MoveTo(*w, named), !changed);
    EXPECT_EQ(Bytes(named), changed ? QByteArray() : drawing);
    QFile::remove(named);
  }
}

// A copy that has reported its file whole and then does not end (stuck on a
// lock another thread held when it was made) is not waited for for ever:
// it is stopped, and its file counts by what it holds against the report.
TEST_F(ForkedWrites, ACopyThatDoesNotEndAfterItsReportIsStoppedAndItsFileCounts) {
  for (int k = 0; k < 40; ++k) layer().AddPoint(double(k), 1.0, 0);
  const QByteArray drawing = DocumentFile::ToBytes();
  DrawingAside::AfterTheReport = &StopAfterTheReport;
  const std::shared_ptr<DrawingAside::Writing> w = DrawingAside::StartBehind(UndoModule::AppTempoFolder);
  DrawingAside::AfterTheReport = nullptr;
  ASSERT_TRUE(w);
  const QString named = QDir(UndoModule::AppTempoFolder).filePath(QStringLiteral("named.qora"));
  EXPECT_TRUE(DrawingAside::MoveTo(*w, named));
  EXPECT_EQ(Bytes(named), drawing);
  EXPECT_TRUE(UntilNoChild()) << "the stopped copy was left";
  QFile::remove(named);
}
