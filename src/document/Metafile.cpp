// Writing and reading whole document files, and one-layer files.
#include "model/animation/StopAnimations.h"
#include "model/GraphModuleDefaults.h"
#include "document/CurrentLayerNote.h"
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/DocumentName.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/DocumentNote.h"
#include "document/FileCommands.h"
#include "document/FileErrors.h"
#include "document/FileTypes.h"
#include "document/InterruptedSaves.h"
#include "document/KeptDrawing.h"
#include "document/OpeningSteps.h"
#include "model/ModifiedIndicator.h"
#include "document/RecentFiles.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "model/pictures/PictureBudget.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "document/PreferencesFile.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QBuffer>
#include <QDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {
// The read or write error of a document file, named by its display name.
void ReportFileError(const QString& error, const QString& path) {
  ShellModule::Get().MsgBox(error + " " + ParlanBasic::StrFile + ": " + App::DisplayName(path),
                            MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, ParlanCanvasContainer::StrError);
}

// A save refused: the write error, the file, why, and that nothing is lost.
void ReportSaveFailure(const QString& path, int error) {
  ShellModule::Get().MsgBox(ParlanBasic::WriteFileError + " " + ParlanBasic::StrFile + ": " + App::DisplayName(path) +
                                "\n" + App::SaveFailureReason(error, App::IsReadOnlyFile(path)) + "\n" +
                                ParlanBasic::StrSaveStillOpen,
                            MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, ParlanCanvasContainer::StrError);
}

// Writes the document (or its one layer) to `path` with pictures stored
// relative to the file's folder; the folder in use comes back afterwards.
// True when the whole file was written; a failure is reported with its
// reason, and the file at `path` stays as it was.
bool WriteDocument(const QString& path, bool oneLayer, int32_t layerIndex) {
  const QString folderBefore = CGraphModule::QoraPath;
  CGraphModule::QoraPath = App::ExtractFileFolder(QFileInfo(path).absoluteFilePath());
  bool written = false;
  int error = 0;
  try {
    // Noted while it lasts: a save that never ends (the program killed)
    // leaves its temporary file, named in the note, for the next start to
    // clear.
    InterruptedSaves::Note note(UndoModule::AppTempoFolder, path);
    written = DocumentFile::SaveBytes(path, DocumentFile::ToBytes(oneLayer, layerIndex), note.Chosen(), &error);
  } catch (const FrameworkException&) {
  }
  CGraphModule::QoraPath = folderBefore;
  if (!written) ReportSaveFailure(path, error);
  return written;
}

// The file's name and place become the document's after a save.
void NameAfterFile(const QString& path) {
  CGraphModule::CurrentMetaFileName = App::DocumentNameFromFile(App::DisplayName(path), CGraphModule::CurrentMetaFileName);
  CGraphModule::CurrentMetaFileFolderItem = path;
}

void Remember(const QString& path) {
  OpenRecentModule::AddRecent(QFileInfo(path).absoluteFilePath());
  App::WritePreferences();
}

// A drawing recovered under its document's file is written over that file
// only once the user says so: the file may be older or newer than the
// drawing. False: not to be written.
bool MayWriteOverRecoveredFile(const QString& path) {
  const QString& recovered = CGraphModule::RecoveredDocumentFile;
  if (recovered.isEmpty() || !QFileInfo::exists(path)) return true;
  if (QFileInfo(path).absoluteFilePath() != QFileInfo(recovered).absoluteFilePath()) return true;
  const int answer = ShellModule::Get().MsgBox(ParlanCanvasContainer::StrRecoveredOverDocument.arg(App::DisplayName(path)),
                                               MsgBoxCode::YesNo | MsgBoxCode::CautionIcon, ParlanBasic::Warning + " !");
  return answer == ParlanBasic::YesPressed;
}
}  // namespace

bool App::SaveMetafile(QString path) {
  LayerModule::StopAnimatedObjects();
  if (!MayWriteOverRecoveredFile(path)) return false;
  if (!WriteDocument(path, false, 0)) return false;
  CGraphModule::RecoveredDocumentFile.clear();
  // The document now lies in the file's folder: its pictures are found there.
  CGraphModule::QoraPath = ExtractFileFolder(QFileInfo(path).absoluteFilePath());
  NameAfterFile(path);
  Remember(path);
  RetitleMainWindow();
  DocumentNote::Write();
  CGraphModule::ModifIndicatorReset();
  UndoModule::DocumentSaved();
  return true;
}

namespace {
// The layers a merge brought (those the drawing did not have before) say
// which document they came from, so that two "Layer 1" can be told apart.
void NameMergedLayers(const std::vector<std::shared_ptr<TLayer>>& before, const QString& document) {
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    TLayer& L = *LayerModule::Layers[i];
    if (std::find(before.begin(), before.end(), LayerModule::Layers[i]) != before.end()) continue;
    L.Name = ParlanCanvasContainer::StrMergedLayerName.arg(L.Name, document);
  }
}

