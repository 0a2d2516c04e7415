// Edit > Undo of a drag on the real window, offscreen: the backdrop is
// repaired where the drag's elements were and go back to, not painted
// whole, and the window shows what a redraw of everything paints; the
// drawing's bytes and the menus are those of an Undo that paints everything.
#include "app/MainMenuBar.h"
#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/TPt.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/IncrementalCheck.h"
#include "support/Worksheet.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {
using namespace CGraphModule;

class UndoDragRepair : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    // A few segments crossing, a circle and an intersection of two of them.
    for (const auto& [a, b] : {std::pair{QPoint(60, 60), QPoint(320, 260)}, std::pair{QPoint(60, 260), QPoint(320, 60)},
                               std::pair{QPoint(40, 160), QPoint(360, 170)}}) {
      Choose("MenuSegment");
      Click(a);
      Click(b);
    }
    Choose("MenuCirclePos");
    Click(QPoint(250, 200));
    Click(QPoint(300, 200));
    Click(QPoint(300, 200));
    Hover(QPoint(-20, -20));
    QApplication::processEvents();
  }

  // The end of the first segment dragged in a few steps, its step written.
  static void DragAnEnd() {
    Hover(QPoint(60, 60));
    ASSERT_EQ(LayerModule::Current().SelectedObject->Type, Point);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    for (const QPoint at : {QPoint(64, 62), QPoint(75, 70), QPoint(90, 85)}) DragTo(at);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 85));
    UndoModule::FinishHeldStep();
    QApplication::processEvents();
  }

  // Every item of the main window's menus: enabled, shown, checked, text.
  static std::map<std::string, std::tuple<bool, bool, bool, std::string>> Menus() {
    App::AdjustMenus();
    std::map<std::string, std::tuple<bool, bool, bool, std::string>> menus;
    int k = 0;
    for (QAction* a : MW::Instance().findChildren<QAction*>())
      menus[a->objectName().toStdString() + "#" + std::to_string(k++)] = {a->isEnabled(), a->isVisible(), a->isChecked(),
                                                                           a->text().toStdString()};
    return menus;
  }

  struct After {
    QByteArray bytes;
    std::map<std::string, std::tuple<bool, bool, bool, std::string>> menus;
    bool changed = false;
    int32_t steps = 0;
  };
  static After Taken() {
    return {DocumentFile::ToBytes(), Menus(), App::SomeThingHasChanged, UndoModule::NbrTempoUndo};
  }
};
}  // namespace

TEST_F(UndoDragRepair, RepairsWhatTheDragChangedAsARedrawOfEverythingPaints) {
  const QByteArray before = DocumentFile::ToBytes();
  DragAnEnd();
  ASSERT_NE(DocumentFile::ToBytes(), before);
  // A pixel far from the drag, set to a colour no redraw paints: an Undo
  // that painted everything would paint it over.
  const QPoint far(LiveCanvas().Backdrop().width() - 3, LiveCanvas().Backdrop().height() - 3);
  const QRgb was = ReadBackdropPixel(far), mark = qRgb(1, 2, 3);
  WriteBackdropPixel(far, mark);
  DisplayList::TakePaintedSinceLastTaken();
  Choose("EditUndo");
  // The backdrop before the drag may come back whole, that pixel with it:
  // what counts is that it was not painted.
  EXPECT_TRUE(ReadBackdropPixel(far) == mark || ReadBackdropPixel(far) == was);
  EXPECT_FALSE(DisplayList::TakePaintedSinceLastTaken().contains(far)) << "the Undo painted the whole backdrop";
  WriteBackdropPixel(far, was);
  LiveCanvas().Repaint();
  const After repaired = Taken();
  QApplication::processEvents();
  Hover(QPoint(-20, -20));
  QApplication::processEvents();
  const QImage window = Canvas()->grab().toImage();
  LiveCanvas().Draw(false);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), window}, "the drag undone",
                                                  DisplayList::MarksShownOver()));

  // The same drag again, undone with nothing of the backdrop to keep: the
  // Undo that paints everything.
  DragAnEnd();
  DisplayList::Invalidate();
  Choose("EditUndo");
  const After painted = Taken();
  EXPECT_TRUE(repaired.bytes == painted.bytes);
  EXPECT_EQ(repaired.menus, painted.menus);
  EXPECT_EQ(repaired.changed, painted.changed);
  EXPECT_EQ(repaired.steps, painted.steps);
}

