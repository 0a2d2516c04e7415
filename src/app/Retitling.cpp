#include "app/Retitling.h"

#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "app/Tools.h"
#include "commands/ui/DlgAskForText.h"
#include "commands/ui/DlgLock.h"
#include "layers/ui/LayerList.h"
#include "strings/GraphModuleTexts.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "update/SparkleModule.h"
#include "update/ui/UpdateDlg.h"
#include "update/ui/WEventLog.h"
#include "update/ui/WLoadUpdate.h"
#include "view/ui/WZoom.h"

#include <QAction>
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
}  // namespace

void App::RegisterRetitling() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using ParlanBasic::LangageStep;
  ParlanBasic::AddLangageHook(LangageStep::ShellTitles, [] {
    RetitleMenus(ParlanBasic::TextTable());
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
  });
}
