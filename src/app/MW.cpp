#include "app/MW.h"

#include "canvas/CGraph.h"
#include "canvas/TCanvas.h"

#include <QEvent>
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
  resize(1024, 768);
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
}

bool MW::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::Resize) DoResize();
  return QMainWindow::eventFilter(watched, event);
}
