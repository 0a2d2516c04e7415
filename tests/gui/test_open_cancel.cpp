// File > Open as long work: its progress goes through the records read, the
// drawing worked out and painted, and Cancel at any of its steps leaves the
// document open before exactly as it was (its drawing, title, unsaved
// state, undo steps and the recent files), nothing read kept and no file
// touched; the same for a merge. Between the steps the event loop finds the
// drawing the open began from, never one half read. An open not cancelled
// gives the document of the file, painted as a redraw in one go paints it,
// and a cut file still gives its message.
#include "opened_program.h"

#include "model/GraphModuleDefaults.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/RecentFiles.h"
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// What a cancelled open must leave as it found it.
struct OpenCancelState {
  QByteArray drawing;
  QString title, name, file;
  bool modified = false;
  std::vector<QString> undoSteps;
  std::vector<QString> recent;
  QByteArray bigFile, beforeFile;

  bool operator==(const OpenCancelState&) const = default;
};

class OpenCancel : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    // The document to open: a drawing of some thousands of elements, in a
    // file the program never listed among the recent ones.
    {
      TLayer& L = LayerModule::Current();
      for (int k = 0; k < 1500; ++k) {
        const int32_t a = L.AddPoint(10 + k % 60 * 12, 10 + k / 60 * 20, CGraphModule::Point);
        const int32_t b = L.AddPoint(16 + k % 60 * 12, 26 + k / 60 * 20, CGraphModule::Point);
        L.AddSegment(a, b, CGraphModule::Segment);
      }
      L.AddModif();
      CGraphModule::LiveCanvas().UpdateDrawing();
      ASSERT_TRUE(DocumentFile::SaveBytes(big, DocumentFile::ToBytes()));
    }
    App::DeleteAllWithoutAsk();
    // The document open before: drawn with the tools, saved, then changed
    // again, so that it has a name, a file, unsaved changes and undo steps.
    Menu("MenuSegment");
    Click({120, 140});
    Click({380, 260});
    shell.files = {before};
    Menu("MenuSaveAsMetafile");
    ASSERT_TRUE(QFile::exists(before));
    Menu("MenuSegment");
    Click({100, 300});
    Click({300, 100});
    ASSERT_TRUE(App::SomeThingHasChanged);
    ASSERT_FALSE(UndoModule::HelpTag.empty());
    shell.messages.clear();
  }
  static void Menu(const char* name) {
    QAction* item = MainMenuBar::Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    QApplication::processEvents();
  }
  static QByteArray OpenCancelBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  OpenCancelState Now() const {
    return {DocumentFile::ToBytes(), shell.windowTitle, CGraphModule::CurrentMetaFileName,
            CGraphModule::CurrentMetaFileFolderItem, App::SomeThingHasChanged, UndoModule::HelpTag,
            OpenRecentModule::FilePathName, OpenCancelBytes(big), OpenCancelBytes(before)};
  }
  // File > Open of the big document, the changes not saved, replacing the
  // drawing or merged with it.
  void OpenBig(bool merge) {
    shell.answers = {NoPressed, merge ? YesPressed : NoPressed};
    shell.files = {big};
    shell.progress.clear();
    Menu("MenuOpenMetafile");
  }

  QString big = QDir(undoFolder.path()).filePath("Big.qora");
  QString before = QDir(undoFolder.path()).filePath("Before.qora");
};
}  // namespace

