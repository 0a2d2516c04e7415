// Where a picture is looked for when its document moved with it and the
// stored path names no file: beside the document first, then where the
// picture stood relative to the document's old folder (some steps up from
// the document's folder, then down the last folders of the stored path),
// the nearest first; nothing when no such file is there.
#include "model/DocumentLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void PutMovedPictureFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("picture");
}
}  // namespace

TEST(MovedPictures, AreLookedForBesideTheDocumentThenWhereTheyStoodRelativeToIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString r = root.path();
  for (const char* file : {"new/docs/beside.png", "new/pics/up-one.png", "new/docs/pics/up-one.png", "up-two.png",
                           "new/shared/img/deep.png", "new/docs/both.png", "new/pics/both.png"})
    PutMovedPictureFile(r + "/" + file);
  const struct {
    const char* name;
    QString document, stored, expected;
  } cases[] = {
      {"beside the document", "/new/docs", "/gone/pics/beside.png", "/new/docs/beside.png"},
      {"beside it, before a folder that matches", "/new/docs", "/old/pics/both.png", "/new/docs/both.png"},
      {"down a folder of the same name, nearest first", "/new/docs", "/old/pics/up-one.png", "/new/docs/pics/up-one.png"},
      {"two folders down from one up", "/new/docs", "/home/u/shared/img/deep.png", "/new/shared/img/deep.png"},
      {"at the top", "/new/docs", "/home/u/up-two.png", "/up-two.png"},
      {"found nowhere", "/new/docs", "/old/pics/nowhere.png", ""},
      {"no document folder", "", "/old/pics/beside.png", ""},
      {"no name", "/new/docs", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphModule::QoraPath = c.document.isEmpty() ? QString() : QDir::toNativeSeparators(r + c.document);
    const QString stored = c.stored.isEmpty() ? QString() : QDir::toNativeSeparators(r + "/x" + c.stored);
    const QString found = CGraphModule::FindMovedFile(stored);
    EXPECT_EQ(found, c.expected.isEmpty() ? QString() : QDir::toNativeSeparators(r + c.expected));
  }
  CGraphModule::QoraPath.clear();
}
