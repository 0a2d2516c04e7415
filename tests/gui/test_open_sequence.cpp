// The program's open sequence, its splash screen, the About box and the tool
// palette, on the real windows.
#include "opened_program.h"

#include "app/AboutDlg.h"
#include "app/App.h"
#include "document/FileCommands.h"
#include "app/App_System.h"
#include "app/MainMenuBar.h"
#include "app/Tools.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ViewSwitches.h"
#include "document/DocumentFile.h"
#include "model/layers/LayerStackEdit.h"
#include "document/CurrentLayerNote.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Folders.h"
#include "colours/WindowColours.h"
#include "strings/ParlanBasic.h"
#include "update/SparkleModule.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"

#include <QAction>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
// Joined anew at each call from the configuration root, so the folder a test empties or fills
// beforehand is the one it then checks for what opening the program wrote.
QString PreferencesFolder() {
  return QDir(Folders::ConfigurationRoot()).filePath("Morvane");
}

// The sequence run by hand, so that its state before the splash screen goes
// can be seen.
class OpenSequence : public ::testing::Test {
protected:
  // Snapshots go to a subfolder that is only named here, inside a temporary directory of each
  // test's own. No test finds another's snapshots, and the folder's later existence shows that
  // opening made it. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(undoFolder.isValid());
    UndoModule::AppTempoFolder = undoFolder.filePath("TempoQuillora");
  }
  // These windows are single instances that outlive the fixture, so one left visible would falsify
  // the visibility checks of a later test.
  void TearDown() override {
    SplashScreen::Instance().hide();
    MW::Instance().hide();
    Hint::Instance().hide();
  }
  QTemporaryDir undoFolder;
  // Records each message box in `messages` and takes the replies from `answers`, so a question
  // raised while opening needs nobody at the screen.
  ScriptedShell shell;
};
}  // namespace

