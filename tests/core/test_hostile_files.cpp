// Files the program reads and writes besides documents, attacked: a pipe, a
// device or a link in a file's place, a file that cannot be placed on a line
// of the reader, and writes that run out of room (a file-size limit, a full
// filesystem). A read never waits and never takes more than its limit; a
// write either puts every byte in place or leaves the old file whole and
// says so; what the program writes, it reads back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <functional>
#include <utility>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/DocumentFile.h"
#include "document/RecentFiles.h"
#include "listing/ListingRtf.h"
#include "model/pictures/PictureBudget.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "document/PreferencesFile.h"
#include "support/DrawingFixture.h"
#include "update/UpdateSettings.h"

namespace {
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The kind of what stands at `path`, links not followed.
mode_t KindOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class HostileFiles : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    ASSERT_TRUE(home.isValid());
    App::PrefFile = home.filePath("MacPrefsQuillora.txt");
    // A write that succeeds: the failure of an earlier test is no longer
    // held back from the user.
    ASSERT_TRUE(App::WritePreferences());
    QFile::remove(App::PrefFile);
  }
  void TearDown() override {
    App::PrefFile.clear();
    DrawingFixture::TearDown();
  }
  QString Path(const QString& name) const { return home.filePath(name); }
  QString Fifo(const QString& name) const {
    const QString path = Path(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
  }
  QTemporaryDir home;
};

