// Qt's own texts in the interface language: the standard buttons of the
// program's message boxes follow a language switch, and without Qt's
// translation files the program keeps working, its Qt texts in English.
#include "app/App_Start.h"
#include "app/QtTranslations.h"
#include "strings/ParlanBasic.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString ButtonText(QMessageBox::StandardButton which) {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  return box.button(which)->text().remove('&');
}

void SwitchTo(int32_t langage) {
  ParlanBasic::Langage = langage;
  ParlanBasic::SetLangage();
}

bool FrenchInstalled() {
  return QFileInfo::exists(QDir(QtTranslations::Folder()).filePath("qtbase_fr.qm"));
}
}  // namespace

TEST(QtTranslations, TheStandardButtonsFollowTheLanguageSwitch) {
  ASSERT_TRUE(FrenchInstalled()) << "Qt's translations are needed (Debian package qt6-translations-l10n; "
                                    "scripts/setup installs it) in "
                                 << QtTranslations::Folder().toStdString();
  App::Startup();  // the language hooks of the program's windows
  SwitchTo(1);
  EXPECT_EQ(ButtonText(QMessageBox::Yes), "Oui");
  EXPECT_EQ(ButtonText(QMessageBox::No), "Non");
  EXPECT_EQ(ButtonText(QMessageBox::Cancel), "Annuler");
  SwitchTo(0);
  EXPECT_EQ(ButtonText(QMessageBox::Yes), "Yes");
  EXPECT_EQ(ButtonText(QMessageBox::Cancel), "Cancel");
  // A language of the update check alone leaves Qt's texts as they were.
  SwitchTo(1);
  SwitchTo(2);
  EXPECT_EQ(ButtonText(QMessageBox::No), "Non");
  SwitchTo(0);
}

TEST(QtTranslations, WithoutTheFilesQtsTextsStayEnglish) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_FALSE(QtTranslations::Apply(1, empty.path()));
  EXPECT_EQ(ButtonText(QMessageBox::Yes), "Yes");
  // And the French that was there goes: nothing is left half switched.
  if (FrenchInstalled()) {
    ASSERT_TRUE(QtTranslations::Apply(1));
    EXPECT_FALSE(QtTranslations::Apply(1, empty.path()));
    EXPECT_EQ(ButtonText(QMessageBox::No), "No");
  }
  EXPECT_TRUE(QtTranslations::Apply(0));
  EXPECT_EQ(ButtonText(QMessageBox::No), "No");
}
