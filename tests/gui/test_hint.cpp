// The tool and help window on the real widgets, offscreen.
#include "app/App_Start.h"
#include "app/App_Events.h"
#include "app/MW.h"
#include "app/ToolWindowPlacing.h"
#include "app/SplashScreen.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/ui/Hint.h"
#include "controls/InfoLine.h"
#include "document/UndoSnapshots.h"
#include "listing/ui/LogWindow.h"
#include "canvas/ToolState.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Assets.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/ScriptedShell.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QLabel>
#include <QTest>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class HintWindow : public ::testing::Test {
protected:
  void SetUp() override {
    // Undo snapshots of the test's own: another test's (or run's) left in
    // a shared folder would be offered for recovery at the open.
    ASSERT_TRUE(undoFolder.isValid());
    programsFolder = UndoModule::AppTempoFolder;
    UndoModule::AppTempoFolder = undoFolder.path();
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();  // the user's click on the splash screen
    MW::Instance().resize(1024, 768);
    QApplication::processEvents();
  }
  void TearDown() override {
    MW::Instance().hide();
    Hint::Instance().hide();
    UndoModule::AppTempoFolder = programsFolder;
  }
  QTemporaryDir undoFolder;
  QString programsFolder;
  ScriptedShell shell;
};
}  // namespace

TEST_F(HintWindow, LooksAsDesignedWithItsBands) {
  Hint& h = Hint::Instance();
  EXPECT_EQ(h.windowTitle(), QString("Info"));
  EXPECT_EQ(h.size(), QSize(729, 104));
  EXPECT_TRUE(h.isVisible());
  const QImage shown = h.grab().toImage();
  // White bands behind the help line and the description, black elsewhere.
  EXPECT_EQ(shown.pixelColor(103, 24), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(700, 42), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(103, 56), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(706, 30), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(103, 47), QColor(Qt::black));
  // No tool at start: the watch and the invitation to choose one.
  EXPECT_EQ(h.PictureName(), "Watch64x64");
  EXPECT_FALSE(Assets::Named("Watch64x64").isNull());
  EXPECT_EQ(h.STHelp()->text(), ParlanCanvasContainer::HelpChooseATool);
  EXPECT_EQ(h.STCurLayerName()->text(), QString("Layer 1"));
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) h.grab().save(QDir::temp().filePath("quillora-hint.png"));
}

// The window follows the tool as the Tools menu and the canvas change it.
TEST_F(HintWindow, FollowsTheToolThroughTheCanvas) {
  Hint& h = Hint::Instance();
  MW::Instance().ToolItem("MenuSegment")->trigger();
  EXPECT_EQ(h.PictureName(), "SegmentOrg64x64");
  EXPECT_EQ(h.STHelp()->text(), ParlanCanvasContainer::HelpSeg1);
  QTest::mouseClick(MW::Instance().CGraph0()->Cnvs(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 300));
  EXPECT_EQ(h.PictureName(), "SegmentExt64x64");
  EXPECT_EQ(h.STHelp()->text(), ParlanCanvasContainer::HelpSeg2);
  // A click on the picture cancels: the origin made goes, no tool is left.
  QTest::mouseClick(h.Picture(), Qt::LeftButton);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(h.PictureName(), "Watch64x64");
  LayerModule::Current().Statistics();
  EXPECT_EQ(LayerModule::Current().NbrPoints, 0);
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
    MW::Instance().ToolItem("MenuCirclePos")->trigger();
    h.grab().save(QDir::temp().filePath("quillora-hint-circle.png"));
  }
}

// Where the screen has no room beside the main window, the tool window
// stands over the drawing's top right: its frame's right edge on the left
// edge of the vertical scroll bar, its top a little below the drawing's,
// both scroll bars and their arrows free. The program places it so at
// start, when it comes to the front and when the main window is laid out
// anew (shown, resized).
TEST_F(HintWindow, PlacedOverTheDrawingsTopRightClearOfTheScrollBars) {
  Hint& h = Hint::Instance();
  MW& w = MW::Instance();
  const struct {
    const char* name;
    std::function<void()> place;
  } routes[] = {
      {"the program's placing", [] { ToolWindowPlacing::Place(); }},
      {"the program coming to the front", [] { App::Event_Activate(); }},
      {"the main window laid out", [&w] { w.DoResize(); }},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(10, 10, -10, -10));
    w.show();
    h.show();
    QApplication::processEvents();
    h.move(0, 0);  // elsewhere, as the program would not put it
    h.SetUserPlaced(false);
    route.place();
    QApplication::processEvents();
    CGraph& pane = *w.CGraph0();
    const QRect vertical(pane.SBV()->mapToGlobal(QPoint(0, 0)), pane.SBV()->size());
    const QRect across(pane.SBH()->mapToGlobal(QPoint(0, 0)), pane.SBH()->size());
    const QRect drawing(pane.Cnvs()->mapToGlobal(QPoint(0, 0)), pane.Cnvs()->size());
    const QRect tool = h.frameGeometry();
    EXPECT_FALSE(tool.intersects(vertical)) << tool.x() << "," << tool.y();
    EXPECT_FALSE(tool.intersects(across));
    EXPECT_EQ(tool.right() + 1, vertical.left());
    EXPECT_EQ(tool.top(), drawing.top() + 16);
    EXPECT_EQ(w.DrawingOnScreen(), drawing);
  }
}

