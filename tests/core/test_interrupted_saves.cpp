// What a save that never ended leaves beside its document, cleared at the
// next start: the temporary file its note names, and nothing else (a file
// older than the note, one a running copy still writes, a file merely named
// alike, a link); a save that ends, well or not, leaves no note.
#include "document/FileCommands.h"
#include "document/InterruptedSaves.h"
#include "document/UndoModule.h"
#include "platform/WholeFile.h"
#include "support/DrawingFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <unistd.h>

namespace {
class InterruptedSavesTest : public DrawingFixture {
protected:
  void Put(const QString& path, const QByteArray& bytes, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
  }
  QTemporaryDir documents;
};

// Each killed copy's undo folder holds the note of its save: the next start
// removes the temporary file a note names when it is the one that save
// made, however recent, and never a file merely named alike.
TEST_F(InterruptedSavesTest, TheNextStartRemovesOnlyWhatTheSaveLeft) {
  const QDateTime now = QDateTime::currentDateTime();
  const QString plan = documents.filePath("Plan.qora");
  Put(plan, "the document as it was", now.addSecs(-3600));
  const QString root = documents.filePath("TempoQuillora");
  const QString mine = root + "/1";
  QDir().mkpath(mine);
  QDir().mkpath(documents.filePath("Other"));
  // A killed copy's folder, which no copy holds any more, noting a save to
  // `document` through `temporary` at `when`.
  int folders = 1;
  auto killed = [&](const QString& document, const QString& temporary, const QDateTime& when) {
    const QString folder = root + "/" + QString::number(++folders);
    QDir().mkpath(folder);
    Put(InterruptedSaves::NoteFile(folder), InterruptedSaves::NoteText(document, temporary, 999999), when);
    return folder;
  };
  // The cut temporary files: the start of a document, and nothing at all.
  const QByteArray head = QByteArray::fromHex("0e00000000") + QByteArray(5000, 'x');
  killed(plan, plan + ".Ab12Cd", now.addSecs(-3000));
  Put(plan + ".Ab12Cd", head, now.addSecs(-2900));
  // Killed a moment ago: no copy saves it any more.
  killed(plan, plan + ".Fresh1", now.addSecs(-2));
  Put(plan + ".Fresh1", QByteArray(), now);
  // Named alike, or noted but not the save's own: they stay.
  Put(plan + ".backup", head, now.addSecs(-2950));
  Put(plan + ".report", "the user's own text", now.addSecs(-2950));
  killed(plan, plan + ".Older1", now.addSecs(-3000));
  Put(plan + ".Older1", head, now.addSecs(-3600));  // before its note
  killed(plan, plan + ".Link12", now.addSecs(-3000));
  ASSERT_TRUE(QFile::link(plan, plan + ".Link12"));
  killed(plan, documents.filePath("Other/Plan.qora.Zz99Zz"), now.addSecs(-3000));  // not beside the document
  Put(documents.filePath("Other/Plan.qora.Zz99Zz"), head, now.addSecs(-2900));
  killed(plan, plan + ".notes", now.addSecs(-3000));  // not a temporary name
  Put(plan + ".notes", head, now.addSecs(-2900));
  // An older program's note names only the document.
  const QString older = root + "/" + QString::number(++folders);
  QDir().mkpath(older);
  Put(InterruptedSaves::NoteFile(older), plan.toUtf8(), now.addSecs(-3000));
  // A copy that runs and notes a save keeps its temporary file and its note.
  const QString running = root + "/" + QString::number(++folders);
  QDir().mkpath(running);
  QLockFile lock(running + "/running.lock");
  ASSERT_TRUE(lock.tryLock(0));
  Put(InterruptedSaves::NoteFile(running), InterruptedSaves::NoteText(plan, plan + ".Run123", 999998), now.addSecs(-400));
  Put(plan + ".Run123", head, now.addSecs(-300));

  EXPECT_EQ(InterruptedSaves::ClearStopped(mine), 2);
  QStringList left = QDir(documents.path()).entryList(QDir::Files | QDir::System);
  left.sort(Qt::CaseSensitive);
  EXPECT_EQ(left.join(",").toStdString(), QStringList({"Plan.qora", "Plan.qora.Link12", "Plan.qora.Older1",
                                                       "Plan.qora.Run123", "Plan.qora.backup", "Plan.qora.notes",
                                                       "Plan.qora.report"})
                                              .join(",")
                                              .toStdString());
  EXPECT_TRUE(QFile::exists(documents.filePath("Other/Plan.qora.Zz99Zz")));
  for (int k = 2; k < folders; ++k)
    EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(root + "/" + QString::number(k)))) << k;
  EXPECT_TRUE(QFile::exists(InterruptedSaves::NoteFile(running)));
  EXPECT_EQ(QFile(plan).size(), 22);
  lock.unlock();
}

TEST_F(InterruptedSavesTest, ASaveThatEndsLeavesNoNote) {
  layer().AddPoint(3, 4, 0);
  const QString folder = UndoModule::AppTempoFolder;
  ASSERT_FALSE(folder.isEmpty());
  // While the save writes, its note names its temporary file exactly, a
  // long name's cut short among them.
  const QString longName = documents.filePath(QString(250, 'n') + ".qora");
  for (const QString& path : {documents.filePath("Plan.qora"), longName}) {
    QByteArray noted;
    QStringList beside;
    WholeFile::BeforeRename = [&](const QString& resolved) {
      if (resolved != path) return;
      QFile note(InterruptedSaves::NoteFile(folder));
      if (note.open(QIODevice::ReadOnly)) noted = note.readAll();
      beside = QDir(documents.path()).entryList(QDir::Files | QDir::Hidden);
    };
    EXPECT_TRUE(App::SaveMetafile(path));
    WholeFile::BeforeRename = nullptr;
    beside.removeAll(QFileInfo(path).fileName());
    ASSERT_EQ(beside.size(), 1) << beside.join(", ").toStdString();
    EXPECT_EQ(noted, InterruptedSaves::NoteText(path, documents.filePath(beside[0]), ::getpid()));
    EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(folder)));
    QFile::remove(path);
  }
  EXPECT_FALSE(App::SaveMetafile(documents.filePath("no such folder/Plan.qora")));
  EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(folder)));
}
}  // namespace
