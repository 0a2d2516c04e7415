// The hover mark, the keys and the keyboard on the real widgets, offscreen,
// the events coming as the toolkit delivers them: one hover state after a
// scroll and after a modifier key, whatever the system reports with them
// (the right click and the keys act on what is marked); the mark off and the
// keys acting on nothing once the mouse has left the canvas; the keyboard
// back with the canvas once a dialog has closed.
#include "opened_program.h"

#include "app/QtShell.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "colours/DisplayColours.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "render/HoverState.h"
#include "strings/ParlanCanvasContainer.h"

#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <string>

using namespace CGraphModule;

namespace {
struct MarkedThing {
  uint64_t type = ~uint64_t{0};
  int32_t index = -1;
  bool operator==(const MarkedThing& o) const { return type == o.type && index == o.index; }
};

class MarkKeysAndFocus : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    gColorSelectedElement.Colour = QColor(255, 0, 0);
    cx = Canvas()->width() / 2;
    cy = Canvas()->height() / 2;
    MW::Instance().activateWindow();
    Canvas()->setFocus();
    QApplication::processEvents();
    // The mouse comes onto the canvas from outside it, as the system
    // reports it.
    MouseTo(QPoint(-40, -40));
    MouseTo(Empty());
    ASSERT_TRUE(InsideCanvas);
  }
  void TearDown() override {
    ShellModule::Install(&shell);
    shell.answers.clear();
    App::DeleteAllWithoutAsk();
    OpenedProgram::TearDown();
  }

  QPoint Empty() const { return {cx + 300, cy + 200}; }
  static QWindow* MainWindow() { return MW::Instance().windowHandle(); }

  // The cursor moved to control pixel `at` (the system's enter and leave
  // following), then a move there as the toolkit reports it.
  static void MouseTo(QPoint at) {
    QCursor::setPos(Canvas()->mapToGlobal(at));
    QApplication::processEvents();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  // A key pressed or let go on the window with the keyboard, the modifiers
  // as the system reports them with it.
  static void Key(QEvent::Type type, int key, Qt::KeyboardModifiers keys) {
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    qt_handleKeyEvent(window, type, key, keys);
    QApplication::processEvents();
  }
  // A wheel notch over `at`, delivered as the system's.
  static void Wheel(QPoint at, QPoint delta, Qt::KeyboardModifiers keys) {
    QWheelEvent e(QPointF(at), Canvas()->mapToGlobal(QPointF(at)), QPoint(), delta, Qt::NoButton, keys,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(Canvas(), &e);
    QApplication::processEvents();
  }
  static MarkedThing Marked() {
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
  // Whether the menu a right click where the mouse is, `keys` held, opens
  // is a side's (it divides the side) or a polygon's (it locks the polygon).
  struct MenuSeen {
    MarkedThing of;  // the element marked while the menu is up
    bool divides = false;
    bool locksPolygon = false;
  };
  static MenuSeen RightClick(Qt::KeyboardModifiers keys) {
    // The control moves in its pane with a scroll: the mouse stays where it
    // is on the screen.
    const QPoint at = Canvas()->mapFromGlobal(QCursor::pos());
    MenuSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      seen.of = Marked();
      seen.divides = menu->findChild<QAction*>("divide") != nullptr;
      seen.locksPolygon = menu->findChild<QAction*>("lockunlockpolygone") != nullptr;
      menu->close();
    });
    poll.start(5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Canvas()->mapToGlobal(at), keys);
    QApplication::sendEvent(Canvas(), &event);
    // The menu gone, the main window has the keys again.
    MW::Instance().activateWindow();
    QApplication::processEvents();
    return seen;
  }
  static bool RedShown() {
    QApplication::processEvents();
    const QImage shown = Canvas()->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) == gColorSelectedElement.Colour) return true;
    return false;
  }

  // A triangle drawn with the polygon tool, its first side horizontal
  // through (cx, cy); its polygon's slot.
  int32_t Triangle() {
    EXPECT_TRUE(DoToolMenu("MenuPolygone"));
    for (const QPoint at : {QPoint(cx - 150, cy), QPoint(cx + 150, cy), QPoint(cx, cy + 180), QPoint(cx - 150, cy)}) {
      MouseTo(at);
      QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    TLayer& L = LayerModule::Current();
    L.Statistics();
    EXPECT_EQ(L.NbrPolygones, 1);
    MouseTo(Empty());
    MouseTo(QPoint(cx + 40, cy));
    EXPECT_EQ(Marked().type, Polygone);
    return Marked().index;
  }
  // A free segment across the canvas's middle, away from its points.
  int32_t Median() {
    TLayer& L = LayerModule::Current();
    const TPt shift = LiveCanvas().Shift;
    const int32_t a = L.AddPoint(TPt(cx - 150, cy) + shift, Point | Standard);
    const int32_t b = L.AddPoint(TPt(cx + 150, cy) + shift, Point | Standard);
    const int32_t s = L.AddSegment(a, b, Segment | Standard);
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    return s;
  }
  static bool SegmentLives(int32_t s) { return LayerWalks::IsLive(LayerModule::Current().Segments, s); }

  int cx = 0, cy = 0;
};
}  // namespace

