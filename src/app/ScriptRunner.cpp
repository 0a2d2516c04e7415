#include "app/ScriptRunner.h"

#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "app/QtShell.h"
#include "app/App_Events.h"
#include "controls/ModalDialog.h"
#include "document/FileCommands.h"
#include "document/PreferencesFile.h"
#include "preferences/ui/PrefsDlg.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "listing/ListingWriter.h"

#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/ui/Hint.h"
#include "model/ElementNames.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QCursor>
#include <QTimer>
#include <QWheelEvent>

namespace {
// The keys the script holds (its "keys" command) through the mouse's events.
Qt::KeyboardModifiers heldKeys = Qt::NoModifier;

Qt::KeyboardModifiers KeysNamed(const QString& names) {
  Qt::KeyboardModifiers keys = Qt::NoModifier;
  for (const QString& name : names.split('+')) {
    if (name == "alt") keys |= Qt::AltModifier;
    else if (name == "shift") keys |= Qt::ShiftModifier;
    else if (name == "ctrl") keys |= Qt::ControlModifier;
  }
  return keys;
}

QWidget* CanvasControl() { return MW::Instance().CGraph0()->Cnvs(); }

// The mouse comes over the canvas (the window system says so before it
// reports moves) and moves to `at`.
void MoveTo(const QPoint& at) {
  const QPointF here(at);
  // The pointer goes with it: what follows a menu or a dialog looks there.
  QCursor::setPos(CanvasControl()->mapToGlobal(at));
  QEnterEvent enter(here, here, CanvasControl()->mapToGlobal(here));
  QApplication::sendEvent(CanvasControl(), &enter);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), CanvasControl()->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, heldKeys);
  QApplication::sendEvent(CanvasControl(), &move);
}

