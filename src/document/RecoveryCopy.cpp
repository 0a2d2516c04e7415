#include "document/RecoveryCopy.h"

#include "document/CommandStepRecord.h"
#include "document/DocumentFile.h"
#include "document/DragStepRecord.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/NotedPlaces.h"
#include "model/layers/TLayer.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "platform/CleanPoint.h"
#include "platform/MemoryShortage.h"
#include "platform/Shell.h"
#include "platform/ShellLater.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "render/DrawingView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>
#include <unistd.h>
#include <QStringList>

namespace {
// What tells that the drawing changed: every change of a layer counts, a
// command takes a snapshot before it acts, and the unsaved state follows
// both.
using Signature = std::tuple<uint64_t, int32_t, bool>;
Signature Now() { return {LayerModule::DrawingChanges, UndoModule::NbrTempoUndo, App::SomeThingHasChanged}; }

Signature kept;
QTimer* timer = nullptr;

// What the drawing's bytes are known by, to tell that the copy on the disk
// holds them: every change of a layer counts, and the layers, their names
// and visibility, the paper and the background are compared as they are.
struct CopyContent {
  uint64_t changes = ~uint64_t{0};
  QString folder;
  std::vector<uint64_t> layers;
  QStringList names;
  std::vector<bool> visible;
  QByteArray frame;
  bool operator==(const CopyContent&) const = default;
};
CopyContent CopyContentNow() {
  CopyContent c;
  c.changes = LayerModule::DrawingChanges;
  c.folder = UndoModule::AppTempoFolder;
  for (const auto& L : LayerModule::Layers) {
    c.layers.push_back(L ? L->Serial : 0);
    c.names << (L ? L->Name : QString());
    c.visible.push_back(L && L->Visible);
  }
  c.frame = DragStepRecord::DrawingFrame();
  return c;
}
// What the copy on the disk holds, as far as is known (nothing known: a
// content no drawing has).
CopyContent copyOnDisk;
// A drawing no copy holds: the next copy is always written.
Signature Unknown() { return Signature{~uint64_t{0}, -1, false}; }

// Where each slot's record lies in a copy, and the copy's size: set on the
// thread that writes it, read once that thread has ended.
struct Places {
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
  int64_t size = -1;
};
// Those of the copy on the disk (no places: not known), with what it holds.
Places placesOnDisk;
CopyContent placesHold;

// A copy being written takes its name only if no file was adopted as the
// copy since it was started: the adopted one holds the drawing as it is
// now, the one being written an older state. The number counts the
// adoptions; the lock keeps the check and the naming together.
std::atomic<uint64_t>& AdoptionCount() {
  static std::atomic<uint64_t> g{0};
  return g;
}
uint64_t CopyGeneration() { return AdoptionCount().load(); }
std::mutex& CopyNamingMutex() {
  static std::mutex m;
  return m;
}

// The copy being written on its own thread, and the drawing it holds.
struct Pending {
  std::future<bool> written;
  Signature drawing;
  CopyContent content;
  // It gives way to a file adopted as the copy meanwhile (else Adopt waits).
  bool yields = false;
  std::shared_ptr<Places> places;
  // The adoptions counted when it was started: one since, and the copy gave
  // way rather than failed.
  uint64_t generation = 0;
  // The drawing written whole (not a drag's step put together), and whether
  // by a copy of the program.
  bool whole = true;
  bool behind = false;
};
std::optional<Pending> pending;
// A copy made from a drag's step could not be written (set on its thread;
// not when it gave way to a file adopted): the next is the drawing written
// whole, whatever kept the first from being made.
std::atomic<bool> dragCopyFailed{false};

// The copies of one drawing that failed in a row: the next waits twice as
// long each time (up to half a minute), so that a disk that keeps refusing
// is not handed the whole drawing every second while the program is idle.
// A change of the drawing is tried at the usual pace.
int failedInARow = 0;
Signature failedDrawing = Unknown();
void NoteOutcome(bool written, const Signature& drawing) {
  if (written) {
    failedInARow = 0;
  } else {
    failedInARow = drawing == failedDrawing ? std::min(failedInARow + 1, 5) : 1;
    failedDrawing = drawing;
  }
}
// A copy of the program that could not write the drawing (its memory
// refused, say): the next copy is written by the program itself.
bool behindFailed = false;

// A copy of the drawing that could not be written at all: the user is told,
// once a run, that a crash now would lose the last changes (the snapshots
// still hold the drawing as it was before the last command).
bool failureTold = false;
void TellNotWritten() {
  if (failureTold) return;
  failureTold = true;
  ShellModule::Later([] {
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrCopyNotWritten, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              ParlanBasic::Warning + " !");
  });
}