// A scroll of either direction and any modifier key pressed or let go over a
// side of a polygon: what is marked is what the right click opens the menu
// of. The side alone is marked only while Alt is held, or Shift (the side
// belongs to no group); once the key is let go the polygon is marked again.
// The systems report a modifier's own press without it and its release with
// it, and Qt gives a sideways delta for Shift or Alt and the wheel on some.
TEST_F(MarkKeysAndFocus, OneHoverAfterTheWheelAndTheModifierKeys) {
  const int32_t polygon = Triangle();
  const QPoint onSide(cx + 40, cy);
  const struct {
    const char* what;
    Qt::KeyboardModifier key;
    bool wheel;
    QPoint delta;
    bool letGo;          // the key is let go before the right click
    bool keyboardAway;   // the canvas has not the keyboard
    bool sideAlone;      // the side itself is marked
  } cases[] = {
      {"Shift + wheel (sideways delta), Shift let go", Qt::ShiftModifier, true, QPoint(-120, 0), true, false, false},
      {"Shift + wheel (vertical delta), Shift let go", Qt::ShiftModifier, true, QPoint(0, -120), true, false, false},
      {"Shift + wheel, Shift held", Qt::ShiftModifier, true, QPoint(-120, 0), false, false, true},
      {"Alt + wheel (Qt's sideways delta), Alt let go", Qt::AltModifier, true, QPoint(-120, 0), true, false, false},
      {"Alt + wheel, Alt held", Qt::AltModifier, true, QPoint(-120, 0), false, false, true},
      {"Alt pressed, held", Qt::AltModifier, false, QPoint(), false, false, true},
      {"Shift + wheel, Shift let go, keyboard elsewhere", Qt::ShiftModifier, true, QPoint(-120, 0), true, true, false},
  };
  const auto keyOf = [](Qt::KeyboardModifier m) { return m == Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Alt; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Another window of the program has the keyboard (a text typed in it),
    // away from the mouse.
    QLineEdit elsewhere;
    if (c.keyboardAway) {
      elsewhere.setGeometry(2400, 2400, 120, 30);
      elsewhere.show();
      elsewhere.activateWindow();
      elsewhere.setFocus();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    }
    MouseTo(Empty());
    MouseTo(onSide);
    ASSERT_EQ(Marked(), (MarkedThing{Polygone, polygon}));
    Key(QEvent::KeyPress, keyOf(c.key), Qt::NoModifier);
    if (c.wheel) {
      const int32_t left = LiveCanvas().Shift.x;
      Wheel(onSide, c.delta, c.key);
      EXPECT_NE(LiveCanvas().Shift.x, left) << "the drawing scrolled sideways";
      Wheel(Canvas()->mapFromGlobal(QCursor::pos()), -c.delta, c.key);
      EXPECT_EQ(LiveCanvas().Shift.x, left);
    }
    if (c.letGo) Key(QEvent::KeyRelease, keyOf(c.key), c.key);
    const MarkedThing before = Marked();
    if (c.sideAlone) {
      EXPECT_EQ(before.type, Segment) << "the side alone is marked";
    } else {
      EXPECT_EQ(before, (MarkedThing{Polygone, polygon})) << "the polygon is marked";
    }
    const MenuSeen menu = RightClick(c.letGo ? Qt::NoModifier : Qt::KeyboardModifiers(c.key));
    EXPECT_EQ(menu.of, before) << "the menu's element stays marked under it";
    EXPECT_EQ(menu.divides, before.type == Segment) << "the menu is the marked element's";
    EXPECT_EQ(menu.locksPolygon, before.type == Polygone) << "the menu is the marked element's";
    if (!c.letGo) Key(QEvent::KeyRelease, keyOf(c.key), c.key);
    MW::Instance().activateWindow();
    Canvas()->setFocus();
  }
}

