// The menus' state and the menu commands, on the opened program.
#include "opened_program.h"

#include "model/animation/TAnim.h"
#include "app/AboutDlg.h"
#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "render/HoverState.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ViewSwitches.h"
#include "model/ModifiedIndicator.h"
#include "model/elements/ConicOrientation.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "hover/DisplayUnits.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <map>
#include <string>

using namespace CGraphModule;

namespace {
QAction* Item(const char* name) { return MainMenuBar::Item(name); }
// This is the action's own flag, which can be read while its menu is closed.
bool Visible(const char* name) { return Item(name)->isVisible(); }

class MenuState : public OpenedProgram {
protected:
  // The items whose visibility follows the drawing, as AdjustMenus leaves them.
  std::map<std::string, bool> Shown() {
    // Updated first, so that the map shows the drawing as it is now and not as it was at the last
    // update.
    App::AdjustMenus();
    std::map<std::string, bool> shown;
    for (const char* name : {"MenuOpenMetafile", "MenuOpenRecent", "MenuSaveMetafile", "MenuSaveAsMetafile",
                             "MenuSavePict", "UntitledSeparator9", "MenuPrint", "MenuDeleteAll",
                             "MenuSelectionMultiple", "EditUndo", "UntitledMenu1", "MenuStartAnimation",
                             "MenuStopAnimation", "MenuDeleteAnimations"})
      shown[name] = Visible(name);
    return shown;
  }
  // Returns the point's slot in the current layer. In a new drawing the first two calls give 0 and
  // 1, the numbers used for the segment below.
  static int32_t APoint(double x, double y) { return LayerModule::Current().AddPoint(x, y, Point | Standard); }
};

// Save follows the first flag, erase all the third, and the five items that need something drawn
// follow the second. The rest is fixed for a drawing without undo steps or animations. The names
// must be the same fourteen as in Shown, because the two maps are compared whole.
std::map<std::string, bool> Expect(bool save, bool image, bool eraseAll) {
  return {{"MenuOpenMetafile", true}, {"MenuOpenRecent", false}, {"MenuSaveMetafile", save},
          {"MenuSaveAsMetafile", image}, {"MenuSavePict", image}, {"UntitledSeparator9", image},
          {"MenuPrint", image}, {"MenuDeleteAll", eraseAll}, {"MenuSelectionMultiple", image},
          {"EditUndo", false}, {"UntitledMenu1", false}, {"MenuStartAnimation", false},
          {"MenuStopAnimation", false}, {"MenuDeleteAnimations", false}};
}
}  // namespace

TEST_F(MenuState, FollowsAnEmptyAPointsOnlyAndAFullDrawing) {
  EXPECT_EQ(Shown(), Expect(false, false, false));
  EXPECT_EQ(Item("EditUndo")->text(), QString("Undo (0)"));

  APoint(10, 10);
  APoint(20, 20);
  EXPECT_TRUE(App::SomeThingHasChanged);
  // Points alone can be saved and erased but give nothing to print or export, so only the middle
  // flag stays false.
  EXPECT_EQ(Shown(), Expect(true, false, true));

  TLayer& L = LayerModule::Current();
  L.AddSegment(0, 1, Segment | Standard);
  EXPECT_EQ(Shown(), Expect(true, true, true));
  // Saved: Save goes, Save As stays.
  ModifIndicatorReset();
  EXPECT_EQ(Shown(), Expect(false, true, true));
  // Pictures of the menus for looking at, made only on request; nothing is checked here. Each menu
  // is popped up and its events are run before the grab, so that it is laid out as on screen.
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
    for (const char* menu : {"FichierMenu", "EditMenu", "MenuTools", "MenuVisu", "AideMenu", "VisuHide"}) {
      QMenu* shown = MainMenuBar::Menu(menu);
      shown->popup(QPoint(0, 0));
      QApplication::processEvents();
      shown->grab().save(QDir::temp().filePath(QString("quillora-menu-%1.png").arg(menu)));
      shown->hide();
    }
  }
}

