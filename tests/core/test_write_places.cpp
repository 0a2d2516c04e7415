// What every writer of the user's files finds at the name it is given: a
// regular file (reached through a link or not) is replaced and a free name
// is written, but a pipe, a device, a link to either or a link to nothing is
// not the program's to replace. Writing there would swap the node for a
// regular file holding the drawing; the writer refuses with its write error
// and leaves what stands there as it was. Each writer is driven the way the
// user drives it: Save As and Save, the PNG and JPEG exports, the listing's
// RTF.
#include "document/FileCommands.h"
#include "document/PreferencesFile.h"
#include "document/PrintCommands.h"
#include "listing/LogWindowState.h"
#include "platform/WholeFile.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_print_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>
#include <iostream>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// The kind of what stands at `path`, links not followed; 0 for nothing.
mode_t KindOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WritePlaces : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    ListingTexts::SetLangage(0);
    LogW::Reset();
    DrawPlus();
    // A device node of this test's own, the same as /dev/null: the machine's
    // own would be lost to a writer that replaces what a link reaches.
    device = Path("null-device");
    haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fifo = Path("a pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Put(Path("elsewhere"), "someone else's text");
  }
  void TearDown() override {
    LogW::Reset();
    OutputFixture::TearDown();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  static void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  // The places a writer must leave alone, made at `path`, with the kind
  // they stand as.
  struct Place {
    const char* name;
    std::function<bool(const QString&)> make;
    mode_t kind;
  };
  std::vector<Place> Refused() {
    std::vector<Place> places = {
        {"a pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, S_IFIFO},
        {"a link to a pipe", [this](const QString& p) { return QFile::link(fifo, p); }, S_IFLNK},
        {"a link to nothing", [this](const QString& p) { return QFile::link(Path("nothing"), p); }, S_IFLNK},
    };
    if (haveDevice)
      places.push_back({"a link to a device", [this](const QString& p) { return QFile::link(device, p); }, S_IFLNK});
    return places;
  }
  // Neither the pipe nor the device nor the file another link reaches was
  // touched, and no file came where the dangling link points.
  void ExpectNothingElseTouched() {
    EXPECT_EQ(KindOf(fifo), static_cast<mode_t>(S_IFIFO));
    if (haveDevice) EXPECT_EQ(KindOf(device), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(Bytes(Path("elsewhere")), "someone else's text");
    EXPECT_EQ(KindOf(Path("nothing")), 0u);
  }

  QTemporaryDir dir;
  QString device, fifo;
  bool haveDevice = false;
};

// One writer as the user starts it, on the file `path` (chosen in its save
// dialog, or the document's own file for Save); true when it said it wrote.
struct Writer {
  const char* name;
  const char* extension;
  std::function<bool(const QString&)> write;
  // The start of the message that reports its failure.
  std::function<QString(const QString&)> failure;
};

std::vector<Writer> Writers(ScriptedShell& shell) {
  auto saveAs = [&shell](const QString& path) {
    shell.files = {path};
    return App::DoMenuSaveAsMetafile();
  };
  auto documentError = [](const QString& path) { return "Write error. File: " + QFileInfo(path).fileName(); };
  auto pictureError = [](const QString& path) {
    return ParlanCanvasContainer::StrWriteError + QFileInfo(path).fileName() + ".";
  };
  auto picture = [&shell](void (*command)(TCanvas&)) {
    return [&shell, command](const QString& path) {
      shell.files = {path};
      shell.messages.clear();
      command(CGraphModule::LiveCanvas());
      return shell.messages.empty();
    };
  };
  return {
      {"Save As", ".qora", saveAs, documentError},
      // The document's file became something else since it was saved.
      {"Save", ".qora",
       [](const QString& path) {
         CGraphModule::CurrentMetaFileFolderItem = path;
         return App::DoMenuSaveMetafile();
       },
       documentError},
      {"Save picture as PNG", ".png", picture(App::DoSavePicturePNG), pictureError},
      {"Save picture as JPEG", ".jpg", picture(App::DoSavePictureJPG), pictureError},
      {"Save the listing", ".rtf",
       [&shell](const QString& path) {
         shell.files = {path};
         shell.messages.clear();
         LogW::SaveLog();
         return shell.messages.empty();
       },
       [](const QString&) { return ListingTexts::StrCannotSaveLog; }},
  };
}
}  // namespace

TEST_F(WritePlaces, NoWriterReplacesAPipeADeviceOrWhatALinkReaches) {
  if (!haveDevice) std::cerr << "no device node can be made here: the device case is left out\n";
  for (const Writer& writer : Writers(shell)) {
    for (const Place& place : Refused()) {
      SCOPED_TRACE(std::string(writer.name) + " onto " + place.name);
      const QString path = Path(QString("Target") + writer.extension);
      QFile::remove(path);
      ASSERT_TRUE(place.make(path));
      shell.messages.clear();
      EXPECT_FALSE(writer.write(path));
      EXPECT_EQ(shell.messages.size(), 1u);
      if (!shell.messages.empty())
        EXPECT_TRUE(shell.messages[0].text.startsWith(writer.failure(path))) << shell.messages[0].text.toStdString();
      EXPECT_EQ(KindOf(path), place.kind);
      ExpectNothingElseTouched();
      // Nothing was left beside it either (a temporary file of the save).
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).filter("Target").size(), 1)
          << QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).join(", ").toStdString();
      QFile::remove(path);
    }
  }
}

