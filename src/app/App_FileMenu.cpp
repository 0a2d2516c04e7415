#include "app/App_FileMenu.h"

#include "animation/AnimationCommands.h"
#include "app/App.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DocumentLocation.h"
#include "document/ModifiedIndicator.h"
#include "document/PageSetup.h"
#include "document/ReadThisFile.h"
#include "document/UndoSnapshots.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/BinaryStream.h"
#include "platform/DocumentStream.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "view/Paper.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kFilter = QStringLiteral("Quillora (*.qora)");

// The save-changes question; false when the user cancelled or the save
// asked for did not happen.
bool AskToSaveChanges() {
  if (!App::SomeThingHasChanged) return true;
  const int answer = ShellModule::Get().MsgBox(ParlanBasic::LastWarningBeforeLiving,
                                               MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon,
                                               ParlanBasic::Warning + "!");
  if (answer == ParlanBasic::CancelPressed) return false;
  // A save that did not go through (a cancelled dialog, a write error) keeps
  // the drawing: going on would throw away what the user asked to keep.
  if (answer == ParlanBasic::YesPressed) App::DoMenuSaveMetafile();
  return answer != ParlanBasic::YesPressed || !App::SomeThingHasChanged;
}
}  // namespace

void App::RetitleMainWindow() { MW::Instance().setWindowTitle(DocumentTitle(CGraphModule::CurrentMetaFileName)); }

void App::DoMenuNew() {
  LayerModule::StopAnimatedObjects();
  DoDeletAllAndAsk(false);
  UndoModule::DeleteAllTempo();
}

void App::DoMenuOpenMetafile() {
  LayerModule::StopAnimatedObjects();
  const QString path = ShellModule::Get().ChooseOpenFile(ParlanCanvasContainer::MenuOpenMetafile, kFilter);
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void App::DoMenuSaveMetafile() {
  LayerModule::StopAnimatedObjects();
  if (CGraphModule::CurrentMetaFileFolderItem.isEmpty()) {
    DoMenuSaveAsMetafile();
    return;
  }
  SaveMetafile(CGraphModule::CurrentMetaFileFolderItem);
}

void App::DoMenuSaveAsMetafile() {
  LayerModule::StopAnimatedObjects();
  const QString path = ShellModule::Get().ChooseSaveFile(ParlanCanvasContainer::MenuSaveAsMetafile,
                                                         CGraphModule::CurrentMetaFileName + ".qora", kFilter);
  if (!path.isEmpty()) SaveMetafile(path);
}

bool App::SaveMetafile(const QString& path) {
  const QString folderBefore = CGraphModule::QoraPath;
  CGraphModule::QoraPath = QFileInfo(path).absolutePath();
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    try {
      DocumentFile::Write(file);
      written = file.commit();
    } catch (const FrameworkException&) {
      file.cancelWriting();
      written = false;
    }
  }
  if (!written) {
    CGraphModule::QoraPath = folderBefore;
    ShellModule::Get().MsgBox(ParlanBasic::WriteFileError + " " + ParlanBasic::StrFile + " " + QFileInfo(path).fileName(),
                              MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, ParlanCanvasContainer::StrError);
    return false;
  }
  CGraphModule::CurrentMetaFileFolderItem = path;
  CGraphModule::CurrentMetaFileName = QFileInfo(path).completeBaseName();
  CGraphModule::ModifIndicatorReset();
  RetitleMainWindow();
  return true;
}

bool App::OpenDocumentFile(const QString& path) {
  if (!AskToSaveChanges()) return false;
  LayerModule::StopAnimatedObjects();
  if (!ReadThisFile(path)) return false;
  CGraphModule::QoraPath = QFileInfo(path).absolutePath();
  CGraphModule::CurrentMetaFileName = QFileInfo(path).completeBaseName();
  CGraphModule::CurrentMetaFileFolderItem = path;
  CGraphModule::ModifIndicatorReset();
  RetitleMainWindow();
  return true;
}

void App::DoDeletAllAndAsk(bool keepName) {
  if (!AskToSaveChanges()) return;
  const QString name = CGraphModule::CurrentMetaFileName;
  const QString file = CGraphModule::CurrentMetaFileFolderItem;
  DeleteAllWithoutAsk();
  if (keepName) {
    CGraphModule::CurrentMetaFileName = name;
    CGraphModule::CurrentMetaFileFolderItem = file;
    RetitleMainWindow();
  }
}

void App::DeleteAllWithoutAsk() {
  LayerModule::StopAnimatedObjects();
  LayerModule::BackGroundPicture.reset();
  LayerModule::MotifPicture.reset();
  CGraphModule::MyInitGraph();
  CGraphModule::InitConstantes();
  CGraphModule::CurrentMetaFileFolderItem.clear();
  CGraphModule::UserRect.Set(0, VirtualPaperWidthInit_InPixels, 0, VirtualPaperHeightInit_InPixels);
  TCanvas& canvas = CGraphModule::LiveCanvas();
  canvas.BackgroundColor = QColor(255, 255, 255);
  CGraphModule::ResetPaperSize(VirtualPaperWidthInit_InPixels, VirtualPaperHeightInit_InPixels);
  CGraphModule::ShowRubber = false;
  CGraphModule::ModifIndicatorReset();
  canvas.UpdateDrawing();
  RetitleMainWindow();
}

void App::DoSaveAsLayerMetafile(int32_t layerIndex) {
  if (layerIndex < 1 || layerIndex >= static_cast<int32_t>(LayerModule::Layers.size())) return;
  LayerModule::StopAnimatedObjects();
  const QString layerName = LayerModule::Layers[static_cast<size_t>(layerIndex)]->Name;
  const QString path = ShellModule::Get().ChooseSaveFile(ParlanCanvasContainer::StrSaveLayer, layerName + ".qora", kFilter);
  if (path.isEmpty()) return;
  // A document of the one layer: the same header with the one-layer flag
  // set, then that layer alone.
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    LayerModule::WriteOnlyOneLayer = true;
    LayerModule::LayerIndexToWrite = layerIndex;
    try {
      BinaryStream s(&file);
      DocumentStreamScope scope(s);
      s.WriteInt32(DocumentFile::kCurrentVersion);
      s.WriteBoolean(true);
      LayerModule::LayersWrite();
      s.Sync();
      written = file.commit();
    } catch (const FrameworkException&) {
      file.cancelWriting();
      written = false;
    }
    LayerModule::WriteOnlyOneLayer = false;
  }
  if (!written)
    ShellModule::Get().MsgBox(ParlanBasic::WriteFileError + " " + ParlanBasic::StrFile + " " + QFileInfo(path).fileName(),
                              MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, ParlanCanvasContainer::StrError);
}