TEST_F(MenuState, UndoCountAnimationsAndPartnerText) {
  // Only the counter is set, with no steps behind it, so it goes back to 0 before anything could
  // try to undo.
  UndoModule::NbrTempoUndo = 3;
  App::AdjustMenus();
  EXPECT_TRUE(Visible("EditUndo"));
  EXPECT_TRUE(Visible("UntitledMenu1"));
  EXPECT_EQ(Item("EditUndo")->text(), QString("Undo (3)"));
  UndoModule::NbrTempoUndo = 0;

  TLayer& L = LayerModule::Current();
  // One entry in the list, with the index at its slot 0, is enough for the menus to offer starting
  // and deleting.
  L.AnimatedObject.push_back(std::make_shared<TAnim>());
  L.AnimatedObjectIndex = 0;
  App::AdjustMenus();
  EXPECT_TRUE(Visible("MenuStartAnimation"));
  EXPECT_FALSE(Visible("MenuStopAnimation"));
  EXPECT_TRUE(Visible("MenuDeleteAnimations"));
  // Only the flag changes and nothing really runs: Start and Stop change places. The flag is
  // shared by the whole program, so it is cleared again below.
  LayerModule::AnimationIsLaunched = true;
  App::AdjustMenus();
  EXPECT_FALSE(Visible("MenuStartAnimation"));
  EXPECT_TRUE(Visible("MenuStopAnimation"));
  LayerModule::AnimationIsLaunched = false;

  ShowCompagnonPoint = true;
  App::AdjustMenus();
  EXPECT_EQ(Item("MenuShowPtPartner")->text(), ParlanCanvasContainer::StrHidePartnerPoint);
  // Its own command changes the switch and the text, nothing else.
  EXPECT_EQ(App::DoMenu("MenuShowPtPartner"), std::optional<bool>(true));
  // The switch was on, so the command turns it off. The new text is there without another
  // AdjustMenus, so the command sets it itself.
  EXPECT_FALSE(ShowCompagnonPoint);
  EXPECT_EQ(Item("MenuShowPtPartner")->text(), QString("Show the partner point"));
}

TEST_F(MenuState, UnitItemsCheckTheDisplayUnit) {
  // The last row names no item: for a unit that none of the three stands for, all of them must be
  // unchecked.
  const std::pair<int32_t, const char*> cases[] = {{0, "VisuUser"}, {1, "VisuScreen"}, {2, "VisuPaper"}, {7, ""}};
  for (const auto& [unit, checked] : cases) {
    App::UnitDisplay = unit;
    // Takes no argument and goes by UnitDisplay, so the unit is set first.
    App::ResetVisuCheck();
    for (const char* name : {"VisuUser", "VisuScreen", "VisuPaper"})
      EXPECT_EQ(Item(name)->isChecked(), QString(name) == checked) << unit << " " << name;
  }
  // The unit command ends the tool half way first.
  Item("MenuSegment")->trigger();
  ASSERT_EQ(QorCanvasMode, ToolMode::Segment);
  Item("VisuPaper")->trigger();
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(App::UnitDisplay, 2);
  EXPECT_TRUE(Item("VisuPaper")->isChecked());
}

