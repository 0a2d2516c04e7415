// The tool window against the windows the user reads, on the program's own
// windows: Qt's file dialogs, message boxes, page setup, the picture
// dialogs and the log window, opened by the program's routes (the main
// window's menus, the log window's menus and buttons, the context menu of
// a segment), in English and in French. While one is up the tool window
// covers none of it; once it has gone, the tool window stands exactly
// where it stood.
#include "opened_program.h"

#include "app/App_Menus.h"
#include "app/AppDialogs.h"
#include "app/QtPrinterSetup.h"
#include "app/QtShell.h"
#include "app/ToolWindowPlacing.h"
#include "canvas/ToolWindowPlace.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "listing/LogCommand.h"
#include "controls/WindowFrames.h"
#include "listing/LogWindowState.h"
#include "listing/ui/ListingView.h"
#include "listing/ui/LogWindow.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "pictures/ui/DlgAskForPict.h"
#include "platform/Shell.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {
// What the user sees of a window: its frame, the title bar guessed where
// the platform draws none.
QRect Seen(const QWidget& w) { return WindowFrames::FrameOf(w); }
QRect SeenTool() { return WindowFrames::FrameOf(Hint::Instance(), QMargins(0, 24, 0, 0)); }

bool ToRead(const QWidget& w) { return w.isVisible() && (w.isModal() || qobject_cast<const LogWindow*>(&w)); }

class ToolWindowAside : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    ASSERT_TRUE(folder.isValid());
    App::DeleteAllWithoutAsk();
    LogW::Reset();
    // The program's own shell: its message boxes and Qt's file dialogs
    // (the scripted shell of the fixture answers without a window).
    qt.parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
    ShellModule::Install(&qt);
    LogWindow::Register({});
    MW& w = MW::Instance();
    w.setGeometry(WindowFrames::ScreenOf(w).adjusted(10, 40, -10, -10));
    w.show();
    QApplication::processEvents();
  }
  void BeforeOpen() override {
    App::PtrSp.reset();
    QtPrinterSetup::PrinterInstalled() = [] { return false; };
    QtPrinterSetup::InstallAsPlatform();
  }
  void TearDown() override {
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    Hint::Instance().SetUserPlaced(false);
    ShellModule::Install(&shell);
    SetLanguage(0);
    LogW::Reset();
    App::PtrSp.reset();
    PrinterModule::Install(nullptr);
    OpenedProgram::TearDown();
  }
  static void SetLanguage(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }

  // Where the tool window stands before a case: the program's place, over
  // the main window's top right (the screen has no room beside it), or a
  // place of the user's own in the middle of the screen.
  static void PutToolWindow(bool usersPlace) {
    Hint& h = Hint::Instance();
    h.SetUserPlaced(false);
    ToolWindowPlacing::Place();
    ToolWindowPlacing::Show();
    QApplication::processEvents();
    if (usersPlace) {
      const QRect screen = WindowFrames::ScreenOf(h);
      h.move(screen.center() - QPoint(h.width() / 2, h.height() / 2));  // a drag of its title bar
      QApplication::processEvents();
      ASSERT_TRUE(h.UserPlaced());
    }
  }

  // Runs `open` while a timer looks at every window to read that comes up
  // (the log window, each modal window, the one a modal window opens): is
  // the tool window clear of it, did it cover the tool window's place. Each
  // modal window is handed to `answer` once looked at.
  struct Look {
    int windows = 0;
    bool overHome = false;
    QStringList covered;
  };
  static Look WhileUp(const QRect& home,
                      const std::function<void(const std::function<void()>&)>& open,
                      const std::function<void(QWidget&)>& answer) {
    Look look;
    QPointer<QWidget> last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last) return;
      last = modal;
      LookAtWindows(home, look);
      // Answered once this look is over: an answer may open the next
      // window, with an event loop of its own.
      QTimer::singleShot(0, modal, [&answer, modal] { answer(*modal); });
    });
    poll.start(10);
    open([&] { LookAtWindows(home, look); });
    QApplication::processEvents();
    LookAtWindows(home, look);
    return look;
  }
  static void LookAtWindows(const QRect& home, Look& look) {
    const Hint& h = Hint::Instance();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!ToRead(*w)) continue;
      ++look.windows;
      if (Seen(*w).intersects(home)) look.overHome = true;
      if (h.isVisible() && SeenTool().intersects(Seen(*w)))
        look.covered << w->metaObject()->className() + QString(" \"") + w->windowTitle() + "\"";
    }
  }
  static void Dismiss(QWidget& w) {
    if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
  }

  QtShell qt;
  QTemporaryDir folder;
};
}  // namespace

