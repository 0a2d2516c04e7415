// Which undo folder a starting copy takes when several copies ran at once:
// the one holding the newest drawing left by a copy that no longer runs
// (its lock says so), whatever its number; a folder a running copy holds is
// never taken, and with nothing left anywhere the first free folder is.
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "platform/Folders.h"
#include "support/ScriptedShell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void Left(const QString& path, const QDateTime& when) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("drawing");
  ASSERT_TRUE(file.flush());
  ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST(UndoFoldersLeft, TheNewestDrawingOfACopyNoLongerRunningIsTakenFirst) {
  ScriptedShell shell;
  // A home of the test's own: no other test program meets these folders.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  const QString root = Folders::UndoFolder();
  ASSERT_TRUE(root.startsWith(home.path())) << root.toStdString();
  QDir(root).removeRecursively();
  UndoModule::AppTempoFolder.clear();
  const QDateTime now = QDateTime::currentDateTime();
  auto folder = [&](int k) { return QDir(root).filePath(QString::number(k)); };
  // Folder 1 empty (its copy ended well), 2 and 4 left by killed copies, 4
  // the newer; 5 newer still but held by a copy that runs.
  QDir().mkpath(folder(1));
  Left(folder(2) + "/Quillora1.qora", now.addSecs(-600));
  Left(folder(4) + "/QuilloraCurrent.qora", now.addSecs(-60));
  Left(folder(5) + "/Quillora3.qora", now);
  QLockFile running(folder(5) + "/running.lock");
  ASSERT_TRUE(running.tryLock(0));

  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder.toStdString(), folder(4).toStdString());
  EXPECT_EQ(UndoModule::LeftFilesNewestFirst().join(",").toStdString(), (folder(4) + "/QuilloraCurrent.qora").toStdString());
  // The next copy that starts meanwhile takes the next newest.
  UndoModule::AppTempoFolder.clear();
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder.toStdString(), folder(2).toStdString());
  // With nothing left outside the running copies, the first free folder.
  QFile::remove(folder(4) + "/QuilloraCurrent.qora");
  UndoModule::AppTempoFolder.clear();
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder.toStdString(), folder(1).toStdString());
  UndoModule::AppTempoFolder.clear();
  running.unlock();
  qputenv("HOME", oldHome);
}

// The step files killed drags left: a start removes them from the folder it
// takes and from every numbered folder no running copy holds; what is in a
// running copy's folder is that copy's, and what a killed copy drew stays to
// be offered.
TEST(UndoFoldersLeft, AStartRemovesTheStepFilesOfDragsThatNeverEnded) {
  ScriptedShell shell;
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  const QString root = Folders::UndoFolder();
  ASSERT_TRUE(root.startsWith(home.path())) << root.toStdString();
  QDir(root).removeRecursively();
  UndoModule::AppTempoFolder.clear();
  const QDateTime now = QDateTime::currentDateTime();
  auto folder = [&](int k) { return QDir(root).filePath(QString::number(k)); };
  Left(folder(1) + "/Quillora1.qora", now);
  for (int k : {1, 2, 3}) Left(folder(k) + "/HeldStep-4242-1.tmp", now);
  QLockFile running(folder(2) + "/running.lock");
  ASSERT_TRUE(running.tryLock(0));

  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder.toStdString(), folder(1).toStdString());
  EXPECT_FALSE(QFile::exists(folder(1) + "/HeldStep-4242-1.tmp"));
  EXPECT_TRUE(QFile::exists(folder(2) + "/HeldStep-4242-1.tmp")) << "a running copy's folder was swept";
  EXPECT_FALSE(QFile::exists(folder(3) + "/HeldStep-4242-1.tmp"));
  EXPECT_FALSE(QFile::exists(folder(3) + "/running.lock")) << "the swept folder stays locked";
  EXPECT_EQ(UndoModule::LeftFilesNewestFirst().join(",").toStdString(), (folder(1) + "/Quillora1.qora").toStdString());
  UndoModule::AppTempoFolder.clear();
  running.unlock();
  qputenv("HOME", oldHome);
}
}  // namespace
