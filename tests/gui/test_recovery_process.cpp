// Recovery after a crash, for real: the program runs as a process of its
// own, changes the drawing through its commands, is killed, and started
// again; the drawing comes back as it was after the last thing drawn. What an
// interrupted run left that cannot be read (an empty snapshot, a folder in
// a snapshot's place, a lock file that says nothing) neither hides what can
// be read nor is asked about at every start.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {
class ProgramProcess {
public:
  explicit ProgramProcess(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  }
  void Start(const QString& script) { process_.start(QUILLORA_PROGRAM, {"--script", script}); }
  void Open(const QString& document, const QString& script) {
    process_.start(QUILLORA_PROGRAM, {document, "--script", script});
  }
  // Runs `script` to its end ("quit"): false when the program did not get
  // there (a question nobody answers keeps it waiting) or did not end well.
  bool RunToEnd(const QString& script) {
    Start(script);
    return Finish();
  }
  bool Finish() {
    // Wide: a sanitizer build on two busy cores starts many times slower.
    if (process_.waitForFinished(180000)) return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    process_.kill();
    process_.waitForFinished(5000);
    return false;
  }
  QProcess& process() { return process_; }

private:
  QProcess process_;
};

QString Script(const QTemporaryDir& home, const QString& name, const QStringList& lines) {
  const QString path = home.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Text);
  file.write(lines.join('\n').toUtf8() + "\n");
  return path;
}

bool WaitForFile(const QString& path, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(path)) {
    if (clock.elapsed() > ms) return false;
    QThread::msleep(50);
  }
  return true;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

// The undo folders of the runs started in `home`, and the first of them.
QString UndoRoot(const QTemporaryDir& home) { return home.filePath("data/Morvane/Quillora/TempoQuillora"); }
QString UndoFolder(const QTemporaryDir& home) { return UndoRoot(home) + "/1"; }

const char* const kQuestion = "An old file was found. Do you wish to load it ?";

// A document of one segment, as the program writes it (drawn in a home of
// its own, whose undo folder it leaves behind).
QByteArray ASegment() {
  QTemporaryDir home;
  const QString path = home.filePath("segment.qora");
  ProgramProcess run(home);
  EXPECT_TRUE(run.RunToEnd(Script(home, "segment", {"menu MenuSegment", "click 100 100", "click 300 200",
                                                    "dump " + path, "quit"})));
  return Bytes(path);
}
}  // namespace

TEST(CrashRecovery, AKilledRunComesBackAsItWasAfterItsLastElement) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString last = home.filePath("last.qora");
  const QString ready = home.filePath("ready");
  {
    ProgramProcess run(home);
    run.Start(Script(home, "first", {
        "menu MenuSegment", "click 100 100", "click 300 200",
        "menu MenuSegment", "click 120 260", "click 320 240",
        "menu MenuCirclePos", "click 200 200", "click 260 200", "click 200 140",
        "dump " + last,
        "ready " + ready}));
    ASSERT_TRUE(run.process().waitForStarted(20000));
    ASSERT_TRUE(WaitForFile(ready, 60000)) << "the first run did not get through its script";
    // Killed as soon as the copy of its drawing holds the circle: within
    // about a second of the last click.
    const QString copy = UndoFolder(home) + "/QuilloraCurrent.qora";
    QElapsedTimer clock;
    clock.start();
    while (Bytes(copy) != Bytes(last) && clock.elapsed() < 15000) QThread::msleep(20);
    EXPECT_EQ(Bytes(copy), Bytes(last)) << "the drawing was not kept within seconds";
    ::kill(static_cast<pid_t>(run.process().processId()), SIGKILL);
    ASSERT_TRUE(run.process().waitForFinished(20000));
    EXPECT_EQ(run.process().exitStatus(), QProcess::CrashExit);
  }
  const QString recovered = home.filePath("recovered.qora");
  {
    ProgramProcess run(home);
    // Yes to "An old file was found. Do you wish to load it ?", then No to
    // saving the recovered drawing on quitting.
    EXPECT_TRUE(run.RunToEnd(Script(home, "second", {"answer 6", "answer 7", "dump " + recovered, "close"})));
  }
  const QByteArray expected = Bytes(last), got = Bytes(recovered);
  ASSERT_GT(expected.size(), 5);
  EXPECT_EQ(got, expected);
  // What the killed run left is gone once recovered, and the quit left
  // nothing.
  const QDir undo(UndoFolder(home));
  EXPECT_TRUE(undo.entryList({"Quillora*.qora"}, QDir::Files).isEmpty()) << undo.path().toStdString();
}