// Each window the user reads, opened by the program's own route, in both
// languages, the tool window at the program's place and at one of the
// user's: it never covers any of them, and comes back exactly where it was.
TEST_F(ToolWindowAside, NoWindowToReadIsCoveredAndTheToolWindowComesBackExactly) {
  // A segment, for its Add picture.
  Choose("MenuSegment");
  Click({200, 300});
  Click({400, 300});
  auto listing = [] {
    CGraphModule::DoVisuLog();
    QApplication::processEvents();
    return LogWindow::Instance();
  };
  struct Case {
    const char* name;
    // Opens the window; `lookNow` looks at what is up (the log window).
    std::function<void(const std::function<void()>& lookNow)> open;
    // The windows to read it shows, at least.
    int windows;
  };
  bool pictureAsked = false;
  // A question answered No (the drawing not saved, the command goes on);
  // else dismissed, as Escape does.
  bool answerNo = false;
  const std::vector<Case> cases = {
      // The file is chosen first; its dialog dismissed, no question follows.
      {"File > Open's file dialog", [&](auto&) {
         answerNo = true;
         Choose("MenuOpenMetafile");
         answerNo = false;
       }, 1},
      {"File > New's question", [](auto&) {
         LayerModule::Current().AddModif();
         Choose("MenuNew");
       }, 1},
      {"the log window and its Close button", [&](const std::function<void()>& lookNow) {
         LogWindow* w = listing();
         ASSERT_TRUE(w->isVisible());
         lookNow();
         w->PBClose()->click();
         EXPECT_FALSE(w->isVisible());
       }, 1},
      {"the log window's File > Save", [&](auto&) { listing()->MenuSaveLog()->trigger(); }, 2},
      {"the log window's File > Print: its page setup", [&](auto&) { listing()->MenuPrint()->trigger(); }, 2},
      {"File > Page setup", [](auto&) { Choose("FilePrtOptions"); }, 1},
      {"Add picture, then New picture's file dialog", [&](auto&) {
         pictureAsked = false;
         ASSERT_TRUE(RightClickAndChoose({300, 300}, "addimage"));
         EXPECT_TRUE(pictureAsked);
       }, 2},
  };
  // The picture dialog's New picture is pressed; any other window is
  // dismissed as Escape would.
  auto answer = [&](QWidget& w) {
    if (&w == &DlgAskForPict::Instance() && !pictureAsked) {
      pictureAsked = true;
      DlgAskForPict::Instance().PBNewPict()->click();
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&w); box && answerNo) {
      box->button(QMessageBox::No)->click();
      return;
    }
    Dismiss(w);
  };
  Hint& h = Hint::Instance();
  for (const Case& c : cases) {
    int overHome = 0;
    for (const int lang : {0, 1}) {
      for (const bool usersPlace : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (lang ? ", French" : ", English") +
                     (usersPlace ? ", the user's place" : ", the program's place"));
        SetLanguage(lang);
        PutToolWindow(usersPlace);
        ASSERT_TRUE(h.isVisible());
        const QRect before = h.geometry();
        const QRect home = SeenTool();
        const Look look = WhileUp(home, c.open, answer);
        EXPECT_GE(look.windows, c.windows);
        EXPECT_TRUE(look.covered.isEmpty()) << look.covered.join(", ").toStdString();
        if (look.overHome) ++overHome;
        if (LogWindow* w = LogWindow::Instance()) w->hide();
        QApplication::processEvents();
        EXPECT_EQ(h.geometry(), before);
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.UserPlaced(), usersPlace);
      }
    }
    // Each window stood where the tool window was, for one place at least.
    EXPECT_GT(overHome, 0) << c.name;
  }
}

// The log window opens in front, wholly on the screen with its title bar
// (the main window at the top of the screen, the log window shown again
// after its Close), in both languages; the file dialog of its File > Save
// opens over it, the window it belongs to: dismissed, the window manager
// gives the log window back the front, not the main window over it (the
// offscreen platform activates no window then).
TEST_F(ToolWindowAside, TheLogWindowOpensInFrontOnTheScreenAndItsDialogsOpenOverIt) {
  MW& main = MW::Instance();
  main.setGeometry(WindowFrames::ScreenOf(main).adjusted(0, 0, 0, -60));
  QApplication::processEvents();
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang ? "French" : "English");
    SetLanguage(lang);
    for (const int showing : {1, 2}) {
      SCOPED_TRACE(showing == 1 ? "first showing" : "shown again after its Close");
      main.activateWindow();
      QApplication::processEvents();
      Choose("MenuVisuLog");
      QApplication::processEvents();
      LogWindow* w = LogWindow::Instance();
      ASSERT_TRUE(w && w->isVisible());
      EXPECT_EQ(QApplication::activeWindow(), w);
      EXPECT_TRUE(WindowFrames::ScreenOf(*w).contains(Seen(*w)))
          << Seen(*w).x() << "," << Seen(*w).y() << " " << Seen(*w).width() << "x" << Seen(*w).height();
      if (showing == 1) {
        w->PBClose()->click();
        continue;
      }
      QWidget* over = nullptr;
      const Look look = WhileUp(SeenTool(), [&](auto&) { w->MenuSaveLog()->trigger(); }, [&](QWidget& d) {
        over = d.parentWidget() ? d.parentWidget()->window() : nullptr;
        Dismiss(d);
      });
      EXPECT_EQ(over, w);
      EXPECT_TRUE(look.covered.isEmpty()) << look.covered.join(", ").toStdString();
      w->hide();
    }
  }
}

