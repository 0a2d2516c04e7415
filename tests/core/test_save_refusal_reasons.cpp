// Why a save was refused, as the user reads it: each error the system gives
// a write is told as its reason in the interface language, and a file whose
// every write bit is off is never replaced, whoever runs the program (the
// superuser, whom the system would let write it, included).
#include "document/FileErrors.h"
#include "platform/WholeFile.h"
#include "strings/ParlanBasic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
class SaveRefusalReasons : public ::testing::Test {
protected:
  void TearDown() override {
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
  }
  static void InLanguage(int langage) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
  }
};

QByteArray RefusalReasonBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST_F(SaveRefusalReasons, EachErrorOfTheSystemIsToldAsItsReasonInBothLanguages) {
  const struct {
    const char* name;
    int error;
    bool readOnlyFile;
    const char* english;
    const char* french;
  } cases[] = {
      {"a file its owner made read-only", EACCES, true, "The file is read-only.", "Le fichier est en lecture seule."},
      {"a read-only file, refused otherwise", 0, true, "The file is read-only.", "Le fichier est en lecture seule."},
      {"a read-only filesystem", EROFS, false, "The file is read-only.", "Le fichier est en lecture seule."},
      {"another's file or folder", EACCES, false, "Permission to write there is denied.",
       "L'autorisation d'écrire à cet endroit est refusée."},
      {"an operation not permitted", EPERM, false, "Permission to write there is denied.",
       "L'autorisation d'écrire à cet endroit est refusée."},
      {"no room on the disk", ENOSPC, false, "The disk is full.", "Le disque est plein."},
      {"the user's quota", EDQUOT, false, "The disk is full.", "Le disque est plein."},
      {"past the largest file", EFBIG, false, "The disk is full.", "Le disque est plein."},
      {"a name longer than the system takes", ENAMETOOLONG, false, "The name is too long.", "Le nom est trop long."},
      {"the folder removed", ENOENT, false, "The folder is gone.", "Le dossier n'existe plus."},
      {"a file in place of the folder", ENOTDIR, false, "The folder is gone.", "Le dossier n'existe plus."},
      {"an input/output error", EIO, false, "The file could not be written.", "Le fichier n'a pas pu être écrit."},
      {"no error said", 0, false, "The file could not be written.", "Le fichier n'a pas pu être écrit."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InLanguage(0);
    EXPECT_EQ(App::SaveFailureReason(c.error, c.readOnlyFile), QString::fromUtf8(c.english));
    InLanguage(1);
    EXPECT_EQ(App::SaveFailureReason(c.error, c.readOnlyFile), QString::fromUtf8(c.french));
  }
}

// chmod 444: the writer refuses as it opens, with EACCES, for the superuser
// too; the file keeps its bytes and its mode and nothing is left beside it.
// A file with one write bit on is written as before.
TEST_F(SaveRefusalReasons, AFileWithNoWriteBitIsNeverReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("ro.qora");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("as its owner left it");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  EXPECT_TRUE(App::IsReadOnlyFile(path));
  WholeFile::Failure why = WholeFile::Failure::None;
  int error = 0;
  EXPECT_FALSE(WholeFile::Save(path, QByteArray("new"), WholeFile::Over::FileOrLinkToOne, &why, &error));
  EXPECT_EQ(why, WholeFile::Failure::Open);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(RefusalReasonBytes(path), QByteArray("as its owner left it"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ro.qora"});

  // Its owner alone may write it again: written.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  EXPECT_FALSE(App::IsReadOnlyFile(path));
  EXPECT_TRUE(WholeFile::Save(path, QByteArray("new")));
  EXPECT_EQ(RefusalReasonBytes(path), QByteArray("new"));
  EXPECT_FALSE(App::IsReadOnlyFile(dir.filePath("none.qora")));
}
