// The document commands in temporary folders, with scripted answers: saving,
// opening, merging, one-layer files, the questions and what each answer
// does, refused files, failed saves.
#include "document/DialogFolders.h"
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "document/UndoSnapshots.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray WholePart() {
  LayerModule::WriteOnlyOneLayer = false;
  return WriteToBytes([] { LayerModule::LayersWrite(); });
}

// Where two documents first differ, for a readable failure.
std::string Difference(const QByteArray& a, const QByteArray& b) {
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  return "differ at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
         ": " + a.mid(i, 24).toHex(' ').toStdString() + " | " + b.mid(i, 24).toHex(' ').toStdString();
}
}  // namespace

class FileCommands : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    App::AppFullName = "Quillora";
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    UndoModule::AppTempoFolder = dir.filePath("undo");
    QDir().mkpath(UndoModule::AppTempoFolder);
    // The drawing as the program starts it.
    App::DeleteAllWithoutAsk();
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  // A drawing with something of every kind, counting as changed.
  void Draw() {
    FillWithEveryKind(layer());
    LayerModule::DrawLayers(CGraphModule::LiveCanvas());
    layer().AddModif();
  }

  // A document saved under `name` holding a layer named `layerName` with
  // every kind in it; the drawing is then emptied again.
  QString SavedDocument(const QString& name, const QString& layerName = "Layer 1") {
    Draw();
    layer().Name = layerName;
    const QString path = Path(name);
    EXPECT_TRUE(App::SaveMetafile(path));
    App::DeleteAllWithoutAsk();
    shell.messages.clear();
    return path;
  }

  // A snapshot file as the undo steps leave one.
  void LeaveSnapshot() {
    PutBytes(UndoModule::TempoFile(1), "snapshot");
    UndoModule::NbrTempoUndo = 1;
  }

  QTemporaryDir dir;
};

TEST_F(FileCommands, SaveWritesTheHeaderAndNamesTheDocumentAfterTheFile) {
  Draw();
  const QString path = Path("Plan.qora");
  ASSERT_TRUE(App::SaveMetafile(path));
  const QByteArray bytes = FileBytes(path);
  EXPECT_EQ(bytes.left(5), QByteArray("\x0E\0\0\0\0", 5));
  EXPECT_EQ(bytes.mid(5), WholePart());
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, path);
  EXPECT_EQ(shell.windowTitle, "Quillora (Plan)");
  EXPECT_FALSE(App::SomeThingHasChanged);
  ASSERT_EQ(OpenRecentModule::NbrRecents, 1);
  EXPECT_EQ(OpenRecentModule::FilePathName[0], path);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(FileCommands, DocumentNamesAndFoldersFromPaths) {
  struct Case {
    const char* display;
    const char* name;
  } cases[] = {{"Plan.qora", "Plan"}, {"a.qora.qora", "a"}, {".qora", "before"}, {"Plan", "before"},
               {"Plan.QORA", "before"}, {"x.qora~", "x"}};
  for (const Case& c : cases) EXPECT_EQ(App::DocumentNameFromFile(c.display, "before"), c.name) << c.display;
  EXPECT_EQ(App::ExtractFileFolder("/home/ann/Plans/House.qora"), "/home/ann/Plans/");
  EXPECT_EQ(App::ExtractFileFolder("House.qora"), "");
  EXPECT_EQ(OpenRecentModule::SurName("/home/ann/Plans/House.qora"), "Plans/House.qora");
  EXPECT_EQ(OpenRecentModule::SurName("House.qora"), "House.qora");
  EXPECT_EQ(OpenRecentModule::SurName("/House.qora"), "/House.qora");
}