TEST_F(HostileFiles, OnlyARegularFileWithinTheLimitIsOpened) {
  Put(Path("small"), "12345");
  Put(Path("large"), QByteArray(100, 'x'));
  QDir().mkpath(Path("folder"));
  const QString fifo = Fifo("fifo");
  QFile::link(fifo, Path("link to fifo"));
  QFile::link(Path("small"), Path("link to small"));
  using R = RegularFile::Refusal;
  const struct {
    const char* name;
    R why;
  } cases[] = {{"small", R::None},          {"link to small", R::None}, {"large", R::TooLarge}, {"folder", R::NotRegular},
               {"fifo", R::NotRegular},     {"link to fifo", R::NotRegular}, {"missing", R::Missing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    R why = R::None;
    // A pipe with nobody writing would keep a plain open waiting for ever.
    const std::optional<QByteArray> bytes = RegularFile::Read(Path(c.name), 50, &why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(bytes.has_value(), c.why == R::None);
    if (bytes) EXPECT_EQ(*bytes, "12345");
  }
  // A device gives bytes without end; it is not a file to read.
  R why = R::None;
  EXPECT_FALSE(RegularFile::Read("/dev/zero", 50, &why));
  EXPECT_EQ(why, R::NotRegular);
}

TEST_F(HostileFiles, TheUpdateSourceAndPicturesAreReadOnlyFromRegularFiles) {
  // The settings file in this test's own folder, so that no other test
  // meets the pipe.
  const QString oldRoot = Folders::ConfigurationRootOverride;
  Folders::ConfigurationRootOverride = home.path();
  const QString source = UpdateSettings::FilePath();
  ASSERT_TRUE(source.startsWith(home.path()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
  EXPECT_TRUE(UpdateSettings::ReadSource().isEmpty());
  QFile::remove(source);
  Folders::ConfigurationRootOverride = oldRoot;
  const QString fifo = Fifo("picture.png");
  PictureBudget::Missing why = PictureBudget::Missing::Nothing;
  EXPECT_TRUE(PictureBudget::LoadFile(fifo, &why).isNull());
  EXPECT_EQ(why, PictureBudget::Missing::NotFound);
}

// A link or a special file where the preferences go is not the program's to
// replace: the write fails, says so once, and leaves it as it was.
TEST_F(HostileFiles, PreferencesAreNotWrittenOverALinkOrASpecialFile) {
  Put(Path("elsewhere.txt"), "someone else's text");
  const QString fifo = Fifo("a pipe");
  const struct {
    const char* name;
    std::function<void()> make;
    mode_t kind;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(App::PrefFile).constData(), 0600), 0); }, S_IFIFO},
      {"a link to a pipe", [&] { ASSERT_TRUE(QFile::link(fifo, App::PrefFile)); }, S_IFLNK},
      {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/null", App::PrefFile)); }, S_IFLNK},
      {"a link to a file", [&] { ASSERT_TRUE(QFile::link(Path("elsewhere.txt"), App::PrefFile)); }, S_IFLNK},
      {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(Path("nothing"), App::PrefFile)); }, S_IFLNK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(App::PrefFile);
    c.make();
    shell.messages.clear();
    EXPECT_FALSE(App::WritePreferences());
    EXPECT_FALSE(App::WritePreferences());
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "MacPrefsQuillora.txt. Write error.");
    EXPECT_EQ(KindOf(App::PrefFile), c.kind);
    EXPECT_EQ(KindOf(fifo), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(KindOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(Bytes(Path("elsewhere.txt")), "someone else's text");
    EXPECT_FALSE(QFile::exists(Path("nothing")));
    // Once the place is free again, the file is written and the next
    // failure is told again.
    QFile::remove(App::PrefFile);
    EXPECT_TRUE(App::WritePreferences());
    EXPECT_EQ(KindOf(App::PrefFile), static_cast<mode_t>(S_IFREG));
    QFile::remove(App::PrefFile);
  }
}

// What the writer makes, the reader takes back: the recent list holds what
// the menu shows, and a path longer than any the system opens is not kept,
// so that the largest preferences the program can make still read.
TEST_F(HostileFiles, TheLargestPreferencesTheProgramMakesReadBack) {
  QStringList longest;
  for (int i = 0; i < OpenRecentModule::kMaxRecents; ++i)
    longest << "/" + QString(PreferencesFile::kMaxPathBytes - 8, QChar(u'a' + i)) + "/p.qora";
  for (const bool withHuge : {false, true}) {
    SCOPED_TRACE(withHuge ? "paths of 60,000 bytes among them" : "the longest paths kept");
    OpenRecentModule::InitRecents();
    for (const QString& path : longest) {
      if (withHuge) OpenRecentModule::AddRecent("/" + QString(30000, QChar(u'é')) + path);
      OpenRecentModule::AddRecent(path);
    }
    // The menu keeps its ten, the huge ones among them.
    ASSERT_EQ(OpenRecentModule::NbrRecents, OpenRecentModule::kMaxRecents);
    const QStringList kept = withHuge ? longest.mid(5) : longest;
    ASSERT_TRUE(App::WritePreferences());
    const QByteArray bytes = Bytes(App::PrefFile);
    EXPECT_LE(bytes.size(), PreferencesFile::kMaxBytes);
    OpenRecentModule::InitRecents();
    shell.messages.clear();
    App::ReadPreferences();
    EXPECT_TRUE(shell.messages.empty());
    QStringList read;
    for (const QString& path : OpenRecentModule::FilePathName) read << path;
    EXPECT_EQ(read, kept);
  }
  // A file that announces more than the menu holds reads as far as it goes
  // and is written back within the limits.
  const QByteArray huge = QByteArray("/") + QByteArray(70000, 'z') + "\n";
  QByteArray grown = PreferencesFile::Compose();
  const qsizetype at = grown.indexOf("NbrRecents\n");
  ASSERT_GE(at, 0);
  OpenRecentModule::InitRecents();
  PreferencesFile::Apply(grown.left(at) + "NbrRecents\n8\n" + huge.repeated(8) + grown.mid(grown.indexOf("\n", at + 11) + 1));
  ASSERT_TRUE(App::WritePreferences());
  EXPECT_LT(Bytes(App::PrefFile).size(), 10000);
}

// ---- Writes that run out of room -------------------------------------------

struct Writer {
  const char* name;
  QString file;
  std::function<bool()> write;
};

class FullDisk : public HostileFiles {
protected:
  // Every writer of a user's file, each over a small file it wrote before,
  // with more than fits in `room` bytes. The cases where Qt 6.4's commit()
  // alone let a cut file through are those smaller than its 16 KiB buffer.
  std::vector<Writer> Writers(const QString& folder) {
    App::PrefFile = folder + "/MacPrefsQuillora.txt";
    OpenRecentModule::InitRecents();
    return {
        {"preferences", App::PrefFile, [] { return App::WritePreferences(); }},
        {"listing as RTF", folder + "/Listing.rtf",
         [folder] {
           QString error;
           return ListingRtf::WriteWhole(folder + "/Listing.rtf", QByteArray(9000, 'r'), &error);
         }},
        {"document", folder + "/Plan.qora",
         [folder] {
           const QByteArray bytes(9000, 'd');
           return DocumentFile::SaveBytes(folder + "/Plan.qora", bytes);
         }},
        {"document given up (undo step, recovery copy)", folder + "/Step.qora",
         [folder] {
           QByteArray bytes(9000, 's');
           const bool written = DocumentFile::SaveBytes(folder + "/Step.qora", std::move(bytes));
           EXPECT_TRUE(bytes.isEmpty());
           return written;
         }},
        {"update source", folder + "/Morvane/UpdateSource.json",
         [folder] {
           const QString oldRoot = Folders::ConfigurationRootOverride;
           Folders::ConfigurationRootOverride = folder;
           const bool written = UpdateSettings::WriteSource(QUrl("https://example.org/" + QString(200, 'v') + ".json"));
           Folders::ConfigurationRootOverride = oldRoot;
           return written;
         }},
    };
  }
  // Writes each writer's old file, then runs it with `limited` in force:
  // it fails, keeps the old file and leaves nothing beside it.
  void ExpectEveryWriterKeepsTheOldFile(const QString& folder, const std::function<void(bool)>& limited) {
    QDir().mkpath(folder + "/Morvane");
    for (const Writer& w : Writers(folder)) {
      SCOPED_TRACE(w.name);
      Put(w.file, "old");
      const QString place = QFileInfo(w.file).absolutePath();
      const QStringList before = QDir(place).entryList(QDir::Files | QDir::Hidden);
      shell.messages.clear();
      if (w.name == std::string("preferences")) OpenRecentModule::AddRecent("/" + QString(1000, 'p') + ".qora");
      limited(true);
      const bool written = w.write();
      limited(false);
      EXPECT_FALSE(written);
      EXPECT_EQ(Bytes(w.file), "old");
      EXPECT_EQ(QDir(place).entryList(QDir::Files | QDir::Hidden), before);
      if (w.name == std::string("preferences")) {
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "MacPrefsQuillora.txt. Write error.");
      }
    }
  }
};

