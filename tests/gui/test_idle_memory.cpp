// The memory freed by a piece of work goes back once the program is quiet:
// once for each state of the drawing and view, and never while the drawing
// changes at every tick (an animation, a drag) or a zoom's redraw is still
// painted behind the picture shown.
#include <gtest/gtest.h>

#include "opened_program.h"

#include "app/IdleMemory.h"
#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/LabelOutlines.h"
#include "platform/MemoryPolicy.h"
#include "platform/PaintScratch.h"
#include "platform/PictureMemory.h"
#include "platform/PagesAfterFork.h"
#include "document/DrawingAside.h"
#include "document/RecoveryCopy.h"
#include "document/HeldUndoStep.h"
#include "shows_redraw.h"
#include "render/DisplayList.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QWheelEvent>

using namespace CGraphModule;

namespace {
TEST(IdleMemory, GivesBackOnceTheDrawingHasStayedAsItIsForATick) {
  if (!MemoryPolicy::GiveBackFree()) GTEST_SKIP() << "the allocator has no such call here";
  // Whatever came before settles.
  IdleMemory::Tick();
  IdleMemory::Tick();
  EXPECT_FALSE(IdleMemory::Tick()) << "the same state twice";
  for (int k = 0; k < 3; ++k) {
    ++LayerModule::DrawingChanges;
    EXPECT_FALSE(IdleMemory::Tick()) << "changed at tick " << k;
  }
  EXPECT_TRUE(IdleMemory::Tick());
  EXPECT_FALSE(IdleMemory::Tick());
}

// The outlines kept of labels too large for Qt's glyph cache go once the
// program is quiet, as the other memory of a piece of work does.
TEST(IdleMemory, GivesBackTheOutlinesOfLargeLabelsOnceQuiet) {
  QImage picture(480, 240, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.translate(20, 160);
    p.scale(2, 2);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(40);
    font.setBold(true);
    p.setFont(font);
    const double advance = QFontMetricsF(font).horizontalAdvance(QStringLiteral("s12"));
    ASSERT_TRUE(LabelOutlines::Paint(p, {QStringLiteral("s12"), QStringLiteral("Helvetica"), 40, true, false, true}, font,
                                     advance, Qt::red));
  }
  ASSERT_GT(LabelOutlines::KeptBytes(), 0u);
  for (int k = 0; k < 3; ++k) IdleMemory::Tick();
  EXPECT_EQ(LabelOutlines::KeptBytes(), 0u);
}

// The program as opened, its own tick stopped: the test ticks between its
// moves, so a slow machine cannot slip a tick of the timer in between (one
// that took the quiet state the test's tick looks at).
class TickedByTheTest : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    IdleMemory::Stop();
  }
  void TearDown() override {
    IdleMemory::Start();
    OpenedProgram::TearDown();
  }
};

class IdleMemoryOfAZoom : public TickedByTheTest {};

