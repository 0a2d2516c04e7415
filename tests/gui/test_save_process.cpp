// File > Save for real, in the program as a process of its own: run by an
// ordinary user on a document the user made read-only, the save refuses and
// leaves it whole; killed while its temporary file is written, the save
// leaves that file for the next start to remove, and nothing else: a copy
// the user made beside the document, named alike, stays.
#include "document/DocumentFile.h"
#include "document/InterruptedSaves.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "session/ModuleReset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool PutBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString Script(const QTemporaryDir& home, const QStringList& lines) {
  const QString path = home.filePath("script");
  PutBytes(path, lines.join('\n').toUtf8() + "\n");
  return path;
}

// The program in `home` (its configuration, data and runtime folders
// there), offscreen; with `ordinary`, as the superuser, it runs as the
// user "nobody", to whom `home` is given.
class Program {
public:
  Program(const QTemporaryDir& home, bool ordinary) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QDir().mkpath(home.filePath("runtime"));
    ::chmod(QFile::encodeName(home.filePath("runtime")).constData(), 0700);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (ordinary && ::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      const std::filesystem::path top(QFile::encodeName(home.path()).toStdString());
      ::lchown(top.c_str(), uid, gid);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
        ::lchown(entry.path().c_str(), uid, gid);
      process_.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(99);
      });
    }
  }
  void Start(const QString& script) { process_.start(QUILLORA_PROGRAM, {"--script", script}); }
  void Open(const QString& document, const QString& script) {
    process_.start(QUILLORA_PROGRAM, {document, "--script", script});
  }
  bool Finish() {
    if (process_.waitForFinished(180000)) return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    process_.kill();
    process_.waitForFinished(5000);
    return false;
  }
  QProcess& process() { return process_; }

private:
  QProcess process_;
};

// Temporary files of a save of `name` in `folder`.
QStringList Temporaries(const QString& folder, const QString& name) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)
      .filter(QRegularExpression("^" + QRegularExpression::escape(name) + "\\.[A-Za-z0-9]{6}$"));
}

class SaveProcess : public OpenedProgram {
protected:
  // A document of `segments` segments, as the program writes it; the
  // drawing in this process is left new.
  static QByteArray Document(int segments) {
    using namespace CGraphModule;
    ModuleState::ResetAll(ModuleState::NewDrawing());
    TLayer& layer = LayerModule::Current();
    for (int k = 0; k < segments; ++k) {
      const double x = k % 200, y = (k / 200) % 150;
      layer.AddSegment(layer.AddPoint(x, y, Point | Standard), layer.AddPoint(x + 3.5, y + 1.25, Point | Standard),
                       Segment | Standard);
    }
    const QByteArray bytes = DocumentFile::ToBytes();
    ModuleState::ResetAll(ModuleState::NewDrawing());
    return bytes;
  }
};
}  // namespace