// Memory the painting was refused: told at most once a minute, however often
// the painting meets it meanwhile.
QElapsedTimer memoryShortTold;
void TellOfMemoryShortage() {
  if (!MemoryShortage::Take()) return;
  if (memoryShortTold.isValid() && !memoryShortTold.hasExpired(60000)) return;
  memoryShortTold.start();
  ShellModule::Later([] {
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrMemoryShort, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              ParlanBasic::Warning + " !");
  });
}

qint64 PauseBeforeTheNext() {
  return failedInARow > 0 && Now() == failedDrawing ? qint64{1000} << failedInARow : 1000;
}

// Takes the outcome of the copy being written, waiting for it with `wait`
// (else only when it has ended). A copy that failed leaves the drawing
// without one, unless it was forgotten since.
void TakeOutcome(bool wait) {
  if (!pending) return;
  if (!wait && pending->written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const bool written = pending->written.get();
  if (!written && kept == pending->drawing) kept = Unknown();
  if (written) {
    placesOnDisk = pending->places ? *pending->places : Places{};
    placesHold = pending->content;
    copyOnDisk = std::move(pending->content), dragCopyFailed = false;
  }
  NoteOutcome(written, pending->drawing);
  if (!written && pending->generation == CopyGeneration() && pending->whole) {
    // Not given way to a file adopted meanwhile: the copy failed. One of a
    // copy of the program is written here next; one written here is told.
    if (pending->behind && !behindFailed)
      behindFailed = true;
    else
      TellNotWritten();
  }
  if (written && pending->whole) behindFailed = false;
  pending.reset();
}

// Hands `write` to a thread of its own as the copy of the drawing `now`; run
// here when no thread can be had. True when the copy was started.
template <typename Write>
bool StartWriting(const Signature& now, Write write, bool yields = false, std::shared_ptr<Places> places = nullptr,
                  bool whole = true, bool behind = false) {
  // Shared with the thread rather than moved into it: when no thread can
  // be had, the very same writing (the file a copy of the program writes,
  // the bytes taken) is done here.
  const auto shared = std::make_shared<Write>(std::move(write));
  try {
    pending = Pending{std::async(std::launch::async,
                                 [shared]() noexcept {
                                   try {
                                     return (*shared)();
                                   } catch (...) {
                                     return false;
                                   }
                                 }),
                      now, CopyContentNow(), yields, places, CopyGeneration(), whole, behind};
  } catch (const std::exception&) {
    // No thread to write on: written here, as before.
    bool written = false;
    try {
      written = (*shared)();
    } catch (...) {
    }
    if (written) {
      kept = now;
      copyOnDisk = CopyContentNow();
      placesOnDisk = places ? *places : Places{};
      placesHold = copyOnDisk;
      dragCopyFailed = false;
    }
    NoteOutcome(written, now);
    if (!written && whole) TellNotWritten();
    return false;
  }
  kept = now;
  return true;
}

bool TickOnce();

// The RecoveryCopy::Held open.
int holds = 0;

// Copies that gave way to a file taken over as the copy: nothing waits for
// them but the folder's end (they name nothing, their file goes).
std::vector<std::future<bool>>& GaveWay() {
  static std::vector<std::future<bool>> v;
  return v;
}
void TakeGivenWay(bool wait) {
  auto& v = GaveWay();
  std::erase_if(v, [wait](std::future<bool>& f) {
    if (!wait && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    f.wait();
    return true;
  });
}

// Since the last copy was written (or tried): the next waits until a second
// has passed.
QElapsedTimer sinceWrite;
}  // namespace

RecoveryCopy::Held::Held() { ++holds; }
RecoveryCopy::Held::~Held() { --holds; }

void RecoveryCopy::Start() {
  if (timer || !QCoreApplication::instance()) return;
  kept = Now();
  timer = new QTimer(QCoreApplication::instance());
  // A change is seen within a tenth of a second, at the first clean point;
  // a copy is taken at most once a second, so that steady work is not
  // slowed (taking the bytes of a drawing of 10,000 elements holds the
  // event loop about 10 ms; the file is written meanwhile).
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, [] { Tick(); });
  timer->start();
  // The last copy is on disk before the application goes.
  qAddPostRoutine([] { Finish(); });
}