// The zoom's new view is there at once, but the redraw frees most of what
// it took when it ends: the memory goes back then, not at the first quiet
// tick of the view.
TEST_F(IdleMemoryOfAZoom, WaitsForTheRedrawPaintedBehindTheScaledPicture) {
  if (!MemoryPolicy::GiveBackFree()) GTEST_SKIP() << "the allocator has no such call here";
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 40; ++k)
    L.AddSegment(L.AddPoint(TPt(20 + k * 9, 30) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(40 + k * 7, 300) + c.Shift, Point | Standard), Segment | Standard);
  c.UpdateDrawing();
  QApplication::processEvents();
  c.Event_ConstructContextualMenu(Canvas()->width() / 2, Canvas()->height() / 2);
  c.Event_ContextualMenuAction("ZoomPlus");
  ASSERT_TRUE(c.PaintsBehind());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(IdleMemory::Tick()) << "tick " << k << " while painted behind";
  while (c.PaintsBehind()) QApplication::processEvents();
  IdleMemory::Tick();  // the end of the painting is a change of state
  EXPECT_TRUE(IdleMemory::Tick());
  EXPECT_FALSE(IdleMemory::Tick());
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// Zooms out and back resize the backdrop and the pictures beside it: once
// quiet, the pictures kept free for the next ones go but one, and what the
// view shows is what a redraw of everything paints, also after a scroll
// that takes pictures again.
TEST_F(IdleMemoryOfAZoom, KeepsOneFreePictureOnceQuiet) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 40; ++k)
    L.AddSegment(L.AddPoint(TPt(20 + k * 9, 30) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(40 + k * 7, 300) + c.Shift, Point | Standard), Segment | Standard);
  c.UpdateDrawing();
  QApplication::processEvents();
  auto redrawEverything = [&c] {
    DisplayList::Invalidate();
    c.BackdropDrawed = false;
    c.DrawIfStale();
    return c.Backdrop().convertToFormat(QImage::Format_RGB32);
  };
  for (const char* zoom : {"ZoomMoins", "ZoomMoins", "ZoomPlus", "ZoomEgal"}) {
    c.Event_ConstructContextualMenu(Canvas()->width() / 2, Canvas()->height() / 2);
    c.Event_ContextualMenuAction(zoom);
    while (c.PaintsBehind()) QApplication::processEvents();
  }
  ASSERT_GT(PictureMemory::FreeBlocks(), size_t{1}) << "the zooms left no pictures free";
  // Not while the scroll margin's tiles wait to be painted: they would
  // take pictures again at once.
  for (int k = 0; k < 3 && DisplayList::ScrollMarginPending(); ++k) IdleMemory::Tick();
  if (DisplayList::ScrollMarginPending()) EXPECT_GT(PictureMemory::FreeBlocks(), size_t{1});
  QElapsedTimer waited;
  waited.start();
  while (DisplayList::ScrollMarginPending() && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ASSERT_FALSE(DisplayList::ScrollMarginPending());
  for (int k = 0; k < 3; ++k) IdleMemory::Tick();
  EXPECT_EQ(PictureMemory::FreeBlocks(), size_t{1});
  const QImage shown = c.Backdrop().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(redrawEverything() == shown);
  for (int delta : {-120, 120}) {
    CanvasWidget& w = *Canvas();
    const QPoint at(w.width() / 2, w.height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    QApplication::processEvents();
  }
  c.DrawIfStale();
  const QImage scrolled = c.Backdrop().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(redrawEverything() == scrolled);
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

class IdleMemoryOfMoves : public TickedByTheTest {};

// The mouse moving over the drawing, onto segments and off them, a move
// between each two ticks: nothing goes back while it moves (the heap given
// back between two moves cost each of them milliseconds); once it has
// stayed still for a tick, it goes back once at most.
TEST_F(IdleMemoryOfMoves, GivesNothingBackWhileTheMouseMoves) {
  if (!MemoryPolicy::GiveBackFree()) GTEST_SKIP() << "the allocator has no such call here";
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 40; ++k)
    L.AddSegment(L.AddPoint(TPt(20 + k * 9, 30) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(20 + k * 9, 300) + c.Shift, Point | Standard), Segment | Standard);
  c.UpdateDrawing();
  QApplication::processEvents();
  for (int k = 0; k < 3; ++k) IdleMemory::Tick();
  for (int k = 0; k < 8; ++k) {
    Hover(k % 2 == 0 ? QPoint(20 + (k + 4) * 9, 100 + k) : QPoint(600, 400 + k));
    QApplication::processEvents();
    ASSERT_EQ(L.SelectedObject->Type == Segment, k % 2 == 0) << "move " << k;
    EXPECT_FALSE(IdleMemory::Tick()) << "after move " << k;
  }
  IdleMemory::Tick();
  EXPECT_FALSE(IdleMemory::Tick());
}

class IdleMemoryOfThePainting : public TickedByTheTest {};

// Once the program is quiet (and the scroll margin's tiles are painted),
// the scratch the painting threads kept goes, to the byte; the redraw of
// everything after it gives the pixels of the one before.
TEST_F(IdleMemoryOfThePainting, FreesThePaintingThreadsScratchAndRedrawsTheSame) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 400; ++k)
    L.AddSegment(L.AddPoint(TPt(10 + (k * 37) % 900, 20 + (k * 53) % 600) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(30 + (k * 71) % 900, 40 + (k * 29) % 600) + c.Shift, Point | Standard),
                 Segment | Standard);
  c.UpdateDrawing();
  QApplication::processEvents();
  auto redrawEverything = [&c] {
    DisplayList::Invalidate();
    c.BackdropDrawed = false;
    c.DrawIfStale();
    return c.Backdrop().convertToFormat(QImage::Format_RGB32);
  };
  const QImage before = redrawEverything();
  ASSERT_GT(PaintScratch::HeldBytes(), size_t{0});
  // The painted margin takes the scratch again: none goes while it waits.
  for (int k = 0; k < 3 && DisplayList::ScrollMarginPending(); ++k) IdleMemory::Tick();
  if (DisplayList::ScrollMarginPending()) EXPECT_GT(PaintScratch::HeldBytes(), size_t{0});
  QElapsedTimer waited;
  waited.start();
  while (DisplayList::ScrollMarginPending() && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ASSERT_FALSE(DisplayList::ScrollMarginPending());
  for (int k = 0; k < 3 && PaintScratch::HeldBytes() > 0; ++k) IdleMemory::Tick();
  EXPECT_EQ(PaintScratch::HeldBytes(), size_t{0});
  EXPECT_TRUE(redrawEverything() == before);
}
// A drag and its Undo at a drawing written aside by copies of the program
// (forks): once the copies have ended, the quiet ticks make the pages they
// shared the program's own again, and a zoom in through the context menu
// after them shows what a redraw of everything paints.
class IdleMemoryOfTheCopies : public TickedByTheTest {
protected:
  void SetUp() override {
    TickedByTheTest::SetUp();
    DrawingAside::kBehindFromSlots = 0;
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    DrawingAside::kBehindFromSlots = behindFrom_;
    TickedByTheTest::TearDown();
  }

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
};

