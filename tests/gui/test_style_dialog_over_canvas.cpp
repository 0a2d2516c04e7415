// The element style dialog over the canvas: while it is up, the arrow heads
// drawn with an outline show that outline highlighted, in the preview and
// on the canvas alike. A canvas paint meanwhile (the dialog moved, the
// mouse back from it) paints again those heads alone: the rest of the
// picture stays as it was, and nothing waits on a whole redraw.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "colours/DisplayColours.h"
#include "controls/ContainerNumEdit.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/style/CurrentStyle.h"
#include "render/DisplayList.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QAbstractSlider>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>

using namespace CGraphModule;

namespace {
constexpr QRgb kHighlight = 0xFFFF6666;

class StyleDialogOverCanvas : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    DlgStrokeStyle::RegisterDialog(shell);
    // A green mark: the edges of a red one blend into the highlight's
    // colour over white.
    markColour_ = gColorSelectedElement.Colour;
    gColorSelectedElement.Colour = QColor(0, 160, 0);
  }
  void TearDown() override {
    gColorSelectedElement.Colour = markColour_;
    DlgStrokeStyle::Instance().hide();
    OpenedProgram::TearDown();
  }
  QColor markColour_;
  static QImage BackdropNow() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }
  // What a redraw of everything paints now.
  static QImage RedrawnNow() {
    LiveCanvas().RedrawBackdrop();
    return BackdropNow();
  }
  static bool Highlighted(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) == kHighlight) return true;
    return false;
  }
};

struct HeadCase {
  const char* what;
  bool outlined;
};
constexpr HeadCase kHeadCases[] = {{"heads without outline", false}, {"a head with its outline", true}};
}  // namespace

TEST_F(StyleDialogOverCanvas, APaintWhileItIsUpRepaintsTheOutlinedHeadsAlone) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const int cx = Canvas()->width() / 2, cy = Canvas()->height() / 2;
  // A fan of thick segments with arrow heads.
  const int32_t centre = L.AddPoint(TPt(cx, cy) + c.Shift, Point | Standard);
  int32_t first = -1;
  for (int k = 0; k < 6; ++k) {
    const TPt end(cx + (k % 3 - 1) * 120, cy + (k < 3 ? -150 : 150));
    const int32_t s = L.AddSegment(centre, L.AddPoint(end + c.Shift, Point | Standard), Segment | Standard);
    TStroke& stroke = L.SegmentAt(s).StrokeRef();
    stroke.Size = 4;
    stroke.StrokeColor = QColor(20, 60, 160);
    stroke.StrokeKind = SetBit(stroke.StrokeKind, StrokeHasRightArrow);
    if (first < 0) first = s;
  }
  // The mouse on the last segment; the first one's head, across the fan
  // from it, is the one with an outline or not.
  const QPoint on(cx + 60, cy + 75);

  for (const HeadCase& heads : kHeadCases) {
    SCOPED_TRACE(heads.what);
    TStroke& stroke = L.SegmentAt(first).StrokeRef();
    stroke.StrokeKind = heads.outlined ? SetBit(stroke.StrokeKind, WithOutlineRight)
                                      : ResetBit(stroke.StrokeKind, WithOutlineRight);
    c.RedrawBackdrop();
    QApplication::processEvents();
    ASSERT_FALSE(Highlighted(BackdropNow()));

    bool shown = false;
    QImage before;
    ModalDialog::Run() = [&](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      shown = true;
      // The mouse comes onto the canvas and back: the canvas paints. The
      // element under the mouse is marked as it was before the dialog.
      before = BackdropNow();
      const int64_t redraws = c.FullRedraws;
      c.Event_MouseEnter();
      c.DrawIfStale();
      EXPECT_EQ(c.FullRedraws, redraws) << "the drawing was drawn again whole";
      const QImage during = BackdropNow();
      EXPECT_EQ(Highlighted(during), heads.outlined);
      // Without such a head, nothing changed; with one, the picture is
      // what a redraw paints.
      if (heads.outlined)
        EXPECT_TRUE(during == RedrawnNow());
      else
        EXPECT_TRUE(during == before);
      DlgStrokeStyle::Instance().PBCancel()->click();
    };
    const int64_t atStart = c.FullRedraws;
    ASSERT_TRUE(RightClickAndChoose(on, "elementstyle"));
    ASSERT_TRUE(shown);
    QApplication::processEvents();
    EXPECT_FALSE(ArrowTest);
    // The dialog gone, the outlines are as before it: drawn again only
    // where they changed.
    c.Event_MouseEnter();
    c.DrawIfStale();
    EXPECT_EQ(c.FullRedraws - atStart, heads.outlined ? 1 : 0) << "more than the redraw the test made";
    const QImage after = BackdropNow();
    EXPECT_FALSE(Highlighted(after));
    EXPECT_TRUE(after == RedrawnNow());
  }
}

// The margin round a zoomed view, painted while the dialog is up, holds the
// heads highlighted: once the dialog is gone, a scroll to them shows them
// as a redraw paints them.
TEST_F(StyleDialogOverCanvas, TheMarginPaintedWhileItIsUpIsNotShownAfter) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const int cx = Canvas()->width() / 2, cy = Canvas()->height() / 2;
  const int32_t centre = L.AddPoint(TPt(cx, cy) + c.Shift, Point | Standard);
  // Segments out of the middle, their heads outlined, beyond the view once
  // it is zoomed in on the middle.
  for (int k = 0; k < 6; ++k) {
    const TPt end(cx + (k % 3 - 1) * 120, cy + (k < 3 ? -150 : 150));
    const int32_t s = L.AddSegment(centre, L.AddPoint(end + c.Shift, Point | Standard), Segment | Standard);
    TStroke& stroke = L.SegmentAt(s).StrokeRef();
    stroke.Size = 4;
    stroke.StrokeKind = SetBit(SetBit(stroke.StrokeKind, StrokeHasRightArrow), WithOutlineRight);
  }
  c.RedrawBackdrop();
  const auto settled = [&c] {
    QElapsedTimer waited;
    waited.start();
    while ((c.PaintsBehind() || DisplayList::ScrollMarginPending()) && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(DisplayList::ScrollMarginPending());
  };
  for (int z = 0; z < 2; ++z) {
    c.Event_ConstructContextualMenu(cx, cy);
    c.Event_ContextualMenuAction("ZoomPlus");
  }
  settled();
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());

  // A segment in the view, its style asked for and cancelled; meanwhile
  // the canvas painted, and so did its margin.
  // The zoom keeps the middle where it was: the upright segment runs up
  // from it.
  const QPoint on(cx, cy - 100);
  bool shown = false;
  ModalDialog::Run() = [&](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    shown = true;
    c.Event_MouseEnter();
    c.DrawIfStale();
    settled();
    EXPECT_TRUE(DisplayList::HoldsScrollMargin());
    DlgStrokeStyle::Instance().PBCancel()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(on, "elementstyle"));
  ASSERT_TRUE(shown);
  c.Event_MouseEnter();
  c.DrawIfStale();
  settled();

  // A page up and one to the left, towards the heads.
  MW::Instance().CGraph0()->SBV()->triggerAction(QAbstractSlider::SliderPageStepSub);
  MW::Instance().CGraph0()->SBH()->triggerAction(QAbstractSlider::SliderPageStepSub);
  settled();
  const QImage scrolled = BackdropNow();
  EXPECT_FALSE(Highlighted(scrolled));
  EXPECT_TRUE(scrolled == RedrawnNow());
}