bool RecoveryCopy::Tick() {
  TellOfMemoryShortage();
  try {
    return TickOnce();
  } catch (const std::exception&) {
    // Memory refused while the copy was taken: the drawing stands as it
    // is, and the next tick tries again.
    NoteOutcome(false, Now());
    TellNotWritten();
    return false;
  }
}

namespace {
bool TickOnce() {
  TakeOutcome(false);
  TakeGivenWay(false);
  // One copy at a time: a copy still being written holds the next back.
  if (pending || holds > 0) return false;
  if (sinceWrite.isValid() && !sinceWrite.hasExpired(PauseBeforeTheNext())) return false;
  if (Now() == kept || !Framework::AtACleanPoint() || UndoModule::AppTempoFolder.isEmpty()) return false;
  // A zoom's painting behind the picture shown evaluates the constructions
  // that follow the view as it goes: the copy waits for its end rather
  // than take them half done (or end it at once, holding the event loop).
  if (const DrawingView* live = CGraphModule::LiveDrawingViewOrNull(); live && live->PaintsBehind()) return false;
  // After a drag, the copy is the drag's step with what the drag wrote put
  // in: only those records are taken here, and the file is made from the
  // step's on the thread. A step a copy of the program still writes is
  // waited for at a later tick, not here.
  if (DragStepRecord::BeingWritten()) return false;
  // A command's step a copy of the program still writes is waited for too,
  // and the pause before the next copy counts from its end, as from a copy
  // for recovery's: at most one copy of the program a second shares the
  // program's pages. Each page the program writes while a copy shares it is
  // copied first; a copy made right after the command's would share again
  // the pages the command wrote, which an Undo right after writes once more
  // (the elements drawn after a deleted one, renumbered). Taken back, the
  // step's file becomes the copy at once, and none is written.
  if (CommandStepRecord::BeingWritten()) {
    sinceWrite.start();
    return false;
  }
  std::shared_ptr<const DragStepRecord::Spliced> spliced =
      dragCopyFailed ? nullptr : UndoModule::DrawingFromTheLastDrag();
  // A copy that failed waits its second too.
  sinceWrite.start();
  const Signature now = Now();
  const QString path = UndoModule::CurrentCopyFile();
  if (spliced) {
    const uint64_t generation = CopyGeneration();
    auto places = std::make_shared<Places>();
    places->places = DragStepRecord::PlacesOf(*spliced, places->size);
    return StartWriting(now, [path, generation, spliced, folder = UndoModule::AppTempoFolder] {
      const std::shared_ptr<DrawingAside::Writing> writing =
          DrawingAside::StartWith(folder, [&spliced](QFile& file) { return DragStepRecord::WriteSpliced(*spliced, file); });
      if (!writing || !DrawingAside::OnTheDisk(*writing)) {
        dragCopyFailed = true;
        return false;
      }
      const std::lock_guard<std::mutex> lock(CopyNamingMutex());
      if (CopyGeneration() != generation) return false;
      const bool named = DrawingAside::MoveTo(*writing, path);
      if (!named) dragCopyFailed = true;
      return named;
    }, true, std::move(places), false);
  }
  // The records go straight into a file of the undo folder: no copy of the
  // drawing's bytes is held (tens of megabytes for a large drawing, at each
  // change), and the file is named on the thread once the disk holds it. A
  // large drawing is written by a copy of the program meanwhile, so that
  // the event loop does not wait for its records.
  // Where each slot's record lies is noted as it is written, for a drag's
  // step to be a second name of the copy.
  auto places = std::make_shared<Places>();
  std::shared_ptr<NotedPlaces::Shared> noted = NotedPlaces::Shared::ForTheDrawing();
  std::shared_ptr<DrawingAside::Writing> writing =
      behindFailed ? nullptr : DrawingAside::StartBehind(UndoModule::AppTempoFolder, noted);
  const bool behind = writing != nullptr;
  if (!writing) {
    noted.reset();
    auto written = std::make_shared<std::vector<SlotPlaces::OfLayer>>();
    SlotPlaces::Sink = written.get();
    try {
      writing = DrawingAside::Start(UndoModule::AppTempoFolder);
    } catch (...) {
      SlotPlaces::Sink = nullptr;
      throw;
    }
    SlotPlaces::Sink = nullptr;
    if (writing) places->places = std::move(written), places->size = DrawingAside::SizeOf(*writing);
  }
  if (!writing) {
    // No file of its own to write into: the bytes are taken and written as
    // a whole on the thread.
    QByteArray bytes;
    try {
      bytes = DocumentFile::ToBytes();
    } catch (const std::exception&) {
      NoteOutcome(false, now);
      TellNotWritten();
      return false;
    }
    return StartWriting(now, [path, bytes = std::move(bytes)]() mutable {
      return DocumentFile::SaveBytes(path, std::move(bytes));
    });
  }
  // Named only if no other file became the copy meanwhile (Adopt).
  const uint64_t generation = CopyGeneration();
  return StartWriting(now, [path, generation, writing = std::move(writing), noted, places] {
    if (!DrawingAside::OnTheDisk(*writing)) return false;
    if (noted) {
      // The copy of the program has ended: what it noted is there.
      auto taken = std::make_shared<std::vector<SlotPlaces::OfLayer>>();
      int64_t size = -1;
      if (noted->Take(*taken, size) && size == DrawingAside::SizeOf(*writing))
        places->places = std::move(taken), places->size = size;
    }
    const std::lock_guard<std::mutex> lock(CopyNamingMutex());
    return CopyGeneration() == generation && DrawingAside::MoveTo(*writing, path);
  }, true, places, true, behind);
}
}  // namespace

