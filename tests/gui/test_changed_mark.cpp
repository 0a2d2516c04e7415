// The changed mark tells the truth: a document opened (by the menu, a
// recent entry or the command line) or saved and then left alone has no
// unsaved changes, whatever the window paints, evaluates or hovers.
#include "opened_program.h"

#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "model/GraphModuleDefaults.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <functional>

namespace {
class ChangedMark : public OpenedProgram {
protected:
  static void Menu(const char* name) {
    QAction* item = MainMenuBar::Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    QApplication::processEvents();
  }
  // What the window does while the user only looks: rounds of the event
  // loop, with the painting behind, and the mouse over the drawing.
  static void LookAround() {
    MW::Instance().show();
    MW::Instance().resize(1200, 900);
    QApplication::processEvents();
    MW::Instance().resize(1000, 700);
    for (int round = 0; round < 20; ++round) {
      QTest::qWait(10);
      Hover({100 + 17 * round, 100 + 11 * round});
    }
    QApplication::processEvents();
  }
  // A drawing with an arc, an ellipse, a curve, a polygon and constructions
  // on it, saved under `name`.
  QString DrawAndSave(const char* name) {
    Menu("MenuSegment");
    Click({120, 140});
    Click({380, 260});
    Menu("MenuCirclePos");
    Click({300, 200});
    Click({360, 200});
    Click({300, 140});
    Menu("MenuEllipsePos");
    Click({500, 300});
    Click({560, 300});
    Click({600, 330});
    Click({520, 360});
    Menu("MenuPolygone");
    Click({150, 400});
    Click({300, 450});
    Click({200, 550});
    Click({150, 400});
    Menu("MenuBezier");
    Click({600, 100});
    Click({640, 60});
    Click({700, 120});
    Click({720, 60});
    Menu("MenuPoint");
    Click({700, 500});
    Menu("MenuPoint");
    // A perpendicular and a parallel through that point to the first
    // segment: lines drawn to the edges of the view.
    for (const char* item : {"doperpendiculartoseg", "doparalleltoseg"}) {
      EXPECT_TRUE(RightClickAndChoose({700, 500}, QString::fromLatin1(item))) << item;
      Click({250, 200});
    }
    LayerModule::Current().Statistics();
    EXPECT_GE(LayerModule::Current().NBrFunctions, 2);
    const QString path = undoFolder.filePath(QString::fromLatin1(name));
    shell.files = {path};
    Menu("MenuSaveAsMetafile");
    return path + ".qora";
  }
};
}  // namespace

TEST_F(ChangedMark, ASavedDocumentLeftAloneHasNoChanges) {
  DrawAndSave("Sheet");
  ASSERT_FALSE(App::SomeThingHasChanged);
  LookAround();
  EXPECT_FALSE(App::SomeThingHasChanged);
}

TEST_F(ChangedMark, AnOpenedDocumentLeftAloneHasNoChangesHoweverItWasOpened) {
  const QString path = DrawAndSave("Plan");
  const std::vector<std::pair<const char*, std::function<void()>>> routes = {
      {"the menu", [&] {
         shell.files = {path};
         Menu("MenuOpenMetafile");
       }},
      {"the recent entry", [&] { Menu("SubMenu0"); }},
      {"the command line", [&] { App::Event_OpenDocument(path); }},
      {"the menu over a drawing it replaces", [&] {
         shell.files = {path};
         Menu("MenuOpenMetafile");
         ASSERT_FALSE(App::SomeThingHasChanged);
         shell.files = {path};
         shell.answers = {NoPressed};
         Menu("MenuOpenMetafile");
       }},
  };
  for (const auto& [route, open] : routes) {
    SCOPED_TRACE(route);
    Menu("MenuNew");
    ASSERT_TRUE(LayerModule::IsDrawingEmpty());
    open();
    ASSERT_FALSE(LayerModule::IsDrawingEmpty());
    EXPECT_FALSE(App::SomeThingHasChanged);
    LookAround();
    EXPECT_FALSE(App::SomeThingHasChanged);
  }
}

// A key that does not move what is under the mouse (Ctrl, Shift or Alt
// pressed on the way to a shortcut, a letter) leaves the drawing as it is:
// only the arrow keys nudge the hovered element.
TEST_F(ChangedMark, KeysPressedOverAHoveredElementChangeNothing) {
  const QString path = DrawAndSave("Keys");
  Menu("MenuNew");
  shell.files = {path};
  Menu("MenuOpenMetafile");
  ASSERT_FALSE(App::SomeThingHasChanged);
  MW::Instance().show();
  QApplication::processEvents();
  // On the first segment, from (120, 140) to (380, 260).
  Hover({250, 200});
  ASSERT_NE(LayerModule::Current().SelectedObject, nullptr);
  ASSERT_GE(LayerModule::Current().SelectedObject->Index, 0);
  const QByteArray before = DocumentFile::ToBytes();
  for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_A, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    QTest::keyPress(Canvas(), key);
    QTest::keyRelease(Canvas(), key);
    QApplication::processEvents();
    EXPECT_FALSE(App::SomeThingHasChanged);
  }
  EXPECT_EQ(DocumentFile::ToBytes(), before);
  // An arrow key still nudges it, and that is a change.
  QTest::keyPress(Canvas(), Qt::Key_Right);
  QTest::keyRelease(Canvas(), Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_TRUE(App::SomeThingHasChanged);
}
