#include "app/App_Start.h"

#include "app/MW.h"
#include "canvas/CGraph.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/PageSetup.h"
#include "geometry/InterBuffers.h"
#include "layers/LayerModule.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "preferences/DisplayColours.h"
#include "preferences/WindowColours.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "view/Paper.h"

#include <QFile>

void CGraphModule::SetColors(int i) {
  MW& window = MW::Instance();
  QPalette palette = window.centralWidget()->palette();
  palette.setColor(QPalette::Window, WindowHasBackColor ? WindowColor : QColor(0xDF, 0xDF, 0xDF));
  window.centralWidget()->setPalette(palette);
  CGraph* pane = window.AGraph.at(static_cast<size_t>(i));
  pane->GPColor_ = GraphPaneColor;
  pane->StatColor_ = StatisticsColor;
}

void CGraphModule::MyInitGraph() {
  MW& window = MW::Instance();
  NbrGraphs = 1;
  CurCanvas.clear();
  for (int i = 0; i < NbrGraphs; ++i) {
    auto canvas = std::make_unique<TCanvas>();
    canvas->Index = i;
    canvas->WindowOwner = &window;
    CurCanvas.push_back(std::move(canvas));
    SetColors(i);
    window.AGraph.at(static_cast<size_t>(i))->SetInfoText(QString());
    window.AGraph.at(static_cast<size_t>(i))->show();
  }
  UserRect.Set(0, App::VirtualPaperWidthInit_InPixels, 0, App::VirtualPaperHeightInit_InPixels);
  LiveCanvas().InitCanvas(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  window.Init();
  window.FixeSize();
  LayerModule::InitLayers();
  InitConstantes();
  InitInterBuffers();
  QorCanvasMode = -1;
  InitGraphModuleExecuted = true;
}

void App::Event_Open() {
  ParlanBasic::Langage = 0;
  Unit = 0;
  Orientation = 2;
  CGraphModule::StatisticsColor = QColor(0, 0, 0);
  ParlanBasic::SetLangage();
  CGraphModule::ResetFactory();
  CGraphModule::WindowHasBackColor = false;
  CGraphModule::GraphPaneColor = QColor(0x47, 0x2B, 0x00);
  ParlanBasic::Langage = AutoLangModule::GetAutomaticLangage();
  ParlanBasic::SetLangage();
  Scale = Longueur / 500.0;
  ComputeVirtualPaper();
  CGraphModule::MyInitGraph();
  CGraphModule::DoIdle();
  MW::Instance().show();
}

void App::OpenDocument(const QString& path) {
  QFile file(path);
  try {
    if (!file.open(QIODevice::ReadOnly)) throw IOException("cannot open");
    DocumentFile::Read(file, false);
    CGraphModule::CurrentMetaFileName = path;
  } catch (const FrameworkException&) {
    ShellModule::Get().MsgBox(ParlanBasic::ReadFileError + "\n" + path, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon,
                              ParlanCanvasContainer::StrError);
  }
}
