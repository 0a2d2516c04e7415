// A teacher's triangle on the real window, offscreen: drawn with the polygon
// tool, side AB divided in two, the median from C to its midpoint drawn with
// the segment tool and the perpendicular to AB through the midpoint. A right
// click on the triangle > Transform to curves > OK, then on
// the path > Transform to polygon, then B dragged with the mouse: the
// midpoint and the median follow B, the perpendicular, which no curve can
// carry, went with the conversion. Then a text on AB and the triangle's
// Element style, only the pen to 2 pixels: the text stays on the canvas.
#include "canvas/TCanvas.h"
#include "commands/TextFields.h"
#include "controls/ContainerNumEdit.h"
#include "document/FileCommands.h"
#include "editing/ui/DlgAskStiffness.h"
#include "geometry/KindWord.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/elements/TBezier.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "style/ui/DlgStrokeStyle.h"
#include "canvas/ToolState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {
using namespace CGraphModule;

class WorksheetOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    DlgAskStiffness::RegisterDialog(shell);
    DlgStrokeStyle::RegisterDialog(shell);
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    shell.Answer<TextFields>([](TextFields& f) {
      f.text = "AB";
      f.size = 30;
      f.color = QColor(255, 0, 0);
      return true;
    });
  }
  void TearDown() override {
    DlgAskStiffness::Instance().hide();
    DlgStrokeStyle::Instance().hide();
    OpenedProgram::TearDown();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QPoint Shown(const TPtDbl& p) {
    const TPt px = p.Scale(LiveScale()) - LiveCanvas().Shift;
    return {px.x, px.y};
  }
  static QPoint Shown(int32_t point) { return Shown(Layer().PointAt(point).PP); }
  static TPtDbl At(int32_t point) { return Layer().PointAt(point).PP; }
  static TPtDbl Mid(const TPtDbl& p, const TPtDbl& q) { return TPtDbl((p.xx + q.xx) / 2, (p.yy + q.yy) / 2); }
  static int32_t LiveOf(uint64_t type) {
    TLayer& L = Layer();
    if (type == Polygone) {
      for (int32_t k = 0; k < static_cast<int32_t>(L.Polygones.size()); ++k)
        if (LayerWalks::IsLive(L.Polygones, k)) return k;
    } else {
      for (int32_t k = 0; k < static_cast<int32_t>(L.PolyBeziers.size()); ++k)
        if (LayerWalks::IsLive(L.PolyBeziers, k)) return k;
    }
    return -1;
  }
  // Alt + right click at `at`, the mouse moved there with Alt held: the
  // side under the mouse rather than its polygon; the item tagged `tag`
  // chosen.
  static bool AltRightClickAndChoose(QPoint at, const QString& tag) {
    return RightClickAndChoose(at, tag, Qt::AltModifier);
  }
  static int Reds() {
    const QImage shown = Canvas()->grab().toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor p = shown.pixelColor(x, y);
        n += p.red() > 200 && p.green() < 90 && p.blue() < 90;
      }
    return n;
  }
};
}  // namespace