// OpenMetafile; with `report` false a file that cannot be read is passed
// over without a word (recovery tries the next one). The pictures it names
// are taken relative to `pictureFolder` when one is given (a recovered
// drawing's are its document's), else to the file's own folder.
bool OpenDocument(const QString& path, bool report, const QString& pictureFolder = QString()) {
  using namespace App;
  LayerModule::StopAnimatedObjects();
  DocumentFile::Header header;
  try {
    header = DocumentFile::ReadHeader(path);
  } catch (const FrameworkException&) {
    if (report) ReportFileError(ParlanBasic::ReadFileError, path);
    return false;
  }
  if (header.size >= 4 && header.version < DocumentFile::kOldestVersion) {
    if (report) ShellModule::Get().MsgBox(ParlanBasic::StrTooOldFile + DisplayName(path) + ParlanBasic::StrTooOldVersion,
                                          MsgBoxCode::OKOnly, QString());
    return false;
  }
  // Too short for a document, or larger than any: refused before the drawing
  // is touched.
  if (header.size < DocumentFile::kHeaderBytes || header.size > DocumentFile::kMaxFileBytes) {
    if (report) ReportFileError(ParlanBasic::ReadFileError, path);
    return false;
  }
  // No copy for crash recovery while the open goes: between its steps the
  // drawing is half read, and once read it is its file's.
  const RecoveryCopy::Held noCopy;
  const bool oneLayer = header.oneLayer;
  if (oneLayer) LayerModule::DoMerge = true;
  const bool merge = LayerModule::DoMerge;

  // The drawing is kept until the file has been read whole: a damaged file
  // or a Cancel gives it back as it was. Its layers are kept as they are,
  // neither written out nor freed while the user waits (a large drawing
  // would hold the window before the progress shows): a plain open sets
  // them aside, to be freed on a thread of their own once the file has read
  // whole; a merge reads beside them. The merge's undo step, the drawing as
  // it was, is written by a copy of the program meanwhile; where none can
  // be made (or for a small drawing) the drawing's bytes are kept instead,
  // which put it back too.
  std::shared_ptr<DrawingAside::Writing> written;
  if (merge && !UndoModule::AppTempoFolder.isEmpty()) written = DrawingAside::StartBehind(UndoModule::AppTempoFolder);
  std::optional<KeptDrawing> kept;
  std::optional<LayersSetAside> aside;
  if (merge && !written)
    kept.emplace();
  else
    aside.emplace();
  const auto putBack = [&] {
    if (aside)
      aside->PutBack();
    else
      kept->PutBack();
  };
  const QString beforeName = CGraphModule::CurrentMetaFileName;
  const UndoModule::SnapshotDocument beforeDocument{true, beforeName, CGraphModule::CurrentMetaFileFolderItem,
                                                    CGraphModule::QoraPath};
  const bool beforeUnsaved = App::SomeThingHasChanged;
  const QSize beforeTile = LayerModule::MotifPicture ? LayerModule::MotifPicture->size() : QSize();
  // The layers the drawing has: a merge names every other one after the
  // document it came from.
  const std::vector<std::shared_ptr<TLayer>> layersBefore = LayerModule::Layers;
  // A merge keeps the drawing's own pictures: together they must stay within
  // what one document may hold, or the merged drawing could not be read back
  // from its own undo steps or from the file it is saved to.
  const int64_t held = merge ? DocumentFile::PictureBytesHeld() : 0;
  CGraphModule::QoraPath = pictureFolder.isEmpty() ? ExtractFileFolder(QFileInfo(path).absoluteFilePath()) : pictureFolder;
  try {
    // The open shows its progress once it lasts and answers the window
    // between its steps; Cancel puts the drawing back as after a file that
    // cannot be read, and says nothing. A drawing recovered at start is
    // read whole: the next copy would be tried in its place.
    OpeningSteps steps(header.size, report);
    if (!merge) {
      aside->TakeOut();
      DeleteAllWithoutAsk();
    }
    const PictureBudget::Reading budget(PictureBudget::kMaxBytes, held);
    steps.BeginReading();
    DocumentFile::ReadFile(path, merge);
    steps.Paint();
  } catch (const OpeningSteps::Cancelled&) {
    putBack();
    return false;
  } catch (const PictureBudget::TooLarge&) {
    putBack();
    if (report) ShellModule::Get().MsgBox(ParlanCanvasContainer::StrPicturesTooLarge + " " + ParlanBasic::StrFile + ": " + DisplayName(path),
                              MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, ParlanCanvasContainer::StrError);
    return false;
  } catch (const std::exception&) {
    // The read error, or memory refused on the way: the drawing stays.
    putBack();
    if (report) ReportFileError(ParlanBasic::ReadFileError, path);
    return false;
  }

  if (CGraphModule::IsRecovered)
    CGraphModule::CurrentMetaFileName =
        ParlanCanvasContainer::StrCurrentFileName + "(" + ParlanCanvasContainer::StrRecupered + ")";
  else if (!oneLayer)
    CGraphModule::CurrentMetaFileName = DocumentNameFromFile(DisplayName(path), beforeName);
  else
    CGraphModule::CurrentMetaFileName = beforeName;
  const QString readName = DocumentNameFromFile(DisplayName(path), DisplayName(path));
  if (merge) {
    NameMergedLayers(layersBefore, readName);
    // A merge is one step of the drawing's: Undo gives back the drawing, its
    // name and its file as they were before it.
    const bool stored =
        written ? UndoModule::StoreDrawingAsideForUndo(std::move(written), beforeUnsaved, ParlanCanvasContainer::StrMergeUndo)
                : UndoModule::StoreDrawingForUndo(kept->Bytes(), beforeUnsaved, ParlanCanvasContainer::StrMergeUndo);
    if (stored) {
      UndoModule::NameNewestStep(beforeDocument);
      UndoModule::SnapshotUnits.back().patternTile = beforeTile;
    }
    if (aside) aside->LeaveInPlace();
  } else {
    UndoModule::DeleteAllTempo();
  }
  if (CGraphModule::IsRecovered) {
    CGraphModule::CurrentMetaFileFolderItem.clear();
  } else {
    CGraphModule::CurrentMetaFileFolderItem = path;
    Remember(path);
    ReadPreferences();
  }
  // A merged drawing is neither document: its file is none of theirs, so
  // that a plain Save asks where to put it and never writes over the file
  // it was merged from. The file it came from stays among the recent ones.
  if (merge) CGraphModule::CurrentMetaFileFolderItem.clear();
  if (merge && !oneLayer) CGraphModule::CurrentMetaFileName = beforeName + "+" + CGraphModule::CurrentMetaFileName;
  // Whatever the drawing is now, it is no longer the one recovered over a
  // file (a merge keeps no file of its own).
  if (!CGraphModule::IsRecovered) CGraphModule::RecoveredDocumentFile.clear();
  RetitleMainWindow();
  DocumentNote::Write();
  if (merge) {
    CGraphModule::ModifIndicatorMark();
  } else {
    CGraphModule::ModifIndicatorReset();
    // The drawing is its file's, unchanged: nothing to recover from it.
    RecoveryCopy::Forget();
  }
  return true;
}
}  // namespace

