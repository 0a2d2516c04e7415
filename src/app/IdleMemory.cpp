#include "app/IdleMemory.h"

#include "canvas/TCanvas.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "platform/CleanPoint.h"
#include "platform/MemoryPolicy.h"

#include <QCoreApplication>
#include <QTimer>
#include <tuple>

namespace {
// What tells that work was done: the drawing, its undo steps, and the part
// of the paper shown and its zoom.
using Signature = std::tuple<uint64_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
Signature Now() {
  const TCanvas* c = !CGraphModule::CurCanvas.empty() ? CGraphModule::CurCanvas.front().get() : nullptr;
  return {LayerModule::DrawingChanges, UndoModule::NbrTempoUndo,      c ? c->Shift.x : 0,
          c ? c->Shift.y : 0,          c ? c->CSActualRect.Width() : 0, c ? c->CSActualRect.Height() : 0};
}
Signature Unknown() { return {~uint64_t{0}, -1, 0, 0, -1, -1}; }

Signature seen = Unknown(), givenBack = Unknown();
QTimer* timer = nullptr;
}  // namespace

void IdleMemory::Start() {
  if (timer || !QCoreApplication::instance()) return;
  timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, [] { Tick(); });
  timer->start();
}

bool IdleMemory::Tick() {
  const Signature now = Now();
  const bool quiet = now == seen;
  seen = now;
  if (!quiet || now == givenBack || !Framework::AtACleanPoint()) return false;
  givenBack = now;
  return MemoryPolicy::GiveBackFree();
}
