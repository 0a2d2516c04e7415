#include "FuzzSetUp.h"

#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "document/PageSetup.h"
#include "geometry/InterBuffers.h"
#include "layers/LayerModule.h"
#include "pictures/Background.h"
#include "preferences/DisplayColours.h"
#include "strings/ParlanBasic.h"
#include "view/Paper.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <memory>

using namespace CGraphModule;

void FuzzSetUp() {
  static QGuiApplication* app = nullptr;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    // Qt's own warnings about the garbage it is handed (file names with
    // zero bytes, absurd image sizes) would bury the fuzzer's report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
  }
  // A small paper keeps each redraw after a successful read cheap; a new
  // drawing starts on it too.
  App::VirtualPaperWidthInit_InPixels = 200;
  App::VirtualPaperHeightInit_InPixels = 150;
  ResetFactory();
  ShowAll = ShowPoints = ShowDefTools = ShowDrawingTools = true;
  ShowExtrema = false;
  CurCanvas.clear();
  CurCanvas.push_back(std::make_unique<TCanvas>());
  TCanvas& c = LiveCanvas();
  c.CSInitRect.Set(0, 0, 200, 150);
  c.CSActualRect.Set(0, 0, 200, 150);
  c.SetBackdropSize(200, 150);
  UserRect.Set(0, 40, 0, 30);
  c.AdjustScale(UserRect);
  LayerModule::BackGroundPicture.reset();
  LayerModule::MotifPicture.reset();
  LayerModule::TheBkPict.reset();
  LayerModule::MetaFileVersion = 14;
  LayerModule::ReadOnlyOneLayer = false;
  LayerModule::InitLayers();
  InitConstantes();
  InitInterBuffers();
}