bool App::OpenMetafile(QString path) { return OpenDocument(path, true); }

bool App::RecoverMetafile(QString path) {
  LayerModule::DoMerge = false;
  // The layer that was current when the drawing was left, and the document
  // it was, as its folder noted them (read first: the open clears the
  // folder).
  const QString folder = QFileInfo(path).absolutePath();
  const int32_t current = CurrentLayerNote::Read(folder);
  const QString document = DocumentNote::Read(folder);
  const bool recovered = [&] {
    CGraphModule::IsRecovered = true;
    // The drawing's pictures were kept relative to its document's folder.
    const bool read = OpenDocument(path, false, document.isEmpty() ? QString() : ExtractFileFolder(document));
    CGraphModule::IsRecovered = false;
    return read;
  }();
  if (recovered) {
    // Back under its document's name and file, changed: a Save writes it
    // there, once the user has said to write over the file.
    if (!document.isEmpty()) {
      CGraphModule::CurrentMetaFileName = DocumentNameFromFile(DisplayName(document), CGraphModule::CurrentMetaFileName);
      CGraphModule::CurrentMetaFileFolderItem = document;
      CGraphModule::RecoveredDocumentFile = document;
      RetitleMainWindow();
      DocumentNote::Write();
    }
    LayerModule::MakeCurrentIfLive(current);
    CGraphModule::ModifIndicatorMark();
  }
  return recovered;
}

bool App::SaveLayerMetafile(QString path, int32_t layerIndex) {
  LayerModule::StopAnimatedObjects();
  // The document itself has not moved: its pictures stay relative to its
  // own folder.
  if (!WriteDocument(path, true, layerIndex)) return false;
  Remember(path);
  return true;
}

void App::DoSaveAsLayerMetafile(int32_t layerIndex) {
  if (layerIndex < 1 || layerIndex >= static_cast<int32_t>(LayerModule::Layers.size())) return;
  LayerModule::StopAnimatedObjects();
  const QString path = ShellModule::Get().ChooseSaveFile(ParlanCanvasContainer::StrSaveLayer,
                                                         CGraphModule::CurrentMetaFileName + ".qora",
                                                         QuillType::DocumentFilter());
  if (!path.isEmpty()) SaveLayerMetafile(QuillType::QuillType().WithSuffix(path), layerIndex);
}
