/*
 * Runs the main window: builds the menu bar and the graph pane, and turns Qt's events into layout,
 * drawing, colour choice and quitting. The pane sits on a plain content widget whose resize, paint
 * and mouse events arrive through eventFilter, while moves, closing and the context menu come to
 * the window itself. Panes in AGraph and canvases in CGraphModule::CurCanvas are paired by index,
 * and Init must bind them before DoDraw paints anything. Colour choices live in CGraphModule and
 * are saved with the preferences.
 */
#include "app/ToolWindowPlacing.h"
#include "app/MW.h"

#include "app/App_Events.h"
#include "app/MainMenuBar.h"
#include "app/Tools.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/Hint.h"
#include "canvas/TCanvas.h"
#include "controls/QtMenus.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "document/PreferencesFile.h"
#include "colours/WindowColours.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <memory>

namespace {
const QColor kNoWindowColour(0xDF, 0xDF, 0xDF);
}

// Made on the first call and not deleted here, so references to it stay good until the program
// ends.
MW& MW::Instance() {
  static MW* window = new MW();
  return *window;
}

MW::MW() {
  setObjectName("MW");
  setMenuBar(&MainMenuBar::Instance());
  // The design title; the open sequence gives the window its own.
  setWindowTitle("Quillora");
  content_ = new QWidget(this);
  content_->setAutoFillBackground(true);
  content_->setMouseTracking(true);
  content_->setMinimumSize(64, 64);
  setCentralWidget(content_);
  cgraph0_ = new CGraph(content_);
  cgraph0_->setObjectName("CGraph0");
  cgraph0_->setGeometry(28, 27, 299, 300);
  cgraph0_->hide();  // shown by the graph set-up
  AGraph = {cgraph0_};
  // The content is a plain QWidget, so its events are caught by this filter rather than by a
  // subclass.
  content_->installEventFilter(this);
  ApplyWindowColour();
  // The 725 is for the content alone; the menu bar's height is added on top.
  resize(1216, 725 + menuBar()->sizeHint().height());
}

QAction* MW::ToolItem(const QString& name) const { return MainMenuBar::Item(name); }

void MW::Init() {
  for (size_t i = 0; i < AGraph.size() && i < CGraphModule::CurCanvas.size(); ++i) {
    TCanvas* canvas = CGraphModule::CurCanvas[i].get();
    if (!canvas) continue;
    AGraph[i]->SetUpCurCanvas(canvas);
    canvas->ResizeCanvas();
    Framework::YieldToFramework();
  }
  // Set after the loop, so a paint arriving while the canvases are being bound draws nothing.
  action = 1;
}

void MW::FixeSize() {
  const int H = CGraphModule::GraphPaneBordureH, V = CGraphModule::GraphPaneBordureV;
  for (CGraph* pane : AGraph) {
    // The margin is taken off on both sides: with H = 28, a content 1216 wide gives a pane 1160
    // wide.
    pane->setGeometry(H, V, content_->width() - 2 * H, content_->height() - 2 * V);
    Framework::YieldToFramework();
  }
}

void MW::DoResize() {
  if (AGraph.empty()) return;
  // The panes get their new geometry first, because the tool window's place and the drawing areas
  // below are worked out from it.
  FixeSize();
  PlaceHint();
  for (size_t i = 0; i < AGraph.size() && i < CGraphModule::CurCanvas.size(); ++i) {
    TCanvas* canvas = CGraphModule::CurCanvas[i].get();
    if (!canvas || !canvas->CanvasCreated) return;
    CGraph* pane = AGraph[i];
    const int w = pane->width() - CGraph::kBarWidth;
    const int h = pane->height() - CGraph::kBarWidth - CGraph::kInfoHeight;
    pane->GraphPane()->setGeometry(0, 0, w, h);
    // The canvas's rectangle repeats the drawing area's size and must be set before the scroll
    // ranges and the centring in ChangeView.
    canvas->GPRect.SetRect(0, 0, w, h);
    canvas->GPLefTop = canvas->GPRect.LeftTop;
    // The bars' new range may scroll, and centring resizes: the backdrop is
    // drawn once, for the view laid out.
    canvas->ChangeView([canvas] {
      canvas->UpdateScrollBars();
      canvas->MoveToCenter();
    });
    Framework::YieldToFramework();
  }
}

void MW::DoDraw() {
  if (action != 1 || CGraphModule::CurCanvas.empty() || !CGraphModule::CurCanvas.front()) return;
  CGraphModule::LiveCanvas().DrawIfStale();
}

void MW::PlaceHint() { ToolWindowPlacing::Place(); }

QRect MW::DrawingOnScreen() const {
  // Worked out from the pane's rectangle, whether or not the pane has laid
  // its bars out yet: the drawing is the pane less the vertical bar on its
  // right and the horizontal bar and the information line below.
  return QRect(content_->mapToGlobal(cgraph0_->pos()),
               QSize(std::max(0, cgraph0_->width() - CGraph::kBarWidth),
                     std::max(0, cgraph0_->height() - CGraph::kBarWidth - CGraph::kInfoHeight)));
}