TEST_F(FileCommands, SavingOneLayerLeavesTheDocumentAsItWas) {
  Draw();
  LayerModule::AddLayer("Second");
  LayerModule::Layers[2]->AddPoint(1.0, 2.0, 0);
  CGraphModule::CurrentMetaFileName = "Plan";
  const bool changed = App::SomeThingHasChanged;
  shell.files = {Path("Part")};
  App::DoSaveAsLayerMetafile(2);
  const QByteArray bytes = FileBytes(Path("Part.qora"));
  EXPECT_EQ(bytes.left(5), QByteArray("\x0E\0\0\0\1", 5));
  EXPECT_TRUE(bytes.contains("Second"));
  EXPECT_FALSE(bytes.contains("Layer 1"));
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
  EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.isEmpty());
  EXPECT_EQ(App::SomeThingHasChanged, changed);
  EXPECT_EQ(CGraphModule::CurrentLayerIndex, 1);
  ASSERT_EQ(OpenRecentModule::NbrRecents, 1);
  EXPECT_EQ(OpenRecentModule::FilePathName[0], Path("Part.qora"));
  // A document save afterwards writes the whole drawing again.
  ASSERT_TRUE(App::SaveMetafile(Path("Whole.qora")));
  EXPECT_EQ(FileBytes(Path("Whole.qora")).at(4), '\0');
  EXPECT_TRUE(FileBytes(Path("Whole.qora")).contains("Layer 1"));
}

TEST_F(FileCommands, OpenReplacesTheDrawingAndTakesTheFile) {
  const QString path = SavedDocument("House.qora");
  Draw();  // the same drawing, unsaved
  const QByteArray expected = [&] {
    QByteArray b = FileBytes(path);
    return b.mid(5);
  }();
  LeaveSnapshot();
  LayerModule::DoMerge = false;
  ASSERT_TRUE(App::OpenMetafile(path));
  EXPECT_EQ(Difference(WholePart(), expected), "same");
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "House");
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, path);
  EXPECT_EQ(CGraphModule::QoraPath, dir.path() + "/");
  EXPECT_EQ(shell.windowTitle, "Quillora (House)");
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(1)));
}

TEST_F(FileCommands, MergingNamesTheDocumentAPlusBAndLeavesItChanged) {
  const QString b = SavedDocument("B.qora", "From B");
  Draw();
  CGraphModule::CurrentMetaFileName = "A";
  LayerModule::DoMerge = true;
  ASSERT_TRUE(App::OpenMetafile(b));
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "A+B");
  // Neither A's file nor B's: a plain Save must ask.
  EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.isEmpty());
  EXPECT_EQ(OpenRecentModule::FilePathName.back(), b);
  EXPECT_TRUE(App::SomeThingHasChanged);
  ASSERT_EQ(LayerModule::Layers.size(), 3u);
  // The layer brought says which document it came from.
  EXPECT_EQ(LayerModule::Layers[2]->Name, "From B (from B)");
}

TEST_F(FileCommands, AOneLayerFileIsMergedAndTheDocumentKeepsItsName) {
  Draw();
  ASSERT_TRUE(App::SaveLayerMetafile(Path("Part.qora"), 1));
  App::DeleteAllWithoutAsk();
  Draw();
  CGraphModule::CurrentMetaFileName = "A";
  CGraphModule::CurrentMetaFileFolderItem = Path("A.qora");
  LayerModule::DoMerge = false;  // the file's flag forces the merge
  ASSERT_TRUE(App::OpenMetafile(Path("Part.qora")));
  EXPECT_EQ(LayerModule::Layers.size(), 3u);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "A");
  EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.isEmpty());
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_EQ(OpenRecentModule::FilePathName.back(), Path("Part.qora"));
}

