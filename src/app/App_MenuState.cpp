// The menus' state: what is shown, the Undo count, the check marks.
#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "canvas/ui/Hint.h"
#include "render/HoverState.h"
#include "canvas/ToolSigns.h"
#include "model/ViewSwitches.h"
#include "model/ModifiedIndicator.h"
#include "document/RecentFiles.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/MenuUpdates.h"
#include "strings/ParlanCanvasContainer.h"
#include "hover/DisplayUnits.h"

#include <QAction>
#include <algorithm>

namespace {
void Show(const char* name, bool visible) {
  if (QAction* item = MainMenuBar::Item(QString::fromLatin1(name))) item->setVisible(visible);
}
bool Shown(const char* name) {
  const QAction* item = MainMenuBar::Item(QString::fromLatin1(name));
  return item && item->isVisible();
}
void Check(const QString& name, bool checked) {
  if (QAction* item = MainMenuBar::Item(name)) item->setChecked(checked);
}
}  // namespace

void App::SetStateTexts() {
  namespace P = ParlanCanvasContainer;
  MainMenuBar::SetText("EditUndo", P::EditUndoText + " (" + QString::number(UndoModule::NbrTempoUndo) + ")");
  MainMenuBar::SetText("MenuShowPtPartner",
                       CGraphModule::ShowCompagnonPoint ? P::StrHidePartnerPoint : P::StrShowPartnerPoint);
}

void App::AdjustMenus() {
  namespace P = ParlanCanvasContainer;
  // Within a command of many elements, or during a drag, once at its end.
  if (MenuUpdates::Postpone(&App::AdjustMenus)) return;
  LayerModule::GlobalDrawingStatistics();
  const bool image = CGraphModule::GlobalImageExist;
  Show("MenuOpenMetafile", true);
  Show("MenuOpenRecent", OpenRecentModule::NbrRecents > 0);
  Show("MenuSaveMetafile", SomeThingHasChanged);
  Show("MenuSaveAsMetafile", image);
  Show("MenuSavePict", image);
  Show("UntitledSeparator9", Shown("MenuSavePict"));
  Show("MenuPrint", image);
  Show("MenuDeleteAll", !LayerModule::IsDrawingEmpty());
  Show("MenuSelectionMultiple", image);
  Show("EditUndo", UndoModule::NbrTempoUndo > 0);
  Show("UntitledMenu1", Shown("EditUndo"));
  SetStateTexts();
  const bool animations = LayerModule::gNbrAnimations > 0;
  Show("MenuStartAnimation", animations && !LayerModule::AnimationIsLaunched);
  Show("MenuStopAnimation", animations && LayerModule::AnimationIsLaunched);
  Show("MenuDeleteAnimations", animations);
  // The recent entries as the list last left them, newest first.
  for (int n = 0; n < OpenRecentModule::kMaxRecents; ++n) {
    const OpenRecentModule::EntryItem& entry = OpenRecentModule::Items[static_cast<size_t>(n)];
    const QString name = QStringLiteral("SubMenu%1").arg(n);
    Show(name.toLatin1().constData(), entry.visible);
    if (entry.visible) MainMenuBar::SetText(name, entry.text);
    Check(name, entry.checked);
  }
  const bool recents = OpenRecentModule::NbrRecents > 0;
  Show("UntitledSeparator", recents);
  Show("MenuItemSuppress", recents);

  // The tool items' check marks and the tool window's document state follow
  // the same changes.
  const std::vector<QString> checked = CGraphModule::CurrentToolSigns().checked;
  for (const QString& name : CGraphModule::ToolItemNames())
    Check(name, std::find(checked.begin(), checked.end(), name) != checked.end());
  const TLayer* layer = LayerModule::CurrentLayer;
  Hint::Instance().ShowDocumentState(SomeThingHasChanged, layer ? layer->Name : QString(), UndoModule::NewestLabel());
}

void App::ResetVisuCheck() {
  Check("VisuUser", false);
  Check("VisuScreen", false);
  Check("VisuPaper", false);
  if (UnitDisplay == 0) Check("VisuUser", true);
  if (UnitDisplay == 1) Check("VisuScreen", true);
  if (UnitDisplay == 2) Check("VisuPaper", true);
}

void App::ExecShowHide() {
  CGraphModule::ShowAll = !CGraphModule::ShowAll;
  CGraphModule::ShowDrawingTools = CGraphModule::ShowAll;
  CGraphModule::UpdateShowHide();
}

void CGraphModule::UpdateShowHide() {
  namespace P = ParlanCanvasContainer;
  MainMenuBar::SetText("VisuShowAll", ShowAll ? P::VisuHideAllText : P::VisuShowAllText);
  // Each item offers the opposite of what the canvas shows, Show all
  // included.
  MainMenuBar::SetText("MenuShowDefTools", DefToolsShown() ? P::MenuHideDefToolsText : P::MenuShowDefToolsText);
  MainMenuBar::SetText("MenuShowPoints", PointsShown() ? P::MenuHidePointsText : P::MenuShowPointstext);
  MainMenuBar::SetText("MenuShowExtrema", ExtremaShown() ? P::MenuHideExtremaText : P::MenuShowExtremaText);
  MainMenuBar::SetText("MenuShowDrawingTools",
                       ShowDrawingTools ? P::MenuHideDrawingToolsText : P::MenuShowDrawingToolsText);
}
