// A drawing of a saved document, changed and left by a run that crashed,
// comes back at the next start under that document's name and file, marked
// as changed; nothing is written until the user saves, and the first save
// asks before it writes over the document's file (which may be older or
// newer than the drawing). The question at the start names the document.
#include "opened_program.h"

#include "document/DocumentFile.h"
#include "document/DocumentName.h"
#include "document/DocumentNote.h"
#include "document/FileCommands.h"
#include "document/RecoveryCopy.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace {
QByteArray RecoveredDocBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RecoveredDocument : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(undoFolder.isValid());
    ASSERT_TRUE(home.isValid());
    UndoModule::AppTempoFolder = undoFolder.filePath("TempoQuillora");
    QFile::remove(Folders::PreferencesFile());
  }
  void TearDown() override {
    // The next test finds the program as a new drawing leaves it.
    App::DeleteAllWithoutAsk();
    UndoModule::DeleteAllTempo();
    CGraphModule::RecoveredDocumentFile.clear();
    SplashScreen::Instance().hide();
    MW::Instance().hide();
    Hint::Instance().hide();
  }
  static void Choose(const char* item) {
    QAction* a = MainMenuBar::Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  static void AddASegment(double x) {
    TLayer& L = LayerModule::Current();
    using CGraphModule::Point, CGraphModule::Segment, CGraphModule::Standard;
    L.AddSegment(L.AddPoint(x, 10.0, Point | Standard), L.AddPoint(x, 40.0, Point | Standard), Segment | Standard);
    L.AddModif();
  }
  static int Segments() {
    LayerModule::GlobalDrawingStatistics();
    return LayerModule::gNbrSegments;
  }
  // The undo folder's files as they are.
  static std::map<QString, QByteArray> FolderNow() {
    std::map<QString, QByteArray> files;
    const QDir folder(UndoModule::AppTempoFolder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
      files[name] = RecoveredDocBytes(folder.filePath(name));
    return files;
  }
  // The program started again after a crash that left the undo folder as
  // `left`: what it held in memory is gone, the folder is as it was.
  void StartAgainAfterACrash(const std::map<QString, QByteArray>& left, int answer) {
    App::DeleteAllWithoutAsk();
    const QDir folder(UndoModule::AppTempoFolder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
      if (!left.count(name)) QFile::remove(folder.filePath(name));
    for (const auto& [name, bytes] : left) {
      QFile f(folder.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    }
    shell.messages.clear();
    shell.answers = {answer};
    App::Event_Open();
  }
  QTemporaryDir undoFolder, home;
  ScriptedShell shell;
};
}  // namespace

TEST_F(RecoveredDocument, ComesBackUnderItsDocumentChangedAndAsksBeforeWritingOverIt) {
  App::Event_Open();
  App::DeleteAllWithoutAsk();
  AddASegment(10);
  const QString plan = home.filePath("plan.qora");
  shell.files = {plan};
  Choose("MenuSaveAsMetafile");
  const QByteArray saved = RecoveredDocBytes(plan);
  ASSERT_FALSE(saved.isEmpty());
  // A second segment, kept for recovery as the watch keeps it, then the
  // crash.
  AddASegment(30);
  ASSERT_TRUE(RecoveryCopy::KeepNow());
  RecoveryCopy::Finish();
  StartAgainAfterACrash(FolderNow(), YesPressed);

  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "An old file of the document plan.qora was found. Do you wish to load it ?");
  EXPECT_EQ(Segments(), 2);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "plan");
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, plan);
  EXPECT_EQ(shell.windowTitle, App::AppFullName + " (plan)");
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_EQ(RecoveredDocBytes(plan), saved);
  // Should this run crash too, the drawing would come back as the same
  // document.
  EXPECT_EQ(DocumentNote::Read(UndoModule::AppTempoFolder), plan);

  // Save asks first; No writes nothing and leaves the drawing changed.
  shell.messages.clear();
  shell.answers = {NoPressed};
  Choose("MenuSaveMetafile");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "The recovered drawing would replace the document plan.qora, which may be older or newer than it. "
            "Write the recovered drawing over the document?");
  EXPECT_EQ(RecoveredDocBytes(plan), saved);
  EXPECT_TRUE(App::SomeThingHasChanged);

  // Yes writes the recovered drawing there; the next save asks nothing.
  shell.messages.clear();
  shell.answers = {YesPressed};
  Choose("MenuSaveMetafile");
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(RecoveredDocBytes(plan), DocumentFile::ToBytes());
  EXPECT_NE(RecoveredDocBytes(plan), saved);
  shell.messages.clear();
  AddASegment(50);
  Choose("MenuSaveMetafile");
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(RecoveredDocBytes(plan), DocumentFile::ToBytes());
}

// A folder an older run left, with no note of its document: the drawing
// comes back untitled, as it always did, and Save asks for a file.
TEST_F(RecoveredDocument, AFolderWithoutANoteComesBackUntitled) {
  App::Event_Open();
  App::DeleteAllWithoutAsk();
  AddASegment(10);
  const QString plan = home.filePath("plan.qora");
  shell.files = {plan};
  Choose("MenuSaveAsMetafile");
  AddASegment(30);
  ASSERT_TRUE(RecoveryCopy::KeepNow());
  RecoveryCopy::Finish();
  std::map<QString, QByteArray> left = FolderNow();
  ASSERT_EQ(left.erase("Document.txt"), 1u);
  StartAgainAfterACrash(left, YesPressed);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrOldWasFound);
  EXPECT_EQ(Segments(), 2);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Untitled(Recovered)");
  EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.isEmpty());
  EXPECT_TRUE(App::SomeThingHasChanged);
  const QString elsewhere = home.filePath("elsewhere.qora");
  shell.files = {elsewhere};
  shell.messages.clear();
  Choose("MenuSaveMetafile");
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(QFile::exists(elsewhere));
}
