// The update check's texts in English, French and German.
#include <gtest/gtest.h>

#include "strings/ParlanBasic.h"
#include "strings/TextTable.h"
#include "update/SparkleModule.h"

namespace {
using namespace SparkleModule;

// Loads the texts of one language for a scope. The destructor puts back the language number but
// does not call SetLangageSparkle, so the texts stay as last loaded until the next switch.
struct Switched {
  int langage;
  Switched(int l) : langage(ParlanBasic::Langage) {
    ParlanBasic::Langage = l;
    SetLangageSparkle();
  }
  ~Switched() { ParlanBasic::Langage = langage; }
};
}  // namespace

TEST(UpdateTexts, EachLanguageWritesItsOwnWords) {
  struct Case {
    int langage;
    const char* menu;
    const char* noSource;
    const char* eventLog;
    const char* of;
  };
  const Case cases[] = {
      {0, "Check for update", "No update source is configured.", "Events Log", ") of "},
      {1, "Vérifier les mises à jour", "Aucune source de mises à jour n'est configurée.", "Registre des événements",
       ") de "},
      {2, "Nach Updates suchen", "Es ist keine Update-Quelle eingerichtet.", "Bericht der Ereignisse", ") von"},
  };
  for (const Case& c : cases) {
    Switched s(c.langage);
    EXPECT_EQ(MenuCheckUpdateText, QString::fromUtf8(c.menu));
    EXPECT_EQ(StrNoUpdateSource, QString::fromUtf8(c.noSource));
    EXPECT_EQ(WEventLogTitle, QString::fromUtf8(c.eventLog));
    EXPECT_EQ(StrOf, QString::fromUtf8(c.of));
    EXPECT_EQ(PBOkCaption, QString("Ok"));
    // For these texts the wording is not compared; the loop catches one that a language leaves
    // unset.
    for (const QString* text : {&StrHashMismatch, &StrUpdateTimedOut, &StrUpdateTooLarge, &StrUpdateMalformed,
                                &StrUpdateAddressRefused, &StrDownloadKept, &StrNotWebConnected, &StrSparkleInitError})
      EXPECT_FALSE(text->isEmpty()) << c.langage;
  }
}

TEST(UpdateTexts, SwitchingReplacesEveryTextAndOtherNumbersChangeNothing) {
  Switched german(2);
  const QString germanInit = StrSparkleInitError;
  {
    Switched english(0);
    EXPECT_EQ(StrSparkleInitError, QString("Failed to initialize Sparkle"));
    EXPECT_EQ(StrwWishUpdate, QString(" Do you wish to obtain the update ?"));
  }
  // The numbers just outside 0..2. French is loaded first, so a fallback to English or a clearing
  // of the texts would show as a difference.
  for (int other : {-1, 3}) {
    ParlanBasic::Langage = 1;
    SetLangageSparkle();
    const QString before = StrNoUpdateSource;
    Switched s(other);
    EXPECT_EQ(StrNoUpdateSource, before) << other;
  }
  // German has to be loaded again here: the loop left the French texts in place.
  Switched again(2);
  EXPECT_EQ(StrSparkleInitError, germanInit);  // the same texts, not added to
}

TEST(UpdateTexts, TextsOfSeveralLinesKeepTheirLines) {
  const QString eol = Strings::EndOfLine();
  {
    Switched s(1);
    // Five parts mean four line ends. The fourth part is empty, which is the blank line before the
    // command to type.
    const QStringList lines = StrHubuntuWarning.split(eol);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QString("     sudo apt-get install libwebkitgtk-1.0.0"));
    EXPECT_EQ(StrWarningDowload.right(1), QString("."));
  }
  {
    Switched s(0);
    EXPECT_EQ(StrHubuntuWarning.split(eol).size(), 3);
    EXPECT_EQ(StrNotWebConnected, "You are not connected to a network." + eol + "You cannot check for update...");
    // The English text ends in a space after the full stop, the French one above does not;
    // trimming either would break these checks.
    EXPECT_EQ(StrWarningDowload.right(2), QString(". "));
  }
}
