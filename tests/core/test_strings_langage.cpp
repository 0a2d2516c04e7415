// The language switch: language numbers without texts, the order of the
// retitling hooks, a failing hook, the automatic language and the language
// popup.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/FrameworkErrors.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

namespace {

using ParlanBasic::LangageStep;

// The language, the texts, the hooks and the automatic flag are all global, so each test starts
// from reset texts and hands back an English program with none of its hooks left.
class StringsLangSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    ParlanBasic::InitTexts();
    ParlanCanvasContainer::InitTexts();
    AutoLangModule::Automatic = false;
  }
  // The hooks go before the last Switch: they capture locals of a test body that has already
  // ended, and one of them throws, so running them here would touch dead variables or fail the
  // tear-down.
  void TearDown() override {
    for (ParlanBasic::LangageHookId id : hooks_) ParlanBasic::RemoveLangageHook(id);
    AutoLangModule::PrefsPopupFiller = nullptr;
    AutoLangModule::Automatic = false;
    Switch(Strings::English);
  }
  // SetLangage takes no argument and reads Langage, so the number must be stored first.
  static void Switch(int32_t langage) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
  }
  // Keeps the id so that TearDown can remove the hook, even when the test stops early.
  void AddHook(LangageStep step, ParlanBasic::LangageHook hook) {
    hooks_.push_back(ParlanBasic::AddLangageHook(step, std::move(hook)));
  }
  // Records the steps whose hooks ran, in order.
  void RecordEveryStep() {
    for (LangageStep step : {LangageStep::ShellTitles, LangageStep::PrefsButtons, LangageStep::ModuleSwitches,
                             LangageStep::DrawingTitles, LangageStep::DrawingTail, LangageStep::DialogSwitches})
      AddHook(step, [this, step] { steps_.push_back(step); });
  }

  std::vector<ParlanBasic::LangageHookId> hooks_;
  // Grows over successive switches; a test that looks at a single switch clears it first.
  std::vector<LangageStep> steps_;
};

