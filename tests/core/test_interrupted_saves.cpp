// What a save that never ended leaves beside its document, cleared at the
// next start: the temporary file written after the save's note, and nothing
// else (a file older than the note, one still being written, a file of
// another name, a link); a save that ends, well or not, leaves no note.
#include "document/FileCommands.h"
#include "document/InterruptedSaves.h"
#include "document/UndoModule.h"
#include "support/DrawingFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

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

TEST_F(InterruptedSavesTest, TheNextStartRemovesOnlyWhatTheSaveLeft) {
  const QDateTime now = QDateTime::currentDateTime();
  const QString plan = documents.filePath("Plan.qora");
  Put(plan, "the document as it was", now.addSecs(-3600));
  // The killed copy's undo folder, which no copy holds any more.
  const QString root = documents.filePath("TempoQuillora");
  const QString killed = root + "/2", mine = root + "/1";
  QDir().mkpath(killed);
  QDir().mkpath(mine);
  Put(InterruptedSaves::NoteFile(killed), plan.toUtf8(), now.addSecs(-3000));
  // The cut temporary file: the start of a document.
  const QByteArray head = QByteArray::fromHex("0e00000000") + QByteArray(5000, 'x');
  Put(plan + ".Ab12Cd", head, now.addSecs(-2900));
  Put(plan + ".backup", head, now.addSecs(-1200));                 // the user's, long after the save
  Put(plan + ".report", "the user's own text", now.addSecs(-2950));  // not a document
  Put(plan + ".Older1", head, now.addSecs(-3600));                 // before the note
  Put(plan + ".Fresh1", head, now);                                // a save under way
  ASSERT_TRUE(QFile::link(plan, plan + ".Link12"));
  // A copy that runs and notes a save keeps its temporary file.
  const QString running = root + "/3";
  QDir().mkpath(running);
  QLockFile lock(running + "/running.lock");
  ASSERT_TRUE(lock.tryLock(0));
  Put(InterruptedSaves::NoteFile(running), plan.toUtf8(), now.addSecs(-400));
  Put(plan + ".Run123", head, now.addSecs(-300));

  EXPECT_EQ(InterruptedSaves::ClearStopped(mine), 1);
  QStringList left = QDir(documents.path()).entryList(QDir::Files | QDir::System);
  left.sort(Qt::CaseSensitive);
  EXPECT_EQ(left.join(",").toStdString(), QStringList({"Plan.qora", "Plan.qora.Fresh1", "Plan.qora.Link12", "Plan.qora.Older1",
                               "Plan.qora.Run123", "Plan.qora.backup", "Plan.qora.report"}).join(",").toStdString())
      << left.join(",").toStdString();
  EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(killed)));
  EXPECT_TRUE(QFile::exists(InterruptedSaves::NoteFile(running)));
  EXPECT_EQ(QFile(plan).size(), 22);
  lock.unlock();
}

TEST_F(InterruptedSavesTest, ASaveThatEndsLeavesNoNote) {
  layer().AddPoint(3, 4, 0);
  const QString folder = UndoModule::AppTempoFolder;
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(App::SaveMetafile(documents.filePath("Plan.qora")));
  EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(folder)));
  EXPECT_FALSE(App::SaveMetafile(documents.filePath("no such folder/Plan.qora")));
  EXPECT_FALSE(QFile::exists(InterruptedSaves::NoteFile(folder)));
}
}  // namespace
