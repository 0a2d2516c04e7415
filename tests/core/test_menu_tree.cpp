// Menus as data: a tree built with the builder reads back as the menu a
// person sees, finds its items by tag, and follows the language of the
// module texts it titles its items with.
#include "platform/MenuTree.h"

#include <gtest/gtest.h>

namespace {
using M = MenuTree;

QString gOpen = "Open", gRecent = "Recent files", gGrid = "Grid";

MenuTree Sample() {
  return M::Root({
      M::Item("Open", &gOpen).Keys("Cmd+O"),
      M::Submenu("Recent", &gRecent,
                 {
                     M::Item("Recent0", "plan.qora").Checked(true),
                     M::Item("Recent1", "roof.qora").Checkable(),
                     M::Separator("RecentLine"),
                     M::Item("Forget", "Forget them").Enabled(false),
                     M::Submenu("Older", "Older", {M::Item("Recent9", "cellar.qora")}).Enabled(false),
                 }),
      M::Separator(),
      M::Item("Grid", &gGrid).Checked(false),
  });
}
}  // namespace

TEST(MenuTree, DumpsTheMenuAsShownOneLineANode) {
  EXPECT_EQ(Sample().Dump(),
            "Open #Open <Cmd+O>\n"
            "Recent files #Recent >\n"
            "  [x] plan.qora #Recent0\n"
            "  [ ] roof.qora #Recent1\n"
            "  --- #RecentLine\n"
            "  Forget them #Forget (disabled)\n"
            "  Older #Older (disabled) >\n"
            "    cellar.qora #Recent9\n"
            "---\n"
            "[ ] Grid #Grid\n");
  EXPECT_EQ(M::Root().Dump(), "");
  // Trees compare as data: a change anywhere below makes them differ.
  MenuTree other = Sample();
  EXPECT_EQ(other, Sample());
  other.Find("Recent9")->enabled = false;
  EXPECT_NE(other, Sample());
}

TEST(MenuTree, FindsANodeByItsTagAtAnyDepth) {
  MenuTree menu = Sample();
  const struct {
    const char* tag;
    M::Kind kind;
  } found[] = {{"Open", M::Kind::Item},
               {"Recent", M::Kind::Submenu},
               {"Recent9", M::Kind::Item},
               {"RecentLine", M::Kind::Separator},
               {"Grid", M::Kind::Item}};
  for (const auto& c : found) {
    const MenuTree* node = std::as_const(menu).Find(c.tag);
    ASSERT_NE(node, nullptr) << c.tag;
    EXPECT_EQ(node->name, c.tag);
    EXPECT_EQ(node->kind, c.kind) << c.tag;
  }
  // The unnamed root and separators are not found by the empty tag.
  for (const char* tag : {"", "recent0", "Nothing"}) EXPECT_EQ(menu.Find(tag), nullptr) << tag;
  // What is found can be changed in place.
  menu.Find("Recent1")->checked = true;
  EXPECT_TRUE(menu.Find("Recent1")->checked);
}

TEST(MenuTree, ModuleTitlesFollowTheirTextAndOwnTitlesStay) {
  const MenuTree menu = Sample();
  gRecent = "Fichiers récents";
  gGrid = "Grille";
  const QString dump = menu.Dump();
  gRecent = "Recent files";
  gGrid = "Grid";
  EXPECT_TRUE(dump.contains("Fichiers récents #Recent >\n")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("[ ] Grille #Grid\n")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("[x] plan.qora #Recent0\n")) << dump.toStdString();
  EXPECT_EQ(menu.Find("Grid")->title.Source(), &gGrid);
  EXPECT_EQ(MenuTitle::Fixed("plan.qora"), MenuTitle("plan.qora"));
  EXPECT_EQ(MenuTitle::Fixed("plan.qora").Source(), nullptr);
}
