// The preferences dialog and the general-parameter dialog on the real
// widgets, offscreen: what they show, what OK gives back, the language
// chosen at once, the colour rows with their swatches, sizes and reset, and
// their layout in both languages (with QUILLORA_SCREENSHOTS set, each is
// grabbed into the temporary folder). Then the program itself, run twice
// on one configuration folder: the recent files, the window colours and the
// language chosen in the first run are there in the second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "session/ModuleReset.h"
#include "document/RecentFiles.h"
#include "colours/DisplayColours.h"
#include "preferences/ParamGeneFields.h"
#include "preferences/PrefsFields.h"
#include "preferences/ui/DlgParamGene.h"
#include "preferences/ui/PrefsDlg.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "support/ScriptedShell.h"
#include "update/SparkleModule.h"

namespace {
namespace G = CGraphModule;

// The language switch as the program runs it, the update check's texts
// (the update box's caption) with it.
void Language(int lang) {
  ParlanBasic::Langage = lang;
  ParlanBasic::SetLangage();
  SparkleModule::SetLangageSparkle();
}

class PreferencesDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ModuleState::ResetUserChoices(0);
    Language(0);
    AutoLangModule::Automatic = false;
    PrefsDlg::RegisterDialog(shell);
    DlgParamGene::RegisterDialog(shell);
  }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    PrefsDlg::Instance().hide();
    DlgParamGene::Instance().hide();
    Language(0);
  }
  // The user's part in each dialog shown, by its kind.
  void Users(std::function<void(PrefsDlg&)> prefs, std::function<void(DlgParamGene&)> colours = nullptr) {
    ModalDialog::Run() = [prefs, colours](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      if (auto* p = qobject_cast<PrefsDlg*>(&dialog)) prefs(*p);
      if (auto* c = qobject_cast<DlgParamGene*>(&dialog); c && colours) colours(*c);
    };
  }
  static void Type(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
  }
  // Every control shown lies inside the window and every label is as wide
  // as its text.
  static void ExpectLaidOut(QDialog& d, const char* name) {
    QApplication::processEvents();
    const QRect window(QPoint(0, 0), d.size());
    for (QObject* o : d.children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
        EXPECT_TRUE(window.contains(w->geometry())) << name << ": " << w->objectName().toStdString();
    for (QLabel* l : d.findChildren<QLabel*>()) {
      if (l->isHidden() || l->text().isEmpty()) continue;
      EXPECT_GE(l->width() + 1, QFontMetrics(l->font()).horizontalAdvance(l->text()))
          << name << ": " << l->text().toStdString() << " is cut";
    }
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
      if (b->isHidden()) continue;
      EXPECT_GE(b->width(), std::min(b->sizeHint().width(), 306)) << name << ": " << b->text().toStdString();
    }
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS"))
      d.grab().save(QDir::temp().filePath(QString("quillora-%1-%2.png").arg(name).arg(ParlanBasic::Langage)));
  }

  ScriptedShell shell;
};

