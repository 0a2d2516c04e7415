#include "app/Retitling.h"

#include <utility>

#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "app/MW.h"
#include "app/QtTranslations.h"
#include "app/SplashScreen.h"
#include "app/Tools.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/ui/Hint.h"
#include "commands/ui/DlgAskForText.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "commands/ui/DlgLock.h"
#include "layers/ui/LayerList.h"
#include "listing/ui/LogWindow.h"
#include "strings/GraphModuleTexts.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "update/SparkleModule.h"
#include "update/ui/UpdateDlg.h"
#include "update/ui/WEventLog.h"
#include "update/ui/WLoadUpdate.h"
#include "view/ui/WZoom.h"

#include <QAction>
#include <QLabel>
#include <span>

namespace {
// Each text of a string module that is named after a menu item is that
// item's text.
void RetitleMenus(std::span<const Strings::TextSection> sections) {
  for (const Strings::TextSection& section : sections) {
    for (const Strings::TextRow& row : section.rows)
      if (MainMenuBar::Item(QString::fromUtf8(row.name))) MainMenuBar::SetText(QString::fromUtf8(row.name), row.slot());
    for (const Strings::JoinedRow& row : section.joined)
      if (MainMenuBar::Item(QString::fromUtf8(row.name))) MainMenuBar::SetText(QString::fromUtf8(row.name), row.slot());
  }
}
// The splash screen's greeting and invitation, which it shows at start-up.
void RetitleSplash() {
  SplashScreen& splash = SplashScreen::Instance();
  splash.STSplash()->setText(ParlanBasic::StrWelcome + "\n" + App::AppFullName + " !");
  splash.STInfos()->setText(ParlanBasic::StrToStart);
}

// The English and French wordings of a text of the canvas's table.
std::pair<QString, QString> BothWordings(const QString& slot) {
  for (const Strings::TextSection& section : ParlanCanvasContainer::TextTable())
    for (const Strings::TextRow& row : section.rows)
      if (&row.slot() == &slot) return {QString::fromUtf8(row.english), QString::fromUtf8(row.french)};
  return {};
}

// A drawing without a file is named "Untitled" (or "Untitled(Recovered)")
// in the interface language; a drawing of a file keeps its name.
void RenameUntitled() {
  QString& name = CGraphModule::CurrentMetaFileName;
  if (!CGraphModule::CurrentMetaFileFolderItem.isEmpty()) return;
  const auto [untitledEn, untitledFr] = BothWordings(ParlanCanvasContainer::StrCurrentFileName);
  const auto [recoveredEn, recoveredFr] = BothWordings(ParlanCanvasContainer::StrRecupered);
  QString renamed;
  if (name == untitledEn || name == untitledFr)
    renamed = ParlanCanvasContainer::StrCurrentFileName;
  else if (name == untitledEn + '(' + recoveredEn + ')' || name == untitledFr + '(' + recoveredFr + ')')
    renamed = ParlanCanvasContainer::StrCurrentFileName + '(' + ParlanCanvasContainer::StrRecupered + ')';
  if (renamed.isEmpty() || renamed == name) return;
  // The main window's title names the drawing between brackets at start-up
  // and between parentheses afterwards.
  QString title = MW::Instance().windowTitle();
  title.replace('[' + name + ']', '[' + renamed + ']').replace('(' + name + ')', '(' + renamed + ')');
  name = renamed;
  MW::Instance().setWindowTitle(title);
}
}  // namespace

void App::RegisterRetitling() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using ParlanBasic::LangageStep;
  ParlanBasic::AddLangageHook(LangageStep::ShellTitles, [] {
    // Qt's own texts first, so that what the hooks after make reads them.
    QtTranslations::Apply(ParlanBasic::Langage);
    RetitleMenus(ParlanBasic::TextTable());
    RetitleSplash();
    Tools::Instance().setWindowTitle(ParlanBasic::ToolsTitle);
  });
  ParlanBasic::AddLangageHook(LangageStep::ModuleSwitches, [] {
    SparkleModule::SetLangageSparkle();
    MainMenuBar::SetText("MenuCheckUpdate", SparkleModule::MenuCheckUpdateText);
    // The update check's windows are made, hidden, at the first switch and
    // take the language's title and captions at every switch.
    WLoadUpdate::Instance().SetLangage();
    UpdateDlg::Instance().SetLangage();
    WEventLog::Instance().SetLangage();
  });
  ParlanBasic::AddLangageHook(LangageStep::DrawingTitles, [] {
    const Strings::TextSection menus[] = {ParlanCanvasContainer::MenuTexts()};
    RetitleMenus(menus);
    LayerList::Instance().SetTitles();
    RenameUntitled();
  });
  ParlanBasic::AddLangageHook(LangageStep::DrawingTail, [] {
    // The graph module's share: the Print item, the zoom, text and lock
    // dialogs.
    MainMenuBar::SetText("MenuPrint", CGraphModule::MenuPrint);
    WZoom::Instance().SetLangage();
    // The first switch, at start-up, makes the text and lock dialogs.
    DlgAskForText::Instance().SetLangage();
    DlgLock::Instance().SetLangage();
    LayerList::Instance().SetButtonCaptions();
    CGraphModule::UpdateShowHide();
    // What the windows show until the next change of state: the items whose
    // text follows the state, the tool window's help line, the log window.
    SetStateTexts();
    Hint::Instance().SetLangage();
    // The undo line names its step in the new language now, not at the next
    // change.
    const TLayer* layer = LayerModule::CurrentLayer;
    Hint::Instance().ShowDocumentState(SomeThingHasChanged, layer ? layer->Name : QString(), UndoModule::NewestLabel());
    if (LogWindow* log = LogWindow::Instance()) log->ResetLangage();
  });
}