TEST_F(MenuState, ShowHideSwitchesAndTheirTexts) {
  // After start every aid is hidden at once, points and definition tools
  // left on; the items say what the canvas shows, so they offer to show.
  EXPECT_FALSE(ShowAll);
  EXPECT_FALSE(ShowDrawingTools);
  EXPECT_TRUE(ShowPoints);
  EXPECT_EQ(Item("VisuShowAll")->text(), QString("Show all"));
  EXPECT_EQ(Item("MenuShowPoints")->text(), QString("Show Points"));
  ShowDrawingTools = true;
  // Two runs bring ShowAll back to false, and the drawing tools turned on by hand just before are
  // hidden along with the rest.
  App::ExecShowHide();
  App::ExecShowHide();
  EXPECT_FALSE(ShowAll);
  EXPECT_FALSE(ShowDrawingTools);
  Item("VisuShowAll")->trigger();
  EXPECT_TRUE(ShowAll);
  EXPECT_EQ(Item("VisuShowAll")->text(), QString("Hide all"));
  EXPECT_EQ(Item("MenuShowDrawingTools")->text(), QString("Hide Drawings Tools"));
  Item("MenuShowDefTools")->trigger();
  EXPECT_FALSE(ShowDefTools);
  EXPECT_EQ(Item("MenuShowDefTools")->text(), QString("Show Definition Tools"));
  Item("MenuShowExtrema")->trigger();
  EXPECT_TRUE(ShowExtrema);
  EXPECT_EQ(Item("MenuShowExtrema")->text(), QString("Hide Extrema"));
}

// Dispatch goes by name: in French the same items reach the same commands.
// A tool item chosen twice switches its tool on and off; every tool but the
// point takes an undo step when it starts, none when it ends.
TEST_F(MenuState, ToolCommandsByNameInEitherLanguage) {
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  // Steps are counted from here, so the test doesn't depend on how many the program has at its
  // start.
  const int32_t before = UndoModule::NbrTempoUndo;
  Item("MenuSegment")->trigger();
  EXPECT_EQ(QorCanvasMode, ToolMode::Segment);
  EXPECT_EQ(LastStroreForUndoMessage, QString("Annuler jusqu'avant Segment"));
  Item("MenuSegment")->trigger();
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  // Two clicks, one step: the first started the tool and took it, the second only ended the tool.
  EXPECT_EQ(UndoModule::NbrTempoUndo, before + 1);
  Item("MenuPoint")->trigger();
  Item("MenuPoint")->trigger();
  EXPECT_EQ(UndoModule::NbrTempoUndo, before + 1);
  Item("MenuEllipseNeg")->trigger();
  EXPECT_EQ(QorCanvasMode, ToolMode::Ellipse);
  // Both ellipse items use the one Ellipse mode; this flag tells them apart, and it is false for
  // the Neg item.
  EXPECT_FALSE(TrigoOrientation);
  App::AdjustMenus();
  EXPECT_TRUE(Item("MenuEllipseNeg")->isChecked());
  // The entry MenuEllipse is checked together with the variant chosen.
  EXPECT_TRUE(Item("MenuEllipse")->isChecked());
  EXPECT_FALSE(Item("MenuSegment")->isChecked());
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

TEST_F(MenuState, BackgroundColourCommand) {
  TCanvas& canvas = LiveCanvas();
  const int32_t before = UndoModule::NbrTempoUndo;
  // The answers are used in order, one for each colour dialog: the invalid colour is a cancel, the
  // second a real choice.
  shell.colours = {QColor(), QColor(10, 200, 30)};
  Item("MenuBkColor")->trigger();  // cancelled
  // The undo step is taken even when the dialog is cancelled, while the colour and the changed
  // flag stay as they were.
  EXPECT_EQ(UndoModule::NbrTempoUndo, before + 1);
  EXPECT_EQ(canvas.BackgroundColor, QColor(Qt::white));
  EXPECT_FALSE(App::SomeThingHasChanged);
  // A picture is put in place so that the next choice can be seen to remove it: a chosen colour
  // replaces the background picture.
  LayerModule::BackGroundPicture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  Item("MenuBkColor")->trigger();
  EXPECT_EQ(canvas.BackgroundColor, QColor(10, 200, 30));
  EXPECT_EQ(LayerModule::BackGroundPicture, nullptr);
  EXPECT_TRUE(LayerModule::Current().Modified);
  // The first dialog opened with the background colour of that moment, which was still white.
  EXPECT_EQ(shell.coloursOffered.front(), QColor(Qt::white));
}

TEST_F(MenuState, HelpAboutAndThePaletteItem) {
  EXPECT_EQ(App::DoMenu("AideHelp"), std::optional<bool>(true));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, QString("Help is not available for this program."));
  EXPECT_EQ(shell.messages[0].code, 64);
  EXPECT_TRUE(shell.messages[0].title.isEmpty());

  bool shown = false;
  // Run gives a reference to the function that runs modal dialogs, so it can be replaced. This one
  // doesn't wait for a user: it shows the dialog, notes whether it is the About box and clicks OK
  // at once.
  ModalDialog::Run() = [&shown](QDialog& dialog) {
    dialog.show();
    shown = &dialog == &AboutDlg::Instance();
    AboutDlg::Instance().PBOk()->click();
  };
  // The handler ran and answered false, which is not the empty result of a name without a handler.
  EXPECT_EQ(App::DoMenu("AideApropos"), std::optional<bool>(false));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(AboutDlg::Instance().isVisible());
  EXPECT_EQ(App::DoMenu("MenuShowHideTools"), std::optional<bool>(false));
  EXPECT_FALSE(Visible("MenuShowHideTools"));
}

