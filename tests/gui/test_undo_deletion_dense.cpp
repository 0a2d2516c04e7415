// Ctrl+Z right after a Delete in a dense part of the drawing, on the real
// window offscreen: the window then shows what a redraw of everything
// paints and the drawing is byte for byte what it was, whatever came
// between the two (nothing, a scroll, a switch of what the view shows, the
// layer hidden and shown again, the mouse over another element).
#include "undo_on_screen.h"

#include "document/DocumentFile.h"
#include "model/layers/TLayer.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class UndoDeletionDense : public UndoOnScreen {
protected:
  // Where the crowd of segments lies, control pixels.
  static constexpr QPoint kCentre{300, 260};

  void SetUp() override {
    UndoOnScreen::SetUp();
    QApplication::processEvents();
    // Some hundreds of segments crossing one another round the centre, a
    // long one across them all drawn among them.
    TLayer& L = LayerModule::Current();
    const TPt shift = LiveCanvas().Shift;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> spread(-150, 150);
    const auto segment = [&](QPoint a, QPoint b) {
      const int32_t p = L.AddPoint(TPt(a.x(), a.y()) + shift, Point | Standard);
      const int32_t q = L.AddPoint(TPt(b.x(), b.y()) + shift, Point | Standard);
      L.AddSegment(p, q, CGraphModule::Segment | Standard);
    };
    for (int i = 0; i < 400; ++i) {
      if (i == 200) segment(kCentre + QPoint(-200, 3), kCentre + QPoint(200, 3));
      segment(kCentre + QPoint(spread(random), spread(random)), kCentre + QPoint(spread(random), spread(random)));
    }
    LiveCanvas().UpdateDrawing();
    Away();
  }
  // The mouse over `at`, what it set off done, then the Delete key.
  void DeleteKeyAt(QPoint at) {
    Hover(at);
    QApplication::processEvents();
    shell.answers = {NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
  }
};
}  // namespace

// Right after, and after a pause as the user's: the elements round the
// one put back are many.
TEST_F(UndoDeletionDense, TheUndoRightAfterShowsARedraw) {
  for (const QPoint at : {kCentre + QPoint(-180, 3), kCentre + QPoint(0, 3), kCentre + QPoint(40, -40)}) {
    for (const int pause : {0, 300}) {
      SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()) + " pause " + std::to_string(pause));
      RecoveryCopy::Finish();
      UndoModule::FinishHeldStep();
      const QByteArray before = QuietlyWrittenDrawing();
      const int32_t steps = UndoModule::NbrTempoUndo;
      DeleteKeyAt(at);
      ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
      ASSERT_NE(QuietlyWrittenDrawing(), before) << "nothing was deleted";
      Wait(pause);
      CtrlZ();
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_TRUE(ShowsARedrawOfEverything("back"));
      Away();
      EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
      EXPECT_TRUE(ShowsARedrawOfEverything("back, the mouse away"));
    }
  }
}

// What comes between the Delete and its Undo changes what the pixels from
// before the Delete would show: the window is a redraw all the same.
TEST_F(UndoDeletionDense, WhatComesBetweenLeavesARedraw) {
  struct Case {
    const char* what;
    std::function<void()> between, after;  // after: as it was for the next case
  };
  const auto layerShown = [](bool shown) {
    LayerModule::Current().Visible = shown;
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
  };
  const std::vector<Case> cases = {
      {"a notch of the wheel down", [] { Notch(true); }, [] { Notch(false); }},
      {"a notch down and one up", [] {
         Notch(true);
         Notch(false);
       }, [] {}},
      {"the points shown", [] { Choose("MenuShowPoints"); }, [] { Choose("MenuShowPoints"); }},
      {"the layer hidden", [&] { layerShown(false); }, [&] { layerShown(true); }},
      {"the layer hidden and shown again", [&] {
         layerShown(false);
         layerShown(true);
       }, [] {}},
      {"the mouse over another element", [] { Hover(kCentre + QPoint(60, 60)); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    const QByteArray before = QuietlyWrittenDrawing();
    const int32_t steps = UndoModule::NbrTempoUndo;
    const TPt shift = LiveCanvas().Shift;
    DeleteKeyAt(kCentre + QPoint(-180, 3));
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
    c.between();
    QApplication::processEvents();
    CtrlZ();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", then the Undo"));
    c.after();
    Away();
    EXPECT_EQ(LiveCanvas().Shift.y, shift.y);
    EXPECT_TRUE(SameBytes(before, QuietlyWrittenDrawing()));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", all put back"));
  }
}