TEST_F(PreferencesDialogs, ThePreferencesDialogShowsTheCalibrationAndGivesBackTheEdits) {
  PrefsFields f;
  f.Longueur = 109;
  f.Unit = 0;
  Users([](PrefsDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(d.NEditA()->EF()->text(), "109.0");
    EXPECT_EQ(d.NEditA()->CTUnit()->text(), "(in mm)");
    EXPECT_TRUE(d.RBmm()->isChecked());
    EXPECT_FALSE(d.RBInch()->isChecked());
    EXPECT_EQ(d.Line1()->width(), 500);
    EXPECT_FALSE(d.CBPortrait()->isVisible());
    EXPECT_FALSE(d.CBLandscape()->isVisible());
    EXPECT_EQ(d.CBUpdAtStart()->text(), "Check for updates at start");
    EXPECT_EQ(d.PBParametres()->text(), "Parameters");
    // Inches: the same length; what is typed there is taken in inches.
    d.RBInch()->click();
    EXPECT_EQ(d.NEditA()->EF()->text(), "4.29");
    EXPECT_EQ(d.NEditA()->CTUnit()->text(), "(in inches)");
    EXPECT_FALSE(d.RBmm()->isChecked());
    Type(d.NEditA()->EF(), "5");
    // Back to millimetres, the length typed shows there.
    d.RBmm()->click();
    EXPECT_EQ(d.NEditA()->EF()->text(), "127.0");
    d.RBInch()->click();
    d.CBUpdAtStart()->click();
    d.PBOk()->click();
  });
  ASSERT_TRUE(ShellModule::Ask(f));
  EXPECT_DOUBLE_EQ(f.Longueur, 127.0);
  EXPECT_EQ(f.Unit, 1);
  EXPECT_TRUE(f.CheckAtStart);
  EXPECT_FALSE(f.ChangeParameterGene);

  // Nothing typed: the length comes back exactly, also shown in inches.
  Users([](PrefsDlg& d) { d.PBOk()->click(); });
  f.Longueur = 109;
  ASSERT_TRUE(ShellModule::Ask(f));
  EXPECT_DOUBLE_EQ(f.Longueur, 109.0);
  // Less than an inch is an inch; Cancel gives nothing back.
  Users([](PrefsDlg& d) {
    d.RBmm()->click();
    Type(d.NEditA()->EF(), "20");
    d.PBOk()->click();
  });
  ASSERT_TRUE(ShellModule::Ask(f));
  EXPECT_DOUBLE_EQ(f.Longueur, 25.4);
  EXPECT_EQ(f.Unit, 0);
  Users([](PrefsDlg& d) {
    Type(d.NEditA()->EF(), "200");
    d.PBCancel()->click();
  });
  EXPECT_FALSE(ShellModule::Ask(f));
  EXPECT_DOUBLE_EQ(f.Longueur, 25.4);
}

TEST_F(PreferencesDialogs, TheLanguageChosenRetitlesTheDialogAtOnce) {
  PrefsFields f;
  Users([](PrefsDlg& d) {
    ASSERT_EQ(d.PPLangage()->count(), 3);
    EXPECT_EQ(d.PPLangage()->currentIndex(), 1);
    d.PPLangage()->setCurrentIndex(2);
    EXPECT_EQ(ParlanBasic::Langage, 1);
    EXPECT_FALSE(AutoLangModule::Automatic);
    EXPECT_EQ(d.windowTitle(), "Préférences");
    EXPECT_EQ(d.PPLangage()->itemText(2), "Français");
    EXPECT_EQ(d.PPLangage()->currentIndex(), 2);
    EXPECT_EQ(d.PBCancel()->text(), "Annuler");
    EXPECT_EQ(d.PBParametres()->text(), "Paramètres");
    d.PPLangage()->setCurrentIndex(0);
    EXPECT_TRUE(AutoLangModule::Automatic);
    d.PBCancel()->click();
  });
  EXPECT_FALSE(ShellModule::Ask(f));
}

