#include "document/UndoReading.h"

#include "document/CommandStepRecord.h"
#include "document/DeletionRecords.h"
#include "document/UndoModule.h"
#include "model/animation/AnimationTable.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/DragStepRecord.h"
#include "document/RecoveryCopy.h"
#include "document/DocumentName.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "document/CurrentLayerNote.h"
#include "document/KeptDrawing.h"
#include "model/editing/ClipboardLayer.h"
#include "model/layers/LayerStackEdit.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "document/UndoSnapshots.h"
#include "model/elements/ConicOrientation.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "render/DisplayList.h"
#include "render/KeptAcrossReread.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/TextTable.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <optional>

uint64_t& UndoModule::StepChanges() {
  static uint64_t n = 0;
  return n;
}

int32_t& UndoModule::LastDragStep() {
  static int32_t n = 0;
  return n;
}

namespace {
void PutUnitsBack(const UndoModule::SnapshotUnitNames& u) {
  if (!u.known) return;
  App::UnitX = u.x;
  App::UnitY = u.y;
  App::UnitL = u.length;
  CGraphModule::UserFormat = u.format;
  // The layer that was current then, when the drawing read back has it.
  LayerModule::MakeCurrentIfLive(u.currentLayer);
}

// An undo that gives back the same paper and user window leaves the view
// where the user had it: the zoom and the part of the paper shown stay.
void KeepTheView(const TCanvas::ViewState& view, const TRectDbl& window) {
  TCanvas& c = CGraphModule::LiveCanvas();
  const TRectDbl& now = CGraphModule::UserRect;
  if (!c.CSInitRect.IsEgalTo(view.init) || now.xMin != window.xMin || now.xMax != window.xMax ||
      now.yMin != window.yMin || now.yMax != window.yMax)
    return;
  // The background colour is the drawing's: the snapshot's stays.
  const QColor background = c.BackgroundColor;
  c.RestoreView(view);
  c.BackgroundColor = background;
  c.UpdateDrawing();
}


// Step n put back from the records of what the drag or the command changed
// alone (DragStepRecord, CommandStepRecord), as reading the whole file would
// have. True when it was. A step that names the document anew (a merge) is
// read whole, which gives the name back.
bool TakeBackRecords(int32_t n, int64_t allowance, QFile* unnamed) {
  using namespace UndoModule;
  const auto k = static_cast<size_t>(n - 1);
  const bool drag = !unnamed && DragStepRecord::Keeps(n);
  if (!drag && !CommandStepRecord::Keeps(n)) return false;
  // While the animations run, points move without counting as changes: the
  // step is read whole, which stops them as ever.
  if (!drag && ((k < SnapshotDocuments.size() && SnapshotDocuments[k].known) || LayerModule::AnimationIsLaunched)) {
    CommandStepRecord::Forget();
    return false;
  }
  const bool live = !CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front();
  {
    // What the backdrop showed before the drag is taken back with the
    // records: the repair of what they put back then finds it drawn. A
    // command's step keeps no backdrop of its own: what its records put
    // back is repaired over the backdrop as it stands.
    std::optional<DisplayList::KeptAcrossReread> shown;
    const PictureBudget::Reading budget(allowance);
    const MissingPictures::Quiet quiet;
    if (drag) {
      if (!DragStepRecord::TakeBack(n, TempoFile(n), [&shown] { shown.emplace(true); })) return false;
      if (!shown->TakeBack()) DisplayList::Invalidate();
    } else {
      QFile named(TempoFile(n));
      QFile* file = unnamed;
      if (!file) {
        if (!named.open(QIODevice::ReadOnly)) {
          CommandStepRecord::Forget();
          return false;
        }
        file = &named;
      }
      if (!CommandStepRecord::TakeBack(n, *file)) return false;
    }
  }
  if (k < SnapshotUnits.size()) PutUnitsBack(SnapshotUnits[k]);
  if (live) CGraphModule::LiveCanvas().UpdateDrawing();
  return true;
}

}  // namespace