void RecoveryCopy::TickSoon() {
  if (timer) QTimer::singleShot(0, timer, [] { Tick(); });
}

void RecoveryCopy::Finish() {
  TakeOutcome(true);
  TakeGivenWay(true);
}

bool RecoveryCopy::KeepNow() {
  Finish();
  if (UndoModule::AppTempoFolder.isEmpty()) return false;
  const Signature now = Now();
  if (now == kept) return false;
  bool written = false;
  try {
    written = DocumentFile::SaveBytes(UndoModule::CurrentCopyFile(), DocumentFile::ToBytes());
  } catch (const std::exception&) {
  }
  // A copy that could not be written is tried again at the next tick; the
  // snapshots still hold all but the last command.
  if (written) {
    kept = now;
    copyOnDisk = CopyContentNow();
    placesOnDisk = Places{};
  }
  return written;
}

void RecoveryCopy::Forget() {
  Finish();
  kept = Now();
}

bool RecoveryCopy::Adopt(const QString& file, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places,
                         int64_t size) {
  // A copy still being written is not waited for: it no longer takes its
  // name (its file goes), and this one stands.
  TakeOutcome(pending && !pending->yields);
  bool adopted = false;
  if (!UndoModule::AppTempoFolder.isEmpty()) {
    const std::lock_guard<std::mutex> lock(CopyNamingMutex());
    ++AdoptionCount();
    adopted = DrawingAside::Replace(file, UndoModule::CurrentCopyFile());
  }
  if (!adopted) {
    QFile::remove(file);
    return false;
  }
  kept = Now();
  copyOnDisk = CopyContentNow();
  placesOnDisk = places ? Places{std::move(places), size} : Places{};
  placesHold = copyOnDisk;
  return true;
}

