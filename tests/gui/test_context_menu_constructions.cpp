// A construction made the way a user makes it, on the real canvas offscreen:
// a right click on an element, an item of the context menu, a click on the
// second element; then the construction follows what it was made from.
#include "canvas/TCanvas.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "canvas/ToolState.h"

#include <QTest>
#include <cmath>

namespace {
using namespace CGraphModule;

class ContextMenuConstructions : public OpenedProgram {
protected:
  static TLayer& Layer() { return LayerModule::Current(); }

  void Segment(QPoint from, QPoint to) {
    DoMenuSegments();
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, to);
    DoIdle();
  }
  // How far the user point p lies from the line of segment s.
  static double DistanceToSegment(const TPtDbl& p, int32_t s) {
    const TSegment& seg = Layer().SegmentAt(s);
    const TPtDbl a = Layer().PointAt(seg.Org).PP, b = Layer().PointAt(seg.Ext).PP;
    const double dx = b.xx - a.xx, dy = b.yy - a.yy;
    return std::fabs(dx * (p.yy - a.yy) - dy * (p.xx - a.xx)) / std::hypot(dx, dy);
  }
};
}  // namespace

TEST_F(ContextMenuConstructions, AnIntersectionIsMadeWithTheMouseAndFollowsItsSegments) {
  Segment(QPoint(100, 100), QPoint(300, 300));
  Segment(QPoint(100, 300), QPoint(300, 100));

  RightClickAndChoose(QPoint(150, 150), "intersegseg");
  ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
  Hover(QPoint(250, 150));
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
  EXPECT_EQ(QorCanvasMode, ToolMode::None);

  const TFunction& f = SlotTable::Slot(Layer().Functions, Layer().LastCreatedFunction);
  ASSERT_FALSE(f.Wait);
  ASSERT_EQ(f.FunctionToken, 2);
  ASSERT_FALSE(f.ResultatsIndex.empty());
  const int32_t result = f.ResultatsIndex.at(0);
  auto onBoth = [&] {
    const TPtDbl p = Layer().PointAt(result).PP;
    return DistanceToSegment(p, 0) < 1e-9 && DistanceToSegment(p, 1) < 1e-9;
  };
  EXPECT_TRUE(onBoth());
  const TPt shown = Layer().PointAt(result).PP.Scale(LiveScale()) - LiveCanvas().Shift;
  EXPECT_LE(std::abs(shown.x - 200) + std::abs(shown.y - 200), 2);

  // Dragging an end of the second segment moves the intersection with it.
  const TPtDbl before = Layer().PointAt(result).PP;
  Hover(QPoint(300, 100));
  ASSERT_EQ(Layer().SelectedObject->Type, Point);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  QMouseEvent drag(QEvent::MouseMove, QPointF(300, 160), Canvas()->mapToGlobal(QPointF(300, 160)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Canvas(), &drag);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 160));
  EXPECT_NE(Layer().PointAt(result).PP, before);
  EXPECT_TRUE(onBoth());
}
