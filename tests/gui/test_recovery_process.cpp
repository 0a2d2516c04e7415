// Recovery after a crash, for real: the program runs as a process of its
// own, changes the drawing through its commands, is killed, and started
// again; the drawing comes back as it was before the last command.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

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
}  // namespace

TEST(CrashRecovery, AKilledRunLosesAtMostTheLastCommand) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString before = home.filePath("before-last.qora");
  const QString ready = home.filePath("ready");
  {
    ProgramProcess run(home);
    run.Start(Script(home, "first", {
        "menu MenuSegment", "click 100 100", "click 300 200",
        "menu MenuSegment", "click 120 260", "click 320 240",
        "dump " + before,
        "menu MenuCirclePos", "click 200 200", "click 260 200", "click 200 140",
        "ready " + ready}));
    ASSERT_TRUE(run.process().waitForStarted(20000));
    ASSERT_TRUE(WaitForFile(ready, 60000)) << "the first run did not get through its script";
    ::kill(static_cast<pid_t>(run.process().processId()), SIGKILL);
    ASSERT_TRUE(run.process().waitForFinished(20000));
    EXPECT_EQ(run.process().exitStatus(), QProcess::CrashExit);
  }
  const QString recovered = home.filePath("recovered.qora");
  {
    ProgramProcess run(home);
    // Yes to "An old file was found. Do you wish to load it ?"
    run.Start(Script(home, "second", {"answer 6", "dump " + recovered, "quit"}));
    ASSERT_TRUE(run.process().waitForFinished(60000));
    EXPECT_EQ(run.process().exitCode(), 0);
  }
  const QByteArray expected = Bytes(before), got = Bytes(recovered);
  ASSERT_GT(expected.size(), 5);
  EXPECT_EQ(got, expected);
  // The snapshots of the killed run are gone once recovered.
  const QDir undo(home.filePath("data/Morvane/Quillora/TempoQuillora/1"));
  EXPECT_TRUE(undo.entryList({"Quillora*.qora"}, QDir::Files).isEmpty()) << undo.path().toStdString();
}