TEST_F(PreferencesDialogs, TheGeneralParametersEditTheRowsAndGiveThemBackOnOk) {
  G::SetTempoParameter();
  shell.colours.push_back(QColor(1, 2, 3));
  PrefsFields f;
  Users([](PrefsDlg& d) { d.PBParametres()->click(), d.PBOk()->click(); },
        [](DlgParamGene& d) {
          EXPECT_EQ(d.windowTitle(), "General parameters");
          EXPECT_EQ(d.PBReset()->text(), "Default parameters");
          EXPECT_EQ(d.iEFST(0)->text(), "All layers extrema");
          EXPECT_EQ(d.iEFST(12)->text(), "Belong to a group");
          EXPECT_EQ(d.iEF(5)->text(), "6");
          EXPECT_EQ(d.height(), d.PBOk()->y() + d.PBOk()->height() + 20);
          EXPECT_EQ(d.ICanvas(12)->y(), 14 + 12 * 33);
          // A click on a swatch chooses its colour; a digit is its size.
          QTest::mouseClick(d.ICanvas(2), Qt::LeftButton);
          EXPECT_EQ(d.Rows[2].Colour, QColor(1, 2, 3));
          EXPECT_EQ(d.Rows[12].Colour, QColor::fromRgb(0xFF7F00));
          EXPECT_EQ(d.ICanvas(2)->pixmap().toImage().pixelColor(30, 13), QColor(1, 2, 3));
          Type(d.iEF(5), "8");
          EXPECT_EQ(d.Rows[5].Size, 8);
          d.iEF(5)->clear();
          EXPECT_EQ(d.Rows[5].Size, 8);
          // The factory values, the dialog staying open.
          d.PBReset()->click();
          EXPECT_TRUE(d.isVisible());
          EXPECT_EQ(d.Rows[2].Colour, QColor::fromRgb(0xFF7F00));
          EXPECT_EQ(d.iEF(5)->text(), "6");
          Type(d.iEF(0), "7");
          d.PBOk()->click();
        });
  ASSERT_TRUE(ShellModule::Ask(f));
  EXPECT_TRUE(f.ChangeParameterGene);
  EXPECT_EQ(G::TempoParameter[0].Size, 7);
  EXPECT_EQ(G::TempoParameter[2].Colour, QColor::fromRgb(0xFF7F00));
  // The colours themselves wait for the command.
  EXPECT_EQ(G::gColorAllLayersExtrema.Size, 3);
}

TEST_F(PreferencesDialogs, BothDialogsAreLaidOutInBothLanguages) {
  G::SetTempoParameter();
  for (int lang : {0, 1}) {
    Language(lang);
    PrefsFields f;
    Users([](PrefsDlg& d) {
      ExpectLaidOut(d, "PrefsDlg");
      d.PBParametres()->click();
      d.PBCancel()->click();
    },
          [](DlgParamGene& d) {
            ExpectLaidOut(d, "DlgParamGene");
            d.PBCancel()->click();
          });
    EXPECT_FALSE(ShellModule::Ask(f));
  }
}

// ---- Two runs of the program ------------------------------------------------

class TwoRuns : public ::testing::Test {
protected:
  bool Run(const QStringList& lines) {
    const QString path = home.filePath("script");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    file.write(lines.join('\n').toUtf8() + "\n");
    file.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The system speaks English: the French of the second run is the
    // preferences'.
    env.insert("LANG", "en_US.UTF-8");
    env.insert("LANGUAGE", "en");
    env.insert("LC_ALL", "en_US.UTF-8");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QUILLORA_PROGRAM, {"--script", path});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
  }
  QTemporaryDir home;
};

TEST_F(TwoRuns, TheRecentFilesColoursAndLanguageOfOneRunAreThereInTheNext) {
  ASSERT_TRUE(home.isValid());
  const QString first = home.filePath("Plans/first.qora"), second = home.filePath("Plans/second.qora");
  ASSERT_TRUE(QDir().mkpath(home.filePath("Plans")));
  ASSERT_TRUE(Run({"colour 200 100 50", "colour 10 20 30", "windowcolour windowcolor", "windowcolour graphpanecolor",
                   "menu MenuSegment", "click 100 100", "click 200 100", "save " + first, "save " + second,
                   "preferences 2", "close"}));
  const QString settings = home.filePath("settings.txt");
  ASSERT_TRUE(Run({"settings " + settings, "close"}));
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  // The French File menu; its text as the French table has it, without
  // its mnemonic mark.
  Language(1);
  const QString fileMenu = QString(ParlanBasic::FichierMenu).remove('&');
  Language(0);
  EXPECT_EQ(lines, QStringList({"file menu: " + fileMenu, "recent: " + OpenRecentModule::SurName(second),
                                "recent: " + OpenRecentModule::SurName(first), "window: #c86432",
                                "graph pane: #0a141e"}));
}

}  // namespace
