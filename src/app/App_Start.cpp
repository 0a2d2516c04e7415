#include "app/App_Start.h"

#include "animation/AnimationRun.h"
#include "app/App.h"
#include "document/CurrentLayerNote.h"
#include "document/DocumentName.h"
#include "document/DocumentNote.h"
#include "document/FileCommands.h"
#include "document/InterruptedSaves.h"
#include "app/App_Menus.h"
#include "app/App_System.h"
#include "app/IdleMemory.h"
#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "app/SplashScreen.h"
#include "app/ToolWindowPlacing.h"
#include "canvas/ui/CGraph.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/ui/Hint.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ViewSwitches.h"
#include "model/ModifiedIndicator.h"
#include "session/ModuleReset.h"
#include "hover/PageSetup.h"
#include "document/PrintCommands.h"
#include "document/RecentFiles.h"
#include "document/RecoveryCopy.h"
#include "document/UndoSnapshots.h"
#include "geometry/InterBuffers.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Assets.h"
#include "platform/Folders.h"
#include "platform/MemoryPolicy.h"
#include "platform/Shell.h"
#include "colours/DisplayColours.h"
#include "document/PreferencesFile.h"
#include "colours/WindowColours.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "update/SparkleModule.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

void CGraphModule::SetColors(int i) {
  MW& window = MW::Instance();
  window.ApplyWindowColour();
  CGraph* pane = window.AGraph.at(static_cast<size_t>(i));
  pane->GPColor_ = GraphPaneColor;
  pane->StatColor_ = StatisticsColor;
}

void CGraphModule::BindPanes() {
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
  Hint& hint = Hint::Instance();
  hint.STPathOn()->setText(QString());
  ToolWindowPlacing::Place();
  // At start the splash screen is up and the main window not yet shown: the
  // tool window comes with the main window, not over the splash.
  if (window.isVisible()) ToolWindowPlacing::Show();
  UpdateShowHide();
}

void CGraphModule::MyInitGraph() {
  // A fresh start of every module but for what the user chose: the
  // preferences were read before.
  ModuleState::ResetOptions fresh;
  TRectDbl window;
  window.Set(0, App::VirtualPaperWidthInit_InPixels, 0, App::VirtualPaperHeightInit_InPixels);
  fresh.userWindow = window;
  ModuleState::ResetAll(fresh);
}

void CGraphModule::InitGraphModule() {
  if (InitGraphModuleExecuted) return;
  NbrGraphs = 1;
  HintWindow = &Hint::Instance();
  ToolWindowPlacing::Install();
  Hint::Instance().GiveBackKeyboard = [] { MW::Instance().activateWindow(); };
  // While the animations run, the tool window and the drawing aids step
  // aside.
  AnimationRun::ShowToolWindow = [](bool shown) {
    if (shown)
      ToolWindowPlacing::Show();
    else
      Hint::Instance().hide();
  };
  AnimationRun::ShowHideChanged = [] { UpdateShowHide(); };
  MyInitGraph();
  InitGraphModuleExecuted = true;
  ShellModule::Get().AdjustMenus();
}

void App::Startup() {
  static bool done = false;
  if (done) return;
  done = true;
  // Before anything large is allocated: freed pictures and buffers go back
  // to the system.
  MemoryPolicy::Apply();
  CGraphModule::MyInitGraphHook = CGraphModule::BindPanes;
  // The preferences record where the main window stands.
  App::MainWindowTopLeft = [] { return MW::Instance().geometry().topLeft(); };
  MainMenuBar::Instance();
  ApplicationAddMenuHandlers();
  MW::Instance();
}

namespace {
// The main window on the main screen: its top 20 pixels below the available
// area's top, its left as far from the area's left as its top is from the
// screen's, 100 pixels narrower and 50 lower than the area.
void PlaceMainWindow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const int top = available.top() + 20;
  const int left = available.left() + top;
  MW::Instance().setGeometry(left, top, available.width() - 100, available.height() - 50);
}

