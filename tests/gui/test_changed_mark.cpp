// The changed mark tells the truth: a document opened (by the menu, a
// recent entry or the command line) or saved and then left alone has no
// unsaved changes, whatever the window paints, evaluates or hovers.
#include "opened_program.h"

#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "model/GraphModuleDefaults.h"
#include "model/editing/TObject.h"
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

// The keys a user presses with the mouse resting on an element and no
// arrow among them (the Ctrl of Ctrl+Q or Ctrl+S, Shift, Alt, a letter)
// move nothing: the opened document stays unchanged, and Quit asks nothing.
TEST_F(ChangedMark, KeysPressedOverAnElementLeaveAnOpenedDocumentUnchanged) {
  const QString path = DrawAndSave("Keys");
  Menu("MenuNew");
  App::Event_OpenDocument(path);
  ASSERT_FALSE(App::SomeThingHasChanged);
  const int32_t steps = UndoModule::NbrTempoUndo;
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers held;
  } keys[] = {
      {"Ctrl", Qt::Key_Control, Qt::ControlModifier}, {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
      {"Shift", Qt::Key_Shift, Qt::ShiftModifier},     {"Alt", Qt::Key_Alt, Qt::AltModifier},
      {"a letter", Qt::Key_A, Qt::NoModifier},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    Hover({250, 200});  // on the first segment
    ASSERT_TRUE(LayerModule::Current().SelectedObject);
    ASSERT_NE(LayerModule::Current().SelectedObject->Index, -1);
    // (The bytes carry the mark of the element under the mouse.)
    const QByteArray hovered = DocumentFile::ToBytes();
    Canvas()->setFocus();
    QTest::keyPress(Canvas(), static_cast<Qt::Key>(k.key), k.held);
    QTest::keyRelease(Canvas(), static_cast<Qt::Key>(k.key), k.held);
    QApplication::processEvents();
    EXPECT_FALSE(App::SomeThingHasChanged);
    EXPECT_TRUE(DocumentFile::ToBytes() == hovered);
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  }
  shell.messages.clear();
  EXPECT_FALSE(App::DoClose());
  EXPECT_TRUE(shell.messages.empty());
}