void MW::AfficheInfosWindow(int x, int y) {
  const QString text = " X = " + QString::number(x) + " Y = " + QString::number(y) + ParlanCanvasContainer::StrInWindow;
  for (CGraph* pane : AGraph) {
    const QRect r = pane->geometry();
    // All bounds are strict: a pane at left 28 and 299 wide counts x from 29 to 326 as inside, and
    // its edge at 28 as outside.
    const bool inside = r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height();
    if (!inside) pane->STGraphInfos()->setText(text);
    Framework::YieldToFramework();
  }
}

void MW::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Moves made while the window is hidden neither touch the tool window nor write the preferences.
  if (!isVisible()) return;
  Tools& palette = Tools::Instance();
  // ToolMove is down only while ShowTools runs, and is raised again before the tool window is
  // placed.
  palette.ToolMove = false;
  ParlanBasic::ShowTools(true);
  palette.ToolMove = true;
  PlaceHint();
  App::WritePreferences();
}

void MW::closeEvent(QCloseEvent* event) {
  // Closing the window is asking the program to quit; the user may keep it
  // running, and then the window stays open.
  if (App::Event_CancelClose()) {
    // An ignored close event leaves the window open, and nothing has been hidden yet.
    event->ignore();
    return;
  }
  event->accept();
  Hint::Instance().hide();
  App::QuitNow();
}

// Each tag serves three times: as the menu item's name, to find its action for the swatch, and as
// the choice handed to Event_ContextualMenuAction.
std::vector<MW::ColourItem> MW::ColourMenuItems() const {
  using namespace CGraphModule;
  const QColor window = WindowHasBackColor ? WindowColor : kNoWindowColour;
  return {{StrWindowColor, "windowcolor", window},
          {StrGarphPaneColor, "graphpanecolor", cgraph0_->GPColor_},
          {StrStatColor, "statcolor", StatisticsColor}};
}

void MW::ApplyWindowColour() {
  QPalette palette = content_->palette();
  // Shows because the content fills its own background from the palette's Window colour.
  palette.setColor(QPalette::Window, CGraphModule::WindowHasBackColor ? CGraphModule::WindowColor : kNoWindowColour);
  content_->setPalette(palette);
}

void MW::Event_ContextualMenuAction(const QString& tag) {
  using namespace CGraphModule;
  // The pane is asked first, and a true answer ends the matter; of the tags it declines, only
  // "windowcolor" goes on.
  if (cgraph0_->GraphPane_ContextualMenuAction(tag) || tag != "windowcolor") return;
  // The chooser opens on the colour now shown and writes the new one into this variable, which is
  // stored only if the user accepts.
  QColor colour = WindowHasBackColor ? WindowColor : kNoWindowColour;
  if (ShellModule::Get().ChooseColor(colour)) {
    WindowHasBackColor = true;
    WindowColor = colour;
  } else {
    // Cancelling the chooser takes the window's own colour away.
    WindowHasBackColor = false;
  }
  ApplyWindowColour();
  App::WritePreferences();
}

void MW::contextMenuEvent(QContextMenuEvent* event) {
  const std::vector<ColourItem> items = ColourMenuItems();
  MenuTree colours = MenuTree::Submenu("colorchoice", &ParlanCanvasContainer::StrColorChoice);
  for (const ColourItem& item : items) colours.Add(MenuTree::Item(item.tag, MenuTitle::Fixed(item.text)));
  const std::unique_ptr<QMenu> menu(QtMenus::MakeQtMenu(MenuTree::Root({colours}), this));
  // Each item shows a swatch of the colour it chooses.
  for (const ColourItem& item : items) {
    QPixmap icon(16, 16);
    icon.fill(item.colour);
    if (QAction* action = menu->findChild<QAction*>(item.tag)) action->setIcon(QIcon(icon));
  }
  // exec waits for the user and returns null when the menu is dismissed, in which case nothing
  // changes. The chosen action is read while the menu that owns it still lives.
  const QAction* chosen = menu->exec(event->globalPos());
  if (chosen) Event_ContextualMenuAction(chosen->objectName());
}

bool MW::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_) {
    switch (event->type()) {
      case QEvent::Resize: DoResize(); break;
      // The filter runs before the content handles its own paint, so the backdrop is brought up to
      // date first.
      case QEvent::Paint: DoDraw(); break;
      case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        AfficheInfosWindow(p.x(), p.y());
        break;
      }
      default: break;
    }
  }
  // The events are observed, not consumed: the base class's answer is returned, so the content
  // still gets its resize, paint and mouse moves.
  return QMainWindow::eventFilter(watched, event);
}