TEST_F(OpenSequence, FromAnEmptyConfigurationFolder) {
  // Without the folder there are no preferences to read, so the values checked below are the
  // program's own defaults.
  QDir(PreferencesFolder()).removeRecursively();
  App::Event_Open();
  // Folders and names.
  EXPECT_TRUE(QDir(PreferencesFolder()).exists());
  EXPECT_TRUE(QDir(UndoModule::AppTempoFolder).exists());
  EXPECT_EQ(App::PrefFile, QDir(PreferencesFolder()).filePath("MacPrefsQuillora.txt"));
  EXPECT_EQ(App::PrefVersion, 9);
  EXPECT_TRUE(QRegularExpression("^Quillora  Version  \\d+\\.\\d+\\.\\d+ \\(Build \\d+\\)$")
                  .match(App::AppFullName)
                  .hasMatch())
      << App::AppFullName.toStdString();
  // Defaults, the scale and the paper.
  EXPECT_DOUBLE_EQ(App::Longueur, 109.0);
  EXPECT_DOUBLE_EQ(App::Scale, 0.218);
  EXPECT_EQ(App::Unit, 0);
  EXPECT_EQ(App::Orientation, 2);
  EXPECT_FALSE(App::PrinterExist);
  // The sizes go from 72nds of an inch to millimetres, then to pixels of 0.218 mm: 783 gives
  // 276.225 mm and 1267 pixels, 559 gives about 197.2 mm and 905 pixels. Dividing by 72.0 keeps
  // the fraction that an integer division would drop.
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, qRound(783 / 72.0 * 25.4 / 0.218));
  EXPECT_EQ(App::VirtualPaperHeightInit_InPixels, qRound(559 / 72.0 * 25.4 / 0.218));
  EXPECT_EQ(GraphPaneBordureH, 10);
  EXPECT_EQ(GraphPaneColor, QColor(0x47, 0x2B, 0x00));
  EXPECT_EQ(StatisticsColor, QColor(0, 0, 0));
  EXPECT_FALSE(WindowHasBackColor);
  EXPECT_FALSE(SparkleModule::CheckAtStart);
  EXPECT_TRUE(ParlanBasic::PaperScaling);
  EXPECT_FALSE(App::SomeThingHasChanged);
  // Menus, tool, display.
  EXPECT_TRUE(MainMenuBar::Item("MenuTools")->isVisible());
  EXPECT_FALSE(MainMenuBar::Item("MenuShowHideTools")->isVisible());
  EXPECT_TRUE(MainMenuBar::Item("MenuCheckUpdate")->isVisible());
  EXPECT_EQ(App::UnitDisplay, 0);
  EXPECT_TRUE(MainMenuBar::Item("VisuUser")->isChecked());
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_FALSE(ShowAll);
  EXPECT_FALSE(ShowExtrema);
  // Two entries for one drawing layer: layers are numbered from 1, as the recovery tests below
  // show when the next one added gets 2, so entry 0 is not a layer to draw on.
  EXPECT_EQ(LayerModule::Layers.size(), 2u);
  EXPECT_EQ(LayerModule::CurrentLayer->Name, QString("Layer 1"));
  // The main window placed and titled, hidden behind the splash screen.
  MW& window = MW::Instance();
  EXPECT_EQ(window.windowTitle(), App::AppFullName + " [Untitled]");
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The top of the available area counts in the x position too: an area at (0, 25) of 1440 x 875
  // puts the window at (45, 45) with a size of 1340 x 825.
  EXPECT_EQ(window.geometry(), QRect(available.left() + available.top() + 20, available.top() + 20,
                                     available.width() - 100, available.height() - 50));
  EXPECT_FALSE(window.isVisible());
  // The tool window waits for the main window, off the splash screen.
  EXPECT_FALSE(Hint::Instance().isVisible());
  SplashScreen& splash = SplashScreen::Instance();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.size(), QSize(500, 162));
  // The timer must be running already, but it can fire only from an event loop, and the test runs
  // none of its own between these checks.
  EXPECT_TRUE(splash.TimerSplash()->isActive());
  EXPECT_EQ(splash.TimerSplash()->interval(), 1000);
  EXPECT_EQ(splash.STSplash()->text(), "Welcome to\n" + App::AppFullName + " !");
  EXPECT_EQ(splash.STInfos()->text(), QString("Click in the window to start..."));
  // Nothing was asked, and the palette waits hidden, titled.
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(Tools::Instance().isVisible());
  EXPECT_EQ(Tools::Instance().windowTitle(), QString("Tools"));
  // Writes a picture for a person to look at, only when the variable is set, even to an empty
  // value; the result of the save is not checked.
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) splash.grab().save(QDir::temp().filePath("quillora-splash.png"));
}

TEST_F(OpenSequence, TheSplashGoesAtAClickAndShowsTheMainWindow) {
  App::Event_Open();
  SplashScreen& splash = SplashScreen::Instance();
  // White texts over the picture.
  const QImage shown = splash.grab().toImage();
  EXPECT_FALSE(splash.Backdrop().isNull());
  EXPECT_EQ(splash.STSplash()->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(splash.STInfos()->palette().color(QPalette::WindowText), QColor(Qt::white));
  // grab() counts device pixels, so this equals the window's own size at a device pixel ratio of
  // 1.
  EXPECT_EQ(shown.size(), QSize(500, 162));
  // The click is delivered before mouseClick returns, so the checks below need no wait. It must
  // stop the timer as well as hide the splash.
  QTest::mouseClick(&splash, Qt::LeftButton, Qt::NoModifier, QPoint(300, 80));
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.TimerSplash()->isActive());
  EXPECT_TRUE(MW::Instance().isVisible());
  EXPECT_TRUE(Hint::Instance().isVisible());
}

