// The canvas's context menu as data: what it offers in each language, and
// that every item it offers is one its action answers.
#include "canvas/TCanvas.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

namespace {
class CanvasContextMenu : public DrawingFixture {
protected:
  void TearDown() override {
    SetLanguage(0);
    DrawingFixture::TearDown();
  }
};
}  // namespace

TEST_F(CanvasContextMenu, OffersTheZoomsInEitherLanguage) {
  const struct {
    int langage;
    const char* dump;
  } cases[] = {
      {0,
       "Zoom #Zoom >\n"
       "  Zoom + #ZoomPlus\n"
       "  Zoom = #ZoomEgal\n"
       "  Zoom - #ZoomMoins\n"
       "  Zoom fit to window #ZoomFit\n"},
      {1,
       "Zoom #Zoom >\n"
       "  Zoom + #ZoomPlus\n"
       "  Zoom = #ZoomEgal\n"
       "  Zoom - #ZoomMoins\n"
       "  Ajuste à la fenêtre #ZoomFit\n"},
  };
  for (const auto& c : cases) {
    SetLanguage(c.langage);
    EXPECT_EQ(canvas().Event_ConstructContextualMenu(10, 20).Dump(), QString::fromUtf8(c.dump)) << c.langage;
  }
  // A menu built before a switch shows the language switched to.
  SetLanguage(0);
  const MenuTree menu = canvas().Event_ConstructContextualMenu(10, 20);
  SetLanguage(1);
  EXPECT_EQ(menu.Find("ZoomFit")->title.Text(), QString::fromUtf8("Ajuste à la fenêtre"));
}

TEST_F(CanvasContextMenu, NotesTheClickAndAnswersEveryItemItOffers) {
  canvas().Shift.Set(5, 7);
  const MenuTree menu = canvas().Event_ConstructContextualMenu(100, 50);
  EXPECT_EQ(canvas().MousePosInDrawing, TPt(105, 57));
  int items = 0;
  menu.ForEach([&](const MenuTree& node, int) {
    if (!node.IsItem()) return;
    ++items;
    EXPECT_TRUE(canvas().Event_ContextualMenuAction(node.name)) << node.name.toStdString();
  });
  EXPECT_EQ(items, 4);
  EXPECT_FALSE(canvas().Event_ContextualMenuAction("Zoom"));  // the submenu itself
  EXPECT_FALSE(canvas().Event_ContextualMenuAction("NoSuchTag"));
}
