// The document commands: New, Open, Save, Save As, Erase all, and opening a
// given document, with their questions.
#include "document/FileCommands.h"

#include "model/animation/StopAnimations.h"
#include "model/animation/AnimationTable.h"
#include "model/GraphModuleDefaults.h"
#include "hover/HintTexts.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/DocumentLocation.h"
#include "document/DialogFolders.h"
#include "document/DocumentName.h"
#include "document/FileTypes.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "document/PreferencesFile.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/Paper.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The save-changes question. Yes saves; a save that did not happen (its
// dialog cancelled, the file not written) stops the command as Cancel does,
// since going on would throw away what the user asked to keep. False: stop.
bool AskToSaveChanges() {
  if (!App::SomeThingHasChanged) return true;
  const int answer = ShellModule::Get().MsgBox(ParlanBasic::LastWarningBeforeLiving,
                                               MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon,
                                               ParlanBasic::Warning + "!");
  if (answer == ParlanBasic::CancelPressed) return false;
  if (answer == ParlanBasic::YesPressed) return App::DoMenuSaveMetafile();
  return true;
}

// The questions before the document `path` is opened: save the changes,
// then merge or replace, the question naming the document. Sets DoMerge;
// false when the user stopped.
bool AskBeforeOpen(const QString& path) {
  LayerModule::DoMerge = false;
  const bool changed = App::SomeThingHasChanged;
  if (changed && !AskToSaveChanges()) return false;
  if (!changed && LayerModule::IsDrawingEmpty()) return true;
  const QString name = App::DocumentNameFromFile(App::DisplayName(path), App::DisplayName(path));
  const int answer = ShellModule::Get().MsgBox(ParlanCanvasContainer::StrAskForMergeNamed.arg(name),
                                               MsgBoxCode::YesNoCancel | MsgBoxCode::QuestionIcon,
                                               ParlanBasic::Warning + " !");
  if (answer == ParlanBasic::CancelPressed) return false;
  // A No clears the drawing only once the new file has been read.
  LayerModule::DoMerge = answer == ParlanBasic::YesPressed;
  return true;
}

// The document's name in the folder the save dialog starts in.
QString SuggestedPath() {
  return QDir(DialogFolders::StartFolder()).filePath(CGraphModule::CurrentMetaFileName + ".qora");
}

}  // namespace

bool App::IsDocumentName(const QString& fileName) { return fileName.indexOf(".qora") >= 1; }

void App::DoMenuNew() {
  LayerModule::StopAnimatedObjects();
  // A cancelled New keeps the drawing, and with it the way back.
  if (DoDeletAllAndAsk(false)) UndoModule::DeleteAllTempo();
}

void App::DoMenuOpenMetafile() {
  LayerModule::StopAnimatedObjects();
  // The document is chosen first, so that the questions can name it; a
  // chooser cancelled asks nothing.
  const QString path = ShellModule::Get().ChooseOpenFile(ParlanCanvasContainer::MenuOpenMetafile,
                                                         QuillType::DocumentFilter(), DialogFolders::StartFolder());
  DialogFolders::NoteChosen(path);
  if (path.isEmpty() || !AskBeforeOpen(path)) return;
  OpenMetafile(path);
}

bool App::DoMenuSaveMetafile() {
  LayerModule::StopAnimatedObjects();
  if (!CGraphModule::CurrentMetaFileFolderItem.isEmpty()) return SaveMetafile(CGraphModule::CurrentMetaFileFolderItem);
  return DoMenuSaveAsMetafile();
}

bool App::DoMenuSaveAsMetafile() {
  LayerModule::StopAnimatedObjects();
  const QString path = ShellModule::Get().ChooseSaveFile(ParlanCanvasContainer::MenuSaveAsMetafile, SuggestedPath(),
                                                         QuillType::DocumentFilter());
  DialogFolders::NoteChosen(path);
  // The dialogs of this system add no extension: "Plan" is saved as
  // "Plan.qora".
  return !path.isEmpty() && SaveMetafile(QuillType::QuillType().WithSuffix(path));
}

bool App::DoDeletAllAndAsk(bool keepName) {
  if (!AskToSaveChanges()) return false;
  const QString name = CGraphModule::CurrentMetaFileName;
  const QString file = CGraphModule::CurrentMetaFileFolderItem;
  DeleteAllWithoutAsk();
  if (!keepName) CGraphModule::RecoveredDocumentFile.clear();
  if (keepName) {
    CGraphModule::CurrentMetaFileName = name;
    CGraphModule::CurrentMetaFileFolderItem = file;
    RetitleMainWindow();
  }
  return true;
}

void App::DeleteAllWithoutAsk() {
  CGraphModule::ShowRubber = false;
  CGraphModule::DoIdle();
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    LayerModule::Layers[i]->DeleteAll();
    Framework::YieldToFramework();
  }
  if (!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front())
    CGraphModule::LiveCanvas().BackgroundColor = QColor(255, 255, 255);
  // The drawing starts again on the initial paper, with the user's choices
  // and the undo steps kept.
  if (CGraphModule::ResetModulesForNewDrawing) CGraphModule::ResetModulesForNewDrawing();
  CGraphModule::CurrentMetaFileName = ParlanCanvasContainer::StrCurrentFileName;
  CGraphModule::CurrentMetaFileFolderItem.clear();
  RetitleMainWindow();
  CGraphModule::ModifIndicatorReset();
  ShellModule::Get().AdjustMenus();
  if (!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front()) CGraphModule::LiveCanvas().UpdateDrawing();
}

bool App::ReadThisFile(QString path) {
  if (path.isEmpty()) return false;
  if (!QFileInfo::exists(path)) {
    OpenRecentModule::DeleteRecent(path);
    WritePreferences();
    ShellModule::Get().MsgBox(ParlanBasic::StrFileNotFound + " (" + DisplayName(path) + ").", MsgBoxCode::OKOnly,
                              QString());
    return false;
  }
  if (!AskBeforeOpen(path)) return false;
  return OpenMetafile(path);
}