// A damaged preferences file is said once the splash screen has gone, over
// the main window, not over the splash.
TEST_F(OpenSequence, ADamagedPreferencesFileIsToldOnceTheSplashGoes) {
  ASSERT_TRUE(QDir().mkpath(PreferencesFolder()));
  {
    // The inner block closes the file, and so flushes it, before the program opens and reads it.
    QFile file(QDir(PreferencesFolder()).filePath("MacPrefsQuillora.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG garbage\n\0\xff");
  }
  App::Event_Open();
  SplashScreen& splash = SplashScreen::Instance();
  splash.show();  // as at a first start (an earlier test may have taken it away)
  // The file has been read by now, so an empty list shows that the message is held back until the
  // click.
  EXPECT_TRUE(shell.messages.empty());
  QTest::mouseClick(&splash, Qt::LeftButton, Qt::NoModifier, QPoint(300, 80));
  EXPECT_TRUE(MW::Instance().isVisible());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith(ParlanBasic::StrPrefsNotRead + "MacPrefsQuillora.txt"))
      << shell.messages[0].text.toStdString();
  // Written anew: the next start reads it and says nothing.
  shell.messages.clear();
  // Reads the preferences directly instead of opening the whole program again, so any message here
  // could come only from the file.
  App::ReadPreferences();
  EXPECT_TRUE(shell.messages.empty());
}

TEST(SplashPicture, CoversTheWindowCroppedEquallyOnBothSides) {
  struct Case {
    QSize picture, window;
    QRect source;
  };
  // The source is the largest centred part of the picture with the window's proportions. A 1000 x
  // 400 picture for a 2:1 window keeps 800 of its width and loses 100 on each side. For 640 x 480
  // in 500 x 162, the height is 640 * 162 / 500 = 207.36, taken as 207, and the top is (480 - 207)
  // / 2 = 136.5, taken as 137.
  const Case cases[] = {
      {{800, 400}, {500, 250}, {0, 0, 800, 400}},
      {{1000, 400}, {500, 250}, {100, 0, 800, 400}},
      {{400, 1000}, {500, 250}, {0, 400, 400, 200}},
      {{640, 480}, {500, 162}, {0, 137, 640, 207}},
  };
  // The picture widths all differ, so the printed width tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(App::BackdropSourceRect(c.picture, c.window), c.source) << c.picture.width();
}

// Snapshots left by an interrupted run: one question at the next start;
// Yes reads the newest back as a changed drawing without a file; either way
// all are deleted.
class Recovery : public OpenSequence {
protected:
  // Snapshot k holds k segments, as a run that drew three and then stopped
  // short leaves them.
  void LeaveSnapshotsAndOpenAgain(int answer) {
    // This first opening asks nothing, since the test's snapshot folder is still new. An assertion
    // that fails in this helper ends only the helper, and the calling test goes on to its own
    // checks.
    App::Event_Open();
    TLayer& L = LayerModule::Current();
    for (int k = 1; k <= 3; ++k) {
      // The two points may be added in either order, as C++ does not fix the order of arguments;
      // the tests rely only on the number of segments.
      L.AddSegment(L.AddPoint(10 * k, 10, Point | Standard), L.AddPoint(10 * k, 40, Point | Standard),
                   Segment | Standard);
      QFile file(UndoModule::TempoFile(k));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      DocumentFile::Write(file);
    }
    // Empties the drawing in memory but must leave the snapshot files, which the second opening
    // has to find.
    App::DeleteAllWithoutAsk();
    shell.answers = {answer};
    App::Event_Open();
  }
};

