// A large drawing's undo steps and recovery copy are written by copies of
// the program (forks), for real: the program runs as a process of its own
// on a document large enough for them. Started with SIGCHLD ignored (as
// some launchers leave it, through exec), every such write is kept and an
// idle program writes nothing more; killed while a copy writes, the copy
// ends with it and holds nothing of it, so that a start at once offers the
// drawing left.
#include "document/DocumentFile.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "session/ModuleReset.h"
#include "canvas/TCanvas.h"
#include "document/UndoModule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/types.h>

using namespace CGraphModule;

namespace {
// The question at the start for what a run left, naming the document it
// had open.
const char* const kQuestionOfLarge = "An old file of the document large.qora was found. Do you wish to load it ?";

// The program on `script` (and `document`) in a home of the test's own;
// with `ignoreChildSignal`, started with SIGCHLD ignored, which its exec
// keeps.
void Launch(QProcess& process, const QTemporaryDir& home, const QString& document, const QStringList& script,
            bool ignoreChildSignal = false) {
  const QString path = home.filePath("script");
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
  file.write(script.join('\n').toUtf8() + "\n");
  file.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (ignoreChildSignal) process.setChildProcessModifier([] { ::signal(SIGCHLD, SIG_IGN); });
  QStringList arguments;
  if (!document.isEmpty()) arguments << document;
  process.start(QUILLORA_PROGRAM, arguments << "--script" << path);
}
bool Finished(QProcess& process) {
  // Wide: a sanitizer build on two busy cores starts many times slower.
  if (process.waitForFinished(180000)) return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  process.kill();
  process.waitForFinished(5000);
  return false;
}
void KillNow(QProcess& process) {
  ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
  process.waitForFinished(20000);
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
// Waits until `holds` is true, `ms` at most.
bool Within(int ms, const std::function<bool()>& holds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.hasExpired(ms)) return false;
    QThread::msleep(1);
  }
  return true;
}

QString UndoFolder(const QTemporaryDir& home, int k = 1) {
  return home.filePath("data/Morvane/Quillora/TempoQuillora/" + QString::number(k));
}

// A document of `segments` segments over the paper, as the program writes
// it: with their points, three slots each, beyond the size from which a copy
// of the program writes the drawing.
QByteArray ManySegments(int segments) {
  ModuleState::ResetOptions fresh;
  fresh.language = 0;
  fresh.backdrop = QSize(400, 300);
  TRectDbl window;
  window.Set(0, 40, 0, 30);
  fresh.userWindow = window;
  ModuleState::ResetAll(fresh);
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < segments; ++k) {
    const double x = (k % 400) * 0.1, y = (k / 400 % 300) * 0.1;
    L.AddSegment(L.AddPoint(x, y, Point | Standard), L.AddPoint(x + 1, y + 0.5, Point | Standard), Segment | Standard);
  }
  const QByteArray bytes = DocumentFile::ToBytes();
  LayerModule::CurrentLayer = nullptr;
  LayerModule::ClipLayer = nullptr;
  LayerModule::Layers.clear();
  CGraphModule::CurCanvas.clear();
  return bytes;
}

// The copies of the program that `pid` runs now (made by its main thread).
QList<pid_t> CopiesOf(qint64 pid) {
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
  QList<pid_t> copies;
  if (!children.open(QIODevice::ReadOnly)) return copies;
  for (const QByteArray& word : children.readAll().split(' '))
    if (!word.trimmed().isEmpty()) copies << static_cast<pid_t>(word.trimmed().toLong());
  return copies;
}
// Whether `pid` is gone (or only waits to be reaped).
bool Gone(pid_t pid) {
  const QByteArray stat = Bytes(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype close = stat.lastIndexOf(')');
  return stat.isEmpty() || (close > 0 && stat.size() > close + 2 && stat.at(close + 2) == 'Z');
}
int DescriptorsOf(pid_t pid) {
  return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::System | QDir::NoDotAndDotDot).size());
}
}  // namespace

