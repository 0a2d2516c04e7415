/*
 * Connects a shell to the dialogs' windows, then gives the log window the callbacks it needs to
 * reach the rest of the program. The dialogs register on whatever shell is passed, but the main
 * window lookup and the report display are set up only when that shell is a QtShell.
 */
#include "app/AppDialogs.h"

#include "app/AboutDlg.h"
#include "app/App_System.h"
#include "app/QtShell.h"
#include "controls/ModalDialog.h"
#include "listing/ui/LogWindow.h"
#include "document/PreferencesFile.h"

#include "animation/ui/DlgAnimation.h"
#include "commands/ui/DlgAskForText.h"
#include "commands/ui/DlgLock.h"
#include "constructions/ui/DlgAskAngleDivide.h"
#include "editing/ui/DlgAskStiffness.h"
#include "inspector/ui/DlgInspector.h"
#include "pictures/ui/DlgAdjustPict.h"
#include "pictures/ui/DlgAskForBkImage.h"
#include "pictures/ui/DlgAskForPict.h"
#include "pictures/ui/DlgBkColorChoice.h"
#include "preferences/ui/DlgParamGene.h"
#include "preferences/ui/PrefsDlg.h"
#include "style/ui/DlgStrokeStyle.h"
#include "update/ui/UpdateDlg.h"
#include "update/ui/WLoadUpdate.h"
#include "view/ui/DlgAskPaperSize.h"
#include "view/ui/DlgAskScale.h"
#include "view/ui/DlgAskTransForm.h"
#include "view/ui/WZoom.h"

void AppDialogs::RegisterAll(Shell& shell) {
  // One line per dialog.
  DlgAskAngleDivide::RegisterDialog(shell);
  WZoom::RegisterDialog(shell);
  DlgAskForText::RegisterDialog(shell);
  DlgLock::RegisterDialog(shell);
  DlgAdjustPict::RegisterDialog(shell);
  DlgAskForPict::RegisterDialog(shell);
  DlgAskForBkImage::RegisterDialog(shell);
  DlgBkColorChoice::RegisterDialog(shell);
  DlgAskScale::RegisterDialog(shell);
  DlgAskPaperSize::RegisterDialog(shell);
  DlgAskTransForm::RegisterDialog(shell);
  DlgStrokeStyle::RegisterDialog(shell);
  DlgAskStiffness::RegisterDialog(shell);
  DlgInspector::RegisterDialog(shell);
  DlgAnimation::RegisterDialog(shell);
  UpdateDlg::RegisterDialog(shell);
  WLoadUpdate::RegisterDialog(shell);
  PrefsDlg::RegisterDialog(shell);
  DlgParamGene::RegisterDialog(shell);

  // The log window: the listing, and the drawing-order report.
  QtShell* qt = dynamic_cast<QtShell*>(&shell);
  // With another kind of shell, hooks.mainWindow stays an empty function.
  LogWindow::Hooks hooks;
  // The log window outlives a shell made for a while (a dialog's own): once
  // that shell is gone it is placed without the main window's corner.
  if (qt)
    hooks.mainWindow = [qt, alive = qt->Alive()]() -> QWidget* {
      // The order of the tests matters: qt is a raw pointer that does not keep the shell alive, so
      // it may be read only once alive shows that the shell still exists. The result is also null
      // while the shell has no parentWindow.
      return !alive.expired() && qt->parentWindow ? qt->parentWindow() : nullptr;
    };
  hooks.help = [] { App::DoHelp(); };
  hooks.preferences = [] { App::DoPrefs(); };
  // Instance is called when the hook runs, not here, so registering does not build the About box.
  hooks.about = [] { ModalDialog::Show(AboutDlg::Instance()); };
  // The hooks are moved away here, so each one must be set before this line.
  LogWindow::Register(std::move(hooks));
  if (qt) qt->onShowLog = [](const QString& report) {
    if (LogW::TheView) LogW::TheView->ShowReport(report);
  };
}
