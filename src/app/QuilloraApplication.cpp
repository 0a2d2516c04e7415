#include "app/QuilloraApplication.h"

#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/QtShell.h"

QuilloraApplication::QuilloraApplication(int& argc, char** argv) : QApplication(argc, argv), shell_(new QtShell) {
  setOrganizationName("Morvane");
  setApplicationName("Quillora");
  setApplicationVersion(QUILLORA_VERSION);
  // The main window's close box decides whether the program quits.
  setQuitOnLastWindowClosed(false);
  shell_->parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
  shell_->onAdjustMenus = [] { App::AdjustMenus(); };
  ShellModule::Install(shell_);
  connect(this, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      App::Event_Activate();
    else if (state == Qt::ApplicationInactive)
      App::Event_Deactivate();
  });
}

QuilloraApplication::~QuilloraApplication() {
  ShellModule::Install(nullptr);
  delete shell_;
}

void QuilloraApplication::Open() {
  App::Startup();
  App::Event_Open();
  // Linux hands documents over on the command line only.
  const QStringList args = arguments();
  if (args.size() > 1) App::Event_OpenDocument(args.at(1));
}
