// The document commands on the real main window: what a user draws with the
// tools and the mouse comes back as it was after Save As, New and Open, and
// the recent files show in the File menu.
#include "opened_program.h"

#include "app/App_Events.h"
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
#include "strings/ParlanCanvasContainer.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <functional>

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
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The recent-files item that shows `fileName`, or null.
  static const char* RecentItem(const QString& fileName) {
    static const char* const items[] = {"SubMenu0", "SubMenu1", "SubMenu2", "SubMenu3", "SubMenu4",
                                        "SubMenu5", "SubMenu6", "SubMenu7", "SubMenu8", "SubMenu9"};
    for (const char* item : items)
      if (MainMenuBar::Item(item)->isVisible() && MainMenuBar::Item(item)->text().endsWith(fileName)) return item;
    return nullptr;
  }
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

// A drawing merged from a second document is neither document: however the
// second one was opened, Save and a Yes to "save your changes?" before the
// next Open or before quitting ask for a name, the title keeps "r2+r3", and
// neither file changes until the user names one.
TEST_F(Documents, AMergedDrawingWritesOverNeitherOfItsDocuments) {
  const QString r2 = undoFolder.filePath("r2.qora"), r3 = undoFolder.filePath("r3.qora");
  Menu("MenuSegment");
  Click({120, 140});
  Click({380, 260});
  shell.files = {r3};
  Menu("MenuSaveAsMetafile");
  Menu("MenuNew");
  Menu("MenuSegment");
  Click({100, 300});
  Click({300, 100});
  shell.files = {r2};
  Menu("MenuSaveAsMetafile");
  const QByteArray bytes2 = Bytes(r2), bytes3 = Bytes(r3);
  ASSERT_FALSE(bytes2.isEmpty());
  ASSERT_FALSE(bytes3.isEmpty());
  const QString merged = App::AppFullName + " (r2+r3)";

  const std::pair<const char*, std::function<void()>> ways[] = {
      {"File > Open", [&] {
         shell.files = {r3};
         Menu("MenuOpenMetafile");
       }},
      {"a recent file", [&] {
         App::AdjustMenus();  // what the program's shell does on every change
         const char* item = RecentItem("r3.qora");
         ASSERT_NE(item, nullptr);
         Menu(item);
       }},
      {"the command line", [&] { App::Event_OpenDocument(r3); }},
  };
  for (const auto& [way, merge] : ways) {
    SCOPED_TRACE(way);
    // r2 as the user opens it.
    if (App::SomeThingHasChanged) shell.answers = {NoPressed};
    Menu("MenuNew");
    shell.files = {r2};
    Menu("MenuOpenMetafile");
    ASSERT_EQ(CGraphModule::CurrentMetaFileName.toStdString(), "r2");
    const size_t layers = LayerModule::Layers.size();
    shell.messages.clear();
    shell.answers = {YesPressed};  // merge
    merge();
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrAskForMergeNamed.arg("r3"));
    EXPECT_EQ(shell.windowTitle.toStdString(), merged.toStdString());
    EXPECT_GT(LayerModule::Layers.size(), layers);

    // Save asks for a name; the dialog cancelled, nothing is written.
    shell.files = {QString()};
    Menu("MenuSaveMetafile");
    EXPECT_TRUE(shell.files.empty()) << "Save asked for no name";
    EXPECT_EQ(shell.windowTitle.toStdString(), merged.toStdString());
    EXPECT_TRUE(App::SomeThingHasChanged);
    // The next Open, its document chosen: Yes to saving asks for a name
    // too, and stops there.
    shell.answers = {YesPressed};
    shell.files = {r3, QString()};
    Menu("MenuOpenMetafile");
    EXPECT_TRUE(shell.files.empty()) << "Yes asked for no name";
    EXPECT_TRUE(shell.answers.empty());
    // Quitting the same.
    shell.answers = {YesPressed};
    shell.files = {QString()};
    EXPECT_TRUE(App::DoClose());
    EXPECT_TRUE(shell.files.empty());
    EXPECT_EQ(shell.windowTitle.toStdString(), merged.toStdString());
    EXPECT_EQ(Bytes(r2), bytes2);
    EXPECT_EQ(Bytes(r3), bytes3);
  }

  // A name of the user's: the merged drawing goes there, and is that
  // document's from now on.
  const QString both = undoFolder.filePath("both");
  shell.files = {both};
  Menu("MenuSaveMetafile");
  EXPECT_TRUE(shell.files.empty());
  EXPECT_EQ(CGraphModule::CurrentMetaFileName.toStdString(), "both");
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_EQ(CGraphModule::CurrentMetaFileFolderItem, both + ".qora");
  EXPECT_GT(Bytes(both + ".qora").size(), bytes3.size());
  EXPECT_EQ(Bytes(r2), bytes2);
  EXPECT_EQ(Bytes(r3), bytes3);
  Menu("MenuNew");  // the next test of this run finds no document of this one's folder
}

// File > Open recent ticks the document open, whichever item showed it when
// it was chosen: the reopened document becomes the newest entry, and the
// item chosen may show another document by then.
TEST_F(Documents, OpenRecentTicksTheDocumentOpen) {
  for (const char* name : {"ws1", "ws2"}) {
    Menu("MenuNew");
    Menu("MenuSegment");
    Click({120, 140});
    Click({380, 260});
    shell.files = {undoFolder.filePath(name)};
    Menu("MenuSaveAsMetafile");
    ASSERT_TRUE(QFile::exists(undoFolder.filePath(name) + ".qora"));
  }
  for (const QString wanted : {"ws1.qora", "ws2.qora", "ws2.qora", "ws1.qora", "ws1.qora"}) {
    SCOPED_TRACE(wanted.toStdString());
    Menu("MenuNew");
    App::AdjustMenus();
    const char* item = RecentItem(wanted);
    ASSERT_NE(item, nullptr);
    Menu(item);
    App::AdjustMenus();
    EXPECT_TRUE(CGraphModule::CurrentMetaFileFolderItem.endsWith(wanted));
    int ticked = 0;
    for (const char* shown : {"SubMenu0", "SubMenu1"}) {
      QAction* a = MainMenuBar::Item(shown);
      ASSERT_TRUE(a->isVisible());
      EXPECT_EQ(a->isChecked(), a->text().endsWith(wanted)) << shown << " " << a->text().toStdString();
      ticked += a->isChecked();
    }
    EXPECT_EQ(ticked, 1);
  }
  EXPECT_TRUE(shell.messages.empty());
}
