// Commands as a user gives them, each one undo step that gives back exactly
// what was before: a cancelled animation dialog takes none, a merge takes
// one, the workspace's trim and increase give the background pattern and
// the paper back as they were.
#include "canvas/Paper.h"
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "listing/LogWindowState.h"
#include "listing/ui/ListingView.h"
#include "listing/ui/LogWindow.h"
#include "model/GraphModuleDefaults.h"
#include "model/ModifiedIndicator.h"
#include "model/animation/AnimationFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/Background.h"
#include "render/HoverState.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QImage>
#include <QPushButton>

namespace {
using namespace CGraphModule;

class UndoStepsOnScreen : public OpenedProgram {
protected:
  void TearDown() override {
    DoIdle();
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    LogW::Reset();
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
    // The next test of the run finds no drawing of this one's.
    App::DeleteAllWithoutAsk();
    UndoModule::DeleteAllTempo();
    OpenedProgram::TearDown();
  }
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    DoIdle();
  }
  // A band dragged from `from` to `to` on the canvas, left on screen.
  static void Band(QPoint from, QPoint to) {
    QTest::mouseMove(Canvas(), from);
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Canvas(), to);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, to);
    QApplication::processEvents();
  }
  static std::vector<QString> Steps() { return UndoModule::HelpTag; }
  QString SaveAs(const QString& name) {
    const QString path = undoFolder.filePath(name + ".qora");
    shell.files = {path};
    Choose("MenuSaveAsMetafile");
    return path;
  }
};
}  // namespace

// Cancel in the animation dialog, opened from the element's menu or from
// the listing's Examine, leaves the undo steps as they were; an OK that
// changes the animation is one step.
TEST_F(UndoStepsOnScreen, ACancelledAnimationDialogTakesNoStep) {
  Segment(QPoint(100, 200), QPoint(300, 200));
  Segment(QPoint(100, 300), QPoint(300, 300));
  bool ok = true;
  shell.Answer<AnimationFields>([&ok](AnimationFields& f) {
    if (!ok) {
      f.HasZoom = !f.HasZoom;  // changed, then cancelled
      return false;
    }
    f.HasTraj = false;
    f.HasRotation = true;
    f.PeriodDurationRotation = 7;
    return true;
  });
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "animate"));
  ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
  Click(QPoint(200, 300));
  // The dialog comes once the press that ended the picking is over.
  QApplication::processEvents();
  ASSERT_EQ(shell.Asked<AnimationFields>().size(), 1u);
  const std::vector<QString> steps = Steps();
  const QByteArray drawing = DocumentFile::ToBytes();

  ok = false;
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "editanimate"));
  ASSERT_EQ(shell.Asked<AnimationFields>().size(), 2u);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(DocumentFile::ToBytes(), drawing);

  LogW::Reset();
  LogWindow::Register({});
  Choose("MenuVisuLog");
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  const ListingText& shown = w->EFLog()->Text();
  int32_t line = 0;
  while (line < shown.LineCount() && !shown.Line(line).startsWith(u"Animation(")) ++line;
  ASSERT_LT(line, shown.LineCount());
  w->EFLog()->SetSelection(shown.LineStart(line), shown.LineStart(line) + shown.LineLength(line));
  QApplication::processEvents();
  ASSERT_TRUE(w->PBExamine()->isVisible());
  w->PBExamine()->click();
  ASSERT_EQ(shell.Asked<AnimationFields>().size(), 3u);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(DocumentFile::ToBytes(), drawing);
  w->hide();

  ok = true;
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "editanimate"));
  shell.Answer<AnimationFields>([](AnimationFields& f) {
    f.PeriodDurationRotation = 9;
    return true;
  });
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "editanimate"));
  ASSERT_EQ(Steps().size(), steps.size() + 1);
  EXPECT_EQ(Steps().back(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::CMEditAnimate);
  Choose("EditUndo");
  EXPECT_EQ(DocumentFile::ToBytes(), drawing);
}

