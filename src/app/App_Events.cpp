#include "app/App_Events.h"

#include "document/FileCommands.h"
#include "app/App_Menus.h"
#include "app/MW.h"
#include "app/ToolWindowPlacing.h"
#include "animation/AnimationCommands.h"
#include "hover/HintTexts.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/ui/Hint.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "document/FileCommands.h"
#include "document/UndoSnapshots.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

bool App::Event_CancelClose() { return DoClose(); }

bool App::DoClose() {
  bool keepRunning = false;
  LayerModule::StopAnimatedObjects();
  if (SomeThingHasChanged) {
    const int answer = ShellModule::Get().MsgBox(ParlanBasic::LastWarningBeforeLiving,
                                                 MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon,
                                                 ParlanBasic::Warning + "!");
    if (answer == ParlanBasic::YesPressed) {
      DoMenuSaveMetafile();
      // A save that did not happen (its dialog cancelled, the file not
      // written) keeps the program running rather than lose the drawing.
      keepRunning = SomeThingHasChanged;
    } else if (answer == ParlanBasic::CancelPressed) {
      keepRunning = true;
    }
  }
  // A quit that goes ahead leaves no snapshot behind: the next start offers
  // only what a run that did not quit (a crash, a kill) left.
  if (!keepRunning) UndoModule::DeleteAllTempo();
  AdjustMenus();
  return keepRunning;
}

void App::QuitNow() { QCoreApplication::quit(); }

void App::Event_OpenDocument(const QString& path) {
  if (IsDocumentName(QFileInfo(path).fileName())) ReadThisFile(QFileInfo(path).absoluteFilePath());
}

void App::Event_Activate() {
  if (!CGraphModule::InitGraphModuleExecuted) return;
  MW& window = MW::Instance();
  Hint& hint = Hint::Instance();
  ToolWindowPlacing::Place();
  CGraphModule::QorCanvasMode = CGraphModule::ToolMode::None;
  CGraphModule::ShowRubber = false;
  hint.ShowToolSigns(CGraphModule::SignsFor(CGraphModule::ToolMode::None, 0, 0, 0, 0, false));
  // The splash screen is still up: the tool window comes with the main
  // window. While the animations run it stays aside, whatever window the
  // desktop brings to the front meanwhile; Stop shows it again.
  if (window.isVisible() && !LayerModule::AnimationIsLaunched) ToolWindowPlacing::Show();
}

void App::Event_Deactivate() {
  if (CGraphModule::InitGraphModuleExecuted) Hint::Instance().hide();
}