// The backdrop as it stood before the drag is what the Undo gives back:
// nothing of what the drag moved is painted again (the hover marks being
// those of then), and the window is what a redraw of everything paints.
TEST_F(UndoDragRepair, PaintsNothingTheDragMovedWhenUndone) {
  const QByteArray before = DocumentFile::ToBytes();
  // The end of the first segment dragged straight down, away from where
  // the segment lay.
  Hover(QPoint(60, 60));
  ASSERT_EQ(LayerModule::Current().SelectedObject->Type, Point);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  for (const QPoint at : {QPoint(60, 70), QPoint(60, 100), QPoint(60, 140)}) DragTo(at);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 140));
  UndoModule::FinishHeldStep();
  // The mouse where it pressed: once undone, the dragged end is under it
  // again, marked as it was when the drag began.
  Hover(QPoint(60, 60));
  QApplication::processEvents();
  DisplayList::TakePaintedSinceLastTaken();
  Choose("EditUndo");
  QApplication::processEvents();
  const QRegion painted = DisplayList::TakePaintedSinceLastTaken();
  // Along the segment where the drag took it, away from every other element.
  for (const QPoint p : {QPoint(75, 147), QPoint(130, 173)})
    EXPECT_FALSE(painted.intersects(QRect(p - QPoint(3, 3), QSize(7, 7))))
        << "painted again at " << p.x() << "," << p.y();
  EXPECT_TRUE(DocumentFile::ToBytes() == before);
  const QImage window = Canvas()->grab().toImage();
  LiveCanvas().Draw(false);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), window}, "the drag undone",
                                                  DisplayList::MarksShownOver()));
}

// Whatever happened between the drag and its Undo, the window shows what a
// redraw of everything paints and the drawing is the one before the drag:
// the mouse crossing the elements, a segment drawn and undone first, a
// second drag undone first, a zoom in and out (the backdrop drawn anew).
TEST_F(UndoDragRepair, WhatHappensBetweenTheDragAndItsUndoLeavesAWholeRedraw) {
  struct Case {
    const char* name;
    std::function<void()> between;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}},
      {"hover across",
       [] {
         for (const QPoint at : {QPoint(190, 160), QPoint(300, 200), QPoint(250, 200), QPoint(100, 120)}) Hover(at);
       }},
      {"a segment drawn and undone",
       [] {
         Choose("MenuSegment");
         Click(QPoint(200, 40));
         Click(QPoint(380, 120));
         Choose("MenuSegment");
         Hover(QPoint(-20, -20));
       }},
      {"another drag",
       [] {
         Hover(QPoint(320, 260));
         QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 260));
         for (const QPoint at : {QPoint(325, 262), QPoint(340, 250)}) DragTo(at);
         QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 250));
         UndoModule::FinishHeldStep();
         QApplication::processEvents();
       }},
      {"zoom in and out",
       [] {
         LiveCanvas().Event_ContextualMenuAction("ZoomPlus");
         QApplication::processEvents();
         LiveCanvas().Event_ContextualMenuAction("ZoomMoins");
         QApplication::processEvents();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray before = DocumentFile::ToBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    DragAnEnd();
    c.between();
    // Back to the step count before the drag: the drag's Undo comes last.
    for (int k = 0; k < 5 && UndoModule::NbrTempoUndo > steps; ++k) Choose("EditUndo");
    QApplication::processEvents();
    EXPECT_TRUE(DocumentFile::ToBytes() == before);
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    const QImage window = Canvas()->grab().toImage();
    LiveCanvas().Draw(false);
    EXPECT_TRUE(IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), window}, c.name,
                                                    DisplayList::MarksShownOver()));
    Hover(QPoint(-20, -20));
    QApplication::processEvents();
  }
}

// A redraw that finds nothing changed, with a hover mark shown over the
// backdrop, paints nothing and keeps the mark shown: the Undo's redraws
// after its repair are such redraws.
TEST_F(UndoDragRepair, ARedrawThatFindsNothingChangedPaintsNothing) {
  Hover(QPoint(60, 60));
  QApplication::processEvents();
  ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
  const QRegion marks = DisplayList::MarksShownOver();
  DisplayList::TakePaintedSinceLastTaken();
  LiveCanvas().Draw(true);
  QApplication::processEvents();
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty());
  EXPECT_EQ(DisplayList::MarksShownOver(), marks);
  const QImage window = Canvas()->grab().toImage();
  LiveCanvas().Draw(false);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), window}, "a mark shown over",
                                                  DisplayList::MarksShownOver()));
}

