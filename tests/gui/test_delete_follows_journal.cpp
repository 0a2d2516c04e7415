// The Delete of one element on the real window offscreen, its points kept:
// a segment drawn over a filled quadrilateral, one drawn under it, the
// quadrilateral whole, one of its sides (Alt held: the member rather than
// its figure). The deletion tells the layer's journal what it changed (the
// element, its members and points, the entry it took out of the drawing
// order), and the repair after it follows that instead of measuring every
// element again. The window then shows what a redraw of everything paints,
// the journals' check (on in every test) finds nothing changed unmarked,
// and the Undo gives back the drawing byte for byte and its listing.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
QString FollowedDeleteListing() {
  QString text;
  for (const ListingLine& line : MakeDrawingListing().lines) text += line.text + '\n';
  return text;
}

class DeleteFollowsJournal : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    // A segment, a quadrilateral filled opaque over it, a segment across
    // the quadrilateral drawn after it.
    Segment(QPoint(40, 110), QPoint(330, 120));
    Choose("MenuPolygone");
    for (QPoint q : {QPoint(80, 80), QPoint(300, 80), QPoint(300, 240), QPoint(80, 240), QPoint(80, 80)}) Click(q);
    if (QorCanvasMode != ToolMode::None) Choose("MenuPolygone");
    TLayer& L = LayerModule::Current();
    int32_t quadrilateral = -1;
    for (int32_t g = 0; g <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++g)
      if (LayerWalks::IsLive(L.Polygones, g)) quadrilateral = g;
    ASSERT_GE(quadrilateral, 0) << "the quadrilateral was not drawn";
    Segment(QPoint(60, 160), QPoint(330, 175));
    TStroke& fill = L.SegmentAt(SlotTable::Slot(L.Polygones, quadrilateral).Segments.front()).StrokeRef();
    fill.StrokeKind |= StrokeFillOpacity;
    fill.FillColor = QColor(40, 120, 60);
    L.Changes.MarkEverything();
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    OpenedProgram::TearDown();
  }

public:
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  static void Away() {
    Hover(QPoint(900, 700));
    QApplication::processEvents();
  }
  static void Pause() {
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
  }
  static void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(ms)) {
      QApplication::processEvents();
      QThread::msleep(1);
    }
  }
  static void CtrlZ() {
    MW::Instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  // The Delete of what lies at `at`: the key over it, or with `member` the
  // context menu's Delete with Alt held. The question whether the points go
  // too answered No.
  void DeleteAt(QPoint at, bool member) {
    shell.answers = {NoPressed};
    if (member) {
      EXPECT_TRUE(RightClickAndChoose(at, "delete", Qt::AltModifier));
    } else {
      Hover(at);
      QTest::keyClick(Canvas(), Qt::Key_Delete);
    }
    shell.answers.clear();
  }
  static size_t Entries() { return LayerModule::Current().DrawingOrderList.size(); }
};
}  // namespace

TEST_F(DeleteFollowsJournal, TheRepairAfterTheDeleteFollowsWhatItChanged) {
  struct Case {
    const char* what;
    QPoint at;
    bool member;
    size_t entriesOut;
  };
  const std::vector<Case> cases = {
      {"the segment drawn over the filled quadrilateral", QPoint(195, 168), false, 1},
      {"the segment drawn under it, where it shows beside it", QPoint(60, 111), false, 1},
      {"the quadrilateral whole", QPoint(190, 240), false, 1},
      {"a side of the quadrilateral, Alt held", QPoint(300, 160), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    const QByteArray before = QuietlyWrittenDrawing();
    const QString listing = FollowedDeleteListing();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const size_t entries = Entries();
    const size_t measuring = DisplayList::RepairsMeasuringEverything();
    DeleteAt(c.at, c.member);
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete took no step";
    EXPECT_EQ(Entries() + c.entriesOut, entries) << "the Delete took out another number of entries";
    // Once the Delete's events are through, the window repaired (the check
    // of the window redraws everything aside).
    QApplication::processEvents();
    const bool followed = DisplayList::LastRedrawRepaired() && DisplayList::RepairsMeasuringEverything() == measuring;
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " deleted"));
    // Without the journals' repairs (QUILLORA_INCREMENTAL=0) every repair
    // measures everything.
    if (IncrementalRedraw::On()) EXPECT_TRUE(followed) << "the repair after the Delete measured every element again";
    Away();
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " deleted, the mouse away"));
    EXPECT_NE(QuietlyWrittenDrawing(), before) << "nothing was deleted";
    Wait(300);
    CtrlZ();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + " back"));
    EXPECT_EQ(FollowedDeleteListing(), listing) << "the listing differs from the drawing's before the Delete";
  }
}

// A Delete whose points go too reaches further than the element: the
// journal is told a change of structure, and the window is a redraw all
// the same.
TEST_F(DeleteFollowsJournal, WhatTheJournalDoesNotFollowIsRedrawnAllTheSame) {
  Pause();
  const QByteArray before = QuietlyWrittenDrawing();
  shell.answers = {YesPressed};
  Hover(QPoint(195, 168));
  QTest::keyClick(Canvas(), Qt::Key_Delete);
  shell.answers.clear();
  EXPECT_TRUE(ShowsARedrawOfEverything("the segment over the quadrilateral deleted with its points"));
  Away();
  EXPECT_TRUE(ShowsARedrawOfEverything("the mouse away"));
  Wait(300);
  CtrlZ();
  Away();
  EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
  EXPECT_TRUE(ShowsARedrawOfEverything("its points back"));
}