// Too old, too new, damaged or cut short: the user is told, and the drawing,
// its name, its file, its title, its undo steps and the recent list stay.
TEST_F(FileCommands, RefusedFilesChangeNothing) {
  const QString good = SavedDocument("Good.qora");
  const QByteArray doc = FileBytes(good);
  Draw();
  ASSERT_TRUE(App::SaveMetafile(Path("Mine.qora")));
  layer().AddPoint(3.0, 4.0, 0);
  layer().AddModif();
  const QByteArray reference = WholePart();
  LeaveSnapshot();
  const int recents = OpenRecentModule::NbrRecents;
  auto withVersion = [&](int32_t v) {
    QByteArray b = doc;
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  struct Case {
    const char* file;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"Old.qora", withVersion(3), "File: Old.qora is a too old version..."},
      {"Zero.qora", withVersion(0), "File: Zero.qora is a too old version..."},
      {"New.qora", withVersion(15), "Read error. File: New.qora"},
      {"Cut.qora", doc.left(doc.size() / 2), "Read error. File: Cut.qora"},
      {"Empty.qora", QByteArray(), "Read error. File: Empty.qora"},
      {"Zeros.qora", doc.left(5) + QByteArray(512, '\0'), "Read error. File: Zeros.qora"},
  };
  for (bool merge : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.file) + (merge ? " merge" : ""));
      PutBytes(Path(c.file), c.bytes);
      shell.messages.clear();
      LayerModule::DoMerge = merge;
      EXPECT_FALSE(App::OpenMetafile(Path(c.file)));
      ASSERT_EQ(shell.messages.size(), 1u);
      EXPECT_EQ(shell.messages[0].text, c.message);
      EXPECT_EQ(Difference(WholePart(), reference), "same");
      EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Mine");
      EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, Path("Mine.qora"));
      EXPECT_EQ(shell.windowTitle, "Quillora (Mine)");
      EXPECT_TRUE(App::SomeThingHasChanged);
      EXPECT_EQ(CGraphModule::QoraPath, dir.path() + "/");
      EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
      EXPECT_EQ(OpenRecentModule::NbrRecents, recents);
    }
  }
  // A folder or a pipe is no document either, and is not waited on.
  ASSERT_EQ(mkfifo(Path("Pipe.qora").toLocal8Bit().constData(), 0600), 0);
  for (const char* name : {"Pipe.qora", ""}) {
    shell.messages.clear();
    EXPECT_FALSE(App::OpenMetafile(Path(name)));
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(Difference(WholePart(), reference), "same");
  }
}

// Every cut of a document goes the way a user's Open goes: the read error,
// then the drawing as it was, drawn again.
TEST_F(FileCommands, EveryCutOfADocumentOpensAsTheReadError) {
  const QByteArray doc = FileBytes(SavedDocument("Whole.qora"));
  layer().AddPoint(3.0, 4.0, 0);
  const QByteArray reference = WholePart();
  const QString cut = Path("Cut.qora");
  for (int n = 5; n < doc.size(); ++n) {
    PutBytes(cut, doc.left(n));
    shell.messages.clear();
    LayerModule::DoMerge = (n % 2) == 1;
    ASSERT_FALSE(App::OpenMetafile(cut)) << n;
    ASSERT_EQ(shell.messages.size(), 1u) << n;
    ASSERT_EQ(Difference(WholePart(), reference), "same") << n;
  }
}

TEST_F(FileCommands, AFailedSaveKeepsTheOldFileAndTellsTheUser) {
  const QString path = SavedDocument("Plan.qora");
  const QByteArray old = FileBytes(path);
  CGraphModule::CurrentMetaFileName = "Other";
  // Far more than the limit below.
  for (int i = 0; i < 40; ++i) FillWithEveryKind(layer());
  layer().AddModif();
  // A file-size limit behaves as a full disk: writes past it fail.
  const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = App::SaveMetafile(path);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), old);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "Write error. File: Plan.qora\nThe disk is full.\n"
            "The drawing is still open: it can be saved elsewhere with Save As.");
  EXPECT_EQ(shell.messages[0].code, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon);
  EXPECT_EQ(shell.messages[0].title, "Error");
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Other");
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Plan.qora"});
}

TEST_F(FileCommands, ASaveWhereNoFileCanBeMadeIsReported) {
  Draw();
  const QString missing = Path("no such folder/Plan.qora");
  EXPECT_FALSE(App::SaveMetafile(missing));
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.isEmpty());
  EXPECT_TRUE(App::SomeThingHasChanged);
  if (geteuid() == 0) GTEST_SKIP() << "folder rights do not hold for the superuser";
  const QString folder = Path("locked");
  QDir().mkpath(folder);
  PutBytes(folder + "/Plan.qora", "old");
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(App::SaveMetafile(folder + "/Plan.qora"));
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(FileBytes(folder + "/Plan.qora"), "old");
}

TEST_F(FileCommands, SaveAsAddsTheExtensionAndSaveReusesTheFile) {
  Draw();
  CGraphModule::CurrentMetaFileName = "Plan";
  shell.files = {Path("Plan")};
  EXPECT_TRUE(App::DoMenuSaveMetafile());
  EXPECT_TRUE(QFile::exists(Path("Plan.qora")));
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, Path("Plan.qora"));
  layer().AddModif();
  EXPECT_TRUE(App::DoMenuSaveMetafile());  // no dialog: the file is known
  EXPECT_TRUE(shell.files.empty());
  shell.files = {QString()};
  EXPECT_FALSE(App::DoMenuSaveAsMetafile());
}

