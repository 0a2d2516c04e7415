#pragma once
// The Undo tests on the real window offscreen: the drawing cleared, its
// figures drawn with the tools as the user draws them, the commands taken
// back with Ctrl+Z, and what those tests compare after the Undo (the layers
// themselves kept, the drawing order's entries, the listing).
#include "opened_program.h"

#include "app/App_Menus.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <cstdint>
#include <memory>
#include <vector>

class UndoOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    DrawingAside::kBehindFromSlots = behindFrom_;
    OpenedProgram::TearDown();
  }
  // Every step of a small drawing written by a copy of the program, as a
  // large drawing's is (until the test ends).
  static void EveryStepByACopy() { DrawingAside::kBehindFromSlots = 0; }

public:
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(CGraphModule::QorCanvasMode, CGraphModule::ToolMode::None);
  }
  // A closed polygon through `corners` with the polygon tool, closed by a
  // click on the first corner; its slot (-1 when none was drawn).
  static int32_t Polygon(const std::vector<QPoint>& corners) {
    Choose("MenuPolygone");
    for (const QPoint q : corners) Click(q);
    Click(corners.front());
    if (CGraphModule::QorCanvasMode != CGraphModule::ToolMode::None) Choose("MenuPolygone");
    return LastPolygon();
  }
  // The live polygon in the highest slot of the current layer, -1 if none.
  static int32_t LastPolygon() {
    TLayer& L = LayerModule::Current();
    int32_t last = -1;
    for (int32_t g = 0; g <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++g)
      if (LayerWalks::IsLive(L.Polygones, g)) last = g;
    return last;
  }
  // The polygon in `slot` filled opaque, as its style dialog leaves it; its
  // journal is not told (the caller marks what it changed).
  static void FillOpaque(int32_t slot) {
    TLayer& L = LayerModule::Current();
    TStroke& fill = L.SegmentAt(SlotTable::Slot(L.Polygones, slot).Segments.front()).StrokeRef();
    fill.StrokeKind |= CGraphModule::StrokeFillOpacity;
    fill.FillColor = QColor(40, 120, 60);
  }
  // A quadrilateral and a segment across it drawn after it (through
  // 195,168); the quadrilateral's slot.
  static int32_t QuadrilateralWithASegmentAcross() {
    const int32_t quadrilateral = Polygon({QPoint(80, 80), QPoint(300, 80), QPoint(300, 240), QPoint(80, 240)});
    Segment(QPoint(60, 160), QPoint(330, 175));
    return quadrilateral;
  }
  // Two segments (through 540,300 and 540,370) caught in a rubber band and
  // grouped through the context menu.
  static void TwoSegmentsGrouped() {
    Segment(QPoint(480, 300), QPoint(600, 300));
    Segment(QPoint(480, 360), QPoint(600, 380));
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(460, 270));
    for (const QPoint at : {QPoint(500, 300), QPoint(580, 370), QPoint(620, 400)}) DragTo(at);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(620, 400));
    EXPECT_TRUE(RightClickAndChoose(QPoint(540, 420), "groupcreatemulti"));
  }

  // The mouse off every element, what it set off done: the bytes then hold
  // no hover mark.
  static void Away() {
    Hover(QPoint(900, 700));
    QApplication::processEvents();
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the step is written as after an open.
  static void Pause() {
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
  }
  // The user's pause: the event loop's idle rounds run.
  static void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(ms)) {
      QApplication::processEvents();
      QThread::msleep(1);
    }
  }
  // The Delete key over `at`, the question whether the points go too
  // answered `points`.
  void DeleteKeyAt(QPoint at, bool points = false) {
    Hover(at);
    shell.answers = {points ? YesPressed : NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
  }
  // The context menu's Delete over `at` with `keys` held (Alt: the member
  // under the mouse rather than its figure), the points kept.
  void ContextDeleteAt(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    shell.answers = {NoPressed};
    EXPECT_TRUE(RightClickAndChoose(at, "delete", keys));
    shell.answers.clear();
  }
  // The window active again first (a context menu or a question may have
  // been over it): the shortcut is the window's.
  static void CtrlZ() {
    // The program's own shell brings the menus up to date after every
    // change, the scripted one only counts: the Undo item is shown (and its
    // shortcut live) as the user finds it, whatever the test before left.
    App::AdjustMenus();
    MW::Instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  // One notch of the wheel over the middle of the canvas.
  static void Notch(bool down) {
    CanvasWidget& w = *Canvas();
    const QPoint at(w.width() / 2, w.height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    QApplication::processEvents();
  }

  // The layers themselves, held: a drawing read whole is read into new
  // ones.
  static std::vector<std::shared_ptr<TLayer>> Layers() {
    return {LayerModule::Layers.begin() + 1, LayerModule::Layers.end()};
  }
  // The entries of the current layer's drawing order.
  static size_t Entries() { return LayerModule::Current().DrawingOrderList.size(); }
  // The listing of the whole drawing, one text.
  static QString ListingText() {
    QString text;
    for (const ListingLine& line : CGraphModule::MakeDrawingListing().lines) text += line.text + '\n';
    return text;
  }

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
};
