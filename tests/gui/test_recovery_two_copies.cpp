// Two copies ran at once and the second was killed: its drawing was left in
// undo folder 2 while folder 1, whose copy ended well, is empty. The next
// start, for real, offers that drawing and brings it back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "program_script.h"

namespace {
// Wide: only a start that waits for ever exceeds it.
bool RunProgram(const QTemporaryDir& home, const QStringList& lines) { return RunProgramScript(home, lines, 180000); }

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RecoveryOfTwoCopies, TheKilledSecondCopysDrawingIsOffered) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString segment = home.filePath("segment.qora");
  ASSERT_TRUE(RunProgram(home, {"menu MenuSegment", "click 100 100", "click 300 200", "dump " + segment, "quit"}));
  const QByteArray drawing = FileBytes(segment);
  ASSERT_GT(drawing.size(), 5);
  const QString root = home.filePath("data/Morvane/Quillora/TempoQuillora");
  // What the first run left is gone with it; the killed copy's folder holds
  // its drawing, without a lock that a running copy would hold.
  QDir(root).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(root + "/1"));
  ASSERT_TRUE(QDir().mkpath(root + "/2"));
  {
    QFile left(root + "/2/QuilloraCurrent.qora");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(drawing);
  }
  const QString recovered = home.filePath("recovered.qora"), log = home.filePath("log");
  // Yes to the question, No to saving the recovered drawing on closing.
  ASSERT_TRUE(RunProgram(home, {"answer 6", "answer 7", "log " + log, "dump " + recovered, "close"}));
  EXPECT_TRUE(QString::fromUtf8(FileBytes(log)).startsWith("An old file was found. Do you wish to load it ?\n"))
      << FileBytes(log).toStdString();
  EXPECT_EQ(FileBytes(recovered), drawing);
  EXPECT_FALSE(QFile::exists(root + "/2/QuilloraCurrent.qora"));
}
}  // namespace