// A press of the left button at `from` on the canvas control, the mouse
// moved with the button held to `to` in a few steps, and the release: a
// band drawn over empty paper, or a drag of what lies under `from`. Without
// `release`, the button stays held (the drag goes on until the program
// ends).
void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers keys, bool release = true) {
  MoveTo(from);
  auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), CanvasControl()->mapToGlobal(QPointF(at)), button, held, keys);
    QApplication::sendEvent(CanvasControl(), &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  constexpr int kSteps = 4;
  for (int k = 1; k <= kSteps; ++k) {
    send(QEvent::MouseMove, from + (to - from) * k / kSteps, Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  if (release) send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The mouse wheel turned by `notches` at `at` on the canvas control (up
// when positive).
void Wheel(const QPoint& at, int notches) {
  MoveTo(at);
  const QPointF here(at);
  QWheelEvent e(here, CanvasControl()->mapToGlobal(here), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                heldKeys, Qt::NoScrollPhase, false);
  QApplication::sendEvent(CanvasControl(), &e);
}

// A key pressed and released while the canvas control has the focus.
void Key(int key) {
  CanvasControl()->setFocus();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(CanvasControl(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(CanvasControl(), &release);
}

// The preferences dialog as the user runs it: the language popup set to
// `row`, then OK.
void ChoosePreferencesLanguage(int row) {
  ModalDialog::Runner previous = ModalDialog::Run();
  ModalDialog::Run() = [row, previous](QDialog& dialog) {
    auto* prefs = qobject_cast<PrefsDlg*>(&dialog);
    if (!prefs) return previous(dialog);
    prefs->show();
    prefs->PPLangage()->setCurrentIndex(row);
    prefs->PBOk()->click();
  };
  if (QAction* item = MainMenuBar::Item("AidePreferences")) item->trigger();
  ModalDialog::Run() = previous;
}

// What the windows show of the preferences, a line each.
void WriteSettings(const QString& path) {
  QStringList lines;
  if (QAction* file = MainMenuBar::Item("FichierMenu")) lines << "file menu: " + file->text();
  for (int k = 0; k < 10; ++k) {
    const QAction* item = MainMenuBar::Item(QStringLiteral("SubMenu%1").arg(k));
    if (item && item->isVisible()) lines << "recent: " + item->text();
  }
  lines << "window: " + MW::Instance().centralWidget()->palette().color(QPalette::Window).name();
  lines << "graph pane: " + MW::Instance().CGraph0()->GPColor_.name();
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(lines.join('\n').toUtf8() + "\n");
}

// What the windows say of the element under the mouse, a line each.
void WriteHover(const QString& path) {
  QStringList lines;
  const TLayer* layer = LayerModule::CurrentLayer;
  const TObject* hovered = layer ? layer->SelectedObject.get() : nullptr;
  if (hovered && hovered->Type != ~uint64_t{0} && hovered->Index >= 0)
    lines << QStringLiteral("element: %1 #%2").arg(CGraphModule::GetElementName(hovered->Type)).arg(hovered->Index);
  else
    lines << "element: none";
  const Hint& hint = Hint::Instance();
  lines << "description: " + hint.STSelected()->text();
  lines << "position: " + hint.STPathOn()->text();
  lines << QStringLiteral("tool window: %1,%2 %3x%4 %5")
               .arg(hint.frameGeometry().x())
               .arg(hint.frameGeometry().y())
               .arg(hint.frameGeometry().width())
               .arg(hint.frameGeometry().height())
               .arg(hint.isVisible() ? "shown" : "hidden");
  lines << "information line: " + MW::Instance().CGraph0()->STGraphInfos()->text();
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(lines.join('\n').toUtf8() + "\n");
}

// A right click at `at` on the canvas control: the menu that pops up is
// saved as a picture to `picture` (when given) and its item `tag` chosen
// (when there is one).
void ContextClick(const QPoint& at, const QString& tag, const QString& picture) {
  MoveTo(at);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    poll.stop();
    if (!picture.isEmpty()) menu->grab().save(picture);
    if (QAction* item = menu->findChild<QAction*>(tag)) item->trigger();
    menu->close();
  });
  poll.start(10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, CanvasControl()->mapToGlobal(at), heldKeys);
  QApplication::sendEvent(CanvasControl(), &event);
}
}  // namespace

QStringList ScriptRunner::ScriptOf(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf("--script");
  if (at < 0 || at + 1 >= arguments.size()) return {};
  QFile file(arguments.at(at + 1));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void ScriptRunner::QueueAnswers(const QStringList& script, QtShell& shell) {
  for (const QString& line : script) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.size() == 2 && words[0] == "answer") shell.scriptedAnswers.push_back(words[1].toInt());
    if (words.size() >= 2 && words[0] == "log") shell.messageLog = line.section(' ', 1).trimmed();
    if (words.size() == 4 && words[0] == "colour")
      shell.scriptedColours.push_back(QColor(words[1].toInt(), words[2].toInt(), words[3].toInt()));
  }
}

void ScriptRunner::LayOut() {
  // Without a screen the window is laid out only when something paints it:
  // painted once now, the paper stays where the script's clicks expect it.
  MW::Instance().grab();
  QCoreApplication::processEvents();
}

void ScriptRunner::Run(const QStringList& script) {
  LayOut();
  // A script does not wait for the splash screen to go: what the start
  // held back is said first.
  PreferencesFile::TellHeldMessage();
  for (const QString& line : script) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString& command = words[0];
    const QString rest = line.section(' ', 1).trimmed();
    if (command == "menu" && words.size() == 2) {
      if (QAction* item = MainMenuBar::Item(words[1])) item->trigger();
    } else if (command == "click" && (words.size() == 3 || (words.size() == 4 && words[3] == "shift"))) {
      TCanvas& canvas = CGraphModule::LiveCanvas();
      const int x = words[1].toInt(), y = words[2].toInt();
      const Qt::KeyboardModifiers keys = heldKeys | (words.size() == 4 ? Qt::ShiftModifier : Qt::NoModifier);
      if (canvas.Event_MouseDown(x, y, keys)) canvas.Event_MouseUp(x, y, keys);
    } else if (command == "drag" && (words.size() == 5 || (words.size() == 6 && words[5] == "shift"))) {
      Drag(QPoint(words[1].toInt(), words[2].toInt()), QPoint(words[3].toInt(), words[4].toInt()),
           heldKeys | (words.size() == 6 ? Qt::ShiftModifier : Qt::NoModifier));
    } else if (command == "held" && words.size() == 5) {
      // A drag whose button is never let go.
      Drag(QPoint(words[1].toInt(), words[2].toInt()), QPoint(words[3].toInt(), words[4].toInt()), heldKeys, false);
    } else if (command == "keys" && words.size() == 2) {
      heldKeys = KeysNamed(words[1]);
    } else if (command == "key" && words.size() == 2) {
      if (words[1] == "Delete") Key(Qt::Key_Delete);
    } else if (command == "wheel" && words.size() == 4) {
      Wheel(QPoint(words[1].toInt(), words[2].toInt()), words[3].toInt());
    } else if (command == "move" && words.size() == 3) {
      MoveTo(QPoint(words[1].toInt(), words[2].toInt()));
    } else if (command == "context" && words.size() >= 4) {
      ContextClick(QPoint(words[1].toInt(), words[2].toInt()), words[3], words.value(4));
    } else if (command == "windowcolour" && words.size() == 2) {
      MW::Instance().Event_ContextualMenuAction(words[1]);
    } else if (command == "preferences" && words.size() == 2) {
      ChoosePreferencesLanguage(words[1].toInt());
    } else if (command == "save") {
      App::SaveMetafile(rest);
    } else if (command == "settings") {
      WriteSettings(rest);
    } else if (command == "dump") {
      DocumentFile::SaveBytes(rest, DocumentFile::ToBytes());
    } else if (command == "listing") {
      QFile file(rest);
      if (file.open(QIODevice::WriteOnly)) file.write(CGraphModule::MakeDrawingListing().Text().toUtf8());
    } else if (command == "hover") {
      WriteHover(rest);
    } else if (command == "grab") {
      MW::Instance().grab().save(rest);
    } else if (command == "screen") {
      if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(rest);
    } else if (command == "wait" && words.size() == 2) {
      // The timers (the animations' steps among them) run meanwhile.
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < words[1].toInt()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } else if (command == "waitfor") {
      // The event loop runs meanwhile; a minute at most.
      QElapsedTimer clock;
      clock.start();
      while (!QFile::exists(rest) && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } else if (command == "ready") {
      QFile marker(rest);
      marker.open(QIODevice::WriteOnly);
    } else if (command == "quit") {
      QCoreApplication::exit(0);
      return;
    } else if (command == "close") {
      if (!App::DoClose()) {
        QCoreApplication::exit(0);
        return;
      }
    }
    QCoreApplication::processEvents();
  }
}
