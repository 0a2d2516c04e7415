#include "app/QuilloraApplication.h"

#include "app/App_Start.h"
#include "app/MW.h"
#include "app/QtShell.h"

QuilloraApplication::QuilloraApplication(int& argc, char** argv) : QApplication(argc, argv), shell_(new QtShell) {
  setOrganizationName("Morvane");
  setApplicationName("Quillora");
  setApplicationVersion(QUILLORA_VERSION);
  shell_->parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
  shell_->onAdjustMenus = [] { MW::Instance().AdjustMenus(); };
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
  App::Event_Open();
  // A document named on the command line is opened as the drawing.
  const QStringList args = arguments();
  if (args.size() > 1) App::OpenDocument(args.at(1));
}
