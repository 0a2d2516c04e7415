// The text and lock dialogs on the real widgets, offscreen, as the program's
// shell registers them: they load the caller's fields, OK hands back what
// the user did, Cancel hands back nothing; and the language switch of the
// opened program retitles them.
#include "opened_program.h"

#include "app/QtShell.h"
#include "commands/LockFields.h"
#include "commands/TextFields.h"
#include "commands/ui/DlgAskForText.h"
#include "commands/ui/DlgLock.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "session/ModuleReset.h"
#include "strings/ParlanBasic.h"
#include "support/ScriptedShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The fixture drives the shared text and lock dialogs without a modal loop. Ask replaces
// ModalDialog::Run with a function that shows the dialog and runs a scripted user, then sends the
// fields through a QtShell. Each test compares what comes back with the starting fields, so both
// the edits and the fields left alone are checked. The dialogs are single instances that outlive a
// test, so TearDown restores the modal runner and hides them. The last test works on the opened
// program instead and switches its language.
class CommandDialogs : public ::testing::Test {
protected:
  void SetUp() override { ModuleState::ResetUserChoices(0); }
  void TearDown() override {
    // The runner left by Ask keeps a copy of the test's script, and that script may refer to
    // locals of a finished test. Putting exec back keeps a later dialog from running it.
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    Text().hide();
    Lock().hide();
  }
  static DlgAskForText& Text() { return DlgAskForText::Instance(); }
  static DlgLock& Lock() { return DlgLock::Instance(); }

  // Asks `fields` through the application's shell; `user` acts on the
  // dialog shown. True after OK.
  template <class Fields>
  static bool Ask(Fields& fields, const std::function<void()>& user) {
    // The script is captured by copy because the runner stays installed after Ask returns. Since
    // show() does not block, the runner ends as soon as the script does, so the script itself has
    // to press OK or cancel.
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user();
    };
    QtShell qt;
    return qt.Ask(fields);
  }
  static void TypeOver(QLineEdit* field, const QString& keys) {
    field->setFocus();
    // With the old content selected, the first key replaces it. The keys then arrive one at a
    // time, so the field judges every intermediate text.
    field->selectAll();
    QTest::keyClicks(field, keys);
  }

  // Supplies the colour for a click on the colour box and records the colour that was offered.
  ScriptedShell shell;
};

// The size lies above the 800 the entry can show and the font has no row in the list, so both
// values can survive only if the dialog leaves untouched fields alone.
const TextFields kStart{"Hello", "No such font", 900, true, false, true, QColor(255, 0, 0), -20};
}  // namespace