TEST_F(FullDisk, AWriterOverAFileSizeLimitKeepsTheOldFile) {
  // Past the limit a write fails as on a full disk (the signal it would
  // raise is ignored, as the program's writes must survive it).
  const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  ExpectEveryWriterKeepsTheOldFile(home.path(), [&](bool on) {
    rlimit small = before;
    small.rlim_cur = on ? 100 : before.rlim_cur;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  });
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
}

TEST_F(FullDisk, AWriterOnAFullFilesystemKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "a small filesystem of its own needs the superuser (run as root to test it)";
  // The mount is seen by this thread alone: its own mount namespace, with
  // nothing shared back to the system's.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no mount namespace of its own here: " << std::strerror(errno);
  const QString mountPoint = Path("small");
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  const QByteArray point = QFile::encodeName(mountPoint);
  if (::mount("quillora-test", point.constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small filesystem: " << std::strerror(errno);
  ExpectEveryWriterKeepsTheOldFile(mountPoint, [&](bool on) {
    // Filled to the last block while the writer runs; emptied after.
    const QString filler = mountPoint + "/filler";
    if (!on) {
      QFile::remove(filler);
      return;
    }
    QFile fill(filler);
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'f');
    while (fill.write(block) == block.size() && fill.flush()) {
    }
  });
  ::umount2(point.constData(), MNT_DETACH);
}
}  // namespace
