// Ctrl+Z right after a Delete that takes points, on the real window
// offscreen: a segment deleted with its points (the question answered
// Yes), and a point deleted, where the points carry a division made on the
// segment and a second segment. What the deletion reaches was held when
// its step was taken: the Undo puts it back without reading the drawing
// whole, the window shows what a redraw of everything paints, the drawing
// is byte for byte what it was and its listing says so.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
QString ReachUndoListing() {
  QString text;
  for (const ListingLine& line : MakeDrawingListing().lines) text += line.text + '\n';
  return text;
}

int ReachLivePoints() {
  TLayer& L = LayerModule::Current();
  int n = 0;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) n += LayerWalks::IsLive(L.Points, i);
  return n;
}

class UndoDeletionReach : public OpenedProgram {
protected:
  static constexpr QPoint kA{150, 200}, kB{350, 200}, kC{450, 350};

  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    // The segment AB divided in three (points made by a construction on
    // it), a second segment from B.
    Segment(kA, kB);
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 3;
      return true;
    });
    ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "divide"));
    Segment(kB, kC);
    TLayer& L = LayerModule::Current();
    int calculated = 0;
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i)
      calculated += LayerWalks::IsLive(L.Points, i) && IsOfKind(L.PointAt(i).Kind, Calculated);
    ASSERT_GT(calculated, 0) << "the division made no point";
    ASSERT_EQ(ReachLivePoints(), 3 + calculated) << "the second segment does not start at B";
    Choose("VisuShowAll");
    LiveCanvas().UpdateDrawing();
    Away();
    Pause();
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    OpenedProgram::TearDown();
  }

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
  static void CtrlZ() {
    MW::Instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  static std::vector<std::shared_ptr<TLayer>> Layers() {
    return {LayerModule::Layers.begin() + 1, LayerModule::Layers.end()};
  }
};
}  // namespace

TEST_F(UndoDeletionReach, TheUndoPutsBackWhatTheDeletionReachedWithoutReadingTheDrawing) {
  struct Case {
    const char* what;
    QPoint at;
    bool key;  // the Delete key, else the context menu's Delete
  };
  const std::vector<Case> cases = {
      {"the segment with its points, by the context menu", QPoint(300, 200), false},
      {"the segment with its points, by the Delete key", QPoint(300, 200), true},
      {"the point both segments share, by the context menu", kB, false},
      {"the point both segments share, by the Delete key", kB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pause();
    const QByteArray before = QuietlyWrittenDrawing();
    const QString listing = ReachUndoListing();
    const int points = ReachLivePoints();
    const int32_t steps = UndoModule::NbrTempoUndo;
    // Asked for an element only: whether its points go too, Yes.
    shell.answers = {YesPressed};
    if (c.key) {
      Hover(c.at);
      QApplication::processEvents();
      QTest::keyClick(Canvas(), Qt::Key_Delete);
    } else {
      EXPECT_TRUE(RightClickAndChoose(c.at, "delete"));
    }
    shell.answers.clear();
    QApplication::processEvents();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete took no step";
    // A and the division's points went (the segment's), or B and all of
    // them (the point's).
    EXPECT_LT(ReachLivePoints(), points - 1) << "the deletion took no point with it";
    Away();
    ASSERT_NE(QuietlyWrittenDrawing(), before) << "nothing was deleted";
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    CtrlZ();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(Layers() == layers) << "the Undo read the drawing whole";
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", back"));
    EXPECT_EQ(ReachUndoListing(), listing) << "the listing differs from the drawing's before the Delete";
    EXPECT_EQ(ReachLivePoints(), points);
  }
}
