#include "app/IdleMemory.h"

#include "canvas/TCanvas.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "platform/CleanPoint.h"
#include "platform/LabelOutlines.h"
#include "platform/MemoryPolicy.h"
#include "platform/PagesAfterFork.h"
#include "platform/PaintScratch.h"
#include "platform/PictureMemory.h"
#include "render/DisplayList.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTimer>
#include <tuple>

namespace {
// What tells that work was done: the drawing, its undo steps, the part of
// the paper shown and its zoom, and whether a redraw is still painted behind
// the picture shown (a zoom's: the view is the new one at once, but most of
// what the redraw frees goes when it ends).
using Signature = std::tuple<uint64_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool>;
const TCanvas* Live() {
  return !CGraphModule::CurCanvas.empty() ? CGraphModule::CurCanvas.front().get() : nullptr;
}
Signature Now() {
  const TCanvas* c = Live();
  return {LayerModule::DrawingChanges,      UndoModule::NbrTempoUndo,
          c ? c->Shift.x : 0,               c ? c->Shift.y : 0,
          c ? c->CSActualRect.Width() : 0,  c ? c->CSActualRect.Height() : 0,
          c ? c->PaintsBehind() : false};
}
Signature Unknown() { return {~uint64_t{0}, -1, 0, 0, -1, -1, false}; }

Signature seen = Unknown(), givenBack = Unknown();
// Where the mouse was over the canvas at the last tick: the user moving it
// is at work, although the state stays (giving the heap back at each quiet
// tick between two moves cost each of them milliseconds).
QPoint mouseSeenAtTick;
QPoint MouseOverTheCanvasAtTick() {
  const TCanvas* c = Live();
  return c ? QPoint(c->MousePosInCanvas.x, c->MousePosInCanvas.y) : QPoint();
}
QTimer* timer = nullptr;
// How long a quiet tick makes pages a fork shared the program's own again.
constexpr int64_t kOwnPagesSliceNs = 6'000'000;
}  // namespace

void IdleMemory::Start() {
  if (timer || !QCoreApplication::instance()) return;
  PagesAfterFork::Watch();
  timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, [] { Tick(); });
  timer->start();
}

void IdleMemory::Stop() {
  delete timer;
  timer = nullptr;
}

bool IdleMemory::Tick() {
  const Signature now = Now();
  const QPoint mouse = MouseOverTheCanvasAtTick();
  const bool quiet = now == seen && mouse == mouseSeenAtTick;
  seen = now;
  mouseSeenAtTick = mouse;
  // A painting behind is work under way, however long the view stays.
  if (!quiet || std::get<6>(now) || !Framework::AtACleanPoint()) return false;
  // The pages the copies written aside for crash recovery shared, made the
  // program's own again before the next redraw of everything writes them.
  PagesAfterFork::MakeOwnFor(kOwnPagesSliceNs);
  // The painting threads' scratch goes once no tile of the scroll margin
  // waits to be painted (the tiles would take it again at once); tiles
  // painted after the state was given back leave theirs, which goes then.
  const bool marginWaits = DisplayList::ScrollMarginPending();
  // So do the pictures kept free for the next ones, but the largest.
  if (now == givenBack) {
    if (marginWaits) return false;
    const bool scratch = PaintScratch::Release() > 0;
    const bool pictures = PictureMemory::GiveBackSpare() > 0;
    const bool labels = LabelOutlines::Clear() > 0;
    return (scratch || pictures || labels) && MemoryPolicy::GiveBackFree();
  }
  givenBack = now;
  if (!marginWaits) PictureMemory::GiveBackSpare();
  // The room the display list keeps for its next repair that grows with
  // the drawing goes too: taken afresh, it costs that repair a few
  // milliseconds.
  DisplayList::GiveBackSpare();
  // The outlines of the labels too large for Qt's glyph cache serve the
  // bands and pictures of one painting, which outline each label they
  // cross: once the margin is painted they go, and a later painting
  // outlines what it paints again.
  if (!marginWaits) {
    PaintScratch::Release();
    LabelOutlines::Clear();
  }
  return MemoryPolicy::GiveBackFree();
}