void RecoveryCopy::TakeOver(std::shared_ptr<DrawingAside::Writing> writing,
                            std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places, int64_t size,
                            std::shared_ptr<NotedPlaces::Shared> noted) {
  TakeOutcome(pending && !pending->yields);
  if (!writing || UndoModule::AppTempoFolder.isEmpty()) {
    kept = Unknown();
    return;
  }
  uint64_t generation = 0;
  {
    // What is being written now holds an older drawing: it gives way, and
    // is not waited for.
    const std::lock_guard<std::mutex> lock(CopyNamingMutex());
    generation = ++AdoptionCount();
  }
  if (pending) {
    GaveWay().push_back(std::move(pending->written));
    pending.reset();
  }
  auto held = std::make_shared<Places>();
  if (places) held->places = std::move(places), held->size = size;
  const QString path = UndoModule::CurrentCopyFile();
  StartWriting(Now(), [path, generation, writing = std::move(writing), noted = std::move(noted), held] {
    if (!DrawingAside::OnTheDisk(*writing)) return false;
    if (noted && !held->places) {
      auto taken = std::make_shared<std::vector<SlotPlaces::OfLayer>>();
      int64_t noted_size = -1;
      if (noted->Take(*taken, noted_size) && noted_size == DrawingAside::SizeOf(*writing))
        held->places = std::move(taken), held->size = noted_size;
    }
    const std::lock_guard<std::mutex> lock(CopyNamingMutex());
    return CopyGeneration() == generation && DrawingAside::MoveTo(*writing, path);
  }, true, held, false);
}

RecoveryCopy::ForADrag RecoveryCopy::ShareForADrag(const QString& folder) {
  if (LayerModule::AnimationIsLaunched || UndoModule::AppTempoFolder.isEmpty() || folder != UndoModule::AppTempoFolder)
    return {};
  TakeOutcome(false);
  if (pending || !placesOnDisk.places) return {};
  const CopyContent now = CopyContentNow();
  if (!(copyOnDisk == now) || !(placesHold == now)) return {};
  std::shared_ptr<DrawingAside::Writing> writing = DrawingAside::SecondNameOf(folder, UndoModule::CurrentCopyFile());
  if (!writing || DrawingAside::SizeOf(*writing) != placesOnDisk.size) return {};
  return {std::move(writing), placesOnDisk.places};
}

bool RecoveryCopy::ShareWith(const QString& path) {
  // While the animations run, points move without counting as changes.
  if (LayerModule::AnimationIsLaunched || UndoModule::AppTempoFolder.isEmpty()) return false;
  TakeOutcome(false);
  const CopyContent now = CopyContentNow();
  // A copy of the drawing as it stands still on its way is waited for.
  if (pending && pending->content == now) Finish();
  if (pending || !(copyOnDisk == now)) return false;
  const QByteArray copy = QFile::encodeName(UndoModule::CurrentCopyFile()), name = QFile::encodeName(path);
  // The copy is named anew when it is next written: this name keeps the
  // file it names now.
  ::unlink(name.constData());
  return ::link(copy.constData(), name.constData()) == 0;
}

void RecoveryCopy::KeepSoon() {
  Finish();
  kept = Unknown();
}