// Cancelled at each of its steps in turn (while the records are read, once
// they are, while the drawing is worked out and painted), by a plain open
// and by a merge: the document before stays whole, and nothing is said.
// Not cancelled, the open reads the document of the file.
TEST_F(OpenCancel, CancelledAtAnyStepLeavesTheDocumentBeforeAsItWas) {
  OpenCancelState kept = Now();
  for (const bool merge : {false, true}) {
    int at = 1;
    for (; at < 200; ++at) {
      SCOPED_TRACE(testing::Message() << (merge ? "merge" : "open") << ", cancelled at step " << at);
      shell.cancelAtStep = at;
      OpenBig(merge);
      ASSERT_EQ(shell.progress.size(), 1u);
      const RecordedProgress p = shell.progress[0];
      EXPECT_TRUE(p.cancellable);
      EXPECT_TRUE(p.ended);
      EXPECT_EQ(p.what, ParlanCanvasContainer::StrReadingTheDocument);
      if (static_cast<int>(p.steps.size()) < at) break;  // the open went through
      EXPECT_TRUE(shell.messages.size() == 2u) << "only the two questions";
      shell.messages.clear();
      EXPECT_TRUE(Now() == kept);
      EXPECT_EQ(DocumentFile::ToBytes(), kept.drawing);
      EXPECT_EQ(shell.windowTitle, kept.title);
      EXPECT_EQ(OpenRecentModule::FilePathName, kept.recent);
      EXPECT_EQ(UndoModule::HelpTag, kept.undoSteps);
      if (testing::Test::HasFailure()) return;
    }
    // The work went through reading, working out and painting, each a
    // step the user could stop at.
    ASSERT_GE(at, 4) << (merge ? "merge" : "open");
    ASSERT_EQ(shell.progress.size(), 1u);
    EXPECT_EQ(shell.progress[0].phases,
              (QStringList{ParlanCanvasContainer::StrWorkingOutTheDrawing, ParlanCanvasContainer::StrPaintingTheDrawing}));
    shell.cancelAtStep = 0;
    if (!merge) {
      // The document of the file, its name, and in the recent files now.
      EXPECT_EQ(DocumentFile::ToBytes(), OpenCancelBytes(big));
      EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Big");
      EXPECT_FALSE(App::SomeThingHasChanged);
      EXPECT_EQ(OpenRecentModule::FilePathName.back(), QFileInfo(big).absoluteFilePath());
      // Painted behind the paper, the picture is the one a redraw of
      // everything in one go paints.
      ASSERT_FALSE(CGraphModule::LiveCanvas().PaintsBehind());
      const QImage painted = CGraphModule::LiveCanvas().Backdrop().copy();
      CGraphModule::LiveCanvas().UpdateDrawing();
      EXPECT_EQ(painted, CGraphModule::LiveCanvas().Backdrop());
      // The document before comes back for the merge.
      shell.answers = {NoPressed};
      shell.files = {before};
      Menu("MenuOpenMetafile");
      Menu("MenuSegment");
      Click({100, 300});
      Click({300, 100});
      ASSERT_TRUE(App::SomeThingHasChanged);
      shell.messages.clear();
      // What the merge must find as it was.
      kept = Now();
    } else {
      EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Before+Big");
    }
  }
}

// Between the steps of the read the event loop runs (here at every step,
// windows painted): whatever it runs finds the drawing the open began from,
// as a copy written then shows, never the layers half read; the open then
// reads its document whole.
TEST_F(OpenCancel, BetweenTheStepsTheLoopFindsTheDrawingItBeganFrom) {
  const QByteArray drawing = DocumentFile::ToBytes();
  int reading = 0;
  shell.onProgressStep = [&](int64_t) {
    Canvas()->repaint();
    QApplication::processEvents();
    if (!shell.progress.back().phases.empty()) return;
    ++reading;
    EXPECT_EQ(DocumentFile::ToBytes(), drawing) << "at reading step " << reading;
  };
  OpenBig(true);
  shell.onProgressStep = nullptr;
  EXPECT_GE(reading, 1);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Before+Big");
  EXPECT_GT(DocumentFile::ToBytes().size(), OpenCancelBytes(big).size());
}

// A file cut short is still the read error, after the steps it took: the
// document before stays as it was.
TEST_F(OpenCancel, ACutFileStillGivesItsMessage) {
  const QByteArray whole = OpenCancelBytes(big);
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(whole.size() / 2));
  }
  const OpenCancelState kept = Now();
  OpenBig(false);
  ASSERT_EQ(shell.messages.size(), 3u);
  EXPECT_TRUE(shell.messages[2].text.startsWith(ParlanBasic::ReadFileError)) << shell.messages[2].text.toStdString();
  EXPECT_FALSE(shell.progress.empty());
  EXPECT_TRUE(Now() == kept);
}