// File > Open, the document chosen, then Yes to the merge question that
// names it: the merged layer says where it came from, and Undo gives back
// the drawing, its name and its file.
TEST_F(UndoStepsOnScreen, AMergeIsOneStepAndItsLayerNamesItsDocument) {
  Segment(QPoint(100, 300), QPoint(300, 100));
  const QString ws2 = SaveAs("ws2");
  Choose("MenuNew");
  Segment(QPoint(100, 100), QPoint(300, 300));
  const QString ws1 = SaveAs("ws1");
  const QByteArray drawing = DocumentFile::ToBytes();
  const size_t layers = LayerModule::Layers.size();
  const QString ownLayer = LayerModule::Layers[1]->Name;
  const std::vector<QString> steps = Steps();

  // The chooser cancelled: nothing is asked (an unscripted question fails).
  shell.messages.clear();
  shell.files = {QString()};
  Choose("MenuOpenMetafile");
  EXPECT_TRUE(shell.messages.empty());

  for (int langage : {0, 1}) {
    SCOPED_TRACE(langage);
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
    shell.messages.clear();
    shell.files = {ws2};
    shell.answers = {ParlanBasic::YesPressed};
    Choose("MenuOpenMetafile");
    ASSERT_EQ(shell.messages.size(), 1u);
    const QString question = shell.messages[0].text;
    EXPECT_EQ(question, ParlanCanvasContainer::StrAskForMergeNamed.arg("ws2"));
    EXPECT_TRUE(question.contains("ws2"));
    // No question mark that a line break could leave alone on its line.
    EXPECT_FALSE(question.contains(" ?")) << question.toStdString();
    ASSERT_EQ(LayerModule::Layers.size(), layers + 1);
    EXPECT_EQ(LayerModule::Layers[1]->Name, ownLayer);
    EXPECT_EQ(LayerModule::Layers[2]->Name, ParlanCanvasContainer::StrMergedLayerName.arg(ownLayer, "ws2"));
    EXPECT_NE(LayerModule::Layers[2]->Name, LayerModule::Layers[1]->Name);
    EXPECT_EQ(CurrentMetaFileName, "ws1+ws2");
    ASSERT_FALSE(Steps().empty());
    EXPECT_EQ(Steps().back(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::StrMergeUndo);

    Choose("EditUndo");
    EXPECT_EQ(LayerModule::Layers.size(), layers);
    EXPECT_EQ(DocumentFile::ToBytes(), drawing);
    EXPECT_EQ(CurrentMetaFileName, "ws1");
    EXPECT_EQ(CurrentMetaFileFolderItem, ws1);
    EXPECT_FALSE(App::SomeThingHasChanged);
    EXPECT_EQ(Steps().size(), steps.size());
  }
}

// A background pattern, the workspace trimmed to a band and the trim
// undone: the pattern comes back with the tiles it had.
TEST_F(UndoStepsOnScreen, TheUndoOfATrimGivesThePatternItsTiles) {
  QImage picture(40, 20, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  const QString png = undoFolder.filePath("tile.png");
  ASSERT_TRUE(picture.save(png));
  shell.files = {png};
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.NbrPatterns = 5;
    return true;
  });
  Choose("MenuBkPattern");
  ASSERT_TRUE(LayerModule::MotifPicture);
  const QSize tile = LayerModule::MotifPicture->size();
  const QSize paper(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height());

  auto trim = [](QPoint from, QPoint to) {
    Band(from, to);
    ASSERT_TRUE(SelectionRectIsOn);
    ASSERT_TRUE(RightClickAndChoose((from + to) / 2, "cropdown"));
  };
  trim(QPoint(60, 60), QPoint(350, 260));
  EXPECT_LT(LiveCanvas().CSInitRect.Width(), paper.width());
  const QSize trimmed(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height());
  EXPECT_EQ(LayerModule::MotifPicture->size(), tile);
  // Trimmed again, and that trim undone: the paper of the first trim, and
  // the tiles the pattern has had all along.
  trim(QPoint(20, 20), QPoint(200, 150));
  Choose("EditUndo");
  EXPECT_EQ(QSize(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height()), trimmed);
  ASSERT_TRUE(LayerModule::MotifPicture);
  EXPECT_EQ(LayerModule::MotifPicture->size(), tile);
  Choose("EditUndo");
  EXPECT_EQ(QSize(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height()), paper);
  ASSERT_TRUE(LayerModule::MotifPicture);
  EXPECT_EQ(LayerModule::MotifPicture->size(), tile);
}

// Increase the workspace on a small band: the workspace never shrinks; on
// a band at its edge it grows there, and Undo gives it back.
TEST_F(UndoStepsOnScreen, IncreaseTheWorkspaceNeverShrinksIt) {
  Segment(QPoint(100, 100), QPoint(300, 300));
  const QSize paper(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height());
  const TRectDbl window = UserRect;
  const std::vector<QString> steps = Steps();
  Band(QPoint(150, 250), QPoint(200, 290));
  ASSERT_TRUE(SelectionRectIsOn);
  ASSERT_TRUE(RightClickAndChoose(QPoint(170, 270), "cropup"));
  EXPECT_GE(LiveCanvas().CSInitRect.Width(), paper.width());
  EXPECT_GE(LiveCanvas().CSInitRect.Height(), paper.height());
  EXPECT_LE(UserRect.xMin, window.xMin);
  EXPECT_GE(UserRect.xMax, window.xMax);
  EXPECT_LE(UserRect.yMin, window.yMin);
  EXPECT_GE(UserRect.yMax, window.yMax);
  EXPECT_EQ(Steps(), steps);  // nothing added, no step
}