// An empty newest snapshot beside a good older one: Yes gives the older one,
// and the next start asks nothing.
TEST(CrashRecovery, TheNewestSnapshotThatReadsComesBack) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray good = ASegment();
  ASSERT_GT(good.size(), 5);
  Put(UndoFolder(home) + "/Quillora1.qora", good);
  Put(UndoFolder(home) + "/Quillora2.qora", QByteArray());
  const QString recovered = home.filePath("recovered.qora"), log = home.filePath("log");
  ProgramProcess first(home);
  // Yes to the question, then No to saving the recovered drawing on quitting.
  EXPECT_TRUE(first.RunToEnd(Script(home, "first", {"answer 6", "answer 7", "log " + log, "dump " + recovered, "close"})));
  EXPECT_EQ(Bytes(recovered), good);
  const QStringList told = QString::fromUtf8(Bytes(log)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(told.size(), 2) << Bytes(log).toStdString();
  EXPECT_EQ(told[0], kQuestion);
  QFile::remove(log);
  ProgramProcess second(home);
  EXPECT_TRUE(second.RunToEnd(Script(home, "second", {"log " + log, "close"})));
  EXPECT_TRUE(Bytes(log).isEmpty()) << Bytes(log).toStdString();
}

// What can be neither read nor deleted (a folder in a snapshot's place, a
// lone empty snapshot) is told once, whatever the answer, kept aside, and
// never asked about again.
TEST(CrashRecovery, ALeftoverThatCannotBeReadOrDeletedIsToldOnce) {
  struct Case {
    const char* name;
    bool folder;
    int answer;
  };
  for (const Case& k : {Case{"folder, No", true, 7}, Case{"folder, Yes", true, 6}, Case{"empty, Yes", false, 6}}) {
    SCOPED_TRACE(k.name);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString left = UndoFolder(home) + "/Quillora1.qora";
    if (k.folder)
      ASSERT_TRUE(QDir().mkpath(left + "/inside"));
    else
      Put(left, QByteArray());
    const QString log = home.filePath("log");
    ProgramProcess first(home);
    EXPECT_TRUE(first.RunToEnd(
        Script(home, "first", {"answer " + QString::number(k.answer), "answer 1", "log " + log, "close"})));
    const QStringList told = QString::fromUtf8(Bytes(log)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(told.size(), 2) << Bytes(log).toStdString();
    EXPECT_EQ(told[0], kQuestion);
    EXPECT_TRUE(told[1].startsWith("Files left by an earlier run could not be read or deleted")) << told[1].toStdString();
    // Kept where the message said.
    const QString aside = told[1].section(": ", -1);
    EXPECT_TRUE(QFileInfo::exists(aside + "/Quillora1.qora")) << aside.toStdString();
    QFile::remove(log);
    ProgramProcess second(home);
    EXPECT_TRUE(second.RunToEnd(Script(home, "second", {"log " + log, "close"})));
    EXPECT_TRUE(Bytes(log).isEmpty()) << Bytes(log).toStdString();
  }
}

// A lock file that says nothing (empty, garbage), or a folder, a pipe or a
// link in the lock's place, was left by no running copy: its folder is
// taken and its snapshot offered (a pipe is not waited on).
TEST(CrashRecovery, ALockThatCannotBeReadDoesNotOrphanItsSnapshots) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray good = ASegment();
  const QString lock = UndoFolder(home) + "/running.lock";
  const struct {
    const char* name;
    std::function<void()> make;
  } locks[] = {
      {"an empty file", [&] { Put(lock, QByteArray()); }},
      {"garbage", [&] { Put(lock, QByteArray("\x01garbage\xff")); }},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lock + "/inside")); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); }},
      {"a link to a pipe",
       [&] {
         const QString pipe = home.filePath("a pipe");
         if (!QFileInfo::exists(pipe)) ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
         ASSERT_TRUE(QFile::link(pipe, lock));
       }},
  };
  for (const auto& l : locks) {
    SCOPED_TRACE(l.name);
    QDir(UndoFolder(home)).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(UndoFolder(home)));
    l.make();
    Put(UndoFolder(home) + "/Quillora1.qora", good);
    const QString recovered = home.filePath("recovered.qora"), log = home.filePath("log");
    QFile::remove(recovered);
    QFile::remove(log);
    ProgramProcess run(home);
    EXPECT_TRUE(run.RunToEnd(Script(home, "run", {"answer 6", "answer 7", "log " + log, "dump " + recovered, "close"})));
    EXPECT_EQ(Bytes(recovered), good);
    EXPECT_TRUE(QString::fromUtf8(Bytes(log)).startsWith(QString(kQuestion) + "\n")) << Bytes(log).toStdString();
    EXPECT_FALSE(QFile::exists(UndoFolder(home) + "/Quillora1.qora"));
  }
}

