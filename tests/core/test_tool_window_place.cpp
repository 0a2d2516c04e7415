// Where the tool window goes, given the screen, the main window and the
// windows it must not cover.
#include "canvas/ToolWindowPlace.h"

#include <gtest/gtest.h>

namespace {
const QRect kScreen(0, 0, 1600, 1000);
const QSize kTool(735, 130);
// The main window's drawing: its canvas, within its menus, margins, scroll
// bars and information line.
QRect DrawingOf(const QRect& main) { return main.adjusted(8, 40, -24, -60); }
}  // namespace

TEST(ToolWindowPlace, BesideTheMainWindowWhereTheScreenHasRoomElseOverItsTopRight) {
  const struct {
    const char* name;
    QRect main;
    QPoint expected;
  } cases[] = {
      {"room on the right", QRect(0, 0, 800, 900), QPoint(804, 0)},
      {"room on the left", QRect(800, 50, 800, 900), QPoint(61, 50)},
      {"room below", QRect(100, 0, 1400, 700), QPoint(765, 704)},
      {"room above", QRect(100, 300, 1400, 700), QPoint(765, 166)},
      // Over the drawing's top right, left of its vertical scroll bar.
      {"no room: over its drawing's top right", QRect(20, 20, 1500, 950), QPoint(761, 76)},
      // Over it, but on the screen: its top right is beyond the screen.
      {"no room, partly off the screen's right", QRect(300, 20, 1500, 950), QPoint(865, 76)},
      {"no room, partly above the screen", QRect(20, -60, 1500, 1000), QPoint(761, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QPoint> at = ToolWindowPlace::Choose(kScreen, c.main, kTool, ToolWindowPlace::OverDrawing(DrawingOf(c.main), kTool));
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, c.expected);
    EXPECT_TRUE(kScreen.contains(QRect(*at, kTool)));
  }
}

TEST(ToolWindowPlace, NeverOverAWindowToRead) {
  const QRect main(20, 20, 1500, 950);
  // A dialog in the middle leaves the top right free; one over the top
  // right sends the tool window beside it; a screen covered leaves none.
  const std::vector<std::vector<QRect>> obstacles = {
      {QRect(500, 300, 500, 400)},
      {QRect(700, 30, 600, 400)},
      {QRect(10, 10, 800, 600), QRect(700, 30, 600, 400)},
  };
  for (const std::vector<QRect>& avoid : obstacles) {
    const std::optional<QPoint> at = ToolWindowPlace::Choose(kScreen, main, kTool, ToolWindowPlace::OverDrawing(DrawingOf(main), kTool), avoid);
    ASSERT_TRUE(at.has_value());
    const QRect placed(*at, kTool);
    EXPECT_TRUE(kScreen.contains(placed));
    for (const QRect& r : avoid) EXPECT_FALSE(placed.intersects(r)) << at->x() << "," << at->y();
  }
  EXPECT_FALSE(ToolWindowPlace::Choose(kScreen, main, kTool, ToolWindowPlace::OverDrawing(DrawingOf(main), kTool), {QRect(0, 0, 1600, 600), QRect(0, 500, 1600, 500)}));
}