TEST_F(CommandDialogs, TheTextDialogLoadsTheFieldsAndOkHandsBackTheEdits) {
  const QString firstFont = QFontDatabase::families().value(0);
  // Each case pairs an action with the change it should make to a copy of kStart. Comparing whole
  // structures also catches an edit that disturbs another field.
  const struct {
    const char* what;
    std::function<void()> edit;
    std::function<void(TextFields&)> expect;  // applied to kStart
  } cases[] = {
      // Untouched, a size above the entry's largest and a font that is not
      // installed come back as they were.
      {"nothing", [] {}, [](TextFields&) {}},
      {"the text", [] { TypeOver(Text().EF(), "Abc"); }, [](TextFields& f) { f.text = "Abc"; }},
      {"a size above 800", [] { TypeOver(Text().EditSize()->EF(), "2000"); }, [](TextFields& f) { f.size = 800; }},
      {"a size of 0", [] { TypeOver(Text().EditSize()->EF(), "0"); }, [](TextFields& f) { f.size = 0; }},
      // A negative size never gets through: the lone sign reads as 0, and
      // the 5 after it is refused.
      {"a size below 0",
       [] {
         TypeOver(Text().EditSize()->EF(), "-5");
         EXPECT_GE(Text().SelectedSize, 0);
       },
       [](TextFields& f) { f.size = 0; }},
      {"a position above 1000", [] { TypeOver(Text().EditVerPos()->EF(), "2000"); },
       [](TextFields& f) { f.vertPos = 1000; }},
      {"a position below 0", [] { TypeOver(Text().EditVerPos()->EF(), "-500"); },
       [](TextFields& f) { f.vertPos = -500; }},
      {"the styles", [] { Text().BBBold()->click(), Text().BBItalic()->click(); },
       [](TextFields& f) { f.bold = false, f.italic = true; }},
      {"the font",
       [] {
         // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
         // test emits it by hand.
         Text().PopupMenuFont()->setCurrentIndex(0);
         emit Text().PopupMenuFont()->activated(0);
       },
       [&](TextFields& f) { f.font = firstFont; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextFields fields = kStart;
    const bool ok = Ask(fields, [&] {
      DlgAskForText& d = Text();
      // The case before ended with OK on this same instance, so the flag has to be cleared at each
      // opening.
      EXPECT_FALSE(d.IsOk);
      EXPECT_EQ(d.EF()->text(), "Hello");
      // 900 is shown as 800, yet the untouched case expects 900 back: the shown number may replace
      // the caller's only after an edit.
      EXPECT_EQ(d.EditSize()->EF()->text().trimmed(), "800");
      EXPECT_EQ(d.EditVerPos()->EF()->text().trimmed(), "-20");
      EXPECT_TRUE(d.BBBold()->isChecked());
      EXPECT_FALSE(d.BBItalic()->isChecked());
      EXPECT_TRUE(d.BBUnderline()->isChecked());
      // No row matches the font name, so none is selected, and the name still has to come back
      // unchanged.
      EXPECT_EQ(d.PopupMenuFont()->currentIndex(), -1);
      // The background is the inverse of the text colour: red (255, 0, 0) gives (0, 255, 255).
      EXPECT_EQ(d.TextBackGroundColor, QColor(0, 255, 255));
      EXPECT_EQ(d.EFShow()->toPlainText(), "Hello");
      c.edit();
      d.PBOk()->click();
    });
    TextFields expected = kStart;
    c.expect(expected);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fields, expected);
    EXPECT_FALSE(Text().isVisible());
  }
  // Without any installed font there is no row to look for.
  if (!firstFont.isEmpty()) {
    // A font name that differs only in letter case selects its row.
    TextFields fields = kStart;
    fields.font = firstFont.toUpper();
    Ask(fields, [] {
      EXPECT_EQ(Text().PopupMenuFont()->currentIndex(), 0);
      Text().PBOk()->click();
    });
  }
}

TEST_F(CommandDialogs, TheTextDialogsCancelHandsBackNothing) {
  // Queued before the dialog opens, so that the click on the colour box finds an answer waiting.
  shell.colours.push_back(QColor(0, 0, 255));
  TextFields fields = kStart;
  const bool ok = Ask(fields, [] {
    DlgAskForText& d = Text();
    TypeOver(d.EF(), "Changed");
    TypeOver(d.EditSize()->EF(), "12");
    d.BBItalic()->click();
    QTest::mouseClick(d.ColorRect(), Qt::LeftButton);
    // These checks prove that the dialog took the edits before Escape. Otherwise unchanged fields
    // at the end could simply mean that no edit had registered.
    EXPECT_EQ(d.SelectedColor, QColor(0, 0, 255));
    EXPECT_EQ(d.TextBackGroundColor, QColor(255, 255, 0));
    EXPECT_EQ(d.SelectedSize, 12);
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) d.grab().save(QDir::temp().filePath("quillora-text.png"));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(Text().IsOk);
  EXPECT_FALSE(Text().isVisible());
  EXPECT_EQ(fields, kStart);
  // The chooser was opened once and started from the caller's red.
  EXPECT_EQ(shell.coloursOffered, (std::vector<QColor>{QColor(255, 0, 0)}));
}

TEST_F(CommandDialogs, TheLockDialogLoadsTheFieldsAndOkHandsBackTheBox) {
  const struct {
    const char* what;
    bool start;
    bool toggle;
    bool ok;
  } cases[] = {
      {"OK untouched", true, false, true},
      {"OK ticked", false, true, true},
      {"OK unticked", true, true, true},
      {"Cancel", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockFields fields{QString::fromUtf8("Polygon n°4"), c.start};
    const bool ok = Ask(fields, [&] {
      DlgLock& d = Lock();
      EXPECT_FALSE(d.IsOk);
      EXPECT_EQ(d.STIdent()->text(), QString::fromUtf8("Polygon n°4"));
      EXPECT_EQ(d.CBLocked()->isChecked(), c.start);
      EXPECT_EQ(d.PBCancel()->text(), "Cancel");
      if (c.toggle) d.CBLocked()->click();
      if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) d.grab().save(QDir::temp().filePath("quillora-lock.png"));
      // Neither key answers the dialog.
      QTest::keyClick(&d, Qt::Key_Escape);
      // A plain QDialog rejects on Escape and presses its default button on Return, so this dialog
      // has to hold both keys back.
      QTest::keyClick(&d, Qt::Key_Return);
      EXPECT_TRUE(d.isVisible());
      (c.ok ? d.PBOk() : d.PBCancel())->click();
    });
    EXPECT_EQ(ok, c.ok);
    // After OK the box is the start value flipped by a toggle: true with a toggle gives false.
    // After Cancel the start value stays, even though the box was clicked.
    EXPECT_EQ(fields.locked, c.ok ? c.start != c.toggle : c.start);
    EXPECT_FALSE(Lock().isVisible());
  }
}

// The language switch of the opened program reaches both dialogs.
TEST_F(OpenedProgram, TheLanguageSwitchRetitlesTheTextAndLockDialogs) {
  const struct {
    int langage;
    const char *textTitle, *prompt, *font, *colour, *size, *vertPos, *cancel, *lockTitle, *locked;
  } cases[] = {
      {0, "Text input", "Enter your text", "Font", "Text color", "Size", "Vert. position", "Cancel", "Lock/Unlock", "Locked"},
      {1, "Saisie de texte", "Entrez votre texte", "Police", "Couleur du texte", "Taille", "Position vert.", "Annuler",
       "Verrouiller/Déverrouiller", "Verrouillé"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langage);
    ParlanBasic::Langage = c.langage;
    // The new language number has to be set first; this call then carries it to the dialogs, which
    // are not open here.
    ParlanBasic::SetLangage();
    DlgAskForText& t = DlgAskForText::Instance();
    EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.textTitle));
    EXPECT_EQ(t.STAskTextEnter()->text(), QString::fromUtf8(c.prompt));
    EXPECT_EQ(t.STFont()->text(), QString::fromUtf8(c.font));
    EXPECT_EQ(t.STColorText()->text(), QString::fromUtf8(c.colour));
    EXPECT_EQ(t.EditSize()->CTTitle()->text(), QString::fromUtf8(c.size));
    EXPECT_EQ(t.EditVerPos()->CTTitle()->text(), QString::fromUtf8(c.vertPos));
    EXPECT_EQ(t.PBCancel()->text(), QString::fromUtf8(c.cancel));
    // The entries stay right-aligned whatever their titles' widths.
    EXPECT_EQ(t.EditSize()->x() + t.EditSize()->width(), t.width() - 20);
    EXPECT_EQ(DlgLock::Instance().windowTitle(), QString::fromUtf8(c.lockTitle));
    EXPECT_EQ(DlgLock::Instance().STLock()->text(), QString::fromUtf8(c.locked));
  }
  // The language is shared by the whole process, so it goes back to 0 for the tests that follow.
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}
