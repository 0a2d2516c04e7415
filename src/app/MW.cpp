#include "app/MW.h"

#include "canvas/CGraph.h"
#include "canvas/Hint.h"
#include "canvas/TCanvas.h"
#include "document/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "elements/ConicOrientation.h"
#include "strings/LangageHooks.h"
#include "platform/Shell.h"
#include "preferences/WindowColours.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanCanvasContainer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <QEvent>
#include <algorithm>
#include <QScrollBar>

MW& MW::Instance() {
  static MW* window = new MW();
  return *window;
}

MW::MW() {
  setWindowTitle("Quillora");
  content_ = new QWidget(this);
  content_->setAutoFillBackground(true);
  setCentralWidget(content_);
  cgraph0_ = new CGraph(content_);
  cgraph0_->hide();  // shown by the graph set-up
  AGraph = {cgraph0_};
  content_->installEventFilter(this);
  BuildToolsMenu();
  resize(1024, 768);
}

namespace {
// The Tools menu's items: the name that finds the item and its handler, and
// the text.
struct ToolItemSpec {
  const char* name;
  QString* text;
};
const ToolItemSpec kToolItems[] = {
    {"MenuPoint", &ParlanCanvasContainer::MenuPoint},
    {"MenuSegment", &ParlanCanvasContainer::MenuSegment},
    {"MenuPolygone", &ParlanCanvasContainer::MenuPolygone},
    {"MenuCirclePos", &ParlanCanvasContainer::MenuCirclePos},
    {"MenuCircleNeg", &ParlanCanvasContainer::MenuCircleNeg},
    {"MenuEllipsePos", &ParlanCanvasContainer::MenuEllipsePos},
    {"MenuEllipseNeg", &ParlanCanvasContainer::MenuEllipseNeg},
};
}  // namespace

void MW::BuildToolsMenu() {
  toolsMenu_ = menuBar()->addMenu(ParlanCanvasContainer::MenuTools);
  toolsMenu_->setObjectName("MenuTools");
  for (const ToolItemSpec& spec : kToolItems) {
    QAction* item = toolsMenu_->addAction(*spec.text);
    item->setObjectName(spec.name);
    item->setCheckable(true);
    const QString name = spec.name;
    connect(item, &QAction::triggered, this, [name] { CGraphModule::DoToolMenu(name); });
  }
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DrawingTitles, [this] { RetitleToolsMenu(); });
  RetitleToolsMenu();
}

void MW::RetitleToolsMenu() {
  toolsMenu_->setTitle(ParlanCanvasContainer::MenuTools);
  for (const ToolItemSpec& spec : kToolItems)
    if (QAction* item = ToolItem(spec.name)) item->setText(*spec.text);
}

QAction* MW::ToolItem(const QString& name) const {
  return toolsMenu_ ? toolsMenu_->findChild<QAction*>(name) : nullptr;
}

void MW::AdjustMenus() {
  const TLayer* layer = LayerModule::CurrentLayer;
  Hint::Instance().ShowDocumentState(App::SomeThingHasChanged, layer ? layer->Name : QString(),
                                     UndoModule::NbrSnapshotsStored > 0 ? CGraphModule::LastStroreForUndoMessage
                                                                        : QString());
  const std::vector<QString> checked = CGraphModule::CurrentToolSigns().checked;
  for (const ToolItemSpec& spec : kToolItems)
    if (QAction* item = ToolItem(spec.name))
      item->setChecked(std::find(checked.begin(), checked.end(), QString(spec.name)) != checked.end());
}

void MW::Init() {
  for (size_t i = 0; i < AGraph.size() && i < CGraphModule::CurCanvas.size(); ++i) {
    TCanvas* canvas = CGraphModule::CurCanvas[i].get();
    if (!canvas) continue;
    AGraph[i]->SetUpCurCanvas(canvas);
    canvas->ResizeCanvas();
  }
  action = 1;
}

void MW::FixeSize() {
  const int H = CGraphModule::GraphPaneBordureH, V = CGraphModule::GraphPaneBordureV;
  for (CGraph* pane : AGraph)
    pane->setGeometry(H, V, std::max(0, content_->width() - 2 * H), std::max(0, content_->height() - 2 * V));
}

void MW::DoResize() {
  if (AGraph.empty()) return;
  FixeSize();
  for (size_t i = 0; i < AGraph.size() && i < CGraphModule::CurCanvas.size(); ++i) {
    TCanvas* canvas = CGraphModule::CurCanvas[i].get();
    if (!canvas || !canvas->CanvasCreated) break;
    CGraph* pane = AGraph[i];
    const int w = std::max(0, pane->width() - CGraph::kBarWidth);
    const int h = std::max(0, pane->height() - CGraph::kBarWidth - CGraph::kInfoHeight);
    pane->GraphPane()->setGeometry(0, 0, w, h);
    canvas->GPRect.SetRect(0, 0, w, h);
    canvas->GPLefTop = canvas->GPRect.LeftTop;
    canvas->UpdateScrollBars();
    canvas->MoveToCenter();
  }
  PlaceHint();
}

void MW::PlaceHint() {
  if (!isVisible()) return;
  // The left edge of the pane's vertical scroll bar, from the pane's own
  // geometry: the bar may not be laid out yet.
  const int paneRight = cgraph0_->mapTo(this, QPoint(cgraph0_->width() - CGraph::kBarWidth, 0)).x();
  Hint::Instance().PlaceBesidePane(frameGeometry(), paneRight);
}

void MW::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  PlaceHint();
}

std::vector<MW::ColourItem> MW::ColourMenuItems() const {
  using namespace CGraphModule;
  const QColor window = WindowHasBackColor ? WindowColor : QColor(0xDF, 0xDF, 0xDF);
  return {{StrWindowColor, "windowcolor", window},
          {StrGarphPaneColor, "graphpanecolor", cgraph0_->GPColor_},
          {StrStatColor, "statcolor", StatisticsColor}};
}

void MW::Event_ContextualMenuAction(const QString& tag) {
  using namespace CGraphModule;
  if (cgraph0_->GraphPane_ContextualMenuAction(tag) || tag != "windowcolor") return;
  QColor colour = WindowHasBackColor ? WindowColor : QColor(0xDF, 0xDF, 0xDF);
  QPalette palette = content_->palette();
  if (ShellModule::Get().ChooseColor(colour)) {
    WindowHasBackColor = true;
    WindowColor = colour;
    palette.setColor(QPalette::Window, colour);
  } else {
    // Cancelling the chooser takes the window's own colour away.
    WindowHasBackColor = false;
    palette.setColor(QPalette::Window, QColor(0xDF, 0xDF, 0xDF));
  }
  content_->setPalette(palette);
}

void MW::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QMenu* colours = menu.addMenu(ParlanCanvasContainer::StrColorChoice);
  for (const ColourItem& item : ColourMenuItems()) {
    QPixmap icon(16, 16);
    icon.fill(item.colour);
    colours->addAction(QIcon(icon), item.text)->setData(item.tag);
  }
  const QAction* chosen = menu.exec(event->globalPos());
  if (chosen) Event_ContextualMenuAction(chosen->data().toString());
}

bool MW::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::Resize) DoResize();
  return QMainWindow::eventFilter(watched, event);
}
