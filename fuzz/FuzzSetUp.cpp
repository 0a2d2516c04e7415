#include "FuzzSetUp.h"

#include "render/CanvasHost.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/ScrollBarState.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "hover/PageSetup.h"
#include "geometry/InterBuffers.h"
#include "model/layers/LayerModule.h"
#include "model/pictures/Background.h"
#include "colours/DisplayColours.h"
#include "strings/ParlanBasic.h"
#include "canvas/Paper.h"
#include "session/ModuleReset.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <memory>

using namespace CGraphModule;

namespace {
// The main window's size: every input is drawn where the user would see it,
// so that what a document costs to draw is what the fuzzer measures.
constexpr int kWidth = 1600, kHeight = 1200;

// The graph pane and the main window, reduced to what the canvas asks of
// them: a drawing area of the window's size whatever the paper.
class Pane : public CanvasPane {
public:
  ScrollBarState& HScroll() override { return h_; }
  ScrollBarState& VScroll() override { return v_; }
  QColor GPColor() const override { return QColor(0x47, 0x2B, 0x00); }
  QColor StatColor() const override { return QColor(0, 0, 0); }
  void ColourGraphPane(const QColor&) override {}
  void SetInfoText(const QString&) override {}
  void SetInfoColour(const QColor&) override {}
  TPt PositionInWindow() const override { return TPt(); }
  void PlaceCanvas(const TRect&) override {}
  void RepaintCanvas() override {}

private:
  ScrollBarState h_, v_;
};

class Window : public CanvasWindow {
public:
  void DoResize() override {
    TCanvas& c = LiveCanvas();
    if (!c.CanvasCreated) return;
    c.GPRect.SetRect(0, 0, kWidth, kHeight);
    c.GPLefTop = c.GPRect.LeftTop;
    c.UpdateScrollBars();
    c.MoveToCenter();
  }
};
}  // namespace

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
    // Opening a document clears the drawing through the reset of every
    // module, and the model finds the live view, as in the program.
    ModuleState::InstallHooks();
  }
  // The paper of a new drawing fills the window, as on a large screen.
  App::VirtualPaperWidthInit_InPixels = kWidth;
  App::VirtualPaperHeightInit_InPixels = kHeight;
  ResetFactory();
  ShowAll = ShowPoints = ShowDefTools = ShowDrawingTools = true;
  ShowExtrema = false;
  static Pane pane;
  static Window window;
  CurCanvas.clear();
  CurCanvas.push_back(std::make_unique<TCanvas>());
  TCanvas& c = LiveCanvas();
  c.WindowOwner = &window;
  UserRect.Set(0, kWidth / 10.0, 0, kHeight / 10.0);
  c.InitCanvas(kWidth, kHeight);
  c.SetUpCurCanvas(&pane);
  c.ResizeCanvas();
  LayerModule::BackGroundPicture.reset();
  LayerModule::MotifPicture.reset();
  LayerModule::TheBkPict.reset();
  LayerModule::MetaFileVersion = 14;
  LayerModule::ReadOnlyOneLayer = false;
  LayerModule::InitLayers();
  InitConstantes();
  InitInterBuffers();
}