// The save-changes question of New: Yes saves, No discards, Cancel keeps;
// a Yes whose save did not happen keeps the drawing as Cancel does. The undo
// snapshots go with the drawing, and stay with it.
TEST_F(FileCommands, NewAsksAboutChangesAndEveryAnswerDoesItsPart) {
  struct Case {
    int answer;
    QString file;  // the save dialog's answer for a Yes
    bool cleared;
    bool savedFile;
  } cases[] = {
      {YesPressed, "Saved.qora", true, true},
      {YesPressed, "", false, false},
      {NoPressed, "", true, false},
      {CancelPressed, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer * 10 + c.file.isEmpty());
    App::DeleteAllWithoutAsk();
    Draw();
    LeaveSnapshot();
    QFile::remove(Path("Saved.qora"));
    shell.answers = {c.answer};
    if (c.answer == YesPressed) shell.files = {c.file.isEmpty() ? QString() : Path(c.file)};
    shell.messages.clear();
    App::DoMenuNew();
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].code, MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon);
    EXPECT_EQ(shell.messages[0].title, "Warning!");
    EXPECT_EQ(LayerModule::IsDrawingEmpty(), c.cleared);
    EXPECT_EQ(QFile::exists(Path("Saved.qora")), c.savedFile);
    EXPECT_EQ(UndoModule::NbrTempoUndo, c.cleared ? 0 : 1);
    EXPECT_EQ(QFile::exists(UndoModule::TempoFile(1)), !c.cleared);
    if (c.cleared) EXPECT_EQ(shell.windowTitle, "Quillora (Untitled)");
  }
  // An unchanged drawing is cleared without a question.
  Draw();
  CGraphModule::ModifIndicatorReset();
  shell.messages.clear();
  App::DoMenuNew();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
}

TEST_F(FileCommands, EraseAllKeepsTheNameAndTheFile) {
  const QString path = SavedDocument("Plan.qora");
  ASSERT_TRUE(App::OpenMetafile(path));
  layer().AddModif();
  shell.answers = {NoPressed};
  EXPECT_TRUE(App::DoDeletAllAndAsk(true));
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, path);
  EXPECT_EQ(shell.windowTitle, "Quillora (Plan)");
  EXPECT_FALSE(App::SomeThingHasChanged);
}

// Open on a drawing: the merge question's No replaces the drawing only once
// the new document has been read; a cancelled dialog or a bad file keeps it.
TEST_F(FileCommands, OpenAsksToMergeAndKeepsTheDrawingUntilTheFileIsRead) {
  const QString b = SavedDocument("B.qora", "From B");
  PutBytes(Path("Bad.qora"), FileBytes(b).left(40));
  Draw();
  CGraphModule::ModifIndicatorReset();
  const QByteArray reference = WholePart();

  // The chooser cancelled: nothing is asked, the drawing stays.
  shell.files = {QString()};
  shell.messages.clear();
  App::DoMenuOpenMetafile();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(Difference(WholePart(), reference), "same");
  // The document chosen first, the question names it; No to a file that
  // does not read keeps the drawing.
  shell.answers = {NoPressed};
  shell.files = {Path("Bad.qora")};
  App::DoMenuOpenMetafile();
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrAskForMergeNamed.arg("Bad"));
  EXPECT_EQ(shell.messages[0].code, MsgBoxCode::YesNoCancel | MsgBoxCode::QuestionIcon);
  EXPECT_EQ(shell.messages[0].title, "Warning !");
  EXPECT_EQ(Difference(WholePart(), reference), "same");
  // Cancel to the question: the document chosen is not read.
  shell.answers = {CancelPressed};
  shell.files = {b};
  App::DoMenuOpenMetafile();
  EXPECT_TRUE(shell.answers.empty());
  EXPECT_EQ(Difference(WholePart(), reference), "same");

  shell.answers = {NoPressed};
  shell.files = {b};
  App::DoMenuOpenMetafile();
  ASSERT_EQ(LayerModule::Layers.size(), 2u);
  EXPECT_EQ(LayerModule::Layers[1]->Name, "From B");
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "B");

  // An unchanged empty drawing is opened into without a question.
  App::DeleteAllWithoutAsk();
  shell.messages.clear();
  shell.files = {b};
  App::DoMenuOpenMetafile();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "B");
}