TEST_F(Recovery, YesReadsTheNewestBackAndDeletesThemAll) {
  LeaveSnapshotsAndOpenAgain(YesPressed);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, QString("An old file was found. Do you wish to load it ?"));
  EXPECT_EQ(shell.messages[0].code, 36);
  EXPECT_TRUE(shell.messages[0].title.isEmpty());
  // Recounts the drawing before the total is read. Three segments can come only from snapshot 3,
  // as the older ones hold one and two.
  LayerModule::GlobalDrawingStatistics();
  EXPECT_EQ(LayerModule::gNbrSegments, 3);
  // The recovered drawing gets a name but no folder, so it is tied to no file on disk.
  EXPECT_EQ(CurrentMetaFileName, QString("Untitled(Recovered)"));
  EXPECT_TRUE(CurrentMetaFileFolderItem.isEmpty());
  EXPECT_FALSE(IsRecovered);
  EXPECT_TRUE(App::SomeThingHasChanged);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(n)));
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
}

TEST_F(Recovery, NoDeletesThemAndStartsEmpty) {
  LeaveSnapshotsAndOpenAgain(NoPressed);
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(LayerModule::IsDrawingEmpty());
  EXPECT_FALSE(App::SomeThingHasChanged);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(n)));
}

// The layer that was current when the run was interrupted is current again
// in the recovered drawing, as its undo folder noted it; a note that names
// no layer of the drawing, or is not a number, leaves the first current.
TEST_F(Recovery, TheRecoveredDrawingKeepsItsCurrentLayer) {
  // Each pair holds the text put over the layer note and the layer expected afterwards. An empty
  // text keeps the note the program wrote itself, which names layer 2; "7" names no layer, as
  // there are only 1 and 2.
  for (const auto& [note, expected] : std::vector<std::pair<QByteArray, int32_t>>{
           {"", 2}, {"7", 1}, {"garbage", 1}, {"-3", 1}}) {
    SCOPED_TRACE(note.toStdString());
    App::Event_Open();
    // Clears what the round before left, so that the added layer is number 2 in each round.
    App::DeleteAllWithoutAsk();
    const int32_t second = LayerModule::AddLayer("Second");
    ASSERT_EQ(second, 2);
    ASSERT_TRUE(LayerModule::MakeCurrentIfLive(second));
    TLayer& L = LayerModule::Current();
    L.AddSegment(L.AddPoint(10, 10, Point | Standard), L.AddPoint(10, 40, Point | Standard), Segment | Standard);
    // The note must be written while the second layer is current, since that is the layer it has
    // to name.
    CurrentLayerNote::Write();
    {
      QFile file(UndoModule::TempoFile(1));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      DocumentFile::Write(file);
    }
    if (!note.isEmpty()) {
      QFile file(QDir(UndoModule::AppTempoFolder).filePath("CurrentLayer.txt"));
      // Opening for writing alone truncates the file, so the note holds the case's text and
      // nothing of the program's own.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(note);
    }
    // As a crash leaves it: the folder as it was, the program started again.
    ASSERT_TRUE(LayerModule::MakeCurrentIfLive(1));
    App::DeleteAllWithoutAsk();
    shell.answers = {YesPressed};
    App::Event_Open();
    LayerModule::GlobalDrawingStatistics();
    ASSERT_EQ(LayerModule::gNbrSegments, 1);
    EXPECT_EQ(CGraphModule::CurrentLayerIndex, expected);
    // The index and the pointer are kept separately and must name the same layer after a recovery.
    EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[size_t(expected)].get());
    // Otherwise the opening at the start of the next round could find a snapshot and ask its
    // question too early.
    UndoModule::DeleteAllTempo();
  }
}

using AboutBox = OpenedProgram;