TEST_F(StringsLangSwitch, OtherLanguageNumbersKeepTheTextsOfTheLastSwitch) {
  for (int32_t previous : {Strings::English, Strings::French}) {
    // None of these has texts: small numbers on both sides of the valid ones, then the two ends of
    // the range, where arithmetic on the number would overflow.
    for (int32_t other : {2, -1, 7, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
      Switch(previous);
      const QString cancel = ParlanBasic::StrCancel;
      const QString undo = ParlanCanvasContainer::StrUndoMess;
      const QString colour = ParlanCanvasContainer::StrParam[6];
      // Wrong heights on purpose: finding 20 afterwards proves that this switch wrote them, not an
      // earlier one.
      ParlanBasic::PBHeight = 3;
      ParlanBasic::ProgBarHeight = 4;
      Switch(other);
      EXPECT_EQ(ParlanBasic::Langage, other);  // stored as it is
      EXPECT_EQ(ParlanBasic::StrCancel, cancel) << other;
      EXPECT_EQ(ParlanCanvasContainer::StrUndoMess, undo) << other;
      EXPECT_EQ(ParlanCanvasContainer::StrParam[6], colour) << other;
      // Langage holds the number asked for, TextsLangage the language the texts are really in;
      // after Switch(7) from French they are 7 and French.
      EXPECT_EQ(ParlanBasic::TextsLangage(), previous);
      EXPECT_EQ(ParlanBasic::PBHeight, 20);  // the heights are set whatever the language
      EXPECT_EQ(ParlanBasic::ProgBarHeight, 20);
    }
  }
}

TEST_F(StringsLangSwitch, OtherLanguageNumberAsTheFirstSwitchGivesEnglish) {
  // A language number read from outside before any switch must not leave the
  // program without texts.
  RecordEveryStep();
  // Relies on the InitTexts calls of SetUp, since after an ordinary switch the number 5 would just
  // keep the earlier texts.
  Switch(5);
  EXPECT_EQ(ParlanBasic::Langage, 5);
  EXPECT_EQ(ParlanBasic::TextsLangage(), Strings::English);
  EXPECT_EQ(ParlanCanvasContainer::TextsLangage(), Strings::English);
  EXPECT_EQ(ParlanBasic::StrOk, "Ok");
  EXPECT_EQ(ParlanBasic::AideApropos, "About Quillora...");
  EXPECT_EQ(ParlanCanvasContainer::HelpSeg2, "Create or select a point to create the segment extremity");
  EXPECT_EQ(ParlanCanvasContainer::FuncName[21], "Divide");
  EXPECT_EQ(steps_.front(), LangageStep::ShellTitles);  // the menus get their titles too
  // All six steps run because the English texts were written; a number that only keeps earlier
  // texts runs four.
  EXPECT_EQ(steps_.size(), 6u);
}

TEST_F(StringsLangSwitch, HooksRunInTheOrderOfTheSwitch) {
  RecordEveryStep();
  Switch(Strings::French);
  EXPECT_EQ(steps_, (std::vector<LangageStep>{LangageStep::ShellTitles, LangageStep::PrefsButtons,
                                              LangageStep::ModuleSwitches, LangageStep::DrawingTitles,
                                              LangageStep::DrawingTail, LangageStep::DialogSwitches}));
  // Without texts to write, only the steps that run for every language.
  steps_.clear();
  // French texts are in place and 2 has none of its own, so ShellTitles and DrawingTitles are
  // skipped: there is nothing new to show.
  Switch(2);
  EXPECT_EQ(steps_, (std::vector<LangageStep>{LangageStep::PrefsButtons, LangageStep::ModuleSwitches,
                                              LangageStep::DrawingTail, LangageStep::DialogSwitches}));
}

TEST_F(StringsLangSwitch, HooksSeeTheTextsOfTheNewLanguageAndCanBeRemoved) {
  QString aboutItem, prompt, order;
  AddHook(LangageStep::ShellTitles, [&] { aboutItem = ParlanBasic::AideApropos; });
  AddHook(LangageStep::DrawingTitles, [&] { prompt = ParlanCanvasContainer::StrAskText; });
  // Two hooks on one step, to show that they run in the order they were added.
  AddHook(LangageStep::DrawingTail, [&] { order += "a"; });
  AddHook(LangageStep::DrawingTail, [&] { order += "b"; });
  Switch(Strings::French);
  EXPECT_EQ(aboutItem, QString::fromUtf8("À propos de Quillora..."));
  EXPECT_EQ(prompt, "Entrez votre texte");
  EXPECT_EQ(order, "ab");

  // The last hook added is the one appending "b", so the next switch turns "ab" into "aba". Its id
  // stays in hooks_, so TearDown passes it to RemoveLangageHook a second time.
  ParlanBasic::RemoveLangageHook(hooks_.back());
  Switch(Strings::English);
  EXPECT_EQ(aboutItem, "About Quillora...");
  EXPECT_EQ(order, "aba");
}

// The exception leaves the switch half done: what comes before ModuleSwitches is French, what
// comes after is still English, and nothing is rolled back.
TEST_F(StringsLangSwitch, AFailingHookEndsTheSwitchAndKeepsWhatWasWritten) {
  Switch(Strings::English);
  bool dialogsRan = false;
  AddHook(LangageStep::ModuleSwitches, [] { throw NilObjectException("no update window"); });
  AddHook(LangageStep::DialogSwitches, [&] { dialogsRan = true; });
  // Set to 3 so that the 20 below shows the heights are written before the hook throws.
  ParlanBasic::PBHeight = 3;
  ParlanBasic::Langage = Strings::French;
  EXPECT_THROW(ParlanBasic::SetLangage(), NilObjectException);
  EXPECT_EQ(ParlanBasic::StrCancel, "Annuler");  // shell texts written before the failure
  EXPECT_EQ(ParlanBasic::PBHeight, 20);
  EXPECT_EQ(ParlanCanvasContainer::StrUndoMess, "Undo until ");  // the drawing's switch did not run
  EXPECT_FALSE(dialogsRan);
}

TEST_F(StringsLangSwitch, AutomaticLanguageFromTheSystemLanguage) {
  struct Case {
    QLocale locale;
    const char* text;
    int32_t langage;
  };
  // Only the language counts, not the country: France and Canada both give "1". A language without
  // an entry gives an empty text, which ends as English.
  const Case cases[] = {
      {QLocale(QLocale::French, QLocale::France), "1", Strings::French},
      {QLocale(QLocale::French, QLocale::Canada), "1", Strings::French},
      {QLocale(QLocale::English, QLocale::UnitedStates), "0", Strings::English},
      {QLocale(QLocale::German, QLocale::Germany), "", Strings::English},  // no entry
      {QLocale(QLocale::Japanese), "", Strings::English},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the check below proves that this very call turned it on.
    AutoLangModule::Automatic = false;
    EXPECT_EQ(AutoLangModule::kAutoLangage(c.locale), c.text) << c.locale.name().toStdString();
    EXPECT_EQ(AutoLangModule::GetAutomaticLangage(c.locale), c.langage) << c.locale.name().toStdString();
    EXPECT_TRUE(AutoLangModule::Automatic);
  }
  // Without an argument the answer depends on the machine running the test, so either language is
  // accepted.
  const int32_t system = AutoLangModule::GetAutomaticLangage();
  EXPECT_TRUE(system == Strings::English || system == Strings::French);
}

TEST(StringsAutoLang, LanguageNumberFromText) {
  struct Case {
    const char* text;
    int32_t langage;
  };
  // The number at the start is read and the rest ignored ("1x" gives 1), fractions go to the
  // nearest whole ("1.4" gives 1, "1.6" gives 2), exponents count ("1e1" gives 10), text without a
  // number gives 0, and a value too large stops at the int32_t maximum.
  const Case cases[] = {
      {"1", 1},   {"0", 0},  {"", 0},    {"French", 0}, {" 1", 1},
      {"1x", 1},  {"2", 2},  {"-1", -1}, {"+1", 1},     {"1.4", 1},
      {"1.6", 2}, {".9", 1}, {"1.", 1},  {"1e1", 10},   {"99999999999", std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoLangModule::LangageFromText(c.text), c.langage) << '"' << c.text << '"';
}

TEST_F(StringsLangSwitch, StartUpAndTheLanguagePopup) {
  // Start-up: English, then the automatic choice.
  Switch(Strings::English);
  Switch(AutoLangModule::GetAutomaticLangage(QLocale(QLocale::French, QLocale::Belgium)));
  EXPECT_EQ(ParlanBasic::Langage, Strings::French);
  EXPECT_EQ(ParlanBasic::StrOk, "Ok");
  EXPECT_EQ(ParlanBasic::StrCancel, "Annuler");

  QStringList rows;
  // Starts at -1, which is no row, so the 0 expected below must come from the filler.
  int selected = -1;
  AutoLangModule::SetPrefsLangage();  // nothing installed: nothing happens
  AutoLangModule::PrefsPopupFiller = [&](const QStringList& r, int s) {
    rows = r;
    selected = s;
  };
  AutoLangModule::SetPrefsLangage();
  EXPECT_EQ(rows, (QStringList{"Automatique", "Anglais", QString::fromUtf8("Français")}));
  // The language is French, but GetAutomaticLangage left Automatic on, and that selects row 0
  // rather than the row of French.
  EXPECT_EQ(selected, 0);

  // Picking English, then coming back to French by hand.
  AutoLangModule::PickLangageRow(1);
  EXPECT_FALSE(AutoLangModule::Automatic);
  EXPECT_EQ(ParlanBasic::Langage, Strings::English);
  // Switches the texts before the popup is filled again, so its rows come out in English.
  ParlanBasic::SetLangage();
  AutoLangModule::SetPrefsLangage();
  EXPECT_EQ(rows, (QStringList{"Automatic", "English", "French"}));
  EXPECT_EQ(selected, 1);
  AutoLangModule::PickLangageRow(2);
  EXPECT_EQ(ParlanBasic::Langage, Strings::French);
  EXPECT_EQ(AutoLangModule::LangagePopupRow(), 2);

  // Rows outside the popup change nothing.
  AutoLangModule::PickLangageRow(3);
  // The rows are 0 to 2, so 3 and -1 are the nearest ones outside on either side.
  AutoLangModule::PickLangageRow(-1);
  EXPECT_EQ(ParlanBasic::Langage, Strings::French);
  EXPECT_FALSE(AutoLangModule::Automatic);

  // Back to automatic.
  AutoLangModule::PickLangageRow(0, QLocale(QLocale::German));
  EXPECT_TRUE(AutoLangModule::Automatic);
  EXPECT_EQ(ParlanBasic::Langage, Strings::English);
  // English has row 1, but Automatic takes precedence and gives row 0.
  EXPECT_EQ(AutoLangModule::LangagePopupRow(), 0);
}

// Automatic is off from SetUp, so the row follows the language; for a number without a row it
// follows the language of the texts.
TEST_F(StringsLangSwitch, PopupRowForALanguageWithoutARow) {
  Switch(Strings::French);
  Switch(2);
  EXPECT_EQ(AutoLangModule::LangagePopupRow(), 2);  // the texts are still French
  Switch(Strings::English);
  Switch(2);
  // The same number 2 now gives row 1, so the row is not simply the language number.
  EXPECT_EQ(AutoLangModule::LangagePopupRow(), 1);
}

}  // namespace
