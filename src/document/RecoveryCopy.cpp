#include "document/RecoveryCopy.h"

#include "document/DocumentFile.h"
#include "document/ModifiedIndicator.h"
#include "document/UndoSnapshots.h"
#include "layers/LayerModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <exception>
#include <tuple>

namespace {
// What tells that the drawing changed: every change of a layer counts, a
// command takes a snapshot before it acts, and the unsaved state follows
// both.
using Signature = std::tuple<uint64_t, int32_t, bool>;
Signature Now() { return {LayerModule::DrawingChanges, UndoModule::NbrTempoUndo, App::SomeThingHasChanged}; }

Signature kept;
QTimer* timer = nullptr;
// Since the last copy was written (or tried): the next waits until a second
// has passed.
QElapsedTimer sinceWrite;

// A clean point: the event loop itself, not a dialog's inside a command, and
// no button held (a drag ends before it is written).
bool AtACleanPoint() {
  if (QThread::currentThread()->loopLevel() > 1) return false;
  return !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
         QGuiApplication::mouseButtons() == Qt::NoButton;
}
}  // namespace

void RecoveryCopy::Start() {
  if (timer || !QCoreApplication::instance()) return;
  kept = Now();
  timer = new QTimer(QCoreApplication::instance());
  // A change is seen within a tenth of a second, at the first clean point;
  // the copy (about 20 ms for a drawing of 10,000 elements) is written at
  // most once a second, so that steady work is not slowed.
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (sinceWrite.isValid() && !sinceWrite.hasExpired(1000)) return;
    if (Now() == kept || !AtACleanPoint()) return;
    // A write that failed waits its second too.
    KeepNow();
    sinceWrite.start();
  });
  timer->start();
}

bool RecoveryCopy::KeepNow() {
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
  if (written) kept = now;
  return written;
}

void RecoveryCopy::Forget() { kept = Now(); }

void RecoveryCopy::KeepSoon() { kept = Signature{~uint64_t{0}, -1, false}; }
