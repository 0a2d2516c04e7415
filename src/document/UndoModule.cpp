#include "document/UndoModule.h"
#include "document/HeldUndoStep.h"
#include "document/CommandStepRecord.h"
#include "document/NotedPlaces.h"
#include "document/UndoReading.h"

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
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <future>
#include <optional>
#include <system_error>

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

void UndoModule::DocumentSaved() {
  SnapshotUnsaved.assign(SnapshotUnsaved.size(), true);
  SnapshotDocuments.assign(SnapshotDocuments.size(), SnapshotDocument{});
}

void UndoModule::NameNewestStep(const SnapshotDocument& document) {
  if (!SnapshotDocuments.empty()) SnapshotDocuments.back() = document;
}

QString UndoModule::NewestLabel() {
  if (HelpTag.empty()) return QString(27, ' ');
  // A label taken before a switch of the language is shown in the new one.
  QString& label = HelpTag.back();
  if (!label.startsWith(ParlanCanvasContainer::StrUndoMess)) label = Strings::Translated(label, ParlanBasic::Langage, 2);
  return label;
}

namespace {
// Forgets the labels of the snapshots above NbrTempoUndo.
void TrimLabels() {
  using namespace UndoModule;
  const auto n = static_cast<size_t>(std::max(NbrTempoUndo, 0));
  HelpTag.resize(n);
  SnapshotUnsaved.resize(n, true);
  SnapshotPictureBytes.resize(n, 0);
  SnapshotUnits.resize(n);
  SnapshotDocuments.resize(n);
}

UndoModule::SnapshotUnitNames UnitsInForce() {
  return {true, App::UnitX, App::UnitY, App::UnitL, CGraphModule::UserFormat, CGraphModule::CurrentLayerIndex,
          LayerModule::MotifPicture ? LayerModule::MotifPicture->size() : QSize()};
}


// A snapshot that could not be written: the steps on disk no longer reach
// this change one at a time, and the user is told once.
void WriteFailed() {
  using namespace UndoModule;
  StepsBehindAFailure = NbrTempoUndo;
  if (WriteFailureTold) return;
  WriteFailureTold = true;
  ShellModule::Get().MsgBox(ParlanCanvasContainer::StrUndoNotWritten, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                            ParlanBasic::Warning + " !");
}

// The naming of a step written aside, on a thread of its own once the disk
// holds it, unless an Undo took the step back first (it read the file as
// written, before the disk held it): the step is then never named, and its
// file goes with the thread. The lock keeps the check and the naming
// together.
struct Naming {
  std::mutex mutex;
  bool undone = false;
  bool named = false;
};

// A step being written on a thread of its own: the snapshot it will be,
// counted already; for one written aside, the file and its naming.
struct Writing {
  std::future<bool> written;
  int32_t n = 0;
  std::shared_ptr<DrawingAside::Writing> aside;
  std::shared_ptr<Naming> naming;
};
std::optional<Writing>& Pending() {
  static std::optional<Writing> w;
  return w;
}
// The threads of steps taken back before they were named: nothing waits
// for them but a new undo folder and the program's end (they name nothing,
// and only remove their own file once the disk has had it).
std::vector<std::future<bool>>& Undone() {
  static std::vector<std::future<bool>> v;
  return v;
}
void TakeUndone(bool wait) {
  auto& v = Undone();
  v.erase(std::remove_if(v.begin(), v.end(),
                         [wait](std::future<bool>& f) {
                           if (!wait && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
                           f.wait();
                           return true;
                         }),
          v.end());
}

// Step n could not be written: taken back and reported as a failed write is.
void StepNotWritten(int32_t n) {
  using namespace UndoModule;
  ++StepChanges();
  DragStepRecord::Forget();
  CommandStepRecord::Forget();
  if (NbrTempoUndo == n) {
    NbrTempoUndo = n - 1;
    TrimLabels();
  }
  WriteFailed();
  AfterChange();
}

// Waits for the step being written; with `tell`, one that could not be
// written is taken back and reported as a failed write is.
void TakeWriting(bool tell) {
  TakeUndone(false);
  std::optional<Writing>& w = Pending();
  if (!w) return;
  const bool written = w->written.get();
  const int32_t n = w->n;
  w.reset();
  if (written || !tell) return;
  StepNotWritten(n);
}

// The newest step when it is still on its way to its name (written aside,
// the disk not yet holding it): opened for reading as soon as it is written
// whole, and taken from its naming, which will never give it its name. Null
// when there is no such step (it is read as any other, once named); a step
// that could not be written is taken back and reported then, as a failed
// write is.
std::unique_ptr<QFile> TakeUnnamedStep() {
  using namespace UndoModule;
  std::optional<Writing>& w = Pending();
  if (!w || !w->aside || !w->naming || w->n != NbrTempoUndo || NbrTempoUndo <= StepsBehindAFailure ||
      DragStepRecord::Keeps(w->n))
    return nullptr;
  std::unique_ptr<QFile> file;
  {
    const std::lock_guard<std::mutex> lock(w->naming->mutex);
    if (w->naming->named) return nullptr;
    // Under the name it has until it is named: the lock holds the naming.
    file = DrawingAside::OpenUnderItsName(*w->aside);
    if (!file) return nullptr;
    w->naming->undone = true;
  }
  const int64_t size = DrawingAside::WrittenSize(*w->aside);
  const int32_t n = w->n;
  Undone().push_back(std::move(w->written));
  w.reset();
  if (size <= 0 || file->size() != size) {
    StepNotWritten(n);
    return nullptr;
  }
  return file;
}

// Counts snapshot n, written (or being written), labelled
// LastStroreForUndoMessage; tells the user when it was not.
void CountSnapshot(int32_t n, bool written, bool unsaved) {
  using namespace UndoModule;
  ++StepChanges();
  if (written) {
    NbrTempoUndo = n;
    TrimLabels();
    HelpTag.back() = CGraphModule::LastStroreForUndoMessage;
    SnapshotUnsaved.back() = unsaved;
    SnapshotPictureBytes.back() = DocumentFile::PictureBytesHeld();
    SnapshotUnits.back() = UnitsInForce();
    SnapshotDocuments.back() = {};
  } else {
    WriteFailed();
  }
  AfterChange();
}

// Names the drawing written aside (DrawingAside) `path`, snapshot n, on a
// thread of its own once the disk holds it (here when no thread can be
// had). True when it is named, or being named.
bool NameWrittenAside(std::shared_ptr<DrawingAside::Writing> writing, const QString& path, int32_t n) {
  try {
    auto naming = std::make_shared<Naming>();
    Pending() = Writing{std::async(std::launch::async,
                                   [path, writing, naming]() mutable noexcept {
                                     bool named = false;
                                     try {
                                       const bool onDisk = DrawingAside::OnTheDisk(*writing);
                                       const std::lock_guard<std::mutex> lock(naming->mutex);
                                       if (!naming->undone)
                                         named = naming->named = onDisk && DrawingAside::MoveTo(*writing, path);
                                     } catch (...) {
                                     }
                                     // A step not named goes here, off the event loop.
                                     writing.reset();
                                     return named;
                                   }),
                        n, writing, naming};
    return true;
  } catch (const std::system_error&) {
    return DrawingAside::MoveTo(*writing, path);
  }
}

// Stores as the next snapshot the drawing written aside (DrawingAside):
// the file is had on the disk and named on a thread of its own, and the
// step is counted at once.
bool StoreSnapshotWrittenAside(std::shared_ptr<DrawingAside::Writing> writing, bool unsaved) {
  using namespace UndoModule;
  TakeWriting(true);
  const int32_t n = NbrTempoUndo + 1;
  bool written = false;
  if (!AppTempoFolder.isEmpty() && writing) written = NameWrittenAside(std::move(writing), TempoFile(n), n);
  CountSnapshot(n, written, unsaved);
  return written;
}

// Stores `drawing` as the next snapshot, labelled LastStroreForUndoMessage;
// with `aside`, the file is written on a thread of its own and the step is
// counted at once (every later use of the snapshots waits for it).
// With `asItStands` (`drawing` gives the drawing as it stands), the copy for
// crash recovery is taken for the step when it holds that drawing already.
// A command taking its step through StoreRecordedCommandForUndo: its step
// keeps where the records lie, for an Undo that reads back only those that
// differ (CommandStepRecord).
bool& RecordedCommand() {
  static bool recorded = false;
  return recorded;
}

bool StoreSnapshot(const std::function<QByteArray()>& drawing, bool unsaved, bool aside = false,
                   bool asItStands = false) {
  using namespace UndoModule;
  TakeWriting(true);
  // A later step: the drag's or command's record no longer reaches the
  // drawing.
  DragStepRecord::Forget();
  CommandStepRecord::Forget();
  const int32_t n = NbrTempoUndo + 1;
  bool written = false;
  if (!AppTempoFolder.isEmpty()) {
    const QString path = TempoFile(n);
    // Shared with the thread that writes them: nothing is copied, and they
    // go once written (a finished task is kept, with what it holds, until
    // it is waited for).
    const auto bytes = std::make_shared<QByteArray>();
    try {
      if (asItStands && RecordedCommand()) {
        if (std::shared_ptr<DrawingAside::Writing> writing = CommandStepRecord::WriteAside(AppTempoFolder)) {
          written = NameWrittenAside(std::move(writing), path, n);
          CountSnapshot(n, written, unsaved);
          if (written) CommandStepRecord::StoredAs(n);
          else CommandStepRecord::Forget();
          return written;
        }
      }
      // The copy holds the drawing whole already: the step is a second name
      // of that file, not a second write of the drawing on the event loop.
      if (asItStands && RecoveryCopy::ShareWith(path)) {
        CountSnapshot(n, true, unsaved);
        return true;
      }
      // A large drawing as it stands is written by a copy of the program
      // while the command goes on, and named as a drag's step is; a step
      // that cannot be kept whole is taken back, and the user told, when it
      // is next waited for.
      if (asItStands) {
        if (std::shared_ptr<DrawingAside::Writing> behind = DrawingAside::StartBehind(AppTempoFolder)) {
          written = NameWrittenAside(std::move(behind), path, n);
          CountSnapshot(n, written, unsaved);
          return written;
        }
      }
      *bytes = drawing();
      if (!aside) {
        written = DocumentFile::SaveBytes(path, std::move(*bytes));
      } else {
        try {
          Pending() = Writing{std::async(std::launch::async,
                                         [path, bytes]() noexcept {
                                           bool saved = false;
                                           try {
                                             // Gone once the system holds them, before
                                             // the wait for the disk.
                                             saved = DocumentFile::SaveBytes(path, std::move(*bytes));
                                           } catch (...) {
                                           }
                                           *bytes = QByteArray();
                                           return saved;
                                         }),
                              n, nullptr, nullptr};
          written = true;
        } catch (const std::system_error&) {
          // No thread to write on: written here.
          written = DocumentFile::SaveBytes(path, std::move(*bytes));
        }
      }
    } catch (const std::exception&) {
    }
  }
  CountSnapshot(n, written, unsaved);
  return written;
}

}  // namespace

namespace {
struct HeldStep {
  bool held = false;
  QByteArray drawing;
  bool unsaved = false;
  QString commandText;
  // The drawing written aside in place of `drawing`, when it was.
  std::shared_ptr<DrawingAside::Writing> aside;
};
HeldStep& Held() {
  static HeldStep h;
  return h;
}
}  // namespace

void UndoModule::HoldDrawingForUndo(QByteArray drawing, bool unsaved, const QString& commandText) {
  StoreHeldStep();
  ActualHasChanged = false;
  Held() = HeldStep{true, std::move(drawing), unsaved, commandText, nullptr};
}

void UndoModule::HoldDrawingAsideForUndo(std::shared_ptr<DrawingAside::Writing> writing, bool unsaved,
                                         const QString& commandText) {
  StoreHeldStep();
  ActualHasChanged = false;
  Held() = HeldStep{true, QByteArray(), unsaved, commandText, std::move(writing)};
}

bool UndoModule::StoreHeldStep() {
  if (!Held().held) return false;
  HeldStep step = std::move(Held());
  Held() = HeldStep{};
  // As StoreDrawingForUndo does, except that the drawing may have changed
  // since (ActualHasChanged stays as the change left it).
  const bool changed = ActualHasChanged;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + step.commandText;
  // Written off the event loop: the release does not wait for the disk.
  const bool aside = step.aside != nullptr;
  const bool stored = aside ? StoreSnapshotWrittenAside(std::move(step.aside), step.unsaved)
                            : StoreSnapshot([&step] { return std::move(step.drawing); }, step.unsaved, true);
  if (stored) LastDragStep() = NbrTempoUndo;
  if (stored && aside)
    DragStepRecord::StoredAs(NbrTempoUndo);
  else
    DragStepRecord::Forget();
  ActualHasChanged = changed;
  return stored;
}

void UndoModule::ForgetHeldStep() {
  // The folder is set anew: what was being written there no longer counts.
  TakeWriting(false);
  TakeUndone(true);
  Held() = HeldStep{};
  DragStepRecord::Forget();
  CommandStepRecord::Forget();
}

void UndoModule::FinishHeldStep() { TakeWriting(true); }

std::shared_ptr<const DragStepRecord::Spliced> UndoModule::DrawingFromTheLastDrag() {
  // A step whose write ended is taken first: one that failed is no step.
  if (Pending() && Pending()->written.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    TakeWriting(true);
  const int32_t n = LastDragStep();
  // While the animations run, points move without counting as changes.
  if (Held().held || n <= 0 || n != NbrTempoUndo || LayerModule::AnimationIsLaunched) return nullptr;
  return DragStepRecord::Splice(n);
}

bool UndoModule::StoreForUndo() {
  StoreHeldStep();
  if (!ActualHasChanged) return false;
  ActualHasChanged = false;
  return StoreSnapshot([] { return DocumentFile::ToBytes(); }, App::SomeThingHasChanged, false, true);
}

// A command that keeps an undo step changes the drawing in ways too many to
// list one by one: its layers are drawn as if every slot had changed (the
// change comes before the next redraw, whether the step is taken before or
// after it).
bool UndoModule::StoreDrawingForUndo(const QByteArray& drawing, bool unsaved, const QString& commandText) {
  ChangeMarks::MarkEveryLayer();
  StoreHeldStep();
  ActualHasChanged = false;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  return StoreSnapshot([&drawing] { return drawing; }, unsaved);
}

bool UndoModule::StoreDrawingAsideForUndo(std::shared_ptr<DrawingAside::Writing> writing, bool unsaved,
                                          const QString& commandText) {
  ChangeMarks::MarkEveryLayer();
  StoreHeldStep();
  ActualHasChanged = false;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  // A later step: the drag's or command's record no longer reaches the
  // drawing.
  DragStepRecord::Forget();
  CommandStepRecord::Forget();
  return StoreSnapshotWrittenAside(std::move(writing), unsaved);
}

// The step is the drawing as it stands before the command: taking it
// changes nothing shown, and what the command then writes it marks itself.
// The layers are written for the step alone, leaving their journals as they
// are (marked reshaped, or every layer marked, the hover's index would
// measure every element again after each command, and the redraw compare
// every element).
bool UndoModule::StoreCommandForUndo(const QString& commandText) {
  ActualHasChanged = true;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  struct QuietStepWrite {
    bool was = TLayer::QuietWrites;
    QuietStepWrite() { TLayer::QuietWrites = true; }
    ~QuietStepWrite() { TLayer::QuietWrites = was; }
  } quiet;
  return StoreForUndo();
}

bool UndoModule::StoreRecordedCommandForUndo(const QString& commandText) {
  struct Recorded {
    Recorded() { RecordedCommand() = true; }
    ~Recorded() { RecordedCommand() = false; }
  } recorded;
  return StoreCommandForUndo(commandText);
}

void UndoModule::EraseAllForTempo() {
  ++StepChanges();
  const QString name = CGraphModule::CurrentMetaFileName;
  const QString file = CGraphModule::CurrentMetaFileFolderItem;
  const bool modified = App::SomeThingHasChanged;
  DragStepRecord::Forget();
  CommandStepRecord::Forget();
  CGraphModule::DeleteAnimations();
  App::DeleteAllWithoutAsk();
  CGraphModule::CurrentMetaFileName = name;
  CGraphModule::CurrentMetaFileFolderItem = file;
  App::SomeThingHasChanged = modified;
  App::RetitleMainWindow();
  ChangeMarks::MarkEveryLayer();
}

namespace {
// The drawing just put back from the newest step left: unless it is the
// state the document's file holds, quitting must ask before it is lost.
void MarkAsTheStepLeftIt() {
  using namespace UndoModule;
  const bool unsaved = static_cast<size_t>(NbrTempoUndo) >= SnapshotUnsaved.size() ||
                       SnapshotUnsaved[static_cast<size_t>(NbrTempoUndo)];
  TrimLabels();
  if (unsaved)
    CGraphModule::ModifIndicatorMark();
  else
    CGraphModule::ModifIndicatorReset();
}

// Snapshot n put back from what its command held in memory (TakeBackHeld):
// its file holds the drawing as it now stands and becomes the copy for
// recovery, once the disk holds it; a step not named yet never is.
void StepFileBecomesTheCopy(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places, int64_t size,
                            std::shared_ptr<NotedPlaces::Shared> noted) {
  using namespace UndoModule;
  std::optional<Writing>& w = Pending();
  if (w && w->n == n && w->aside && w->naming) {
    std::shared_ptr<DrawingAside::Writing> aside;
    {
      const std::lock_guard<std::mutex> lock(w->naming->mutex);
      if (!w->naming->named) {
        w->naming->undone = true;
        aside = w->aside;
      }
    }
    if (aside) {
      Undone().push_back(std::move(w->written));
      w.reset();
      RecoveryCopy::TakeOver(std::move(aside), std::move(places), size, std::move(noted));
      return;
    }
  }
  if (w && w->n == n) {
    const bool written = w->written.get();
    w.reset();
    // Never on the disk: the copy for recovery is written anew at its tick.
    if (!written) {
      DrawingAside::Discard(TempoFile(n));
      return;
    }
  }
  if (!places && noted) {
    auto taken = std::make_shared<std::vector<SlotPlaces::OfLayer>>();
    if (noted->Take(*taken, size)) places = std::move(taken);
  }
  RecoveryCopy::Adopt(TempoFile(n), places, places ? size : -1);
}

// The newest step put back from what its command held in memory, without
// waiting for its file: counted off as any Undo is.
bool TakeBackTheNewestFromMemory() {
  using namespace UndoModule;
  // A step known by now not to have been written is taken back and told
  // as ever: only one whose file may yet be had is put back from memory.
  if (Pending() && Pending()->written.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    TakeWriting(true);
  const int32_t n = NbrTempoUndo;
  if (n <= 0 || AppTempoFolder.isEmpty() || n <= StepsBehindAFailure || Held().held) return false;
  if (std::optional<Writing>& w = Pending(); w && w->n == n) {
    if (w->aside && w->naming && DrawingAside::SaidWritten(*w->aside)) {
      const int64_t said = DrawingAside::WrittenSize(*w->aside);
      const std::lock_guard<std::mutex> lock(w->naming->mutex);
      if (!w->naming->named) {
        const std::unique_ptr<QFile> file = DrawingAside::OpenUnderItsName(*w->aside);
        if (said <= 0 || !file || file->size() != said) return false;
      }
    }
  }
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
  int64_t size = -1;
  std::shared_ptr<NotedPlaces::Shared> noted;
  if (!TakeBackHeld(n, places, size, noted)) return false;
  ++StepChanges();
  --NbrTempoUndo;
  MarkAsTheStepLeftIt();
  StepFileBecomesTheCopy(n, std::move(places), size, std::move(noted));
  CurrentLayerNote::Write();
  AfterChange();
  return true;
}
}  // namespace

bool UndoModule::RestoreFromUndo() {
  StoreHeldStep();
  TakeUndone(false);
  if (TakeBackTheNewestFromMemory()) return true;
  ++StepChanges();
  // The newest step, when the disk does not hold it yet, is read as soon as
  // it is written: the Undo does not wait for the disk, and the step, taken
  // back, is never named. Any other is read once named.
  std::unique_ptr<QFile> unnamed = TakeUnnamedStep();
  if (!unnamed) FinishHeldStep();
  if (NbrTempoUndo <= 0 || AppTempoFolder.isEmpty()) return false;
  if (NbrTempoUndo <= StepsBehindAFailure) {
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrUndoStopsAtFailure, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              ParlanBasic::Warning + " !");
    AfterChange();
    return false;
  }
  bool restored = false, dropped = false, recordsOnly = false;
  QString adopted;
  while (NbrTempoUndo > 0 && !restored) {
    const int32_t n = NbrTempoUndo;
    restored = ReadSnapshot(n, recordsOnly, unnamed.get());
    // Read or not, this step is spent: one that cannot be read would block
    // every older step behind it. A drag's step put back from its records
    // (or a command's put back from the records that differ) is the drawing
    // as it now stands, byte for byte: it stays as the copy that crash
    // recovery reads, and is not written again. A step never named has no
    // file to remove; the copy for recovery is written anew at its tick.
    if (unnamed)
      unnamed.reset();
    else if (recordsOnly)
      adopted = TempoFile(n);
    else
      DrawingAside::Discard(TempoFile(n));
    --NbrTempoUndo;
    dropped = dropped || !restored;
    if (restored) {
      MarkAsTheStepLeftIt();
    }
    TrimLabels();
  }
  // Read whole, the drawing is drawn as if every slot had changed; put back
  // from records, the slots put back are marked.
  if (restored && !recordsOnly) ChangeMarks::MarkEveryLayer();
  if (!adopted.isEmpty()) {
    // Where its records lie is known: a drag's step may be a second name of it.
    int64_t size = -1;
    auto places = DragStepRecord::PlacesTakenBack(size);
    if (!places) places = CommandStepRecord::PlacesTakenBack(size);
    RecoveryCopy::Adopt(adopted, places, size);
  }
  if (restored) CurrentLayerNote::Write();
  if (dropped)
    ShellModule::Get().MsgBox(restored ? ParlanCanvasContainer::StrUndoStepDropped : ParlanCanvasContainer::StrUndoNotRead,
                              MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, ParlanBasic::Warning + " !");
  AfterChange();
  return restored;
}
