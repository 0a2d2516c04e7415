#include "app/App_Start.h"

#include "app/MW.h"
#include "canvas/CGraph.h"
#include "canvas/Hint.h"
#include "canvas/HintTexts.h"
#include "canvas/HoverState.h"
#include "canvas/SelectionBand.h"
#include "canvas/ViewSwitches.h"
#include "document/ModifiedIndicator.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolSigns.h"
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
#include <QLabel>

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
  // The canvases are the panes' own: made once, bound again at every reset.
  if (CurCanvas.size() != window.AGraph.size()) {
    CurCanvas.clear();
    for (size_t i = 0; i < window.AGraph.size(); ++i) CurCanvas.push_back(std::make_unique<TCanvas>());
  }
  for (size_t i = 0; i < window.AGraph.size(); ++i) {
    TCanvas& canvas = *CurCanvas[i];
    canvas.Index = static_cast<int32_t>(i);
    canvas.WindowOwner = &window;
    SetColors(static_cast<int>(i));
    window.AGraph[i]->SetInfoText(QString());
    window.AGraph[i]->show();
  }
  LiveCanvas().InitCanvas(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  window.Init();
  window.FixeSize();
  LayerModule::InitLayers();
  App::SomeThingHasChanged = ModifIndicatorRefresh();
  QorCanvasMode = -1;
  HintPathText.clear();
  Hint& hint = Hint::Instance();
  hint.STPathOn()->setText(QString());
  DoIdle();
  hint.PlaceAtTopRight(window.frameGeometry());
  hint.show();
  TailleDePlume = 2;
  MoveSelection = 5;
  OldSelectionRect.Set(-10000, -10000, 10000, 10000);
  SelectionRect.Set(0, 0, 0, 0);
  SelectionRectIsOn = false;
}

void CGraphModule::InitGraphModule() {
  if (InitGraphModuleExecuted) return;
  NbrGraphs = 1;
  InitConstantes();
  LastMouseDownPosInWindow = TPt();
  LastMouseDownPosInDrawing = TPt();
  HintWindow = &Hint::Instance();
  MyInitGraph();
  InitGraphModuleExecuted = true;
  ShellModule::Get().AdjustMenus();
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
  CGraphModule::UserRect.Set(0, VirtualPaperWidthInit_InPixels, 0, VirtualPaperHeightInit_InPixels);
  CGraphModule::InitInterBuffers();
  CGraphModule::InitGraphModule();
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

void App::Event_Activate() {
  if (!CGraphModule::InitGraphModuleExecuted) return;
  MW& window = MW::Instance();
  Hint& hint = Hint::Instance();
  hint.PlaceAtTopRight(window.frameGeometry());
  CGraphModule::QorCanvasMode = -1;
  CGraphModule::ShowRubber = false;
  hint.ShowToolSigns(CGraphModule::SignsFor(-1, 0, 0, 0, 0, false));
  if (window.isVisible()) hint.show();
}

void App::Event_Deactivate() {
  if (CGraphModule::InitGraphModuleExecuted) Hint::Instance().hide();
}
