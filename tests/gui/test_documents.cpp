// The document commands on the real main window: what a user draws with the
// tools and the mouse comes back as it was after Save As, New and Open, and
// the recent files show in the File menu.
#include "opened_program.h"

#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "model/GraphModuleDefaults.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "document/RecentFiles.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {
class Documents : public OpenedProgram {
protected:
  static void Menu(const char* name) {
    QAction* item = MainMenuBar::Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    QApplication::processEvents();
  }
  static void Click(QPoint p) { QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, p); }
  static QImage Drawing() { return CGraphModule::LiveCanvas().Backdrop().copy(); }
};
}  // namespace

TEST_F(Documents, WhatIsDrawnComesBackAfterSaveAsNewAndOpen) {
  Menu("MenuSegment");
  Click({120, 140});
  Click({380, 260});
  Menu("MenuCirclePos");  // an arc: centre, start, end
  Click({300, 200});
  Click({360, 200});
  Click({300, 140});
  LayerModule::Current().Statistics();
  ASSERT_EQ(LayerModule::Current().NbrSegments, 1);
  ASSERT_EQ(LayerModule::Current().NbrCircles, 1);
  ASSERT_TRUE(App::SomeThingHasChanged);
  const QImage drawn = Drawing();

  const QString path = undoFolder.filePath("Plan");
  shell.files = {path};
  Menu("MenuSaveAsMetafile");
  ASSERT_TRUE(QFile::exists(path + ".qora"));
  EXPECT_EQ(shell.windowTitle, App::AppFullName + " (Plan)");
  EXPECT_FALSE(App::SomeThingHasChanged);
  App::AdjustMenus();  // what the program's shell does on every change
  EXPECT_TRUE(MainMenuBar::Item("MenuOpenRecent")->isVisible());
  EXPECT_EQ(MainMenuBar::Item("SubMenu0")->text(), QDir(undoFolder.path()).dirName() + "/Plan.qora");
  EXPECT_TRUE(MainMenuBar::Item("SubMenu0")->isChecked());
  EXPECT_FALSE(MainMenuBar::Item("SubMenu1")->isVisible());

  Menu("MenuNew");  // nothing unsaved: no question
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
  EXPECT_NE(Drawing(), drawn);

  shell.files = {path + ".qora"};
  Menu("MenuOpenMetafile");
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan");
  EXPECT_EQ(Drawing(), drawn);

  // The recent entry opens the document again, here merged into itself.
  shell.answers = {YesPressed};
  Menu("SubMenu0");
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Plan+Plan");
  EXPECT_TRUE(App::SomeThingHasChanged);
}
