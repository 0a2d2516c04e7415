// The real program started with a pipe or a link where its preferences or
// its update source go: it starts, shows its window, runs its script and
// ends within a time limit, tells the user, and leaves what it found in place.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "document/PreferencesFile.h"
#include "program_script.h"
#include "update/SparkleModule.h"

namespace {
mode_t KindOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class HostileStart : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(Morvane()));
  }
  QString Morvane() const { return home.filePath("config/Morvane"); }
  QString Preferences() const { return Morvane() + "/MacPrefsQuillora.txt"; }
  QString Log() const { return home.filePath("messages"); }
  void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

  // Runs the program on `lines` (every question answered with OK): false
  // when it did not end well within the limit, a start that waits on a pipe
  // among them.
  bool RunWithin(int ms, const QStringList& lines) {
    QStringList all = {"log " + Log(), "answer 1", "answer 1", "answer 1", "answer 1"};
    all << lines << "quit";
    return RunProgramScript(home, all, ms, true);
  }
  QStringList Messages() const {
    QFile file(Log());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                          : QStringList();
  }

  QTemporaryDir home;
};

// Far beyond a start, even under the sanitizers on a loaded machine: only a
// start that waits for ever exceeds it.
constexpr int kLimitMs = 90000;

TEST_F(HostileStart, APipeOrALinkToOneInThePreferencesPlaceNeitherHoldsTheStartNorIsReplaced) {
  const QString pipe = home.filePath("pipe");
  MakeFifo(pipe);
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to a pipe" : "a pipe");
    QFile::remove(Preferences());
    QFile::remove(Log());
    if (link)
      ASSERT_TRUE(QFile::link(pipe, Preferences()));
    else
      MakeFifo(Preferences());
    // A colour change writes the preferences.
    ASSERT_TRUE(RunWithin(kLimitMs, {"colour 200 100 50", "windowcolour windowcolor"}));
    EXPECT_EQ(KindOf(Preferences()), static_cast<mode_t>(link ? S_IFLNK : S_IFIFO));
    EXPECT_EQ(KindOf(pipe), static_cast<mode_t>(S_IFIFO));
    const QStringList told = Messages();
    ASSERT_GE(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The preferences could not be read (MacPrefsQuillora.txt)")) << told[0].toStdString();
    // The write that cannot be done was told with the read: not again at
    // every change.
    EXPECT_EQ(told.size(), 1) << told.join(" | ").toStdString();
  }
}

TEST_F(HostileStart, APipeAsTheUpdateSourceHoldsNeitherTheStartNorTheCheck) {
  // Preferences that check for an update at start.
  SparkleModule::CheckAtStart = true;
  const QByteArray preferences = PreferencesFile::Compose();
  SparkleModule::CheckAtStart = false;
  QFile file(Preferences());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(preferences);
  file.close();
  MakeFifo(Morvane() + "/UpdateSource.json");
  ASSERT_TRUE(RunWithin(kLimitMs, {"menu MenuCheckUpdate"}));
  EXPECT_EQ(KindOf(Morvane() + "/UpdateSource.json"), static_cast<mode_t>(S_IFIFO));
  EXPECT_TRUE(QFileInfo(Preferences()).isFile());
}
}  // namespace
