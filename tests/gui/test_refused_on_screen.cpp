// A construction refused on the real window, as a user meets it: an arc and
// a point Q aligned with its centre and origin, then the origin aligned
// with the centre and the end, which is refused. Nothing changes: the
// document's bytes, the undo steps and the listing, and Q still follows the
// origin, which is still free.
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/elements/TCircle.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "strings/ParlanCanvasContainer.h"

#include <QTest>
#include <cmath>

namespace {
using namespace CGraphModule;

class RefusedOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    shell.messages.clear();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  // A click, and the copy for crash recovery kept after it, as the event
  // loop's watch keeps it between the user's clicks.
  static void ClickAndWait(QPoint at) {
    Click(at);
    QApplication::processEvents();
    RecoveryCopy::KeepNow();
  }
  static bool ChooseAndWait(QPoint at, const char* tag) {
    const bool chosen = RightClickAndChoose(at, tag);
    QApplication::processEvents();
    RecoveryCopy::KeepNow();
    return chosen;
  }
  static QPoint Shown(int32_t point) {
    const TPt s = Layer().PointAt(point).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return QPoint(s.x, s.y);
  }
  static void Press(QPoint at, Qt::MouseButton button, QEvent::Type type) {
    QMouseEvent e(type, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &e);
  }
  static void Drag(QPoint from, QPoint to) {
    Hover(from);
    Press(from, Qt::LeftButton, QEvent::MouseButtonPress);
    for (int k = 1; k <= 4; ++k) {
      const QPoint at = from + (to - from) * k / 4;
      QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Canvas(), &move);
    }
    Press(to, Qt::LeftButton, QEvent::MouseButtonRelease);
  }
  struct Drawing {
    QByteArray bytes;
    int32_t steps;
    QString listing;
  };
  static Drawing Now() { return {DocumentFile::ToBytes(), UndoModule::NbrTempoUndo, MakeDrawingListing().Text()}; }
  static bool Collinear(int32_t p, int32_t a, int32_t b) {
    const TPtDbl P = Layer().PointAt(p).PP, A = Layer().PointAt(a).PP, B = Layer().PointAt(b).PP;
    return std::abs((B.xx - A.xx) * (P.yy - A.yy) - (B.yy - A.yy) * (P.xx - A.xx)) < 1e-6;
  }
};
}  // namespace

TEST_F(RefusedOnScreen, ARefusedAlignmentLeavesAnEarlierOneAlone) {
  Choose("MenuCircleNeg");
  Click(QPoint(400, 300));
  Click(QPoint(500, 300));
  Click(QPoint(400, 200));
  Choose("MenuPoint");
  Click(QPoint(250, 420));
  ASSERT_EQ(QorCanvasMode, ToolMode::Point);
  Choose("MenuPoint");  // the tool off again
  const int32_t q = LayerWalks::LastSlot(Layer().Points, Layer().PointsIndex);
  const TCircle& arc = SlotTable::Slot(Layer().Circles, 0);
  ASSERT_TRUE(arc.IsArc());
  const int32_t centre = arc.Center, origin = arc.Org, end = arc.Ext;

  ASSERT_TRUE(ChooseAndWait(Shown(q), "threepointsalign"));
  ClickAndWait(Shown(centre));
  ClickAndWait(Shown(origin));
  ASSERT_TRUE(shell.messages.empty());
  ASSERT_TRUE(Collinear(q, centre, origin));

  const Drawing before = Now();
  ASSERT_TRUE(ChooseAndWait(Shown(origin), "threepointsalign"));
  ClickAndWait(Shown(centre));
  ClickAndWait(Shown(end));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  QApplication::processEvents();
  const Drawing after = Now();
  EXPECT_TRUE(after.bytes == before.bytes);
  EXPECT_EQ(after.steps, before.steps);
  EXPECT_EQ(after.listing.toStdString(), before.listing.toStdString());

  // The origin is still free: a press on it drags it, and Q follows.
  EXPECT_FALSE(IsOfKind(Layer().PointAt(origin).Kind, Calculated));
  const TPtDbl was = Layer().PointAt(origin).PP;
  Drag(Shown(origin), Shown(origin) + QPoint(0, -60));
  EXPECT_NE(Layer().PointAt(origin).PP, was);
  EXPECT_TRUE(Collinear(q, centre, origin));
}