// The mouse leaves a marked median for the menu bar or the tool window: the
// mark comes off the element and the screen, and Delete or an arrow key then
// deletes and moves nothing and asks nothing, even when pressed before the
// loop has run again.
TEST_F(MarkKeysAndFocus, OffTheCanvasNothingIsMarkedAndTheKeysActOnNothing) {
  const int32_t median = Median();
  const QPoint onIt(cx + 40, cy);
  const struct {
    const char* where;
    std::function<void()> leave;
    bool keyAtOnce;
  } cases[] = {
      {"the menu bar",
       [] { QCursor::setPos(MW::Instance().menuBar()->mapToGlobal(MW::Instance().menuBar()->rect().center())); },
       false},
      {"the tool window, the key at once",
       [] {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(Canvas(), &leave);
         QCursor::setPos(Hint::Instance().mapToGlobal(Hint::Instance().rect().center()));
       },
       true},
  };
  TLayer& L = LayerModule::Current();
  const TPtDbl a = L.PointAt(L.SegmentAt(median).Org).PP;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    MouseTo(Empty());
    MouseTo(onIt);
    ASSERT_EQ(Marked(), (MarkedThing{Segment, median}));
    ASSERT_TRUE(RedShown());
    const int32_t steps = UndoModule::NbrTempoUndo;
    shell.messages.clear();
    c.leave();
    if (!c.keyAtOnce) {
      QApplication::processEvents();
      EXPECT_FALSE(InsideCanvas);
      EXPECT_EQ(Marked().type, ~uint64_t{0});
      EXPECT_FALSE(IsOfKind(L.SegmentAt(median).Kind, Selected));
      EXPECT_FALSE(RedShown()) << "no mark left on the screen";
    }
    for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Right)}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : Canvas(), &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : Canvas(), &release);
    }
    QApplication::processEvents();
    EXPECT_TRUE(SegmentLives(median));
    EXPECT_TRUE(shell.messages.empty()) << "nothing asked";
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_DOUBLE_EQ(L.PointAt(L.SegmentAt(median).Org).PP.xx, a.xx) << "nothing moved";
    EXPECT_FALSE(RedShown());
  }
}

// A dialog closed (a file chooser of Save As, a dialog of the program, a
// message): the canvas has the keyboard again, and Delete over an element
// deletes it with no click on the paper first.
TEST_F(MarkKeysAndFocus, TheCanvasHasTheKeyboardAgainAfterADialog) {
  QtShell qt;
  qt.parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
  const QString saved = QDir(undoFolder.path()).filePath("sheet.qora");
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"Save As", [] { Choose("MenuSaveAsMetafile"); }},
      {"a dialog of the program",
       [] {
         QDialog dialog(&MW::Instance());
         ModalDialog::Show(dialog);
       }},
      {"a message", [] { ShellModule::Get().MsgBox("?", 0, QString()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t median = Median();
    MouseTo(Empty());
    MouseTo(QPoint(cx + 40, cy));
    ASSERT_EQ(Marked(), (MarkedThing{Segment, median}));
    ASSERT_TRUE(Canvas()->hasFocus());
    // The user's part: the file named and saved, the dialog or the message
    // closed with its button, the keys going to the focus widget each time.
    QTimer poll;
    bool shown = false, markedWhileUp = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      poll.stop();
      shown = true;
      // The mouse left the canvas for the dialog: the element it was
      // shown for stays marked while it is up.
      markedWhileUp = Marked() == MarkedThing{Segment, median};
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        files->selectFile(saved);
        QMetaObject::invokeMethod(files, "accept");
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->button(QMessageBox::Ok)->click();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
      }
    });
    poll.start(5);
    ShellModule::Install(&qt);
    c.open();
    ShellModule::Install(&shell);
    poll.stop();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(markedWhileUp);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Canvas());
    // Delete as from the keyboard, to the window that has it.
    shell.answers = {NoPressed};
    if (QWindow* keyboard = QGuiApplication::focusWindow()) QTest::keyClick(keyboard, Qt::Key_Delete);
    shell.answers.clear();
    EXPECT_FALSE(SegmentLives(median)) << "Delete acts at once";
    QFile::remove(saved);
  }
}
