// The preferences command on a drawing: Cancel puts the language and the
// automatic choice back, OK without a new calibration or orientation leaves
// the paper and the drawing alone, a new calibration centres the drawing on
// its new paper after an undo snapshot, and the general parameters reach
// the display colours only through OK of both dialogs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "document/UndoSnapshots.h"
#include "colours/DisplayColours.h"
#include "preferences/ParamGeneFields.h"
#include "document/PreferencesFile.h"
#include "preferences/PrefsCommand.h"
#include "preferences/PrefsFields.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"
#include "update/SparkleModule.h"
#include "canvas/Paper.h"
#include "view/UserUnits.h"

namespace {
namespace G = CGraphModule;

class PrefsCommandTest : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    App::PrefFile = folder.filePath("MacPrefsQuillora.txt");
    App::PrinterExist = false;
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    Seg(Pt({50, 60}), Pt({150, 110}));
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    App::PrefFile.clear();
    SetLanguage(0);
    ConstructionsFixture::TearDown();
  }
  void AnswerPrefs(std::function<void(PrefsFields&)> edit, bool ok) {
    shell.Answer<PrefsFields>([edit, ok](PrefsFields& f) {
      edit(f);
      return ok;
    });
  }
  // Where the points lie.
  std::vector<std::pair<double, double>> Positions() {
    std::vector<std::pair<double, double>> at;
    for (int32_t i = 0; i < static_cast<int32_t>(layer().Points.size()); ++i)
      at.emplace_back(layer().PointAt(i).PP.xx, layer().PointAt(i).PP.yy);
    return at;
  }

  QTemporaryDir folder;
};

TEST_F(PrefsCommandTest, CancelPutsTheLanguageAndTheAutomaticChoiceBack) {
  ParlanBasic::Langage = 0;
  AutoLangModule::Automatic = true;
  ParlanBasic::SetLangage();
  AnswerPrefs(
      [](PrefsFields&) {
        // French chosen in the popup: the program speaks it at once.
        PrefsCommand::PickLangage(2);
        EXPECT_EQ(ParlanBasic::Langage, 1);
        EXPECT_FALSE(AutoLangModule::Automatic);
        EXPECT_EQ(ParlanBasic::StrCancel, "Annuler");
      },
      false);
  App::DoPrefs();
  EXPECT_EQ(ParlanBasic::Langage, 0);
  EXPECT_TRUE(AutoLangModule::Automatic);
  EXPECT_EQ(ParlanBasic::StrCancel, "Cancel");
  // Nothing was kept.
  EXPECT_FALSE(QFile::exists(App::PrefFile));
}

TEST_F(PrefsCommandTest, OkWithoutANewCalibrationLeavesThePaperAndTheDrawing) {
  const QByteArray before = LayerBytes();
  const TRectDbl window = G::UserRect;
  const TRect paper = canvas().CSInitRect;
  AnswerPrefs([](PrefsFields& f) { f.CheckAtStart = true; }, true);
  App::DoPrefs();
  ASSERT_EQ(shell.Asked<PrefsFields>().size(), 1u);
  EXPECT_DOUBLE_EQ(shell.Asked<PrefsFields>()[0].Longueur, 109.0);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
  EXPECT_EQ(G::UserRect.xMin, window.xMin);
  EXPECT_EQ(G::UserRect.xMax, window.xMax);
  EXPECT_EQ(G::UserRect.yMax, window.yMax);
  EXPECT_EQ(canvas().CSInitRect.Width(), paper.Width());
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  // The choice is kept.
  EXPECT_TRUE(QFile::exists(App::PrefFile));
}

TEST_F(PrefsCommandTest, ANewCalibrationCentresTheDrawingOnItsNewPaperAfterASnapshot) {
  // Undo takes the points back; the paper follows the calibration, which
  // Undo does not take back.
  const std::vector<std::pair<double, double>> positions = Positions();
  AnswerPrefs([](PrefsFields& f) { f.Longueur = 150; }, true);
  App::DoPrefs();
  EXPECT_DOUBLE_EQ(App::Longueur, 150.0);
  EXPECT_DOUBLE_EQ(App::Scale, 0.3);
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, qRound(783 / 72.0 * 25.4 / 0.3));
  EXPECT_EQ(App::VirtualPaperHeightInit_InPixels, qRound(559 / 72.0 * 25.4 / 0.3));
  EXPECT_EQ(canvas().CSInitRect.Width(), App::VirtualPaperWidthInit_InPixels);
  EXPECT_NE(Positions(), positions);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Positions(), positions);
}

