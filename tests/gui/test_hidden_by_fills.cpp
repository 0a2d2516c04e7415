// A repair leaves undrawn the still elements whose every pixel it is to
// paint again lies under opaque fills drawn after them: a drag beneath a
// large opaque disc, on the real window offscreen, draws only what shows,
// and the window shows what a redraw of everything paints, with or without
// the elements passed over; an element whose covering disc moves, or a
// disc whose fill lets what lies below show, is drawn as before.
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <random>
#include <string>
#include <utility>

#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/elements/TCircle.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "shows_redraw.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "support/FilledTriangle.h"

using namespace CGraphModule;

namespace {
class HiddenByFills : public OpenedProgram {
 protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    ShowAll = true;
  }
  void TearDown() override {
    DisplayList::PassOverHidden(true);
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  // Many segments about the middle of the control, a short segment among
  // them, then a disc of radius 150 over the middle filled with `fill`:
  // the short segment and most of the others lie under it.
  void Build(const QColor& fill, bool triangle = false) {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int w = Canvas()->width(), h = Canvas()->height();
    middle_ = QPoint(w / 2, h / 2);
    std::mt19937 random(11);
    const auto near = [&](int spread) {
      return L.AddPoint(TPt(middle_.x() + int(random() % unsigned(2 * spread)) - spread,
                            middle_.y() + int(random() % unsigned(2 * spread)) - spread) +
                            c.Shift,
                        Point | Standard);
    };
    for (int k = 0; k < 120; ++k) {
      const int32_t s = L.AddSegment(near(k % 2 ? 90 : 170), near(k % 2 ? 90 : 170), Segment | Standard);
      L.SegmentAt(s).StrokeRef().Size = 1 + k % 3;
      L.SegmentAt(s).StrokeRef().StrokeColor = QColor::fromHsv((k * 53) % 360, 200, 180);
    }
    end_ = middle_ + QPoint(20, 10);
    const int32_t a = L.AddPoint(TPt(end_.x(), end_.y()) + c.Shift, Point | Standard);
    const int32_t b = L.AddPoint(TPt(middle_.x() - 20, middle_.y() - 10) + c.Shift, Point | Standard);
    L.AddSegment(a, b, Segment | Standard);
    // A short segment across the disc's edge, where it meets the diagonal.
    edge_ = middle_ + QPoint(120, 120);
    L.AddSegment(L.AddPoint(TPt(edge_.x(), edge_.y()) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(middle_.x() + 90, middle_.y() + 90) + c.Shift, Point | Standard), Segment | Standard);
    const int32_t centre = L.AddPoint(TPt(middle_.x(), middle_.y()) + c.Shift, Point | Standard);
    const int32_t org = L.AddPoint(TPt(middle_.x() + 150, middle_.y()) + c.Shift, Point | Standard);
    rim_ = middle_ + QPoint(150, 0);
    if (triangle) {
      // A filled triangle about the middle instead, as large.
      const auto at = [&](int dx, int dy) {
        return L.AddPoint(TPt(middle_.x() + dx, middle_.y() + dy) + c.Shift, Point | Standard);
      };
      const int32_t g = AddFilledTriangle(L, at(-260, 150), at(260, 150), at(0, -300), QColor(90, 30, 30));
      L.SegmentAt(SlotTable::Slot(L.Polygones, g).Segments.front()).StrokeRef().FillColor = fill;
    } else {
      disc_ = L.AddCircle(org, org, centre, Circle | Standard);
      TStroke& s = SlotTable::Slot(L.Circles, disc_).StrokeRef();
      s.StrokeKind |= StrokeFillOpacity;
      s.FillColor = fill;
    }
    c.UpdateDrawing();
    QApplication::processEvents();
  }

  // A drag of what lies at `at`, moved at once by `by`: what its first
  // step drew and left undrawn, the window checked after it; then the
  // release and the drag undone.
  struct FirstStep {
    size_t drawn = 0, hidden = 0;
    bool shared = false;  // painted from the drag's still pictures
  };
  FirstStep Drag(QPoint at, QPoint by, const std::string& what, bool heldStill = false) {
    Hover(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &press);
    if (heldStill) {
      // The still pictures painted in the loop's idle rounds meanwhile, in
      // as many as the machine needs (the bound only ends a wait that
      // would never end).
      QElapsedTimer clock;
      clock.start();
      while (!clock.hasExpired(120000) && !DisplayList::DragPreparedWhole()) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
      }
      EXPECT_TRUE(DisplayList::DragPreparedWhole());
    }
    const size_t drawn = DisplayList::ItemsDrawnByRepairs(), hidden = DisplayList::ItemsHiddenByRepairs();
    DragTo(at + by);
    const FirstStep first{DisplayList::ItemsDrawnByRepairs() - drawn, DisplayList::ItemsHiddenByRepairs() - hidden,
                          DisplayList::DragPictures::LastStepShared()};
    EXPECT_TRUE(ShowsARedrawOfEverything(what + ", first step"));
    for (int k = 2; k <= 4; ++k) DragTo(at + by * k);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at + by * 4);
    UndoModule::FinishHeldStep();
    EXPECT_TRUE(ShowsARedrawOfEverything(what + ", released"));
    EXPECT_TRUE(UndoModule::RestoreFromUndo());
    QApplication::processEvents();
    EXPECT_TRUE(ShowsARedrawOfEverything(what + ", undone"));
    return first;
  }

  QPoint middle_, end_, edge_, rim_;
  int32_t disc_ = -1;

 private:
  const bool showAll_ = ShowAll;
};
}  // namespace

