// The snapshot files an interrupted run leaves, found and deleted.
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "platform/Folders.h"
#include "support/ScriptedShell.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A home of the test's own while it lives: the tests below empty the undo
// folders' root and count on folder 1 being free, which another test process
// running at the same time (ctest -j) would take from the shared home.
class OwnHome {
public:
  OwnHome() : before_(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home_.path())); }
  ~OwnHome() { qputenv("HOME", before_); }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

private:
  QTemporaryDir home_;
  QByteArray before_;
};
}  // namespace

TEST(UndoSnapshots, FoundCountingUpWithoutAGapThenDeleted) {
  ScriptedShell shell;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  UndoModule::AppTempoFolder = dir.filePath("TempoQuillora");
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder, dir.filePath("TempoQuillora"));
  int32_t n = 7;
  EXPECT_FALSE(UndoModule::TempoFileWasLeft(n));
  EXPECT_EQ(n, -1);

  for (int k : {1, 2, 3, 5}) Touch(UndoModule::TempoFile(k));
  EXPECT_TRUE(UndoModule::TempoFile(2).endsWith("/Quillora2.qora"));
  EXPECT_TRUE(UndoModule::TempoFileWasLeft(n));
  EXPECT_EQ(n, 3);  // 5 lies beyond the gap

  UndoModule::NbrTempoUndo = n;
  UndoModule::HelpTag = {"a", "b", "c"};
  CGraphModule::LastStroreForUndoMessage = "Undo until Segment";
  UndoModule::DeleteAllTempo();
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_TRUE(UndoModule::HelpTag.empty());
  EXPECT_TRUE(CGraphModule::LastStroreForUndoMessage.isEmpty());
  for (int k : {1, 2, 3}) EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(k)));
  EXPECT_TRUE(QFile::exists(UndoModule::TempoFile(5)));
  EXPECT_EQ(shell.adjustMenus, 1);
  UndoModule::AppTempoFolder.clear();
}

// Each running copy of the program takes an undo folder that no other holds;
// the folder of a copy that is gone is taken over with what it left.
TEST(UndoSnapshots, EachRunTakesAFolderNoOtherRunHolds) {
  ScriptedShell shell;
  OwnHome home;
  QStandardPaths::setTestModeEnabled(true);
  const QString root = Folders::UndoFolder();
  ASSERT_TRUE(root.startsWith(QString::fromLocal8Bit(qgetenv("HOME"))));
  QDir(root).removeRecursively();
  UndoModule::AppTempoFolder.clear();
  UndoModule::CreateTempoFolder();
  const QString first = UndoModule::AppTempoFolder;
  EXPECT_EQ(first, QDir(Folders::UndoFolder()).filePath("1"));
  // While this run holds folder 1, another finds it taken.
  UndoModule::AppTempoFolder.clear();
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder, QDir(root).filePath("2"));

  // A lock whose process is gone is taken over, with the snapshots left.
  const QString gone = QDir(root).filePath("3");
  QDir().mkpath(gone);
  {
    QFile lock(QDir(gone).filePath("running.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(0x7FFFFFF0) + "\ncore_tests\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  Touch(QDir(gone).filePath("Quillora1.qora"));
  // Folder 1 is free again (this run gave it up for 2), but the folder a
  // gone copy left its drawing in comes first.
  UndoModule::AppTempoFolder.clear();
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder, gone);
  int32_t n = 0;
  EXPECT_TRUE(UndoModule::TempoFileWasLeft(n));
  EXPECT_EQ(n, 1);
  UndoModule::AppTempoFolder.clear();
}

// What stands in a lock's place and is no lock (a folder, a pipe, a link to
// a pipe) holds nothing: the folder is taken with the drawing it holds, the
// stray thing is gone, and a pipe is not waited on.
TEST(UndoSnapshots, AFolderOrAPipeInTheLocksPlaceDoesNotHoldTheFolder) {
  ScriptedShell shell;
  OwnHome home;
  QStandardPaths::setTestModeEnabled(true);
  const QString root = Folders::UndoFolder();
  ASSERT_TRUE(root.startsWith(QString::fromLocal8Bit(qgetenv("HOME"))));
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString pipe = elsewhere.filePath("a pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString left = QDir(root).filePath("1"), lock = QDir(left).filePath("running.lock");
  const struct {
    const char* name;
    std::function<bool()> make;
  } strays[] = {
      {"a folder", [&] { return QDir().mkpath(lock + "/inside") && QFile(lock + "/inside/file").open(QIODevice::WriteOnly); }},
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; }},
      {"a link to a pipe", [&] { return QFile::link(pipe, lock); }},
  };
  for (const auto& stray : strays) {
    SCOPED_TRACE(stray.name);
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(left));
    ASSERT_TRUE(stray.make());
    Touch(QDir(left).filePath("Quillora1.qora"));
    EXPECT_TRUE(UndoModule::IsStrayLock(lock));
    UndoModule::AppTempoFolder.clear();
    UndoModule::CreateTempoFolder();
    EXPECT_EQ(UndoModule::AppTempoFolder, left);
    int32_t n = 0;
    EXPECT_TRUE(UndoModule::TempoFileWasLeft(n));
    // This run's own lock now stands there; the pipe a link reached stays.
    EXPECT_TRUE(QFileInfo(lock).isFile());
    EXPECT_FALSE(QFileInfo(lock).isSymLink());
    EXPECT_FALSE(UndoModule::IsStrayLock(lock));
    EXPECT_TRUE(QFileInfo::exists(pipe));
    // Taken by this run now: another start finds it held.
    UndoModule::AppTempoFolder.clear();
    UndoModule::CreateTempoFolder();
    EXPECT_NE(UndoModule::AppTempoFolder, left);
  }
  UndoModule::AppTempoFolder.clear();
}
