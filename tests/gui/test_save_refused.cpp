// File > Save where the document cannot be written, on the real window: the
// save is refused with its reason in the interface language and the word
// that the drawing is still open for Save As; the old file stays whole and
// the drawing stays as it was, changed. A document made read-only (chmod
// 444) is refused whoever runs the program: the tests may run as the
// superuser, whom the system would let write it.
#include "opened_program.h"

#include "document/FileCommands.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {
QByteArray RefusedSaveBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveRefused : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    ASSERT_TRUE(home.isValid());
    App::DeleteAllWithoutAsk();
  }
  void TearDown() override {
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
    OpenedProgram::TearDown();
  }
  // A segment drawn with the segment tool, as the user draws it.
  static void DrawASegment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
  }
  static int Segments() {
    LayerModule::Current().Statistics();
    return LayerModule::Current().NbrSegments;
  }
  QTemporaryDir home;
};
}  // namespace

TEST_F(SaveRefused, SaveOverADocumentThatCannotBeWrittenSaysWhyAndKeepsTheFile) {
  const QString longName = QString(300, QChar('n')) + ".qora";
  const struct {
    const char* name;
    int langage;
    // What makes the document's file unwritable once it is saved; the path
    // Save then writes to (empty: the document's own).
    std::function<QString(const QString& document)> refuse;
    QString reason, stillOpen;
  } cases[] = {
      {"made read-only (chmod 444)", 0,
       [](const QString& document) {
         ::chmod(QFile::encodeName(document).constData(), 0444);
         return QString();
       },
       "The file is read-only.", "The drawing is still open: it can be saved elsewhere with Save As."},
      {"made read-only, in French", 1,
       [](const QString& document) {
         ::chmod(QFile::encodeName(document).constData(), 0444);
         return QString();
       },
       "Le fichier est en lecture seule.",
       "Le dessin est toujours ouvert : il peut être enregistré ailleurs avec Enregistrer sous."},
      {"its folder removed", 0,
       [](const QString& document) {
         QDir(QFileInfo(document).absolutePath()).removeRecursively();
         return QString();
       },
       "The folder is gone.", "The drawing is still open: it can be saved elsewhere with Save As."},
      {"a name longer than the system takes", 0,
       [&](const QString& document) { return QFileInfo(document).absolutePath() + "/" + longName; },
       "The name is too long.", "The drawing is still open: it can be saved elsewhere with Save As."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParlanBasic::Langage = c.langage;
    ParlanBasic::SetLangage();
    if (App::SomeThingHasChanged) shell.answers = {NoPressed};
    Choose("MenuNew");
    const QString folder = home.filePath(QString("case%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString document = folder + "/ro.qora";
    DrawASegment({120, 140}, {380, 260});
    shell.files = {document};
    Choose("MenuSaveAsMetafile");
    ASSERT_TRUE(QFile::exists(document));
    ASSERT_FALSE(App::SomeThingHasChanged);
    const QByteArray saved = RefusedSaveBytes(document);
    DrawASegment({100, 300}, {300, 100});
    ASSERT_EQ(Segments(), 2);
    const QString elsewhere = c.refuse(document);
    const bool existed = QFile::exists(document);
    struct stat before {};
    if (existed) ASSERT_EQ(::stat(QFile::encodeName(document).constData(), &before), 0);

    shell.messages.clear();
    if (elsewhere.isEmpty()) {
      Choose("MenuSaveMetafile");
    } else {
      shell.files = {elsewhere};
      Choose("MenuSaveAsMetafile");
    }
    const QString file = QFileInfo(elsewhere.isEmpty() ? document : elsewhere).fileName();
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              ParlanBasic::WriteFileError + " " + ParlanBasic::StrFile + ": " + file + "\n" + c.reason + "\n" + c.stillOpen);
    // Nothing lost: the file as it was, the drawing open and still changed,
    // under the document it was.
    EXPECT_EQ(QFile::exists(document), existed);
    if (existed) EXPECT_EQ(RefusedSaveBytes(document), saved);
    if (existed) {
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(document).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, before.st_mode & 07777);
    }
    EXPECT_FALSE(QFile::exists(folder + "/" + longName));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), existed ? 1 : 0);
    EXPECT_EQ(Segments(), 2);
    EXPECT_TRUE(App::SomeThingHasChanged);
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, "ro");

    // Save As elsewhere keeps the drawing.
    const QString other = home.filePath(QString("other%1.qora").arg(n));
    shell.files = {other};
    Choose("MenuSaveAsMetafile");
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(App::SomeThingHasChanged);
  }
}
