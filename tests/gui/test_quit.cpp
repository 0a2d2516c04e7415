// Quitting, documents handed to the program, and activation.
#include "opened_program.h"

#include "app/App.h"
#include "app/App_Events.h"
#include "model/GraphModuleDefaults.h"
#include "document/FileCommands.h"
#include "canvas/ToolState.h"
#include "model/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

using namespace CGraphModule;

namespace {
class Quitting : public OpenedProgram {
protected:
  // Two snapshots on disk and, when asked, a change not saved.
  void Prepare(bool changed) {
    for (int n = 1; n <= 2; ++n) {
      QFile file(UndoModule::TempoFile(n));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    UndoModule::NbrTempoUndo = 2;
    if (changed) LayerModule::Current().AddPoint(3, 4, Point | Standard);
    ASSERT_EQ(App::SomeThingHasChanged, changed);
  }
  bool SnapshotsLeft() const { return QFile::exists(UndoModule::TempoFile(1)) || QFile::exists(UndoModule::TempoFile(2)); }
};
}  // namespace

// Nothing unsaved: no question, and no snapshot left for the next start
// to offer as if the run had been interrupted.
TEST_F(Quitting, WithoutChangesQuitsAndLeavesNoSnapshot) {
  Prepare(false);
  EXPECT_FALSE(App::DoClose());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(SnapshotsLeft());
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
}

TEST_F(Quitting, CancelKeepsTheProgramTheDrawingAndTheSnapshots) {
  Prepare(true);
  shell.answers = {CancelPressed};
  EXPECT_TRUE(App::DoClose());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, QString("Do you want to save your changes ?"));
  EXPECT_EQ(shell.messages[0].code, 51);
  EXPECT_EQ(shell.messages[0].title, QString("Warning!"));
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_FALSE(LayerModule::IsDrawingEmpty());
  EXPECT_TRUE(SnapshotsLeft());
}

TEST_F(Quitting, NoDiscardsAndLeavesNoSnapshot) {
  Prepare(true);
  shell.answers = {NoPressed};
  EXPECT_FALSE(App::DoClose());
  EXPECT_FALSE(SnapshotsLeft());
}

// Yes with a document never saved asks for a file: saved there, the program
// goes; a save dialog cancelled keeps the program and the drawing.
TEST_F(Quitting, YesSavesFirstAndAnUnsavedDrawingIsNotLost) {
  Prepare(true);
  shell.answers = {YesPressed, YesPressed};
  shell.files = {QString(), undoFolder.filePath("Plan.qora")};
  EXPECT_TRUE(App::DoClose());
  EXPECT_TRUE(App::SomeThingHasChanged);
  EXPECT_TRUE(SnapshotsLeft());
  EXPECT_FALSE(App::DoClose());
  EXPECT_TRUE(QFile::exists(undoFolder.filePath("Plan.qora")));
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(CurrentMetaFileName, QString("Plan"));
  EXPECT_EQ(shell.windowTitle, App::AppFullName + " (Plan)");
  EXPECT_FALSE(SnapshotsLeft());
}

TEST_F(Quitting, DocumentsHandedOverOpenByTheirName) {
  LayerModule::Current().AddPoint(3, 4, Point | Standard);
  const QString saved = undoFolder.filePath("Roof.qora");
  ASSERT_TRUE(App::SaveMetafile(saved));
  App::DeleteAllWithoutAsk();
  ASSERT_TRUE(LayerModule::IsDrawingEmpty());
  const QString misnamed = undoFolder.filePath(".qora");
  ASSERT_TRUE(QFile::copy(saved, misnamed));
  App::Event_OpenDocument(misnamed);
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
  App::Event_OpenDocument(saved);
  EXPECT_FALSE(LayerModule::IsDrawingEmpty());
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(CurrentMetaFileFolderItem, saved);
  EXPECT_TRUE(shell.messages.empty());
}

// Coming back to the program forgets a tool half way and shows the tool
// window at the main window's top-right corner; leaving hides it.
TEST_F(Quitting, ActivationShowsTheToolWindowWithNoTool) {
  MW& window = MW::Instance();
  window.setGeometry(42, 42, 1000, 700);
  DoMenuSegments();
  ShowRubber = true;
  App::Event_Deactivate();
  EXPECT_FALSE(Hint::Instance().isVisible());
  App::Event_Activate();
  Hint& hint = Hint::Instance();
  EXPECT_TRUE(hint.isVisible());
  // Over the drawing's top right, left of the vertical scroll bar, or at
  // the screen's right edge where the main window goes beyond it: the tool
  // window stays wholly on the screen.
  const QWidget& bar = *window.CGraph0()->SBV();
  EXPECT_EQ(hint.frameGeometry().right(),
            std::min(bar.mapToGlobal(QPoint(0, 0)).x() - 1, window.screen()->availableGeometry().right()));
  EXPECT_EQ(hint.y(), window.DrawingOnScreen().top() + 16);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_FALSE(ShowRubber);
  EXPECT_EQ(hint.STHelp()->text(), ParlanCanvasContainer::HelpChooseATool);
}