// Scrolls after the drag's Undo draw what comes into view from the elements
// read back, which no evaluation had placed for the view: the pixels of a
// redraw of everything.
TEST_F(UndoDragRepair, ScrollsAfterTheUndoShowWhatARedrawOfEverythingPaints) {
  DragAnEnd();
  Choose("EditUndo");
  QApplication::processEvents();
  Hover(QPoint(-20, -20));
  QApplication::processEvents();
  // Small steps, then the drawing out of view but a strip and back, so that
  // everything comes into view again.
  const int w = LiveCanvas().Backdrop().width(), h = LiveCanvas().Backdrop().height();
  for (const TPt move : {TPt(0, 37), TPt(-23, 0), TPt(0, h - 30), TPt(0, 30 - h), TPt(w - 30, 0), TPt(30 - w, 0)}) {
    LiveCanvas().Shift = LiveCanvas().Shift + move;
    LiveCanvas().Draw(false);
    ASSERT_TRUE(DisplayList::LastRepairFollowedAScroll()) << move.x << "," << move.y;
  }
  const QImage shown = LiveCanvas().Backdrop().copy();
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), shown}, "scrolls after the Undo",
                                                  DisplayList::MarksShownOver()));
}

namespace {
// The teacher's worksheet on the real window (a triangle ABC with its
// perpendicular bisectors, circumcircle, medians, angle bisectors, incircle
// and a text on each side), built in the middle of the canvas.
class UndoDragAfterADeletion : public WorksheetSteps<OpenedProgram> {
protected:
  void SetUp() override {
    WorksheetSteps<OpenedProgram>::SetUp();
    App::DeleteAllWithoutAsk();
    // The drawing aids shown (View > Show all): the perpendicular
    // bisectors and the angle bisectors with them.
    if (!CGraphModule::ShowAll) OpenedProgram::Choose("VisuShowAll");
    QApplication::processEvents();
    auto user = [](QPoint p) { return (TPt(p.x(), p.y()) + LiveCanvas().Shift).InvScale(LiveScale()); };
    sheet = BuildWorksheet(user(QPoint(140, 380)), user(QPoint(520, 380)), user(QPoint(380, 110)));
    // The sides' lines shown beside their texts (a text hides its side's
    // line), as the teacher's were.
    for (int32_t side : {sheet.AB, sheet.BC, sheet.CA}) {
      TStroke& stroke = SheetLayer().SegmentAt(side).StrokeRef();
      stroke.StrokeKind = SetBit(stroke.StrokeKind, StrokeVisible);
      SheetLayer().Changes.MarkElement(Segment, side);
    }
    LiveCanvas().UpdateDrawing();
    OpenedProgram::Hover(QPoint(-20, -20));
    QApplication::processEvents();
  }
  static QPoint ShownAt(int32_t point) {
    const TPt p = SheetLayer().PointAt(point).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return {p.x, p.y};
  }
  // `point` pressed, dragged by `by` in a few steps and released, as the
  // mouse does.
  static void DragPoint(int32_t point, QPoint by, int pause) {
    const QPoint from = ShownAt(point);
    OpenedProgram::Hover(from);
    if (pause) QTest::qWait(pause);
    ASSERT_EQ(SheetLayer().SelectedObject->Type, Point);
    ASSERT_EQ(SheetLayer().SelectedObject->Index, point);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    if (pause) QTest::qWait(pause);
    for (int k = 1; k <= 6; ++k) {
      DragTo(from + by * k / 6);
      if (pause) QTest::qWait(pause / 4);
    }
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, from + by);
    QApplication::processEvents();
    if (pause) QTest::qWait(pause);
  }
  Worksheet sheet;
};
}  // namespace