// A document of the user's own made read-only (chmod 444), as an ordinary
// user and as whoever runs the tests (the superuser, whom the system would
// let write it, in CI): File > Save says it could not write because the
// file is read-only, and the file keeps its bytes and its mode.
TEST_F(SaveProcess, AReadOnlyDocumentIsNotSavedOver) {
  for (const bool ordinary : {true, false}) {
    SCOPED_TRACE(ordinary ? "an ordinary user" : "the user running the tests");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString plan = home.filePath("plan.qora"), log = home.filePath("log");
    const QByteArray before = Document(3);
    ASSERT_TRUE(PutBytes(plan, before));
    Program run(home, ordinary);
    ASSERT_EQ(::chmod(QFile::encodeName(plan).constData(), 0444), 0);
    // OK to the message the save shows.
    run.Open(plan, Script(home, {"log " + log, "answer 1", "menu MenuSegment", "click 100 100", "click 300 200",
                                "save " + plan, "quit"}));
    EXPECT_TRUE(run.Finish());
    EXPECT_EQ(Bytes(plan), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(plan).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    if (::geteuid() != 0) EXPECT_EQ(st.st_uid, ::geteuid());
    const QString told = QString::fromUtf8(Bytes(log));
    EXPECT_TRUE(told.contains("Write error. File: plan.qora")) << told.toStdString();
    EXPECT_TRUE(told.contains("The file is read-only.")) << told.toStdString();
    EXPECT_TRUE(told.contains("The drawing is still open: it can be saved elsewhere with Save As.")) << told.toStdString();
    EXPECT_TRUE(Temporaries(home.path(), "plan.qora").isEmpty());
  }
}

// File > Save of a large document killed (-9) as soon as its temporary file
// is made. Started again at once, the program removes that file, however
// recent, and the save's note; a copy the user made meanwhile beside the
// document, "plan.qora.backup", stays.
TEST_F(SaveProcess, AStartAfterASaveKilledHalfWayRemovesOnlyItsTemporaryFile) {
  const QByteArray large = Document(40000);
  ASSERT_GT(large.size(), 1 << 20);
  QString temporary;
  for (int round = 0; round < 8 && temporary.isEmpty(); ++round) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString plan = home.filePath("plan.qora");
    ASSERT_TRUE(PutBytes(plan, large));
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(home.path()).constData(), IN_CREATE), 0);
    Program run(home, false);
    run.Open(plan, Script(home, {"save " + plan, "wait 30000", "quit"}));
    ASSERT_TRUE(run.process().waitForStarted(20000));
    // Killed the moment the save's temporary file appears.
    bool killed = false;
    QElapsedTimer clock;
    clock.start();
    while (!killed && clock.elapsed() < 120000) {
      pollfd wait{watch, POLLIN, 0};
      if (::poll(&wait, 1, 200) <= 0) continue;
      alignas(inotify_event) char events[8192];
      const ssize_t n = ::read(watch, events, sizeof events);
      for (ssize_t at = 0; at < n && !killed;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && QByteArray(event->name).startsWith("plan.qora.")) {
          ::kill(static_cast<pid_t>(run.process().processId()), SIGKILL);
          killed = true;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::close(watch);
    ASSERT_TRUE(killed) << "the save made no temporary file";
    run.process().waitForFinished(20000);
    const QStringList left = Temporaries(home.path(), "plan.qora");
    // Killed too late (the save had ended): once more.
    if (left.isEmpty()) continue;
    ASSERT_EQ(left.size(), 1);
    temporary = home.filePath(left[0]);
    EXPECT_EQ(Bytes(plan), large);
    QString note;
    const QDir undo(home.filePath("data/Morvane/Quillora/TempoQuillora"));
    for (const QFileInfo& folder : undo.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (QFile::exists(InterruptedSaves::NoteFile(folder.filePath()))) note = InterruptedSaves::NoteFile(folder.filePath());
      // A copy the killed run forked to write for it may hold the folder a
      // moment longer: the next start is made once it is free.
      QLockFile lock(folder.filePath() + "/running.lock");
      lock.setStaleLockTime(0);
      QElapsedTimer held;
      held.start();
      while (!lock.tryLock(0) && held.elapsed() < 20000) QThread::msleep(50);
      lock.unlock();
    }
    ASSERT_FALSE(note.isEmpty()) << "the save left no note";
    // The save began a minute and a half ago; the user's copy was made
    // twenty seconds after, and is named as a temporary file could be.
    const QString backup = plan + ".backup";
    ASSERT_TRUE(QFile::copy(plan, backup));
    auto age = [](const QString& path, int seconds) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
    };
    age(note, 90);
    age(backup, 70);
    Program again(home, false);
    again.Start(Script(home, {"answer 7", "answer 7", "answer 7", "quit"}));
    EXPECT_TRUE(again.Finish());
    EXPECT_FALSE(QFile::exists(temporary)) << "the cut temporary file stays";
    EXPECT_FALSE(QFile::exists(note)) << "the note stays";
    EXPECT_EQ(Bytes(backup), large) << "the user's copy was removed";
    EXPECT_EQ(Bytes(plan), large);
  }
  ASSERT_FALSE(temporary.isEmpty()) << "every save ended before it could be killed";
}