// A document of 40 GB on the command line (a sparse file: no room taken) is
// refused at once at start, and the program runs on.
TEST(CrashRecovery, AHugeDocumentOnTheCommandLineIsRefusedAtStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  for (const QByteArray& head : {QByteArray(), QByteArray::fromHex("0e00000000")}) {
    SCOPED_TRACE(head.size());
    const QString path = home.filePath("sparse-40g.qora"), log = home.filePath("log");
    QFile::remove(log);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(head);
      ASSERT_TRUE(f.resize(qint64{40} << 30));
    }
    ProgramProcess run(home);
    QElapsedTimer clock;
    clock.start();
    run.Open(path, Script(home, "run", {"answer 1", "log " + log, "dump " + home.filePath("after.qora"), "quit"}));
    EXPECT_TRUE(run.Finish());
    // A start that read 40 GB would take far longer; a slow machine does not.
    EXPECT_LT(clock.elapsed(), 120000);
    const QString told = QString::fromUtf8(Bytes(log));
    EXPECT_TRUE(told.contains(head.isEmpty() ? "is a too old version" : "Read error.")) << told.toStdString();
    QFile::remove(path);
  }
}

// Killed during a drag, a run leaves the drag's step file (as large as the
// drawing) in its undo folder, and perhaps the recovery copy it was
// writing: the next start removes them and offers the copy of the drawing
// left all the same; such a file that comes while a run works goes at its
// quit.
TEST(CrashRecovery, TheStepFileOfADragKilledHalfWayGoesAtTheNextStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString ready = home.filePath("ready");
  const QDir undo(UndoFolder(home));
  auto stepFiles = [&] { return undo.entryList({"HeldStep-*.tmp"}, QDir::Files | QDir::Hidden); };
  {
    ProgramProcess run(home);
    run.Start(Script(home, "first", {"menu MenuSegment", "click 100 100", "click 300 200", "wait 1500",
                                     "held 300 200 340 260", "ready " + ready}));
    ASSERT_TRUE(run.process().waitForStarted(20000));
    ASSERT_TRUE(WaitForFile(ready, 60000)) << "the first run did not get through its script";
    QElapsedTimer clock;
    clock.start();
    while (stepFiles().isEmpty() && clock.elapsed() < 15000) QThread::msleep(20);
    ::kill(static_cast<pid_t>(run.process().processId()), SIGKILL);
    ASSERT_TRUE(run.process().waitForFinished(20000));
  }
  ASSERT_FALSE(stepFiles().isEmpty()) << "the drag wrote no step aside";
  // Kept aside, to come back while a later run works, as if that killed
  // copy had left it then.
  const QString step = stepFiles().first();
  const QByteArray stepBytes = Bytes(undo.filePath(step));
  // What the recovery gives back: the copy of the drawing the run left.
  const QByteArray left = Bytes(undo.filePath("QuilloraCurrent.qora"));
  ASSERT_GT(left.size(), 5);
  const QString recovered = home.filePath("recovered.qora"), log = home.filePath("log");
  {
    ProgramProcess run(home);
    // Yes to the recovery; then the run ends as a crash would, leaving its
    // folder as the start left it.
    EXPECT_TRUE(run.RunToEnd(Script(home, "second", {"answer 6", "log " + log, "dump " + recovered, "quit"})));
  }
  EXPECT_TRUE(stepFiles().isEmpty()) << stepFiles().join(", ").toStdString();
  // The script's drag is not seen by the window system, so that the copy
  // may have been taken half way through it, its moving point marked as
  // such: the drawing is the same, that mark aside.
  EXPECT_EQ(Bytes(recovered).size(), left.size());
  EXPECT_TRUE(QString::fromUtf8(Bytes(log)).startsWith(QString(kQuestion) + "\n")) << Bytes(log).toStdString();
  // The quit removes such a file too.
  const QString started = home.filePath("started"), planted = home.filePath("planted");
  {
    ProgramProcess run(home);
    run.Start(Script(home, "third", {"answer 6", "answer 7", "ready " + started, "waitfor " + planted, "close"}));
    ASSERT_TRUE(WaitForFile(started, 60000)) << "the third run did not start";
    Put(undo.filePath(step), stepBytes);
    Put(planted, QByteArray());
    EXPECT_TRUE(run.Finish());
  }
  EXPECT_TRUE(undo.entryList({"HeldStep-*.tmp", "Quillora*.qora"}, QDir::Files | QDir::Hidden).isEmpty())
      << undo.entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
}
