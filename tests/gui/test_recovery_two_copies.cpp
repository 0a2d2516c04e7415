// Two copies ran at once and the second was killed: its drawing was left in
// undo folder 2 while folder 1, whose copy ended well, is empty. The next
// start, for real, offers that drawing and brings it back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
bool RunProgram(const QTemporaryDir& home, const QStringList& lines) {
  const QString script = home.filePath("script");
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  file.write(lines.join('\n').toUtf8() + "\n");
  file.close();
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QUILLORA_PROGRAM, {"--script", script});
  // Wide: only a start that waits for ever exceeds it.
  if (!process.waitForFinished(180000)) {
    process.kill();
    process.waitForFinished(5000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RecoveryOfTwoCopies, TheKilledSecondCopysDrawingIsOffered) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString segment = home.filePath("segment.qora");
  ASSERT_TRUE(RunProgram(home, {"menu MenuSegment", "click 100 100", "click 300 200", "dump " + segment, "quit"}));
  const QByteArray drawing = Bytes(segment);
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
  EXPECT_TRUE(QString::fromUtf8(Bytes(log)).startsWith("An old file was found. Do you wish to load it ?\n"))
      << Bytes(log).toStdString();
  EXPECT_EQ(Bytes(recovered), drawing);
  EXPECT_FALSE(QFile::exists(root + "/2/QuilloraCurrent.qora"));
}
}  // namespace
