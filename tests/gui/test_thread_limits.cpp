// The program under a launcher's limit of tasks (RLIMIT_NPROC, as a pids
// cgroup, a container or a session's TasksMax gives), for real: started as
// an ordinary user who may have only so many threads and processes, on a
// drawing of 30,000 elements, it draws, saves, undoes and draws again, keeps
// its recovery copy, and once killed, a start under the same limit offers
// the drawing as it was. Threads and copies of the program that cannot be
// had are done without: the work is done on fewer threads or in the
// program itself.
#include "document/DocumentFile.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "session/ModuleReset.h"
#include "canvas/TCanvas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// A user no process runs as: root's limit of tasks is not enforced, and an
// existing user's processes would count against it.
uid_t LimitedUser(int limit) { return static_cast<uid_t>(61000 + (::getpid() % 400) * 10 + limit); }

// A child that could not take the user (no right to): the test is skipped.
constexpr int kNoUser = 97;

QByteArray LimitsBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool LimitsWithin(int ms, const std::function<bool()>& holds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.hasExpired(ms)) return false;
    QThread::msleep(20);
  }
  return true;
}

// 10,000 segments with their points: 30,000 elements, beyond the size from
// which copies of the program write the drawing.
QByteArray ThirtyThousandElements() {
  ModuleState::ResetOptions fresh;
  fresh.language = 0;
  fresh.backdrop = QSize(400, 300);
  TRectDbl window;
  window.Set(0, 40, 0, 30);
  fresh.userWindow = window;
  ModuleState::ResetAll(fresh);
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 10000; ++k) {
    const double x = (k % 400) * 0.1, y = (k / 400 % 300) * 0.1;
    using namespace CGraphModule;
    L.AddSegment(L.AddPoint(x, y, Point | Standard), L.AddPoint(x + 1, y + 0.5, Point | Standard), Segment | Standard);
  }
  const QByteArray bytes = DocumentFile::ToBytes();
  LayerModule::CurrentLayer = nullptr;
  LayerModule::ClipLayer = nullptr;
  LayerModule::Layers.clear();
  CGraphModule::CurCanvas.clear();
  return bytes;
}

// The program on `script` (and `document`), as `user` with at most `limit`
// tasks, in a home of its own.
void StartLimited(QProcess& process, const QString& home, uid_t user, int limit, const QString& document,
                  const QStringList& script) {
  const QString path = home + "/script-" + QString::number(qHash(script.join('\n')));
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
  file.write(script.join('\n').toUtf8() + "\n");
  file.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_DATA_HOME", home + "/data");
  env.insert("XDG_CACHE_HOME", home + "/cache");
  env.insert("XDG_RUNTIME_DIR", home + "/runtime");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setChildProcessModifier([user, limit] {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                             ::setresuid(user, user, user) != 0))
      ::_exit(kNoUser);
    const rlimit tasks{rlim_t(limit), rlim_t(limit)};
    if (::setrlimit(RLIMIT_NPROC, &tasks) != 0) ::_exit(kNoUser);
  });
  QStringList arguments;
  if (!document.isEmpty()) arguments << document;
  process.start(QUILLORA_PROGRAM, arguments << "--script" << path);
}

const char* const kOffered = "An old file was found. Do you wish to load it ?";
}  // namespace

// Under every limit from none to spare to ten tasks: the program starts,
// draws a segment on the large drawing, saves it, undoes it, draws another
// and keeps the copy; killed, it comes back at the next start as drawn.
TEST(ThreadLimits, UnderAFewTasksTheProgramDrawsSavesUndoesAndComesBack) {
  const QByteArray drawing = ThirtyThousandElements();
  for (const int limit : {1, 2, 4, 7, 10}) {
    SCOPED_TRACE("RLIMIT_NPROC " + std::to_string(limit));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const uid_t user = LimitedUser(limit);
    const QString home = dir.path();
    for (const char* sub : {"config", "data", "cache", "runtime"}) QDir(home).mkpath(sub);
    const QString document = home + "/large.qora";
    {
      QFile f(document);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(drawing) == drawing.size());
    }
    if (::geteuid() == 0)
      for (const QString& p : {home, home + "/config", home + "/data", home + "/cache", home + "/runtime"})
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), user, user), 0);
    const QString opened = home + "/opened.qora", drawn = home + "/drawn.qora", saved = home + "/saved.qora",
                  undone = home + "/undone.qora", last = home + "/last.qora", ready = home + "/ready",
                  told = home + "/told";
    const QString copy = home + "/data/Morvane/Quillora/TempoQuillora/1/QuilloraCurrent.qora";
    {
      QProcess run;
      StartLimited(run, home, user, limit, document,
                   {"answer 1", "answer 1", "answer 1", "log " + told, "dump " + opened, "menu MenuSegment",
                    "click 100 100", "click 300 200", "dump " + drawn, "save " + saved, "menu EditUndo",
                    "dump " + undone, "menu MenuSegment", "click 120 260", "click 320 240", "dump " + last,
                    "ready " + ready, "wait 180000"});
      ASSERT_TRUE(run.waitForStarted(20000));
      // Wide: a sanitizer build on two busy cores opens it many times slower.
      const bool through =
          LimitsWithin(240000, [&] { return QFile::exists(ready) || run.state() == QProcess::NotRunning; });
      if (run.state() == QProcess::NotRunning && run.exitCode() == kNoUser) GTEST_SKIP() << "no user to limit";
      ASSERT_TRUE(through && QFile::exists(ready)) << "the run did not get through its script (it "
                                                    << (run.state() == QProcess::NotRunning ? "ended" : "hung") << ")";
      EXPECT_EQ(LimitsBytes(saved), LimitsBytes(drawn)) << "the save does not hold the drawing";
      EXPECT_EQ(LimitsBytes(undone), LimitsBytes(opened)) << "the undo did not give the drawing back";
      EXPECT_GT(LimitsBytes(last).size(), drawing.size() / 2);
      EXPECT_TRUE(LimitsWithin(90000, [&] { return LimitsBytes(copy) == LimitsBytes(last); }))
          << "no recovery copy holds the drawing";
      EXPECT_EQ(run.state(), QProcess::Running) << "the program did not survive its copy";
      ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
      run.waitForFinished(20000);
    }
    EXPECT_TRUE(LimitsBytes(told).isEmpty()) << LimitsBytes(told).toStdString();
    const QString recovered = home + "/recovered.qora", offered = home + "/offered";
    QProcess again;
    StartLimited(again, home, user, limit, QString(),
                 {"answer 6", "answer 7", "log " + offered, "dump " + recovered, "close"});
    ASSERT_TRUE(again.waitForStarted(20000));
    const bool ended = again.waitForFinished(240000);
    if (!ended) again.kill(), again.waitForFinished(5000);
    EXPECT_TRUE(ended && again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0)
        << "the start after the kill did not end well";
    EXPECT_TRUE(QString::fromUtf8(LimitsBytes(offered)).startsWith(QString(kOffered) + "\n"))
        << LimitsBytes(offered).toStdString();
    EXPECT_EQ(LimitsBytes(recovered), LimitsBytes(last)) << "the recovered drawing is not the one drawn";
  }
}
