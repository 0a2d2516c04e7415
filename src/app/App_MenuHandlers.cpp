// The 59 menu commands, each registered under its item's name.
#include "app/AboutDlg.h"
#include "document/FileCommands.h"
#include "app/App_Menus.h"
#include "app/App_System.h"
#include "app/MW.h"
#include "app/ToolWindowPlacing.h"
#include "app/MainMenuBar.h"
#include "animation/AnimationCommands.h"
#include "model/animation/AnimationTable.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "render/HoverState.h"
#include "canvas/ui/Hint.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ViewSwitches.h"
#include "controls/ModalDialog.h"
#include "model/GraphModuleDefaults.h"
#include "hover/PageSetup.h"
#include "document/PrintCommands.h"
#include "document/RecentFiles.h"
#include "document/UndoModule.h"
#include "platform/DoubleToInt.h"
#include "layers/ui/LayerList.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "listing/LogCommand.h"
#include "pictures/BackgroundCommands.h"
#include "document/PreferencesFile.h"
#include "strings/ParlanCanvasContainer.h"
#include "style/StyleCommand.h"
#include "update/SparkleModule.h"
#include "view/PaperUnits.h"
#include "hover/DisplayUnits.h"
#include "view/ViewCommands.h"
#include "platform/MenuUpdates.h"

#include <QAction>
#include <QLabel>

