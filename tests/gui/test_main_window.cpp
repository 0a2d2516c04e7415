// The main window on the real widgets: its layout, the tool window beside
// its pane, the window position in the information line, its moves and its
// close box.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "app/Tools.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/Hint.h"
#include "canvas/TCanvas.h"
#include "model/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace CGraphModule;

namespace {
class MainWindowLayout : public OpenedProgram {
protected:
  // Gives the window's content (below the menu bar) the size w x h.
  static void ContentSize(int w, int h) {
    MW& window = MW::Instance();
    window.resize(w, h + window.menuBar()->height());
    QApplication::processEvents();
  }
  static CGraph& Pane() { return *MW::Instance().CGraph0(); }
};
}  // namespace

TEST_F(MainWindowLayout, LaysThePaneOutInsideItsMargins) {
  ContentSize(800, 600);
  MW& window = MW::Instance();
  ASSERT_EQ(window.Content()->size(), QSize(800, 600));
  CGraph& pane = Pane();
  EXPECT_EQ(pane.geometry(), QRect(10, 10, 780, 580));
  EXPECT_EQ(pane.GraphPane()->geometry(), QRect(0, 0, 764, 544));
  EXPECT_EQ(pane.SBV()->geometry(), QRect(764, 0, 16, 540));
  EXPECT_EQ(pane.SBH()->geometry(), QRect(0, 544, 760, 16));
  EXPECT_EQ(pane.STGraphInfos()->geometry(), QRect(0, 560, 780, 20));
  const TCanvas& c = LiveCanvas();
  EXPECT_EQ(c.GPRect.Width(), 764);
  EXPECT_EQ(c.GPRect.Height(), 544);
  // The screen has room below the main window: the tool window goes there,
  // clear of the drawing, on the screen.
  const Hint& hint = Hint::Instance();
  const QRect frame = window.frameGeometry();
  EXPECT_FALSE(hint.frameGeometry().intersects(frame));
  EXPECT_EQ(hint.y(), frame.bottom() + 1 + 4);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(hint.frameGeometry()));
  // The paper is centred in the drawing area.
  EXPECT_NEAR(c.CSActualRect.LeftTop.x + c.CSActualRect.Width() / 2, 764 / 2, 1);

  ContentSize(64, 64);
  EXPECT_EQ(pane.geometry(), QRect(10, 10, 44, 44));
  EXPECT_EQ(pane.GraphPane()->size(), QSize(28, 8));
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
    ContentSize(1000, 640);
    window.grab().save(QDir::temp().filePath("quillora-main-window.png"));
  }
}

// Counts the layouts asked of the windows that hold the information lines.
class MainWindowLayoutRequests : public QObject {
public:
  int asked = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++asked;
    return false;
  }
};

// The information lines change at every mouse move: they keep the place and
// size their windows give them, whatever their text (cut when too long,
// short, empty), ask their windows for no layout, and show the text of the
// last move once the moves end; the pane's line follows the pane's width.
TEST_F(MainWindowLayout, TheInformationLinesKeepTheirPlaceAndAskNoLayoutAsTheMouseMoves) {
  struct Case {
    QSize content;
    QPoint from, step;
  };
  const Case cases[] = {
      {{800, 600}, {30, 40}, {7, 5}},
      {{1000, 640}, {300, 200}, {-9, 4}},
      {{420, 300}, {5, 5}, {3, 3}},  // the line cut with "…"
  };
  Hint& hint = Hint::Instance();
  hint.show();
  const QRect pathLine = hint.STPathOn()->geometry(), described = hint.STSelected()->geometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.width());
    ContentSize(c.content.width(), c.content.height());
    CGraph& pane = Pane();
    QLabel* line = pane.STGraphInfos();
    const QRect placed(0, pane.height() - CGraph::kInfoHeight, pane.width(), CGraph::kInfoHeight);
    EXPECT_EQ(line->geometry(), placed);
    MainWindowLayoutRequests requests;
    pane.installEventFilter(&requests);
    hint.installEventFilter(&requests);
    QPoint at = c.from;
    for (int k = 0; k < 12; ++k, at += c.step) {
      QTest::mouseMove(Canvas(), at);
      if (k == 6) Hover(QPoint(-1, -1));  // off the paper: a short text
    }
    QApplication::processEvents();
    pane.removeEventFilter(&requests);
    hint.removeEventFilter(&requests);
    EXPECT_EQ(requests.asked, 0);
    at -= c.step;
    EXPECT_EQ(line->text(), LiveCanvas().InfosText(at.x(), at.y()));
    EXPECT_EQ(line->geometry(), placed);
    EXPECT_EQ(hint.STPathOn()->geometry(), pathLine);
    EXPECT_EQ(hint.STSelected()->geometry(), described);
  }
}

