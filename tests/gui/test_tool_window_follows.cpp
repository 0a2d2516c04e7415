// The tool window's description of the element under the mouse follows that
// element as it moves: after the arrow keys and after a drag it tells the
// element's place at once, before the mouse moves again.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/Hint.h"
#include "document/FileCommands.h"
#include "model/elements/TPoint.h"
#include "hover/HintTexts.h"
#include "model/GraphModuleDefaults.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/NumericText.h"

#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

namespace {
class ToolWindowFollows : public OpenedProgram {
protected:
  void TearDown() override {
    App::DeleteAllWithoutAsk();
    OpenedProgram::TearDown();
  }
  // The description the tool window shows.
  static QString Shown() { return Hint::Instance().STSelected()->text(); }
  // The point's place as the description writes it, in user units.
  static QString Place(const TPoint& p) {
    return " x = " + NumericText::Format(p.PP.xx, CGraphModule::UserFormat);
  }
};
}  // namespace

TEST_F(ToolWindowFollows, TheDescriptionTellsTheNewPlaceAfterTheArrowKeysAndADrag) {
  const QPoint at(300, 300);
  struct Move {
    const char* name;
    std::function<void()> act;
  };
  const Move moves[] = {
      {"the right arrow key, twice", [] {
         QTest::keyClick(Canvas(), Qt::Key_Right);
         QTest::keyClick(Canvas(), Qt::Key_Right);
       }},
      {"a drag, let go", [at] {
         QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
         DragTo(at + QPoint(30, 0));
         DragTo(at + QPoint(60, 0));
         QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
       }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    App::DeleteAllWithoutAsk();
    Choose("MenuPoint");
    Click(at);
    TLayer& L = LayerModule::Current();
    L.Statistics();
    ASSERT_EQ(L.NbrPoints, 1);
    int32_t point = -1;
    for (int32_t i = 0; i <= L.PointsIndex; ++i)
      if (LayerWalks::IsLive(L.Points, i)) point = i;
    Hover(at + QPoint(0, 1));
    Hover(at);
    Canvas()->setFocus();
    QApplication::processEvents();
    const QString before = Place(L.PointAt(point));
    ASSERT_TRUE(Shown().contains(before)) << Shown().toStdString();
    m.act();
    QApplication::processEvents();
    const QString after = Place(L.PointAt(point));
    ASSERT_NE(after, before) << "the point moved";
    EXPECT_TRUE(Shown().contains(after)) << Shown().toStdString() << " for" << after.toStdString();
    EXPECT_FALSE(Shown().contains(before)) << Shown().toStdString();
    if (CGraphModule::LiveCanvas().MouseDown)
      QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
  }
}