TEST_F(HiddenByFills, ADragBeneathAnOpaqueDiscDrawsOnlyWhatShows) {
  for (const bool triangle : {false, true}) {
    SCOPED_TRACE(triangle ? "a filled triangle" : "a disc");
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    Build(QColor(40, 120, 200), triangle);
    // A short segment's end under the disc, and one across its edge: its
    // point and segment move, and of the still segments only those that show
    // within the damage, out of the disc, are drawn.
    for (const auto& [what, at] : {std::pair{"under the disc", end_}, std::pair{"across its edge", edge_}}) {
      SCOPED_TRACE(what);
      DisplayList::PassOverHidden(false);
      const FirstStep all = Drag(at, QPoint(2, 1), std::string(what) + ", every element drawn");
      EXPECT_EQ(all.hidden, 0u);
      DisplayList::PassOverHidden(true);
      const FirstStep passed = Drag(at, QPoint(2, 1), std::string(what) + ", the covered ones passed over");
      EXPECT_EQ(passed.drawn + passed.hidden, all.drawn);
      if (at == end_) {
        EXPECT_GT(passed.hidden, 0u);
        EXPECT_LT(passed.drawn, all.drawn);
      }
    }
  }
}

// Held still after the press, the drag's still pictures are painted
// meanwhile: they leave out what the disc covers, and the first step is
// painted from them.
TEST_F(HiddenByFills, TheStillPicturesOfADragHeldStillLeaveOutWhatTheDiscCovers) {
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the pictures follow the journals";
  Build(QColor(40, 120, 200));
  DisplayList::PassOverHidden(false);
  const size_t before = DisplayList::ItemsHiddenByRepairs();
  EXPECT_TRUE(Drag(end_, QPoint(2, 1), "every element drawn", true).shared);
  EXPECT_EQ(DisplayList::ItemsHiddenByRepairs(), before);
  DisplayList::PassOverHidden(true);
  EXPECT_TRUE(Drag(end_, QPoint(2, 1), "the covered ones left out", true).shared);
  EXPECT_GT(DisplayList::ItemsHiddenByRepairs(), before);
}

TEST_F(HiddenByFills, NothingIsPassedOverUnderADiscThatMovesOrLetsTheDrawingShow) {
  struct Case {
    const char* what;
    QColor fill;
    bool moveTheDisc;
  };
  const Case cases[] = {
      {"the disc's rim dragged", QColor(40, 120, 200), true},
      {"a translucent disc", QColor(40, 120, 200, 128), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    Build(c.fill);
    const FirstStep first = c.moveTheDisc ? Drag(rim_, QPoint(-3, 2), c.what) : Drag(end_, QPoint(2, 1), c.what);
    EXPECT_EQ(first.hidden, 0u);
    EXPECT_GT(first.drawn, 0u);
  }
}

// Elements that do not hold their evaluation for the view (an Undo's read,
// or a print, leaves them so, whatever their record says) are left out under
// the disc all the same, by the plain repair and by the still pictures, the
// window still showing what a redraw of everything paints.
TEST_F(HiddenByFills, ElementsNotEvaluatedForTheViewAreLeftOutAllTheSame) {
  Build(QColor(40, 120, 200));
  for (const bool heldStill : {false, true}) {
    if (heldStill && !IncrementalRedraw::On()) continue;
    SCOPED_TRACE(heldStill ? "held still" : "moved at once");
    DisplayList::ForgetEvaluations();
    const size_t before = DisplayList::ItemsHiddenByRepairs();
    const FirstStep first = Drag(end_, QPoint(2, 1), "after the evaluations were forgotten", heldStill);
    if (heldStill) {
      EXPECT_TRUE(first.shared);
      EXPECT_GT(DisplayList::ItemsHiddenByRepairs(), before);
    } else {
      EXPECT_GT(first.hidden, 0u);
    }
  }
}
