// Preferences files kept because they once broke the reader or the writer
// (and the seeds of the preferences fuzzer), replayed: each reads as far as
// it goes, and what the program then writes stays within the reader's limit
// and reads back without a fault; read back once, it is written again byte
// for byte.
#include "document/RecentFiles.h"
#include "document/PreferencesFile.h"
#include "support/DrawingFixture.h"

#include <QDir>
#include <QFile>

namespace {
class PreferencesRegressions : public DrawingFixture {};

TEST_F(PreferencesRegressions, KeptInputsAreWrittenBackWithinTheReadersLimits) {
  const QDir dir(QString(QUILLORA_TEST_DATA) + "/preferences");
  const QStringList names = dir.entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    OpenRecentModule::InitRecents();
    PreferencesFile::Apply(file.readAll());
    const QByteArray written = PreferencesFile::Compose();
    EXPECT_LE(written.size(), PreferencesFile::kMaxBytes);
    EXPECT_TRUE(PreferencesFile::Apply(written));
    // What a damaged file left half set settles in that read.
    const QByteArray settled = PreferencesFile::Compose();
    EXPECT_TRUE(PreferencesFile::Apply(settled));
    EXPECT_EQ(PreferencesFile::Compose().toStdString(), settled.toStdString());
    for (const QString& path : OpenRecentModule::FilePathName)
      EXPECT_LE(path.toUtf8().size(), PreferencesFile::kMaxPathBytes);
  }
  OpenRecentModule::InitRecents();
}
}  // namespace