TEST_F(FileCommands, AChangedDrawingIsSavedOrNotBeforeTheMergeQuestion) {
  const QString b = SavedDocument("B.qora");
  Draw();
  CGraphModule::CurrentMetaFileName = "A";
  // Yes to saving, through the dialog; then Yes to merging.
  shell.answers = {YesPressed, YesPressed};
  shell.files = {b, Path("A")};
  App::DoMenuOpenMetafile();
  EXPECT_TRUE(QFile::exists(Path("A.qora")));
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "A+B");
  // Yes to saving whose dialog is cancelled: the open stops there.
  layer().AddModif();
  shell.answers = {YesPressed};
  shell.files = {b, QString()};
  CGraphModule::CurrentMetaFileFolderItem.clear();
  shell.messages.clear();
  App::DoMenuOpenMetafile();
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "A+B");
  EXPECT_TRUE(App::SomeThingHasChanged);
}

TEST_F(FileCommands, AMissingFileLeavesTheRecentListAndIsReported) {
  const QString gone = SavedDocument("Gone.qora");
  const QString kept = SavedDocument("Kept.qora");
  ASSERT_EQ(OpenRecentModule::NbrRecents, 2);
  QFile::remove(gone);
  App::DeleteAllWithoutAsk();
  OpenRecentModule::DoMenuRecents(1);  // item 1 shows the older entry, Gone
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "File not found (Gone.qora).");
  EXPECT_EQ(OpenRecentModule::FilePathName, std::vector<QString>{kept});
  EXPECT_FALSE(OpenRecentModule::Items[1].visible);
}

// The file dialogs start where the user works: the document's folder, else
// the folder last chosen in this run, else that of the newest recent
// document, else home; a folder no longer there is passed over.
TEST_F(FileCommands, DialogsStartInTheFolderOfTheDocumentElseTheLastOneUsed) {
  const QString a = Path("a"), b = Path("b"), c = Path("c"), home = Path("home"), gone = Path("gone");
  for (const QString& f : {a, b, c, home}) ASSERT_TRUE(QDir().mkpath(f));
  const struct {
    QString document, lastUsed, recent, expected;
  } cases[] = {
      {a + "/Plan.qora", b, c + "/Old.qora", a},
      {QString(), b, c + "/Old.qora", b},
      {QString(), QString(), c + "/Old.qora", c},
      {QString(), QString(), QString(), home},
      {gone + "/Plan.qora", gone, c + "/Old.qora", c},
  };
  for (const auto& k : cases)
    EXPECT_EQ(DialogFolders::StartFolder(k.document, k.lastUsed, k.recent, home), k.expected) << k.document.toStdString();

  // Through the commands: Save As proposes the document in its folder, Open
  // starts there; once the drawing is new, Open starts in the folder last
  // chosen.
  DialogFolders::LastUsed.clear();
  Draw();
  ASSERT_TRUE(App::SaveMetafile(a + "/Plan.qora"));
  shell.files = {QString(), QString()};
  shell.answers = {NoPressed};  // not merged
  EXPECT_FALSE(App::DoMenuSaveAsMetafile());
  App::DoMenuOpenMetafile();
  ASSERT_EQ(shell.proposedNames.size(), 1u);
  EXPECT_EQ(shell.proposedNames[0], a + "/Plan.qora");
  ASSERT_EQ(shell.openFolders.size(), 1u);
  EXPECT_EQ(shell.openFolders[0], a);
  shell.files = {b + "/Other.qora"};
  EXPECT_TRUE(App::DoMenuSaveAsMetafile());
  App::DeleteAllWithoutAsk();
  shell.files = {QString()};
  App::DoMenuOpenMetafile();
  ASSERT_EQ(shell.openFolders.size(), 2u);
  EXPECT_EQ(shell.openFolders[1], b);
  DialogFolders::LastUsed.clear();
}