bool UndoModule::TakeBackHeld(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places,
                              int64_t& size, std::shared_ptr<NotedPlaces::Shared>& noted) {
  const auto k = static_cast<size_t>(n - 1);
  if (n <= 0 || LayerModule::AnimationIsLaunched || (k < SnapshotDocuments.size() && SnapshotDocuments[k].known))
    return false;
  const bool live = !CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front();
  if (DragStepRecord::Keeps(n)) {
    if (!DragStepRecord::TakeBackHeld(n, places, size, noted)) return false;
  } else if (DeletionRecords::Holds(n)) {
    if (!DeletionRecords::TakeBack(n)) return false;
    CommandStepRecord::PlacesKept(n, places, size, noted);
  } else {
    return false;
  }
  if (k < SnapshotUnits.size()) PutUnitsBack(SnapshotUnits[k]);
  if (live) CGraphModule::LiveCanvas().UpdateDrawing();
  return true;
}

bool UndoModule::ReadSnapshot(int32_t n, bool& recordsOnly, QFile* unnamed) {
  using namespace UndoModule;
  const QString path = TempoFile(n);
  const auto k = static_cast<size_t>(n - 1);
  const int64_t allowance = std::max(PictureBudget::kMaxBytes, k < SnapshotPictureBytes.size() ? SnapshotPictureBytes[k] : 0);
  recordsOnly = TakeBackRecords(n, allowance, unnamed);
  if (recordsOnly) return true;
  try {
    // Checked before the drawing is touched: a missing or foreign file
    // leaves it alone without a clear and a put-back.
    const DocumentFile::Header header = unnamed ? DocumentFile::ReadHeader(*unnamed) : DocumentFile::ReadHeader(path);
    if (header.oneLayer || header.size < DocumentFile::kHeaderBytes || header.size > DocumentFile::kMaxFileBytes)
      return false;
    if (unnamed && !unnamed->seek(0)) return false;
  } catch (const std::exception&) {
    return false;
  }
  // The drawing is kept until the snapshot has been read whole: its layers
  // are set aside as they are, the step read into new ones. The clipboard
  // is not the drawing's: it stays as it is, to be pasted after the Undo.
  const CGraphModule::ClipboardKept clipboard;
  LayersSetAside before;
  const bool live = !CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front();
  const TCanvas::ViewState view = live ? CGraphModule::LiveCanvas().SaveView() : TCanvas::ViewState{};
  const TRectDbl window = CGraphModule::UserRect;
  try {
    {
      // Nothing is painted while the drawing is cleared and read; what the
      // backdrop shows is taken back after, and only what differs (what the
      // step takes back) is painted again.
      DisplayList::KeptAcrossReread shown(n == LastDragStep());
      before.TakeOut();
      EraseAllForTempo();
      LayerModule::ReadOnlyOneLayer = false;
      const SnapshotDocument document = k < SnapshotDocuments.size() ? SnapshotDocuments[k] : SnapshotDocument{};
      // The step's pictures are named from the folder it was written in.
      if (document.known) CGraphModule::QoraPath = document.folder;
      const struct TileKept {
        explicit TileKept(QSize tile) { LayerModule::KeptPatternTile = tile; }
        ~TileKept() { LayerModule::KeptPatternTile = QSize(); }
      } tile(k < SnapshotUnits.size() ? SnapshotUnits[k].patternTile : QSize());
      const PictureBudget::Reading budget(allowance);
      const MissingPictures::Quiet quiet;
      if (unnamed)
        DocumentFile::Read(*unnamed, false);
      else
        DocumentFile::ReadFile(path, false);
      if (k < SnapshotUnits.size()) PutUnitsBack(SnapshotUnits[k]);
      if (document.known) {
        CGraphModule::CurrentMetaFileName = document.name;
        CGraphModule::CurrentMetaFileFolderItem = document.file;
        App::RetitleMainWindow();
      }
      if (live) KeepTheView(view, window);
      if (!shown.TakeBack()) DisplayList::Invalidate();
      clipboard.PutBack();
    }
    // As the read and the view's return did while painting: the second
    // hover search follows the drawing the first redraw evaluated.
    if (live) {
      CGraphModule::LiveCanvas().UpdateDrawing();
      CGraphModule::LiveCanvas().UpdateDrawing();
    }
    return true;
  } catch (const std::exception&) {
    DisplayList::Invalidate();
    before.PutBack();
    clipboard.PutBack();
    return false;
  }
}