namespace App {
namespace {
namespace P = ParlanCanvasContainer;
using namespace CGraphModule;

// The undo step of a command that changes the drawing, labelled with the
// text its item shows now, taken before the command acts.
void RecordUndoStep(const char* itemName) {
  const QAction* item = MainMenuBar::Item(QString::fromLatin1(itemName));
  UndoModule::StoreCommandForUndo(item ? item->text() : QString());
}

// The undo step of a centring, labelled with its submenu's words and its
// item's ("Center the drawing in all layers"): the item's alone ("in all
// layers") says nothing.
void RecordCentringStep(const QString& where) {
  QString centre = P::MenuCenter;
  while (centre.endsWith('.')) centre.chop(1);
  UndoModule::StoreCommandForUndo(centre.trimmed() + ' ' + where);
}

bool Tool(const char* name) {
  DoToolMenu(QString::fromLatin1(name));
  return true;
}

bool DisplayUnit(int32_t unit) {
  DoIdle();
  UnitDisplay = unit;
  ResetVisuCheck();
  return true;
}

// A switch that writes its own item's text: the hide text while it is on.
bool ToggleWithText(bool& flag, const char* itemName, const QString& hideText, const QString& showText) {
  flag = !flag;
  MainMenuBar::SetText(QString::fromLatin1(itemName), flag ? hideText : showText);
  return true;
}

bool ShowInfosWindow() {
  Hint& hint = Hint::Instance();
  MW::Instance().PlaceHint();
  hint.STPathOn()->setText(QString());
  DoIdle();
  ToolWindowPlacing::Show();
  ResetToolsCheck();
  return true;
}

bool BackgroundColour() {
  RecordUndoStep("MenuBkColor");
  TCanvas& canvas = LiveCanvas();
  QColor colour = canvas.BackgroundColor;
  if (LayerModule::ChooseBackgroundColour(colour)) {
    canvas.BackgroundColor = colour;
    // The colour shows only without a background picture in front of it.
    LayerModule::BackGroundPicture.reset();
    LayerModule::Current().AddModif();
  }
  canvas.UpdateDrawing();
  return true;
}

bool PaperSize() {
  RecordUndoStep("MenuCroppingItem");
  const TCanvas& canvas = LiveCanvas();
  const double W = canvas.CSInitRect.Width(), H = canvas.CSInitRect.Height(), S = UsableScale();
  PaperSizeRequest request;
  request.SelectedUnit = 2;
  request.KeepRatio = true;
  request.WinMM = W * S;
  request.HinMM = H * S;
  request.Ratio = H > 0 ? W / H : 1.0;
  request.PaperUnit = Unit;
  request.MMPerPixel = S;
  request.RatioFormat = UserFormat;
  if (!AskPaperSize(request)) return true;
  PaperUnits::HoldToReadableSize(request.WinMM, request.HinMM, S);
  ChangePaperSize(ToInt32(request.WinMM / S), ToInt32(request.HinMM / S));
  return true;
}

std::vector<MenuHandlerEntry> BuildHandlers() {
  std::vector<MenuHandlerEntry> h;
  auto add = [&h](const char* name, MenuHandler handler) { h.push_back({QString::fromLatin1(name), std::move(handler)}); };
  add("AidePreferences", [] { DoPrefs(); return true; });
  add("AideApropos", [] {
    ModalDialog::Show(AboutDlg::Instance());
    return false;
  });
  add("FilePrtOptions", [] {
    // Its undo step is taken once the paper is known to change.
    PrinterSetUp();
    return false;
  });
  add("AideHelp", [] { DoHelp(); return true; });
  add("MenuShowHideTools", [] { return false; });
  for (int n : {2, 0, 1, 3, 4, 5, 6, 7, 8, 9}) {
    const std::string name = "SubMenu" + std::to_string(n);
    add(name.c_str(), [n] { OpenRecentModule::DoMenuRecents(n); return true; });
  }
  add("MenuItemSuppress", [] {
    OpenRecentModule::InitRecents();
    WritePreferences();
    AdjustMenus();
    return true;
  });
  add("MenuCheckUpdate", [] { SparkleModule::VerifieMiseAJour(); return true; });
  add("MenuPrint", [] {
    LayerModule::StopAnimatedObjects();
    DoPrintImage(CGraphModule::LiveCanvas());
    return true;
  });
  add("MenuPoint", [] { return Tool("MenuPoint"); });
  add("MenuSegment", [] { return Tool("MenuSegment"); });
  add("MenuPolygone", [] { return Tool("MenuPolygone"); });
  add("VisuInfos", ShowInfosWindow);
  add("VisuPaper", [] { return DisplayUnit(2); });
  add("VisuScreen", [] { return DisplayUnit(1); });
  add("VisuShowAll", [] {
    DoIdle();
    ExecShowHide();
    LiveCanvas().UpdateDrawing();
    return true;
  });
  add("VisuUser", [] { return DisplayUnit(0); });
  add("MenuCirclePos", [] { return Tool("MenuCirclePos"); });
  add("MenuCircleNeg", [] { return Tool("MenuCircleNeg"); });
  add("MenuEllipsePos", [] { return Tool("MenuEllipsePos"); });
  add("MenuEllipseNeg", [] { return Tool("MenuEllipseNeg"); });
  add("MenuBezier", [] { return Tool("MenuBezier"); });
  add("MenuPathBeziers", [] { return Tool("MenuPathBeziers"); });
  add("MenuShowExtrema", [] {
    DoIdle();
    ShowGatedAid(ShowExtrema, !ExtremaShown());
    UpdateShowHide();
    LiveCanvas().UpdateDrawing();
    return true;
  });
  add("MenuLayerGestion", [] { DoMenuLayer(); return true; });
  add("MenuVisuLog", [] { DoVisuLog(); return true; });
  add("MenuChangeScale", [] {
    RecordUndoStep("MenuChangeScale");
    DoMenuChangeScale();
    return true;
  });
  add("MenuShowDefTools", [] {
    ShowGatedAid(ShowDefTools, !DefToolsShown());
    UpdateShowHide();
    LiveCanvas().UpdateDrawing();
    return true;
  });
  add("MenuShowDrawingTools", [] {
    ToggleWithText(ShowDrawingTools, "MenuShowDrawingTools", P::MenuHideDrawingToolsText, P::MenuShowDrawingToolsText);
    LiveCanvas().UpdateDrawing();
    return true;
  });
  add("MenuShowPoints", [] {
    ShowGatedAid(ShowPoints, !PointsShown());
    UpdateShowHide();
    LiveCanvas().UpdateDrawing();
    return true;
  });
  add("MenuCenterCurLayer", [] {
    RecordCentringStep(P::MenuCenterCurLayer);
    DoMenuCenter(false);
    return true;
  });
  add("MenuCenterAllLayers", [] {
    RecordCentringStep(P::MenuCenterAllLayers);
    DoMenuCenter(true);
    return true;
  });
  add("MenuCroppingItem", PaperSize);
  add("MenuSavePictJPG", [] { DoSavePictureJPG(CGraphModule::LiveCanvas()); return true; });
  add("MenuBkColor", BackgroundColour);
  add("MenuBkImage", [] {
    RecordUndoStep("MenuBkImage");
    LayerModule::SelectBkImage();
    return true;
  });
  add("MenuBkPattern", [] {
    RecordUndoStep("MenuBkPattern");
    LayerModule::SelectPatternImage();
    return true;
  });
  add("MenuSavePictPNG", [] { DoSavePicturePNG(CGraphModule::LiveCanvas()); return true; });
  add("MenuSelectionMultiple", [] { return Tool("MenuSelectionMultiple"); });
  add("MenuDeleteAll", [] {
    RecordUndoStep("MenuDeleteAll");
    DeleteAnimations();
    AdjustMenus();
    DoDeletAllAndAsk(true);
    return true;
  });
  add("MenuSaveMetafile", [] { DoMenuSaveMetafile(); return true; });
  add("MenuOpenMetafile", [] { DoMenuOpenMetafile(); return true; });
  add("MenuSaveAsMetafile", [] { DoMenuSaveAsMetafile(); return true; });
  add("MenuNew", [] {
    DoMenuNew();
    Hint::Instance().STNbrUndo()->setText(QString());
    return true;
  });
  add("MenuStyle", [] { DoMenuStyle(); return true; });
  add("MenuStopAnimation", [] { LayerModule::StopAnimatedObjects(); return true; });
  add("MenuStartAnimation", [] { LayerModule::StartAnimatedObjects(); return true; });
  add("MenuDeleteAnimations", [] {
    RecordUndoStep("MenuDeleteAnimations");
    DeleteAnimations();
    // The document lost its animations: quitting asks before that is lost.
    LayerModule::Current().AddModif();
    AdjustMenus();
    return true;
  });
  add("MenuShowPtPartner", [] {
    return ToggleWithText(ShowCompagnonPoint, "MenuShowPtPartner", P::StrHidePartnerPoint, P::StrShowPartnerPoint);
  });
  add("EditUndo", [] {
    UndoModule::RestoreFromUndo();
    // The drawing read back forgot what the mouse was over: what is under
    // the still mouse now is marked and described at the next round, as a
    // move would.
    if (CGraph* graph = MW::Instance().CGraph0(); graph && graph->Cnvs()) graph->Cnvs()->FollowMouseSoon();
    return true;
  });
  return h;
}

std::vector<MenuHandlerEntry>& Registry() {
  static std::vector<MenuHandlerEntry> handlers;
  return handlers;
}
}  // namespace

void ApplicationAddMenuHandlers() {
  if (Registry().empty()) Registry() = BuildHandlers();
}

const std::vector<MenuHandlerEntry>& MenuHandlers() { return Registry(); }

std::optional<bool> DoMenu(const QString& name) {
  // A command brings the menus up to date once, at its end, however many
  // elements it adds or removes.
  MenuUpdates::Scope menus;
  for (const MenuHandlerEntry& entry : Registry())
    if (entry.name == name) return entry.handler();
  return std::nullopt;
}

void Quit() { MW::Instance().close(); }

}  // namespace App