// Right click on A > Delete element, C dragged, then Undo (Ctrl+Z, or Edit >
// Undo): the side BC, its text and its perpendicular bisector go back where
// they were, and nothing of them stays where the drag had taken them. Then
// the deletion's Undo: the whole worksheet as a redraw of everything shows
// it.
TEST_F(UndoDragAfterADeletion, TheUndoOfADragAfterAVertexWentShowsARedrawOfEverything) {
  struct Case {
    const char* name;
    bool key;   // Ctrl+Z, or the Undo menu item
    int dragged;  // 1: C, 2: B
    QPoint by;
    int pause;   // milliseconds the mouse rests at the press and after
    bool away;   // the mouse leaves the canvas before the Undo
  };
  const std::vector<Case> cases = {
      {"C dragged, Ctrl+Z", true, 1, QPoint(90, 60), 0, false},
      {"C dragged slowly, Ctrl+Z", true, 1, QPoint(90, 60), 200, false},
      {"C dragged, Edit > Undo", false, 1, QPoint(-70, 80), 0, true},
      {"C dragged slowly, the mouse away, Ctrl+Z", true, 1, QPoint(-70, 80), 200, true},
      {"B dragged, Ctrl+Z", true, 2, QPoint(60, -90), 200, false},
  };
  // The picture is held against the drawing painted aside, which leaves
  // what the canvas kept for the Undo as it was; a redraw of everything
  // comes after the Undo alone.
  const QByteArray whole = DocumentFile::ToBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RightClickAndChoose(ShownAt(sheet.A), "delete"));
    QApplication::processEvents();
    ASSERT_FALSE(LayerWalks::IsLive(SheetLayer().Points, sheet.A));
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(std::string(c.name) + ": A deleted"));
    const QByteArray deleted = DocumentFile::ToBytes();
    DragPoint(c.dragged == 1 ? sheet.C : sheet.B, c.by, c.pause);
    ASSERT_NE(DocumentFile::ToBytes(), deleted);
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(std::string(c.name) + ": dragged"));
    if (c.away) {
      OpenedProgram::Hover(QPoint(-20, -20));
      QApplication::processEvents();
    }
    if (c.key) {
      MW::Instance().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&MW::Instance()));
      QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
    } else {
      OpenedProgram::Choose("EditUndo");
    }
    QApplication::processEvents();
    if (c.pause) QTest::qWait(c.pause);
    EXPECT_TRUE(DocumentFile::ToBytes() == deleted);
    EXPECT_TRUE(StaleBoxOnScreen().isNull()) << "the window still shows the dragged drawing";
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(std::string(c.name) + ": the drag undone"));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.name) + ": the drag undone"));
    // The deletion undone: the whole worksheet again.
    OpenedProgram::Choose("EditUndo");
    QApplication::processEvents();
    EXPECT_TRUE(DocumentFile::ToBytes() == whole);
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.name) + ": the deletion undone"));
  }
}

namespace {
// Three free points on a window of a real screen's size, the steps taken at
// a user's pace so that the painting behind, the margin and the marks' timers
// run between them.
class UndoDragAtAUsersPace : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    MW::Instance().resize(1600, 1000);
    MW::Instance().show();
    QApplication::processEvents();
    QTest::qWait(100);
    Choose("VisuShowAll");
  }
  // A(400,600), B(1000,600) and C(760,250) made with the point tool, alone.
  void MakeThreePoints() {
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    Choose("MenuPoint");
    for (const QPoint p : {QPoint(400, 600), QPoint(1000, 600), QPoint(760, 250)}) {
      Click(p);
      QTest::qWait(60);
    }
    Choose("MenuPoint");
    Hover(QPoint(5, 5));
    QTest::qWait(300);
  }
  static QPoint ShownAt(int32_t point) {
    const TPt p = LayerModule::Current().PointAt(point).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return {p.x, p.y};
  }
  // The live point shown at `at`, -1 when none is.
  static int32_t PointAt(QPoint at) {
    const TLayer& L = LayerModule::Current();
    for (int32_t k = 0; k <= L.PointsIndex; ++k)
      if (LayerWalks::IsLive(L.Points, k) && (ShownAt(k) - at).manhattanLength() <= 2) return k;
    return -1;
  }
};
}  // namespace

// Right click on A > Delete element (or not), C dragged, a rest, Ctrl+Z: C
// is shown back in its place and nowhere else, on the window as well as in
// the backdrop (the Undo puts back the pixels the backdrop held before the
// drag: the window shows them anew where they differ from the drag's last
// picture).
TEST_F(UndoDragAtAUsersPace, TheUndoOfADragShowsNothingWhereTheDragWent) {
  for (const bool deleteA : {true, false}) {
    SCOPED_TRACE(deleteA ? "A deleted first" : "nothing deleted");
    MakeThreePoints();
    const int32_t A = PointAt(QPoint(400, 600)), C = PointAt(QPoint(760, 250));
    ASSERT_GE(A, 0);
    ASSERT_GE(C, 0);
    if (deleteA) {
      ASSERT_TRUE(RightClickAndChoose(ShownAt(A), "delete"));
      QTest::qWait(300);
      ASSERT_FALSE(LayerWalks::IsLive(LayerModule::Current().Points, A));
    }
    const QByteArray before = DocumentFile::ToBytes();
    const QPoint from = ShownAt(C);
    Hover(from);
    QTest::qWait(600);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::qWait(200);
    for (int k = 1; k <= 6; ++k) {
      DragTo(from + QPoint(15, 10) * k);
      QTest::qWait(50);
    }
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(90, 60));
    QTest::qWait(1000);
    MW::Instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MW::Instance()));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(500);
    EXPECT_TRUE(DocumentFile::ToBytes() == before);
    const QRect stale = StaleBoxOnScreen();
    EXPECT_TRUE(stale.isNull()) << "the window still shows " << stale.x() << "," << stale.y() << " "
                                << stale.width() << "x" << stale.height() << " as it was before the Undo";
    EXPECT_TRUE(ShowsARedrawOfEverything("the drag undone"));
  }
}