TEST_F(IdleMemoryOfTheCopies, MakesThePagesTheirsAgainAndAZoomAfterShowsARedraw) {
  if (!PagesAfterFork::Supported()) GTEST_SKIP() << "the system cannot be told to fault pages writable";
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  // Counted before the drawing changes: the copy for recovery may write it
  // at the next tick, and the drag's step is then a second name of that
  // copy (no fork of its own).
  const int64_t forks = PagesAfterFork::Forks();
  for (int k = 0; k < 200; ++k)
    L.AddSegment(L.AddPoint(TPt(10 + (k * 37) % 600, 20 + (k * 53) % 400) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(30 + (k * 71) % 600, 40 + (k * 29) % 400) + c.Shift, Point | Standard),
                 Segment | Standard);
  c.UpdateDrawing();
  QApplication::processEvents();
  const TPt end = L.PointAt(L.SegmentAt(0).Org).PP.Scale(c.Scale.at(0)) - c.Shift;
  const QPoint from(end.x, end.y);
  Hover(from);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
  for (int k = 1; k <= 3; ++k) DragTo(from + QPoint(7 * k, 4 * k));
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(21, 12));
  QApplication::processEvents();
  Choose("EditUndo");
  RecoveryCopy::Finish();
  UndoModule::FinishHeldStep();
  QApplication::processEvents();
  EXPECT_GT(PagesAfterFork::Forks(), forks) << "no copy of the program wrote the drawing aside";
  QElapsedTimer waited;
  waited.start();
  while (PagesAfterFork::Owed() && waited.elapsed() < 60000) {
    IdleMemory::Tick();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_FALSE(PagesAfterFork::Owed());
  ASSERT_TRUE(RightClickAndChoose(QPoint(Canvas()->width() / 2, Canvas()->height() / 2), "ZoomPlus"));
  while (c.PaintsBehind()) QApplication::processEvents();
  EXPECT_TRUE(ShowsARedrawOfEverything("the zoom after the copies"));
}
}  // namespace