// Starting afresh leaves the clipboard layer and "Layer 1", no tool.
TEST_F(HintWindow, ResetLeavesTheClipboardAndLayerOne) {
  LayerModule::AddLayer("Extra");
  DoMenuSegments();
  MyInitGraph();
  ASSERT_EQ(LayerModule::Layers.size(), 2u);
  EXPECT_EQ(LayerModule::Layers[0]->Name, QString("ClipBoard"));
  EXPECT_EQ(LayerModule::Layers[1]->Name, QString("Layer 1"));
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_TRUE(Hint::Instance().isVisible());
}

// A line too long for the tool window is cut visibly, ending in "…", with
// the whole text as its tooltip; a line that fits is shown whole, with no
// tooltip. The French undo line and a long description, for instance.
TEST_F(HintWindow, ALineTooLongEndsInAnEllipsisWithTheWholeTextAsItsTip) {
  Hint& h = Hint::Instance();
  const QString undo = QString::fromUtf8("Annuler jusqu'avant Éditer les paramètres d'animation");
  const QString description =
      QString::fromUtf8("Segment(012) de Point(003) à Point(004), perpendiculaire au Segment(007) passant par "
                        "Point(009), longueur 123.456 unités");
  h.ShowDocumentState(false, "Layer 1", undo);
  h.STSelected()->setText(description);
  for (QLabel* line : {h.STNbrUndo(), h.STSelected()}) {
    auto* info = static_cast<InfoLine*>(line);
    h.grab();
    const QString shown = info->Shown();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), line->text().size());
    EXPECT_TRUE(line->text().startsWith(shown.chopped(1)));
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(shown), line->contentsRect().width());
    EXPECT_EQ(line->toolTip(), line->text());
  }
  h.ShowDocumentState(false, "Layer 1", "Undo Point");
  h.grab();
  EXPECT_EQ(static_cast<InfoLine*>(h.STNbrUndo())->Shown(), "Undo Point");
  EXPECT_TRUE(h.STNbrUndo()->toolTip().isEmpty());
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) h.grab().save(QDir::temp().filePath("quillora-hint-cut.png"));
}

// The tool window never covers a modal dialog or the log window as they
// open: it steps aside (out of sight when the screen has no room) and comes
// back where it was when they close.
TEST_F(HintWindow, StepsAsideForAModalDialogOrTheLogWindowAndComesBack) {
  Hint& h = Hint::Instance();
  MW& w = MW::Instance();
  w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(10, 10, -10, -10));
  QApplication::processEvents();
  ToolWindowPlacing::Place();
  QApplication::processEvents();
  ASSERT_TRUE(h.isVisible());
  const QPoint before = h.pos();
  const auto clearOf = [&h](const QWidget& other) {
    return !h.isVisible() || !h.frameGeometry().intersects(other.frameGeometry());
  };

  QDialog dialog(&w);
  dialog.setGeometry(QRect(h.frameGeometry().center() - QPoint(150, 100), QSize(300, 200)));
  bool clear = false;
  QTimer::singleShot(0, &dialog, [&] {
    clear = clearOf(dialog);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(clear);
  EXPECT_EQ(h.pos(), before);
  EXPECT_TRUE(h.isVisible());

  LogWindow::Register({});
  LogWindow* log = LogWindow::Instance();
  ASSERT_NE(log, nullptr);
  log->setGeometry(QRect(h.geometry().topLeft() - QPoint(100, 0), QSize(600, 400)));
  log->show();
  EXPECT_TRUE(clearOf(*log));
  log->hide();
  EXPECT_EQ(h.pos(), before);
  EXPECT_TRUE(h.isVisible());
}

// Once the user has moved the tool window, the program leaves it there when
// the main window moves or the program comes to the front again.
TEST_F(HintWindow, KeepsTheUsersOwnPlace) {
  Hint& h = Hint::Instance();
  MW& w = MW::Instance();
  ToolWindowPlacing::Place();
  QApplication::processEvents();
  ASSERT_FALSE(h.UserPlaced());
  const QPoint mine = h.pos() + QPoint(-60, 60);
  h.move(mine);  // as the window manager reports a drag of the title bar
  QApplication::processEvents();
  EXPECT_TRUE(h.UserPlaced());
  w.move(w.pos() + QPoint(30, 20));
  QApplication::processEvents();
  App::Event_Activate();
  EXPECT_EQ(h.pos(), mine);
  h.SetUserPlaced(false);
}