// On a screen of 1600 x 1000, the main window as the program places it
// there (20 pixels below the screen's top, 100 pixels narrower and 50 lower
// than the screen) leaves no room beside it: the tool window's home is over
// the drawing's top right, and both scroll bars, their arrows among them,
// stay free; so does every place it steps aside to for a window to read
// over its home. On the screen the test runs on, the program's own placing
// puts it there too.
TEST_F(ToolWindowAside, OverTheDrawingTheScrollBarsStayFree) {
  MW& w = MW::Instance();
  CGraph& pane = *w.CGraph0();
  const auto bars = [&pane] {
    return std::vector<QRect>{QRect(pane.SBV()->mapToGlobal(QPoint(0, 0)), pane.SBV()->size()),
                              QRect(pane.SBH()->mapToGlobal(QPoint(0, 0)), pane.SBH()->size())};
  };
  const QSize size = SeenTool().size();
  {
    SCOPED_TRACE("1600 x 1000");
    const QRect screen(0, 0, 1600, 1000);
    w.setGeometry(screen.left() + 20, screen.top() + 20, screen.width() - 100, screen.height() - 50);
    QApplication::processEvents();
    const QPoint over = ToolWindowPlace::OverDrawing(w.DrawingOnScreen(), size);
    const std::vector<std::vector<QRect>> open = {{}, {QRect(over, QSize(300, 200))}};
    for (const std::vector<QRect>& avoid : open) {
      const std::optional<QPoint> at = ToolWindowPlace::Choose(screen, w.frameGeometry(), size, over, avoid);
      ASSERT_TRUE(at.has_value());
      if (avoid.empty()) EXPECT_EQ(*at, over);
      const QRect tool(*at, size);
      EXPECT_TRUE(screen.contains(tool));
      for (const QRect& bar : bars()) EXPECT_FALSE(tool.intersects(bar)) << at->x() << "," << at->y();
    }
    // The up arrow in particular: the bar's top square.
    const QRect up(bars()[0].topLeft(), QSize(bars()[0].width(), bars()[0].width()));
    EXPECT_FALSE(QRect(over, size).intersects(up));
    EXPECT_EQ(over.x() + size.width(), bars()[0].left());
  }
  {
    SCOPED_TRACE("the screen of the test");
    w.setGeometry(WindowFrames::ScreenOf(w).adjusted(10, 40, -10, -10));
    QApplication::processEvents();
    PutToolWindow(false);
    const QRect tool = SeenTool();
    for (const QRect& bar : bars()) EXPECT_FALSE(tool.intersects(bar)) << tool.x() << "," << tool.y();
  }
}

// A click on the main window brings it over the log window: the tool
// window, which stepped aside for the log window, is back at its place at
// once, whether the program's or the user's; a click on the log window
// brings that in front again, and the tool window steps aside again.
TEST_F(ToolWindowAside, BehindTheMainWindowTheLogWindowLeavesTheToolWindowItsPlace) {
  MW& main = MW::Instance();
  Hint& h = Hint::Instance();
  for (const bool usersPlace : {false, true}) {
    SCOPED_TRACE(usersPlace ? "the user's place" : "the program's place");
    PutToolWindow(usersPlace);
    const QRect before = h.geometry();
    const QRect home = SeenTool();
    main.activateWindow();
    QApplication::processEvents();
    Choose("MenuVisuLog");
    QApplication::processEvents();
    LogWindow* w = LogWindow::Instance();
    ASSERT_TRUE(w && w->isVisible());
    // The user drags the log window over the tool window's place.
    if (!Seen(*w).intersects(home)) {
      w->move(home.topLeft() - QPoint(w->width() / 2, 0));
      QApplication::processEvents();
    }
    ASSERT_TRUE(Seen(*w).intersects(home));
    EXPECT_FALSE(SeenTool().intersects(Seen(*w))) << "the tool window steps aside for the log window";

    // A click on the drawing: the window system activates the main window
    // and the click reaches the canvas.
    main.activateWindow();
    Click({300, 300});
    QApplication::processEvents();
    EXPECT_EQ(h.geometry(), before) << "back at its place while the log window is behind";
    EXPECT_TRUE(h.isVisible());

    // A click on the listing brings the log window in front again.
    w->activateWindow();
    QTest::mouseClick(w->EFLog()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_FALSE(SeenTool().intersects(Seen(*w))) << "aside again for the log window in front";

    w->hide();
    QApplication::processEvents();
    EXPECT_EQ(h.geometry(), before);
    EXPECT_EQ(h.UserPlaced(), usersPlace);
  }
}
