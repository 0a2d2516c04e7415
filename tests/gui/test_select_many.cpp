// Selecting many elements of a drawing whose paper is covered: a band
// started on the margin beside the paper, and Edit > Select All, catch what
// a band over the whole paper catches, and the band's commands act on it.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/FileCommands.h"
#include "hover/BandSearch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/editing/TGroup.h"
#include "model/layers/TLayer.h"
#include "render/HoverState.h"

#include <QMouseEvent>
#include <QTest>
#include <string>

namespace {
class SelectMany : public OpenedProgram {
protected:
  void TearDown() override {
    App::DeleteAllWithoutAsk();
    OpenedProgram::TearDown();
  }
  // Two segments across the middle of the paper and a circle, shown on a
  // paper zoomed out so that the pane has margins beside it.
  void DrawAndZoomOut() {
    App::DeleteAllWithoutAsk();
    Choose("MenuSegment");
    Click({300, 300});
    Click({500, 320});
    Choose("MenuSegment");
    Click({300, 400});
    Click({500, 380});
    TLayer& L = LayerModule::Current();
    L.Statistics();
    ASSERT_EQ(L.NbrSegments, 2);
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(RightClickAndChoose(QPoint(5, 5), "ZoomMoins"));
    QApplication::processEvents();
  }
  static int32_t Caught() {
    return CGraphModule::SelectionRectIsOn && CGraphModule::Selection ? CGraphModule::Selection->NbrSelections : 0;
  }
};
}  // namespace

// A drag from the margin beside the paper (the drawing area beside the
// canvas), over the whole paper, draws a band that catches both segments.
TEST_F(SelectMany, ABandStartsOnTheMarginBesideThePaper) {
  DrawAndZoomOut();
  QWidget* area = MW::Instance().CGraph0()->GraphPane();
  const QRect paper = Canvas()->geometry();  // in the drawing area
  ASSERT_LT(paper.right() + 20, area->width()) << "the drawing area shows a margin right of the paper";
  const QPoint margin(paper.right() + 10, paper.bottom() + 10);
  const QPoint beyond = paper.topLeft();
  auto moveTo = [area](QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
  };
  QTest::mouseMove(area, margin);
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, margin);
  moveTo(margin + QPoint(20, 20));
  moveTo(beyond);
  EXPECT_TRUE(CGraphModule::SelectionRectIsOn);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, beyond);
  EXPECT_EQ(Caught(), 2);
  EXPECT_FALSE(CGraphModule::LiveCanvas().MouseDown);
}

// Edit > Select All: the two segments caught, as a band over the whole
// paper catches them, and the band's Group then groups them both.
TEST_F(SelectMany, SelectAllCatchesWhatABandOverThePaperCatches) {
  DrawAndZoomOut();
  Choose("MenuSelectAll");
  QApplication::processEvents();
  EXPECT_TRUE(CGraphModule::SelectionRectIsOn);
  EXPECT_EQ(Caught(), 2);
  TLayer& L = LayerModule::Current();
  ASSERT_TRUE(RightClickAndChoose({20, 20}, "groupcreatemulti"));
  L.Statistics();
  ASSERT_EQ(L.NbrGroups, 1);
  int32_t members = 0;
  for (int32_t i = 0; i <= L.GroupsIndex; ++i)
    if (LayerWalks::IsLive(L.Groups, i)) members = SlotTable::Slot(L.Groups, i).NbrElementsInGroup;
  EXPECT_EQ(members, 2);
}