TEST_F(AboutBox, ShowsItsTextsInTheLanguageOfTheMoment) {
  AboutDlg& about = AboutDlg::Instance();
  // Set before the box is shown, so that the expected text does not depend on the machine's real
  // address.
  App::IPAdress = "192.168.1.7";
  about.show();
  EXPECT_EQ(about.windowTitle(), QString("About Quillora..."));
  EXPECT_EQ(about.STLocalIP()->text(), QString("Local IP address:192.168.1.7"));
  EXPECT_EQ(about.STVersion()->text(), "Version " + App::LongVersion());
  EXPECT_EQ(about.STURL()->text(), QString("Morvane"));
  EXPECT_TRUE(about.EFAbout()->isReadOnly());
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) about.grab().save(QDir::temp().filePath("quillora-about.png"));
  about.PBOk()->click();
  EXPECT_FALSE(about.isVisible());
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  about.show();
  EXPECT_EQ(about.windowTitle(), QString("À propos de Quillora..."));
  EXPECT_TRUE(about.STLocalIP()->text().startsWith("Adresse IP locale:"));
  EXPECT_EQ(about.PBOk()->text(), QString("Ok"));
  about.hide();
  // The language is shared by the whole program, so English is put back for the tests that follow.
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

TEST(NetworkAddress, FirstUsableInterfaceOrPlaceholders) {
  using App::NetworkInterfaceInfo;
  const NetworkInterfaceInfo none{"0.0.0.0", "00:00:00:00:00:00", "0.0.0.0"};
  const NetworkInterfaceInfo eth{"10.0.0.5", "AA:BB:CC:DD:EE:FF", "255.255.255.0"};
  // An empty list still succeeds and fills the three texts with placeholders, not with empty
  // strings.
  EXPECT_TRUE(App::TakeNetworkInterface({}, true));
  EXPECT_EQ(App::IPAdress, QString("???.???.???.???"));
  EXPECT_EQ(App::MACAdress, QString("XX:XX:XX:XX:XX:XX"));
  EXPECT_EQ(App::SubnetMask, QString("XXX.XXX.XXX.0"));
  EXPECT_TRUE(App::TakeNetworkInterface({none, eth}, true));
  EXPECT_EQ(App::IPAdress, QString("10.0.0.5"));
  EXPECT_EQ(App::MACAdress, QString("AA:BB:CC:DD:EE:FF"));
  EXPECT_EQ(App::SubnetMask, QString("255.255.255.0"));
  EXPECT_FALSE(App::TakeNetworkInterface({eth}, false));
  EXPECT_EQ(App::IPAdress, QString("???.???.???.???"));
}

using ToolPalette = OpenedProgram;

TEST_F(ToolPalette, StaysHiddenAndOnlyQuitActs) {
  Tools& palette = Tools::Instance();
  EXPECT_FALSE(palette.isVisible());
  EXPECT_EQ(palette.size(), QSize(85, 190));
  // The button ends at x = 45 + 35 = 80 and y = 153 + 32 = 185, which leaves 5 pixels to the right
  // and bottom edges of the 85 x 190 palette.
  EXPECT_EQ(palette.BBQuit()->geometry(), QRect(45, 153, 35, 32));
  EXPECT_EQ(palette.BB6()->geometry(), QRect(45, 5, 35, 32));
  EXPECT_FALSE(palette.BB5()->icon().isNull());
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  EXPECT_EQ(palette.windowTitle(), QString("Outils"));
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
  palette.ToolMove = false;
  ParlanBasic::ToolShiftVFullScreen = 0;
  palette.move(300, 200);
  // Called by hand because Qt holds back the move event of a hidden widget until it is shown. With
  // ToolMove off, the move must leave the stored shift at 0.
  palette.Event_Moved();
  EXPECT_EQ(ParlanBasic::ToolShiftVFullScreen, 0);
  palette.ToolMove = true;
  palette.Event_Moved();
  // The shift is kept relative to the main window: a palette at (300, 200) with the window at (45,
  // 45) gives 255 across and 155 down.
  EXPECT_EQ(ParlanBasic::ToolShiftVFullScreen, palette.y() - MW::Instance().y());
  EXPECT_EQ(ParlanBasic::ToolShiftHFullScreen, palette.x() - MW::Instance().x());
  // Clicking a button other than Quit must leave the program open, which the main window still
  // being visible shows.
  palette.BB1()->click();
  EXPECT_TRUE(MW::Instance().isVisible());
}