// A regular file is what the writers are for: reached through a link, the
// file is written and the link stays; a free name is written as a new file.
TEST_F(WritePlaces, ARegularFileIsWrittenThroughALinkAndAFreeNameAnew) {
  for (const Writer& writer : Writers(shell)) {
    SCOPED_TRACE(writer.name);
    const QString path = Path(QString("Target") + writer.extension);
    const QString behind = Path(QString("Behind") + writer.extension);
    QFile::remove(path);
    Put(behind, "old");
    ASSERT_TRUE(QFile::link(behind, path));
    shell.messages.clear();
    EXPECT_TRUE(writer.write(path));
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(KindOf(path), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(KindOf(behind), static_cast<mode_t>(S_IFREG));
    EXPECT_GT(Bytes(behind).size(), 100);
    QFile::remove(path);
    EXPECT_TRUE(writer.write(path));
    EXPECT_EQ(KindOf(path), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(Bytes(path), Bytes(behind));
    ExpectNothingElseTouched();
  }
}

// The writer underneath the undo steps, the recovery copy and the update
// settings refuses the same places.
TEST_F(WritePlaces, TheWholeFileWriterRefusesAnythingButARegularFile) {
  for (const Place& place : Refused()) {
    SCOPED_TRACE(place.name);
    const QString path = Path("Quillora1.qora");
    QFile::remove(path);
    ASSERT_TRUE(place.make(path));
    EXPECT_FALSE(WholeFile::Save(path, QByteArray("step")));
    EXPECT_FALSE(WholeFile::Save(path, QByteArray(1000, 's')));
    EXPECT_EQ(KindOf(path), place.kind);
    ExpectNothingElseTouched();
  }
  QDir().mkpath(Path("a folder"));
  EXPECT_FALSE(WholeFile::Save(Path("a folder"), QByteArray("step")));
  EXPECT_EQ(KindOf(Path("a folder")), static_cast<mode_t>(S_IFDIR));
}

namespace {
// Puts at `path`, in one step (a rename), a link to `to`, or with an empty
// `to` a regular file of the user's own: what another process does to the
// name while a writer runs.
bool Switch(const QString& path, const QString& to) {
  const QString aside = path + ".switch";
  QFile::remove(aside);
  if (to.isEmpty()) {
    QFile file(aside);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("the user's own");
  } else if (!QFile::link(to, aside)) {
    return false;
  }
  return ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) == 0;
}

// The preferences writer, on the file `path`; true when it said it wrote.
bool WritePrefs(ScriptedShell& shell, const QString& path) {
  App::PrefFile = path;
  shell.messages.clear();
  const bool written = App::WritePreferences();
  App::PrefFile.clear();
  return written;
}

// Every writer that is handed the name, each as the user starts it,
// the preferences writer and the writer under the undo steps among them.
std::vector<Writer> EveryWriter(ScriptedShell& shell) {
  std::vector<Writer> writers = Writers(shell);
  writers.push_back({"the preferences", ".txt", [&shell](const QString& path) { return WritePrefs(shell, path); },
                     [](const QString& path) { return QFileInfo(path).fileName(); }});
  writers.push_back({"an undo step", ".qora",
                     [&shell](const QString& path) {
                       shell.messages.clear();
                       return WholeFile::Save(path, QByteArray(4000, 's'));
                     },
                     nullptr});
  return writers;
}

// The switch made by the tests' hook, once, at the next rename onto
// `target` (a save notes its document in the undo folder first).
struct SwitchAtRename {
  SwitchAtRename(QString to, QString target) : to_(std::move(to)), target_(std::move(target)) {
    WholeFile::BeforeRename = [this](const QString& resolved) {
      if (done_ || QFileInfo(resolved).fileName() != QFileInfo(target_).fileName()) return;
      done_ = true;
      resolved_ = resolved;
      EXPECT_TRUE(Switch(resolved, to_)) << resolved.toStdString();
    };
  }
  ~SwitchAtRename() { WholeFile::BeforeRename = nullptr; }
  SwitchAtRename(const SwitchAtRename&) = delete;
  SwitchAtRename& operator=(const SwitchAtRename&) = delete;
  QString to_, target_, resolved_;
  bool done_ = false;
};
}  // namespace

// The name a writer looked at turns, between that look and the rename, into
// a link to a pipe or to someone else's file, or a pipe itself: every writer
// refuses with its write error, and what now stands at the name stays,
// neither the pipe nor the other file touched. The name given may be the
// file itself, a free name, or (for all but the preferences, which follow
// no link) a link to the file, which the writer resolved before it looked.
TEST_F(WritePlaces, ANameSwitchedBetweenTheLookAndTheRenameIsRefused) {
  const struct {
    const char* name;
    bool free;
    bool throughLink;
  } starts[] = {{"the file", false, false}, {"a free name", true, false}, {"a link to the file", false, true}};
  const QString linkToPipe = Path("link to a pipe");
  ASSERT_TRUE(QFile::link(fifo, linkToPipe));
  const struct {
    const char* name;
    QString to;
    mode_t kind;
  } switches[] = {{"a link to a pipe", fifo, S_IFLNK}, {"a link to another file", Path("elsewhere"), S_IFLNK},
                  {"a link to a link to a pipe", linkToPipe, S_IFLNK}};
  for (const Writer& writer : EveryWriter(shell)) {
    for (const auto& start : starts) {
      const bool prefs = QString(writer.name) == "the preferences";
      if (prefs && start.throughLink) continue;
      for (const auto& to : switches) {
        SCOPED_TRACE(std::string(writer.name) + ", " + start.name + ", switched to " + to.name);
        const QString path = Path(QString("Target") + writer.extension);
        const QString behind = Path(QString("Behind") + writer.extension);
        QFile::remove(path);
        QFile::remove(behind);
        if (start.throughLink) {
          Put(behind, "old");
          ASSERT_TRUE(QFile::link(behind, path));
        } else if (!start.free) {
          Put(path, "old");
        }
        const QString resolved = start.throughLink ? behind : path;
        SwitchAtRename hook(to.to, resolved);
        shell.messages.clear();
        EXPECT_FALSE(writer.write(path));
        ASSERT_TRUE(hook.done_) << "the writer never came to its rename";
        EXPECT_EQ(hook.resolved_, resolved);
        // (The preferences writer tells a failure once, until it writes again.)
        if (writer.failure && !(prefs && shell.messages.empty())) {
          ASSERT_EQ(shell.messages.size(), 1u) << shell.messages.back().text.toStdString();
          EXPECT_TRUE(shell.messages[0].text.startsWith(writer.failure(path))) << shell.messages[0].text.toStdString();
        }
        EXPECT_EQ(KindOf(resolved), to.kind);
        EXPECT_EQ(QFile::symLinkTarget(resolved), QFileInfo(to.to).absoluteFilePath());
        if (start.throughLink) EXPECT_EQ(KindOf(path), static_cast<mode_t>(S_IFLNK));
        EXPECT_EQ(KindOf(linkToPipe), static_cast<mode_t>(S_IFLNK));
        ExpectNothingElseTouched();
        // No temporary file was left beside it.
        const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(beside.filter(QRegularExpression("^(Target|Behind).*\\.[A-Za-z0-9]{6}$")).size(), 0)
            << beside.join(", ").toStdString();
        QFile::remove(path);
        QFile::remove(behind);
      }
    }
  }
}

// The same race for real: another thread switches the name over and over,
// between a link to a file of the user's and a link to a pipe (for the
// preferences, between the user's own file and a link to another file),
// while each writer writes many times. The pipe is never replaced, the
// other file never written, and no name but the file is ever replaced.
TEST_F(WritePlaces, ANameSwitchedOverAndOverWhileTheWritersRunIsNeverWrittenThrough) {
  for (const Writer& writer : EveryWriter(shell)) {
    SCOPED_TRACE(writer.name);
    const bool prefs = QString(writer.name) == "the preferences";
    const QString path = Path(QString("Raced") + writer.extension);
    const QString behind = Path(QString("RacedBehind") + writer.extension);
    Put(behind, "old");
    ASSERT_TRUE(Switch(path, prefs ? QString() : behind));
    std::atomic<bool> stop{false};
    std::atomic<int> switched{0};
    std::thread other([&] {
      for (bool toFile = false; !stop; toFile = !toFile) {
        Switch(path, toFile ? (prefs ? QString() : behind) : (prefs ? Path("elsewhere") : fifo));
        ++switched;
      }
    });
    int written = 0;
    const int runs = QString(writer.name) == "an undo step" || prefs ? 300 : 60;
    for (int k = 0; k < runs; ++k) written += writer.write(path) ? 1 : 0;
    stop = true;
    other.join();
    EXPECT_GT(switched.load(), 1);
    EXPECT_EQ(KindOf(fifo), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(Bytes(Path("elsewhere")), "someone else's text");
    // What stands at the name is one of the two the other thread puts
    // there, never a file of the writer's in a link's place.
    if (!prefs) EXPECT_EQ(KindOf(path), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(KindOf(behind), static_cast<mode_t>(S_IFREG));
    const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(beside.filter(QRegularExpression("^Raced.*\\.[A-Za-z0-9]{6}$")).size(), 0) << beside.join(", ").toStdString();
    EXPECT_LE(written, runs);
    QFile::remove(path);
    QFile::remove(behind);
    QFile::remove(path + ".switch");
  }
}

namespace {
// The superuser may write any file: as the superuser, the test that calls
// this runs again, whole, in a process of its own of the user "nobody"
// (its folders made there anew, that user's own); true when it passed.
bool PassedAsOrdinaryUser() {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = QString("%1.%2").arg(test->test_suite_name(), test->name());
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", "/tmp");
  env.remove("XDG_RUNTIME_DIR");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setChildProcessModifier([uid, gid] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(99);
  });
  process.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=" + name});
  const bool ended = process.waitForFinished(240000);
  const QByteArray output = process.readAll();
  if (!ended) process.kill();
  const bool passed = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                      output.contains("[  PASSED  ] 1 test");
  if (!passed) std::cerr << output.toStdString();
  return passed;
}

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool PutBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
}  // namespace

// A file of the user's own made read-only (chmod 444) is the user's word
// that it stays as it is: the rename a writer ends with needs only the
// folder's permission, so that each writer asks the system whether the file
// itself may be written. Run as an ordinary user (as the superuser, who
// may write any file, the test runs again as one): every writer refuses with its message,
// and the file keeps its bytes and its mode, reached through a link or not.
TEST_F(WritePlaces, NoWriterReplacesAFileTheUserMayNotWrite) {
  if (::geteuid() == 0) {
    EXPECT_TRUE(PassedAsOrdinaryUser());
    return;
  }
  const QByteArray own = "the user's own, made read-only";
  for (const Writer& writer : EveryWriter(shell)) {
    const bool prefs = QString(writer.name) == "the preferences";
    for (const bool throughLink : {false, true}) {
      if (prefs && throughLink) continue;
      SCOPED_TRACE(std::string(writer.name) + (throughLink ? " through a link" : ""));
      const QString path = Path(QString("Locked") + writer.extension);
      const QString behind = Path(QString("LockedBehind") + writer.extension);
      const QString file = throughLink ? behind : path;
      QFile::remove(path);
      QFile::remove(behind);
      ASSERT_TRUE(PutBytes(file, own));
      ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
      if (throughLink) ASSERT_TRUE(QFile::link(behind, path));
      shell.messages.clear();
      EXPECT_FALSE(writer.write(path));
      if (writer.failure && !(prefs && shell.messages.empty())) {
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_TRUE(shell.messages[0].text.startsWith(writer.failure(path))) << shell.messages[0].text.toStdString();
      }
      EXPECT_EQ(Bytes(file), own);
      EXPECT_EQ(ModeOf(file), 0444u);
      EXPECT_EQ(KindOf(path), throughLink ? static_cast<mode_t>(S_IFLNK) : static_cast<mode_t>(S_IFREG));
      const QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
      EXPECT_TRUE(beside.filter(QRegularExpression("^Locked.*\\.[A-Za-z0-9]{6}$")).isEmpty())
          << beside.join(", ").toStdString();
      // Made writable again, it is written.
      ::chmod(QFile::encodeName(file).constData(), 0644);
      EXPECT_TRUE(writer.write(path));
      EXPECT_NE(Bytes(file), own);
      QFile::remove(path);
      QFile::remove(behind);
    }
  }
}

// Every name the system accepts can be saved: a name too long to take the
// temporary file's seven more bytes gives the temporary file a name cut short
// (between two characters), in the same folder.
TEST_F(WritePlaces, EveryWriterSavesUnderTheLongestNamesTheSystemTakes) {
  for (const Writer& writer : EveryWriter(shell)) {
    const QString extension = writer.extension;
    for (const int length : {248, 249, 252, 255}) {
      for (const bool twoByteLetters : {false, true}) {
        // Two-byte letters after one byte, so that the cut falls inside one.
        QString name = twoByteLetters ? QString("x") : QString();
        while (QFile::encodeName(name + extension).size() + (twoByteLetters ? 2 : 1) <= length)
          name += twoByteLetters ? QChar(0xE9) : QChar('n');
        while (QFile::encodeName(name + extension).size() < length) name += 'n';
        name += extension;
        SCOPED_TRACE(std::string(writer.name) + ", " + std::to_string(length) + " bytes" +
                     (twoByteLetters ? " of two-byte letters" : ""));
        ASSERT_EQ(QFile::encodeName(name).size(), length);
        const QString path = Path(name);
        shell.messages.clear();
        EXPECT_TRUE(writer.write(path));
        EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text.toStdString();
        EXPECT_GT(Bytes(path).size(), 0);
        // Written again over itself, and nothing left beside it.
        EXPECT_TRUE(writer.write(path));
        const QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(beside.filter(QRegularExpression("^[nx\\x{e9}]{100}")).join(", ").toStdString(), name.toStdString());
        QFile::remove(path);
      }
    }
  }
}