TEST_F(WorksheetOnScreen, ConvertedBackDraggedAndRestyledTheTriangleKeepsItsConstructionAndItsText) {
  const QPoint corner[] = {{250, 400}, {550, 400}, {430, 200}};
  Choose("MenuPolygone");
  for (const QPoint& c : corner) Click(c);
  Click(corner[0]);
  DoIdle();
  const int32_t triangle = LiveOf(Polygone);
  ASSERT_GE(triangle, 0);
  const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, triangle).Segments;
  ASSERT_EQ(sides.size(), 3u);
  const int32_t a = Layer().SegmentAt(sides[0]).Org, b = Layer().SegmentAt(sides[0]).Ext,
                c = Layer().SegmentAt(sides[1]).Ext;
  const QPoint quarterAB = (Shown(a) * 3 + Shown(b)) / 4;

  // AB divided in two (Alt + right click on the side), the median from C, the perpendicular through the
  // midpoint, the text on AB.
  ASSERT_TRUE(AltRightClickAndChoose(quarterAB, "divide"));
  LiveCanvas().UpdateDrawing();
  const int32_t division = Layer().LastCreatedFunction;
  int32_t mid = -1;
  for (const int32_t p : SlotTable::Slot(Layer().Functions, division).ResultatsIndex)
    if ((At(p) - Mid(At(a), At(b))).Len() < 1e-9) mid = p;
  ASSERT_GE(mid, 0);
  Choose("MenuSegment");
  Click(Shown(c));
  Click(Shown(mid));
  DoIdle();
  int32_t median = -1;
  for (int32_t k = 0; k < static_cast<int32_t>(Layer().Segments.size()); ++k)
    if (LayerWalks::IsLive(Layer().Segments, k) && Layer().SegmentAt(k).Org == c && Layer().SegmentAt(k).Ext == mid)
      median = k;
  ASSERT_GE(median, 0);
  ASSERT_TRUE(RightClickAndChoose(Shown(mid), "doperpendiculartoseg"));
  // The side pressed with Alt held.
  QMouseEvent altMove(QEvent::MouseMove, QPointF(quarterAB), Canvas()->mapToGlobal(QPointF(quarterAB)), Qt::NoButton,
                      Qt::NoButton, Qt::AltModifier);
  QApplication::sendEvent(Canvas(), &altMove);
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::AltModifier, quarterAB);
  DoIdle();
  LiveCanvas().UpdateDrawing();
  const int32_t perpendicular = Layer().LastCreatedFunction;
  ASSERT_FALSE(SlotTable::Slot(Layer().Functions, perpendicular).Wait);

  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    static_cast<DlgAskStiffness&>(dialog).PBOk()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(quarterAB, "tobezier"));
  QApplication::processEvents();
  const int32_t path = LiveOf(PolyBezier);
  ASSERT_GE(path, 0);
  EXPECT_TRUE(IsOfKind(SlotTable::Slot(Layer().Functions, perpendicular).Kind, CanbeDeleted));
  EXPECT_TRUE(LayerWalks::IsLive(Layer().Points, mid));
  EXPECT_TRUE(LayerWalks::IsLive(Layer().Segments, median));

  TBezier& first = SlotTable::Slot(Layer().Beziers, SlotTable::Slot(Layer().PolyBeziers, path).Beziers[0]);
  ASSERT_TRUE(RightClickAndChoose(Shown(first.Evaluate(Layer(), 0.25)), "topolygon"));
  QApplication::processEvents();
  ASSERT_GE(LiveOf(Polygone), 0);
  EXPECT_NEAR((At(mid) - Mid(At(a), At(b))).Len(), 0, 1e-9);

  // B dragged down and to the right.
  const QPoint from = Shown(b), to = from + QPoint(60, 40);
  Hover(from);
  ASSERT_EQ(Layer().SelectedObject->Type, Point);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint at : {from + QPoint(20, 10), from + QPoint(40, 30), to}) DragTo(at);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, to);
  DoIdle();
  QApplication::processEvents();
  EXPECT_NE(Shown(b), from);
  EXPECT_NEAR((At(mid) - Mid(At(a), At(b))).Len(), 0, 1e-9);
  EXPECT_EQ(Layer().SegmentAt(median).Ext, mid);
  EXPECT_TRUE(LayerWalks::IsLive(Layer().Segments, median));

  // A text on AB, then the triangle's style, only the pen to 2 pixels: the
  // text stays.
  const QPoint quarterAfter = (Shown(a) * 3 + Shown(b)) / 4;
  ASSERT_TRUE(AltRightClickAndChoose(quarterAfter, "addtext"));
  QApplication::processEvents();
  const int reds = Reds();
  ASSERT_GT(reds, 20);
  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    QLineEdit* thickness = DlgStrokeStyle::Instance().EditThickness()->EF();
    thickness->setFocus();
    thickness->selectAll();
    QTest::keyClicks(thickness, "2");
    DlgStrokeStyle::Instance().PBOk()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(quarterAfter, "elementstyle"));
  QApplication::processEvents();
  const int32_t polygon = LiveOf(Polygone);
  for (const int32_t s : SlotTable::Slot(Layer().Polygones, polygon).Segments)
    EXPECT_EQ(Layer().SegmentAt(s).Stroke->Size, 2);
  EXPECT_GT(Reds(), reds / 2);
}