// SIGCHLD ignored through exec: the first command's step and the recovery
// copy are kept (no message), the step's writer held up until after the
// copy is named, an idle program writes no copy again, and after a kill the
// next start offers the drawing.
TEST(ForkedWritesProcess, UnderAnIgnoredSigchldEveryWriteIsKept) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString document = home.filePath("large.qora"), last = home.filePath("last.qora");
  const QString ready = home.filePath("ready"), log = home.filePath("log");
  ASSERT_TRUE(Put(document, ManySegments(8000)));
  const QDir undo(UndoFolder(home));
  const QString copy = undo.filePath("QuilloraCurrent.qora");
  {
    QProcess run;
    Launch(run, home, document,
           // Answers for messages that should not come, so that they do not
           // hold the script up.
           {"answer 1", "answer 1", "log " + log, "menu MenuSegment", "click 100 100", "click 300 200", "dump " + last, "ready " + ready,
            "wait 60000"},
           true);
    ASSERT_TRUE(run.waitForStarted(20000));
    // The copy of the program writing the command's step is held still a
    // while, as a loaded machine may leave it: the copy for recovery, made
    // later, may then be named first.
    const qint64 pid = run.processId();
    Within(60000, [&] { return !CopiesOf(pid).isEmpty() || QFile::exists(ready); });
    const QList<pid_t> stepWriters = CopiesOf(pid);
    for (const pid_t writer : stepWriters) ::kill(writer, SIGSTOP);
    ASSERT_TRUE(Within(60000, [&] { return QFile::exists(ready); })) << "the run did not get through its script";
    Within(3000, [&] { return Bytes(copy) == Bytes(last); });
    for (const pid_t writer : stepWriters) ::kill(writer, SIGCONT);
    EXPECT_TRUE(Within(60000, [&] { return Bytes(copy) == Bytes(last); })) << "no copy of the drawing was kept";
    // The command's step and the copy are written by copies of the program
    // side by side, each named as its own ends: on a loaded machine the
    // step, begun first, may still be on its way once the copy is named.
    // Every copy of the program ends, and every file it wrote is named (no
    // step's file is left), within the minute a copy is given.
    const QStringList left = [&] {
      Within(90000, [&] { return CopiesOf(pid).isEmpty() && undo.entryList({"HeldStep-*.tmp"}, QDir::Files | QDir::Hidden).isEmpty(); });
      return undo.entryList({"HeldStep-*.tmp"}, QDir::Files | QDir::Hidden);
    }();
    EXPECT_TRUE(CopiesOf(pid).isEmpty()) << "a copy of the program is still writing";
    EXPECT_TRUE(left.isEmpty()) << "left: " << left.join(", ").toStdString();
    // Idle: no copy is written again (nor one written and thrown away).
    QSet<QString> written;
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(2500)) {
      for (const QString& name : undo.entryList({"HeldStep-*.tmp"}, QDir::Files | QDir::Hidden)) written << name;
      QThread::msleep(2);
    }
    EXPECT_TRUE(written.isEmpty()) << QStringList(written.values()).join(", ").toStdString();
    KillNow(run);
  }
  EXPECT_TRUE(Bytes(log).isEmpty()) << Bytes(log).toStdString();
  const QString recovered = home.filePath("recovered.qora"), told = home.filePath("told");
  QProcess again;
  Launch(again, home, QString(), {"answer 6", "answer 7", "log " + told, "dump " + recovered, "close"});
  EXPECT_TRUE(Finished(again));
  EXPECT_TRUE(QString::fromUtf8(Bytes(told)).startsWith(QString(kQuestionOfLarge) + "\n")) << Bytes(told).toStdString();
  EXPECT_EQ(Bytes(recovered), Bytes(last));
}

// Killed while a copy of it writes (held still, so that it would outlive
// the program): the copy ends with the program, the undo folder's lock is
// free at once, and a start right after offers the drawing left there.
TEST(ForkedWritesProcess, AKillDuringAForkedWriteLeavesTheDrawingWithinReach) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString document = home.filePath("large.qora"), ready = home.filePath("ready");
  ASSERT_TRUE(Put(document, ManySegments(8000)));
  pid_t copy = 0;
  {
    QProcess run;
    Launch(run, home, document,
           {"menu MenuSegment", "click 100 100", "click 300 200", "wait 2500", "ready " + ready, "menu MenuSegment",
            "click 120 260", "click 320 240", "wait 60000"});
    ASSERT_TRUE(run.waitForStarted(20000));
    ASSERT_TRUE(Within(60000, [&] { return QFile::exists(ready); })) << "the run did not get through its script";
    const qint64 pid = run.processId();
    ASSERT_TRUE(Within(15000, [&] { return !CopiesOf(pid).isEmpty(); })) << "no copy wrote the drawing";
    copy = CopiesOf(pid).first();
    // Held still as soon as it set itself up (its own descriptors alone
    // left), or soon, still writing: it would then outlive the program as
    // long as it is held.
    ::kill(copy, SIGSTOP);
    for (int round = 0; round < 10 && DescriptorsOf(copy) > 6; ++round) {
      ::kill(copy, SIGCONT);
      QThread::usleep(500);
      ::kill(copy, SIGSTOP);
    }
    KillNow(run);
  }
  EXPECT_TRUE(Within(2000, [&] { return Gone(copy); })) << "the copy outlived the program";
  {
    QLockFile lock(UndoFolder(home) + "/running.lock");
    lock.setStaleLockTime(0);
    EXPECT_TRUE(lock.tryLock(0)) << "the folder's lock is still held";
  }
  const QString recovered = home.filePath("recovered.qora"), told = home.filePath("told");
  QProcess again;
  Launch(again, home, QString(), {"answer 6", "answer 7", "log " + told, "dump " + recovered, "close"});
  EXPECT_TRUE(Finished(again));
  if (!Gone(copy)) ::kill(copy, SIGKILL);
  EXPECT_TRUE(QString::fromUtf8(Bytes(told)).startsWith(QString(kQuestionOfLarge) + "\n")) << Bytes(told).toStdString();
  EXPECT_GT(Bytes(recovered).size(), Bytes(document).size() / 2);
  EXPECT_FALSE(QFileInfo::exists(UndoFolder(home, 2))) << "the start took another undo folder";
}