TEST_F(MainWindowLayout, WritesTheWindowPositionOutsideThePane) {
  MW& window = MW::Instance();
  QLabel* line = Pane().STGraphInfos();
  line->setText("kept");
  window.AfficheInfosWindow(Pane().x() + 5, Pane().y() + 5);  // inside: the pane's own text stays
  EXPECT_EQ(line->text(), QString("kept"));
  window.AfficheInfosWindow(Pane().x(), 318);  // on the edge counts as outside
  EXPECT_EQ(line->text(), QString(" X = 10 Y = 318 (Window)"));
  QTest::mouseMove(window.Content(), QPoint(4, 318));
  EXPECT_EQ(line->text(), QString(" X = 4 Y = 318 (Window)"));
  EXPECT_FALSE(window.IsShiftKeyDown());
}

TEST_F(MainWindowLayout, MovesKeepTheToolWindowBesideThePaneOnlyWhenShown) {
  MW& window = MW::Instance();
  Hint& hint = Hint::Instance();
  window.hide();
  // No room beside it on the screen: the tool window goes over the pane.
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  const QPoint before = hint.pos();
  window.move(window.x() + 40, window.y() + 30);
  EXPECT_EQ(hint.pos(), before);
  EXPECT_FALSE(Tools::Instance().ToolMove);
  window.show();
  window.move(window.x() + 40, window.y() + 30);
  QApplication::processEvents();
  EXPECT_TRUE(Tools::Instance().ToolMove);
  const QPoint origin = window.Content()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(hint.y(), origin.y() + 26);
}

// The close box is the quit request: kept running on Cancel, closed on No.
TEST_F(MainWindowLayout, TheCloseBoxAsksToQuit) {
  MW& window = MW::Instance();
  LayerModule::Current().AddPoint(1, 1, Point | Standard);
  ASSERT_TRUE(App::SomeThingHasChanged);
  shell.answers = {CancelPressed, NoPressed};
  QCloseEvent keep;
  QApplication::sendEvent(&window, &keep);
  EXPECT_FALSE(keep.isAccepted());
  QCloseEvent go;
  QApplication::sendEvent(&window, &go);
  EXPECT_TRUE(go.isAccepted());
  EXPECT_FALSE(Hint::Instance().isVisible());
  EXPECT_EQ(shell.messages.size(), 2u);
}

TEST_F(MainWindowLayout, TheColourItemsAndTheWindowColour) {
  MW& window = MW::Instance();
  const auto items = window.ColourMenuItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].colour, QColor(0xDF, 0xDF, 0xDF));
  EXPECT_EQ(items[2].tag, QString("statcolor"));
  shell.colours = {QColor(20, 40, 60)};
  window.Event_ContextualMenuAction("windowcolor");
  EXPECT_EQ(window.ColourMenuItems()[0].colour, QColor(20, 40, 60));
  EXPECT_EQ(window.Content()->grab().toImage().pixelColor(2, 2), QColor(20, 40, 60));
  window.Event_ContextualMenuAction("colorchoice");  // the submenu itself does nothing
  EXPECT_EQ(shell.coloursOffered.size(), 1u);
}
