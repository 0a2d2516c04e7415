// The right click after an Undo: the drawing put back is searched at the
// click, as a mouse move there would search it, so that the menu is the one
// of the element under the mouse even when the mouse has not moved since.
#include "app/App_Menus.h"
#include "canvas/TCanvas.h"
#include "document/FileCommands.h"
#include "canvas/ToolState.h"
#include "opened_program.h"

namespace {
using namespace CGraphModule;

class MenuAfterUndo : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
  }
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  // The object names of the items of the menu a right click at `at` pops
  // up, the mouse left where it was.
  static QStringList RightClickMenu(QPoint at) {
    QStringList names;
    WhileContextMenuShown(at, [&](QMenu& menu) {
      for (QAction* a : menu.actions()) names << a->objectName();
    });
    return names;
  }
};

TEST_F(MenuAfterUndo, ARightClickWithoutAMoveGivesTheMenuOfTheElementUnderTheMouse) {
  Segment(QPoint(100, 200), QPoint(400, 200));
  Segment(QPoint(100, 400), QPoint(400, 400));
  const QPoint onFirst(250, 200);
  Hover(onFirst);
  ASSERT_TRUE(RightClickMenu(onFirst).contains("geopropSegment"));
  // Undo takes the second segment back; the mouse stays over the first.
  ASSERT_EQ(App::DoMenu("EditUndo"), std::optional<bool>(true));
  QApplication::processEvents();
  const QStringList menu = RightClickMenu(onFirst);
  EXPECT_TRUE(menu.contains("geopropSegment")) << menu.join(' ').toStdString();
  // What a move there and the same click give.
  Hover(onFirst);
  EXPECT_EQ(menu, RightClickMenu(onFirst));
  // Over empty paper the paper's menu, as before.
  EXPECT_FALSE(RightClickMenu(QPoint(250, 300)).contains("geopropSegment"));
}
}  // namespace
