#include "document/UndoModule.h"

#include "animation/AnimationTable.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "tools/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "document/KeptDrawing.h"
#include "document/ModifiedIndicator.h"
#include "document/PageSetup.h"
#include "document/UndoSnapshots.h"
#include "elements/ConicOrientation.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "pictures/Background.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "view/Paper.h"

#include <QBuffer>
#include <functional>
#include <QFile>

namespace {
// The elements reach the undo steps through hooks: they are set up here,
// once, before anything runs.
const bool kHooksInstalled = [] {
  CGraphModule::StoreUndoStep = [](const QString& label) {
    UndoModule::ActualHasChanged = true;
    CGraphModule::LastStroreForUndoMessage = label;
    UndoModule::StoreForUndo();
  };
  CGraphModule::RestoreUndoStep = [] { UndoModule::RestoreFromUndo(); };
  return true;
}();

void AfterChange() { ShellModule::Get().AdjustMenus(); }
}  // namespace

void UndoModule::DocumentSaved() { SnapshotUnsaved.assign(SnapshotUnsaved.size(), true); }

QString UndoModule::NewestLabel() { return HelpTag.empty() ? QString(27, ' ') : HelpTag.back(); }

namespace {
// Stores `drawing` as the next snapshot, labelled LastStroreForUndoMessage.
bool StoreSnapshot(const std::function<QByteArray()>& drawing, bool unsaved) {
  using namespace UndoModule;
  const int32_t n = NbrTempoUndo + 1;
  bool written = false;
  if (!AppTempoFolder.isEmpty()) {
    try {
      written = DocumentFile::SaveBytes(TempoFile(n), drawing());
    } catch (const FrameworkException&) {
    }
  }
  if (written) {
    NbrTempoUndo = n;
    HelpTag.resize(static_cast<size_t>(n));
    HelpTag.back() = CGraphModule::LastStroreForUndoMessage;
    SnapshotUnsaved.resize(static_cast<size_t>(n), true);
    SnapshotUnsaved.back() = unsaved;
  } else if (!WriteFailureTold) {
    WriteFailureTold = true;
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrUndoNotWritten, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              ParlanBasic::Warning + " !");
  }
  AfterChange();
  return written;
}
}  // namespace

bool UndoModule::StoreForUndo() {
  if (!ActualHasChanged) return false;
  ActualHasChanged = false;
  return StoreSnapshot([] { return DocumentFile::ToBytes(); }, App::SomeThingHasChanged);
}

bool UndoModule::StoreDrawingForUndo(const QByteArray& drawing, bool unsaved, const QString& commandText) {
  ActualHasChanged = false;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  return StoreSnapshot([&drawing] { return drawing; }, unsaved);
}

bool UndoModule::StoreCommandForUndo(const QString& commandText) {
  ActualHasChanged = true;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  return StoreForUndo();
}

void UndoModule::EraseAllForTempo() {
  const QString name = CGraphModule::CurrentMetaFileName;
  const QString file = CGraphModule::CurrentMetaFileFolderItem;
  const bool modified = App::SomeThingHasChanged;
  CGraphModule::DeleteAnimations();
  App::DeleteAllWithoutAsk();
  CGraphModule::CurrentMetaFileName = name;
  CGraphModule::CurrentMetaFileFolderItem = file;
  App::SomeThingHasChanged = modified;
  App::RetitleMainWindow();
}

bool UndoModule::RestoreFromUndo() {
  if (NbrTempoUndo <= 0 || AppTempoFolder.isEmpty()) return false;
  const QString path = TempoFile(NbrTempoUndo);
  bool restored = false;
  try {
    QByteArray bytes = DocumentFile::LoadBytes(path);
    // The drawing is kept until the snapshot has been read whole.
    const KeptDrawing before;
    EraseAllForTempo();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
      LayerModule::ReadOnlyOneLayer = false;
      DocumentFile::Read(buffer, false);
      restored = true;
    } catch (const FrameworkException&) {
      before.PutBack();
    }
  } catch (const FrameworkException&) {
  }
  if (restored) {
    QFile::remove(path);
    --NbrTempoUndo;
    const bool unsaved = static_cast<size_t>(NbrTempoUndo) >= SnapshotUnsaved.size() ||
                         SnapshotUnsaved[static_cast<size_t>(NbrTempoUndo)];
    HelpTag.resize(static_cast<size_t>(NbrTempoUndo));
    SnapshotUnsaved.resize(static_cast<size_t>(NbrTempoUndo));
    // Unless this is the state the document's file holds, quitting must ask
    // before it is lost.
    if (unsaved)
      LayerModule::Current().AddModif();
    else
      CGraphModule::ModifIndicatorReset();
  } else {
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrUndoNotRead, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              ParlanBasic::Warning + " !");
  }
  AfterChange();
  return restored;
}