TEST_F(PrefsCommandTest, TheGeneralParametersReachTheColoursOnlyThroughBothOks) {
  const auto confirmPointSize = [this](int size, bool ok) {
    shell.Answer<ParamGeneFields>([size, ok](ParamGeneFields& f) {
      f.Rows[G::kPointRow].Size = size;
      return ok;
    });
  };
  // Confirmed there, cancelled here: the colours stay.
  confirmPointSize(9, true);
  AnswerPrefs([](PrefsFields& f) { f.ChangeParameterGene = PrefsCommand::EditGeneralParameters(); }, false);
  App::DoPrefs();
  EXPECT_EQ(G::gColorPoint.Size, 6);
  EXPECT_EQ(G::MarkerSize, 6);
  // Cancelled there: the working copy is as it was, nothing to apply.
  confirmPointSize(8, false);
  AnswerPrefs([](PrefsFields& f) { f.ChangeParameterGene = PrefsCommand::EditGeneralParameters(); }, true);
  App::DoPrefs();
  EXPECT_EQ(G::gColorPoint.Size, 6);
  EXPECT_EQ(G::TempoParameter[G::kPointRow].Size, 6);
  // Confirmed in both: the colours take the rows.
  confirmPointSize(9, true);
  App::DoPrefs();
  EXPECT_EQ(G::gColorPoint.Size, 9);
  EXPECT_EQ(G::MarkerSize, 9);
  EXPECT_EQ(G::gColorRubber.Colour, G::FactoryColour(6).Colour);
}

TEST_F(PrefsCommandTest, TheWorkingCopyAndTheFactoryValuesAgreeRowForRow) {
  G::SetTempoParameter();
  G::TempoParameter[2].Colour = QColor(1, 2, 3);
  EXPECT_EQ(G::TempoParameter[12].Colour, QColor::fromRgb(0xFF7F00));
  G::ResetTempoFromFactory();
  const auto rows = G::DisplayColourRows();
  for (int r = 0; r < G::kDisplayColourCount; ++r) {
    EXPECT_EQ(G::TempoParameter[static_cast<size_t>(r)].Colour, rows[static_cast<size_t>(r)]->Colour) << r;
    EXPECT_EQ(G::TempoParameter[static_cast<size_t>(r)].Size, rows[static_cast<size_t>(r)]->Size) << r;
  }
}

TEST_F(PrefsCommandTest, ASwatchShowsABarOrADiscOfItsSizeInAFrame) {
  TColor red;
  red.Colour = QColor(255, 0, 0);
  red.Size = 4;
  const QImage bar = PrefsCommand::Swatch(red, false);
  ASSERT_EQ(bar.size(), QSize(64, 28));
  EXPECT_EQ(bar.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(bar.pixelColor(63, 27), QColor(Qt::black));
  EXPECT_EQ(bar.pixelColor(2, 2), QColor(Qt::white));
  // Four pixels thick, across the whole width inside the frame, centred.
  for (int y : {12, 13, 14, 15}) EXPECT_EQ(bar.pixelColor(30, y), QColor(255, 0, 0)) << y;
  EXPECT_EQ(bar.pixelColor(30, 11), QColor(Qt::white));
  EXPECT_EQ(bar.pixelColor(30, 16), QColor(Qt::white));
  EXPECT_EQ(bar.pixelColor(1, 13), QColor(255, 0, 0));
  red.Size = 8;
  const QImage disc = PrefsCommand::Swatch(red, true);
  EXPECT_EQ(disc.pixelColor(32, 14), QColor(255, 0, 0));
  EXPECT_EQ(disc.pixelColor(10, 14), QColor(Qt::white));
  EXPECT_EQ(disc.pixelColor(32, 4), QColor(Qt::white));
}
}  // namespace

// The unit names the user typed are the drawing's, not the language's:
// Preferences > Cancel, which applies the language again, and a switch of
// language both leave them; names left as the language's follow it.
TEST_F(PrefsCommandTest, TheUnitNamesTypedOutliveALanguageSwitchAndCancel) {
  G::SetUserUnits({"km", "km", "AU"}, G::UserFormat);
  AnswerPrefs([](PrefsFields&) { PrefsCommand::PickLangage(2); }, false);
  App::DoPrefs();
  EXPECT_EQ(G::UserUnits(), (G::UserUnitNames{"km", "km", "AU"}));
  SetLanguage(1);
  EXPECT_EQ(G::UserUnits(), (G::UserUnitNames{"km", "km", "UA"}));
}
