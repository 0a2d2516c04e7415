#pragma once
// The program as the user finds it after start: the open sequence run with a
// scripted shell, its undo snapshots in a folder of the test's own, and the
// splash screen clicked away; and the mouse on its canvas as the user moves
// it and right-clicks it.
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "app/SplashScreen.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/ui/Hint.h"
#include "controls/ModalDialog.h"
#include "document/UndoSnapshots.h"
#include "hover/PageSetup.h"
#include "platform/Folders.h"
#include "session/ModuleReset.h"
#include "support/ScriptedShell.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>

class OpenedProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(undoFolder.isValid());
    // Every program opens as on its first start, whatever an earlier test
    // of the same run kept in the preferences.
    QFile::remove(Folders::PreferencesFile());
    // The program makes its drawing once a run: a later test of the same
    // run starts from an empty drawing as the first did, not from what the
    // test before it drew.
    static bool openedBefore = false;
    // The mouse where the first program of the run found it, off the
    // canvas: a test that left it over the drawing (QTest's mouse functions
    // and QCursor::setPos move the real mouse) would have the next one's
    // program follow it there (after a menu, a dialog, a zoom, a scroll) and
    // mark what lies under it.
    static const QPoint mouseAtFirst = QCursor::pos();
    if (openedBefore) {
      // The fresh start MyInitGraph makes, in this test's undo folder: the
      // copy of the last test's drawing is finished in that test's folder
      // and its steps are forgotten, rather than written into this one and
      // offered here as what an interrupted run left.
      ModuleState::ResetOptions fresh;
      TRectDbl window;
      window.Set(0, App::VirtualPaperWidthInit_InPixels, 0, App::VirtualPaperHeightInit_InPixels);
      fresh.userWindow = window;
      fresh.undoFolder = undoFolder.path();
      ModuleState::ResetAll(fresh);
    } else {
      UndoModule::AppTempoFolder = undoFolder.path();
    }
    openedBefore = true;
    QCursor::setPos(mouseAtFirst);
    BeforeOpen();
    App::Event_Open();
    // The menu items shown as the first program of the run showed them. The
    // scripted shell does not bring the menus up to date when the model asks,
    // so an item a test hid (an update with no undo step hides Undo) would
    // stay hidden in the next test, and its shortcut (Ctrl+Z) would do
    // nothing there.
    static const std::map<QString, bool> shownAtFirst = MenuItemsShown();
    for (QAction* item : MW::Instance().findChildren<QAction*>())
      if (const auto at = shownAtFirst.find(item->objectName()); at != shownAtFirst.end())
        item->setVisible(at->second);
    SplashScreen::Instance().CacheSplashScreen();
    MW::Instance().resize(1024, 768);
    QApplication::processEvents();
  }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    MW::Instance().hide();
    Hint::Instance().hide();
  }
  // What a test puts in place before the program opens.
  virtual void BeforeOpen() {}

  // Whether each named menu item is shown.
  static std::map<QString, bool> MenuItemsShown() {
    std::map<QString, bool> shown;
    for (const QAction* item : MW::Instance().findChildren<QAction*>())
      if (!item->objectName().isEmpty()) shown[item->objectName()] = item->isVisible();
    return shown;
  }
  static CanvasWidget* Canvas() { return MW::Instance().CGraph0()->Cnvs(); }
  // The mouse moving to `at` with no button down: the canvas finds what is
  // under it, as a right click or a click there expects.
  static void Hover(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
  }
  // The mouse moving to `at` with the left button held: a drag's step.
  static void DragTo(QPoint at) {
    QMouseEvent drag(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &drag);
  }
  // The menu item of that object name triggered, as a click on it does.
  static void Choose(const char* item) {
    QAction* a = MainMenuBar::Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  // A left click at `at`, the mouse moved there first.
  static void Click(QPoint at) {
    Hover(at);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // A right click at `at` with the mouse wherever it was; the menu that pops
  // up is handed to `whileShown`, then closed. The menu runs its own event
  // loop, so it is reached from a timer polling for it.
  static void WhileContextMenuShown(QPoint at, const std::function<void(QMenu&)>& whileShown,
                                    Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      whileShown(*menu);
      menu->close();
    });
    poll.start(5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Canvas()->mapToGlobal(at), keys);
    QApplication::sendEvent(Canvas(), &event);
  }
  // The mouse moved to `at` and a right click there, choosing the item tagged
  // `tag` in the menu (or a submenu of it) that pops up; whether that item
  // was there to choose.
  static bool RightClickAndChoose(QPoint at, const QString& tag) { return RightClickAndChoose(at, tag, Qt::NoModifier); }
  // The same with `keys` held, from the move there to the click (Alt: the
  // side under the mouse rather than its polygon).
  static bool RightClickAndChoose(QPoint at, const QString& tag, Qt::KeyboardModifiers keys) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     keys);
    QApplication::sendEvent(Canvas(), &move);
    bool chosen = false;
    WhileContextMenuShown(
        at,
        [&](QMenu& menu) {
          if (QAction* item = menu.findChild<QAction*>(tag)) {
            chosen = true;
            item->trigger();
          }
        },
        keys);
    return chosen;
  }

  QTemporaryDir undoFolder;
  ScriptedShell shell;
};