// What an interrupted run left in the undo folder: offered once; on Yes the
// newest file that reads comes back (the copy of the drawing as it stood,
// else the newest snapshot that reads, losing at most the steps after it).
// Then the leftovers go in any case; what can be neither read nor deleted is
// set aside out of the way, and the user told once where it is.
void OfferRecovery() {
  const QStringList left = UndoModule::LeftFilesNewestFirst();
  if (left.isEmpty() && !UndoModule::AnythingLeft()) return;
  bool recovered = false, tried = false;
  if (!left.isEmpty()) {
    // Named after its document when the folder noted which it was.
    const QString document = DocumentNote::Read(UndoModule::AppTempoFolder);
    const int answer = ShellModule::Get().MsgBox(
        document.isEmpty() ? ParlanCanvasContainer::StrOldWasFound
                           : ParlanCanvasContainer::StrOldOfDocumentWasFound.arg(App::DisplayName(document)),
        MsgBoxCode::YesNo | MsgBoxCode::QuestionIcon, QString());
    tried = answer == ParlanBasic::YesPressed;
    // The recovered drawing comes back under its document, changed (Save
    // asks before it writes over the document's file); from a folder that
    // noted no document, named as recovered with no file of its own (Save
    // asks for one).
    for (const QString& file : left)
      if (tried && (recovered = App::RecoverMetafile(file))) break;
  }
  if (!tried || recovered) {
    int32_t n = -1;
    UndoModule::TempoFileWasLeft(n);
    UndoModule::NbrTempoUndo = std::max(n, 0);
    UndoModule::DeleteAllTempo();
  }
  // The recovered drawing has no copy of its own yet, nor a note of its
  // current layer or of its document.
  if (recovered) {
    CurrentLayerNote::Write();
    DocumentNote::Write();
    RecoveryCopy::KeepSoon();
  }
  if (!UndoModule::AnythingLeft()) return;
  // Nothing read, or files that would not go: kept, but never offered again.
  const QString folder = UndoModule::AppTempoFolder;
  const QString aside = UndoModule::SetAsideTempoFolder();
  ShellModule::Get().MsgBox(ParlanCanvasContainer::StrOldNotRecovered + QDir::toNativeSeparators(aside.isEmpty() ? folder : aside),
                            MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, QString());
}
}  // namespace

void App::Event_Open() {
  // The application runs the start-up before it opens; a caller that opens
  // the program directly gets it here (it runs once).
  Startup();
  AppFullName = FullName();
  PrefVersion = 9;
  MainMenuBar::Item("MenuTools")->setVisible(true);
  SplashScreen& splash = SplashScreen::Instance();
  SetBgkPicture(Assets::Named("ADog"), splash);
  ParlanBasic::PaperScaling = true;
  PlaceMainWindow();
  PreferencesFileName = "MacPrefsQuillora.txt";
  PrefsFolder = Folders::PreferencesFolder();
  UndoModule::CreateTempoFolder();
  // A save that a killed copy never ended left its temporary file beside
  // the document: gone before anything is saved again.
  InterruptedSaves::ClearStopped(UndoModule::AppTempoFolder);
  GetNetworkInterface();
  PrefFile = QDir(PrefsFolder).filePath(PreferencesFileName);

  // The factory's choices, in English, until the preferences say otherwise.
  ModuleState::ResetUserChoices(0);
  CGraphModule::InitNewColors();
  SparkleModule::CheckAtStart = false;
  ParlanBasic::Langage = AutoLangModule::GetAutomaticLangage();
  ParlanBasic::SetLangage();
  // The splash screen is up: a file that could not be read is said once
  // the main window shows.
  PreferencesFile::HoldMessage = true;
  ReadPreferences();
  ParlanBasic::SetLangage();
  Scale = Longueur / 500.0;

  QLabel* greeting = splash.STSplash();
  greeting->setStyleSheet("color: #FFFFFF");
  greeting->setText(ParlanBasic::StrWelcome + "\n" + AppFullName + " !");
  splash.STInfos()->setText(ParlanBasic::StrToStart);
  splash.STInfos()->setStyleSheet("color: #FFFFFF");
  splash.TimerSplash()->start();

  DefaultPrinter();
  SomeThingHasChanged = false;
  MainMenuBar::Item("MenuShowHideTools")->setVisible(false);
  SparkleModule::ProgramVersion = ShortVersion();
  SparkleModule::InitSparkle();
  // The update check is there once its updater is made.
  MainMenuBar::Item("MenuCheckUpdate")->setVisible(SparkleModule::gSparkleOn);
  CGraphModule::InitGraphModule();
  MW::Instance().setWindowTitle(StartTitle(CGraphModule::CurrentMetaFileName));
  ResetVisuCheck();
  CGraphModule::DoIdle();
  CGraphModule::ShowExtrema = false;
  ExecShowHide();
  RecoveryCopy::Start();
  IdleMemory::Start();
  OfferRecovery();
}