// Erase all with unsaved changes, answered Cancel: the undo step is taken
// and the drawing stays. New answered No clears it and empties the undo line.
TEST_F(MenuState, EraseAllAndNewAskFirst) {
  APoint(5, 5);
  const int32_t before = UndoModule::NbrTempoUndo;
  // One answer for each question, in order: Cancel goes to erase all, No to New.
  shell.answers = {CancelPressed, NoPressed};
  Item("MenuDeleteAll")->trigger();
  EXPECT_EQ(UndoModule::NbrTempoUndo, before + 1);
  EXPECT_FALSE(LayerModule::IsDrawingEmpty());
  Item("MenuNew")->trigger();
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
  EXPECT_FALSE(App::SomeThingHasChanged);
  EXPECT_TRUE(Hint::Instance().STNbrUndo()->text().isEmpty());
  // Exactly two questions, so each command asked once.
  EXPECT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].code, 51);
  EXPECT_EQ(shell.messages[0].title, QString("Warning!"));
}

// Menus brought up to date with no undo step hide Undo; the next program of
// the same run shows the menus as the first did, and Ctrl+Z there takes its
// step back.
TEST_F(MenuState, TheNextProgramOfTheRunShowsTheMenusAsTheFirstDid) {
  // The hidden names are joined into one string, so that a failed comparison prints which items
  // differ.
  const auto hidden = [] {
    std::string names;
    for (const auto& [name, shown] : MenuItemsShown())
      if (!shown) names += name.toStdString() + " ";
    return names;
  };
  // Taken before any update, as the program shows its menus right after it opens.
  const std::string first = hidden();
  App::AdjustMenus();
  // Makes sure that Undo really is hidden before the program closes; otherwise the comparison
  // after the reopening would prove nothing.
  ASSERT_FALSE(Visible("EditUndo"));
  // Closes this program and opens the next within one test. The framework's own SetUp before and
  // TearDown after still pair up with these two calls.
  TearDown();
  SetUp();
  EXPECT_EQ(hidden(), first);
  APoint(5, 5);
  const int32_t before = UndoModule::NbrTempoUndo;
  // A cancelled erase all is a short way to get exactly one undo step, since it takes the step
  // before the answer counts.
  shell.answers = {CancelPressed};
  Item("MenuDeleteAll")->trigger();
  ASSERT_EQ(UndoModule::NbrTempoUndo, before + 1);
  // Qt delivers window shortcuts only in the active window, so the main window is activated before
  // the key is sent.
  MW::Instance().activateWindow();
  QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  // The count is back where it was, so the key reached the Undo command although the last program
  // had ended with that item hidden.
  EXPECT_EQ(UndoModule::NbrTempoUndo, before);
}
