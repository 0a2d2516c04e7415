#include "app/QuilloraApplication.h"

#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/QtPrinterSetup.h"
#include "app/QtShell.h"
#include "app/ScriptRunner.h"
#include "app/SplashScreen.h"
#include "document/RecoveryCopy.h"
#include "hover/PageSetup.h"
#include "platform/MemoryShortage.h"
#include "render/DisplayList.h"

#include <QTimer>
#include <cstdlib>
#include <new>

QuilloraApplication::QuilloraApplication(int& argc, char** argv) : QApplication(argc, argv), shell_(new QtShell) {
  setOrganizationName("Morvane");
  setApplicationName("Quillora");
  setApplicationVersion(QUILLORA_VERSION);
  // The main window's close box decides whether the program quits.
  setQuitOnLastWindowClosed(false);
  shell_->parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
  shell_->onAdjustMenus = [] { App::AdjustMenus(); };
  ShellModule::Install(shell_);
  QtPrinterSetup::InstallAsPlatform();
  // A scroll is shown at once, what the painted margin lacks filled after.
  DisplayList::FillScrollsAfterwards(true);
  connect(this, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      App::Event_Activate();
    else if (state == Qt::ApplicationInactive)
      App::Event_Deactivate();
  });
}

QuilloraApplication::~QuilloraApplication() {
  App::PtrSp.reset();  // the printer goes before the application
  ShellModule::Install(nullptr);
  delete shell_;
}

bool QuilloraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    MemoryShortage::Note();
    return false;
  }
}

void QuilloraApplication::EndNow(int code) {
  // The copy being written reaches the disk; the files and the folder's lock
  // go with the program's statics, the windows with the process.
  RecoveryCopy::Finish();
  std::exit(code);
}

void QuilloraApplication::Open() {
  const QStringList args = arguments();
  const QStringList script = ScriptRunner::ScriptOf(args);
  ScriptRunner::QueueAnswers(script, *shell_);
  App::Startup();
  App::Event_Open();
  // Linux hands documents over on the command line only; a scripted run
  // opens it too, before its script.
  const QString document = args.size() > 1 && args.at(1) != "--script" ? args.at(1) : QString();
  if (!script.isEmpty()) {
    QTimer::singleShot(0, this, [script, document] {
      // Laid out first, as the script's run would: the document is drawn
      // once, at the canvas's size.
      if (!document.isEmpty()) {
        ScriptRunner::LayOut();
        App::Event_OpenDocument(document);
      }
      ScriptRunner::Run(script);
    });
    return;
  }
  // Opened once the main window shows: opened while it waits behind the
  // splash screen, the drawing would be drawn once for a canvas not yet
  // laid out and again at its real size.
  if (!document.isEmpty())
    SplashScreen::Instance().AfterShowingTheWindow([document] { App::Event_OpenDocument(document); });
}
