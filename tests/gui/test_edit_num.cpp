// The numeric field, driven as a real widget: the checks of every change in
// the order they are made, their warnings in both languages, the reports they
// give, integer mode, Set and InitField, typing a number digit by digit, and
// the end of an entry when the field is left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "controls/EditNum.h"
#include "support/ScriptedShell.h"

namespace {

struct FieldSetup {
  double value = 3;
  std::optional<double> min = 2;
  std::optional<double> max = 5;
  bool integer = false;
  bool silent = false;
  const char* mask = "###";
  int32_t langage = 0;
};

const QString kMinEn = QStringLiteral("This value should be greater than ");
const QString kMaxEn = QStringLiteral("This value should be less than ");

class NumericField : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    field = new EditNum(window.get());
    other = new EditNum(window.get());
    layout->addWidget(field);
    layout->addWidget(other);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QObject::connect(field, &EditNum::ValueChange, [this] { reports.push_back(field->Value); });
  }

  void Arm(const FieldSetup& s) {
    field->Value = s.value;
    field->HasMinimum = s.min.has_value();
    field->MinValue = s.min.value_or(0);
    field->HasMaximum = s.max.has_value();
    field->MaxValue = s.max.value_or(0);
    field->OnlyInteger = s.integer;
    field->SilentMode = s.silent;
    field->formatStr = QString::fromUtf8(s.mask);
    field->Langage = s.langage;
    field->InitField();
    reports.clear();
    shell.messages.clear();
  }

  // Replaces the whole text by typing `keys`, as a user does.
  void TypeOver(const QString& keys) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
  }

  std::vector<QString> Messages() const {
    std::vector<QString> texts;
    for (const RecordedMsgBox& m : shell.messages) texts.push_back(m.text);
    return texts;
  }

  ScriptedShell shell;
  std::unique_ptr<QWidget> window;
  EditNum* field = nullptr;
  EditNum* other = nullptr;
  std::vector<double> reports;
};

}  // namespace

// Texts written by the program go through every check at once, in the order
// the field makes them: the minimum, then the maximum, then the correction.
TEST_F(NumericField, ChecksOfAWrittenTextInOrder) {
  struct Case {
    const char* name;
    FieldSetup setup;
    const char* written;
    const char* text;
    double value;
    std::vector<QString> messages;
    size_t reports;
  };
  const FieldSetup bounded;
  FieldSetup silent;
  silent.silent = true;
  FieldSetup highStart;  // InitField shows a value above the maximum unchecked
  highStart.value = 8;
  FieldSetup decimals;
  decimals.mask = "###.00";
  FieldSetup integer;
  integer.integer = true;
  const Case cases[] = {
      {"within the bounds", bounded, "4", "4", 4, {}, 1},
      {"above the maximum is held at it", bounded, "9", "5", 5, {kMaxEn + "5."}, 2},
      {"below the minimum returns to the last valid text", bounded, "1", "3", 3, {kMinEn + "2."}, 2},
      {"not a number returns to the last valid text", bounded, "12a", "3", 3, {}, 2},
      {"a lone sign is not a number", bounded, "-", "3", 3, {}, 2},
      {"silently above", silent, "9", "5", 5, {}, 2},
      {"silently below", silent, "1", "3", 3, {}, 2},
      {"both warnings, the minimum's first", highStart, "1", "5", 5, {kMinEn + "2.", kMaxEn + "5."}, 2},
      {"more decimals than the mask are kept", decimals, "3.14159", "3.14159", 3.14159, {}, 1},
      {"a corrected value is written through the mask", decimals, "7", "5.00", 5, {kMaxEn + "5.00."}, 2},
      {"integer mode refuses a point", integer, "4.0", "3", 3, {}, 2},
      {"integer mode refuses a comma", integer, "4,0", "3", 3, {}, 2},
      {"integer mode takes a whole number", integer, "4", "4", 4, {}, 1},
  };
  for (const Case& c : cases) {
    Arm(c.setup);
    field->setText(QString::fromUtf8(c.written));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(field->Value, c.value) << c.name;
    EXPECT_EQ(field->LastOkStr, field->text()) << c.name;
    EXPECT_EQ(Messages(), c.messages) << c.name;
    EXPECT_EQ(reports.size(), c.reports) << c.name;
    for (const RecordedMsgBox& m : shell.messages) {
      EXPECT_EQ(m.code, 48) << c.name;
      EXPECT_EQ(m.title, QStringLiteral("Warning!")) << c.name;
    }
  }
}

// A correction is itself a change: its report comes first, with the number
// it settled on, then the report of the edit that caused it.
TEST_F(NumericField, ACorrectionIsReportedBeforeTheEditThatCausedIt) {
  Arm({});
  std::vector<QString> textsSeen;
  QObject::connect(field, &EditNum::ValueChange, [this, &textsSeen] { textsSeen.push_back(field->text()); });
  field->setText("9");
  EXPECT_EQ(reports, (std::vector<double>{5, 5}));
  EXPECT_EQ(textsSeen, (std::vector<QString>{"5", "5"}));
}

TEST_F(NumericField, IntegersBeyondTheIntegerRangeAreShownAsHeld) {
  FieldSetup s;
  s.min.reset();
  s.max.reset();
  s.integer = true;
  Arm(s);
  field->setText("99999999999");
  EXPECT_EQ(field->Value, 2147483647.0);
  EXPECT_EQ(field->text(), "2147483647");
  field->setText("-99999999999");
  EXPECT_EQ(field->Value, -2147483648.0);
  EXPECT_EQ(field->text(), "-2147483648");
}

TEST_F(NumericField, AFieldNotYetArmedChecksAndReportsNothing) {
  field->Value = 7;
  QObject::connect(field, &EditNum::ValueChange, [] { ADD_FAILURE() << "reported"; });
  TypeOver("abc");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->Value, 7);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(NumericField, WarningsSpeakTheFieldsOwnLanguage) {
  struct Case {
    int32_t langage;
    QString min, max, title;
  };
  const Case cases[] = {
      {0, kMinEn + "2.", kMaxEn + "5.", "Warning!"},
      {1, QString::fromUtf8("Cette valeur doit être supérieure à 2."),
       QString::fromUtf8("Cette valeur doit être inférieure à 5."), "Attention!"},
  };
  for (const Case& c : cases) {
    FieldSetup s;
    s.langage = c.langage;
    Arm(s);
    field->setText("1");
    field->setText("9");
    ASSERT_EQ(shell.messages.size(), 2u) << c.langage;
    EXPECT_EQ(shell.messages[0].text, c.min);
    EXPECT_EQ(shell.messages[1].text, c.max);
    EXPECT_EQ(shell.messages[0].title, c.title);
    EXPECT_EQ(shell.messages[1].title, c.title);
  }
  // Any other language keeps the texts the field has.
  field->StrEditNumMax = "Too much: ";
  field->Warning = "Hey";
  FieldSetup s;
  s.langage = 7;
  Arm(s);
  field->setText("9");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Too much: 5.");
  EXPECT_EQ(shell.messages[0].title, "Hey!");
}

TEST_F(NumericField, SetHoldsTheValueWithinTheBoundsQuietly) {
  struct Case {
    const char* name;
    FieldSetup setup;
    bool integer;  // Set(Integer), else Set(Double)
    double given;
    double value;
    const char* text;
  };
  FieldSetup none;
  none.min.reset();
  none.max.reset();
  FieldSetup half;
  half.min = 0.5;
  half.max = 100;
  FieldSetup decimals;
  decimals.mask = "###.00";
  const Case cases[] = {
      {"above the maximum", decimals, false, 9.5, 5, "5.00"},
      {"below the minimum", decimals, false, -1, 2, "2.00"},
      {"within", decimals, false, 4.25, 4.25, "4.25"},
      {"no bounds", none, false, -12345.6, -12345.6, "-12346"},
      {"integer above", decimals, true, 9, 5, "5.00"},
      {"integer below a fractional minimum", half, true, 0, 1, "1"},
      {"integer, no bounds", none, true, -40, -40, "-40"},
  };
  for (const Case& c : cases) {
    Arm(c.setup);
    const QString lastOk = field->LastOkStr;
    if (c.integer)
      field->Set(static_cast<int32_t>(c.given));
    else
      field->Set(c.given);
    EXPECT_EQ(field->Value, c.value) << c.name;
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(field->LastOkStr, lastOk) << c.name;
    EXPECT_TRUE(field->CanChange) << c.name;
    EXPECT_TRUE(reports.empty()) << c.name;
    EXPECT_TRUE(shell.messages.empty()) << c.name;
  }
  // A refused edit after Set returns to the last text a check accepted.
  Arm({});
  field->Set(4.0);
  field->setText("x");
  EXPECT_EQ(field->text(), "3");
}

// Typing goes keystroke by keystroke: the start of a number is accepted as
// 0 and a value below the minimum waits until the field is left.
TEST_F(NumericField, TypingANumberDigitByDigit) {
  struct Case {
    const char* name;
    FieldSetup setup;
    const char* keys;
    const char* text;
    double value;
    std::vector<QString> messages;
    size_t reports;  // one per keystroke, and one more for each correction
  };
  FieldSetup tens;  // minimum 10, last valid 50
  tens.value = 50;
  tens.min = 10;
  tens.max = 100;
  FieldSetup wide;
  wide.value = 3;
  wide.min = -100;
  wide.max = 100;
  wide.mask = "###.00";
  FieldSetup integer = wide;
  integer.integer = true;
  integer.mask = "###";
  const Case cases[] = {
      {"25 with a minimum of 10", tens, "25", "25", 25, {}, 2},
      {"a negative number", wide, "-42", "-42", -42, {}, 3},
      {"a lone decimal point", wide, ".5", ".5", 0.5, {}, 2},
      {"a negative fraction", wide, "-.25", "-.25", -0.25, {}, 4},
      {"a letter is refused at once", tens, "2x5", "25", 25, {}, 4},
      {"the maximum is held at once", tens, "250", "100", 100, {kMaxEn + "100."}, 4},
      {"integer mode refuses the point", integer, "-1.5", "-15", -15, {}, 5},
  };
  for (const Case& c : cases) {
    Arm(c.setup);
    TypeOver(QString::fromUtf8(c.keys));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(field->Value, c.value) << c.name;
    EXPECT_EQ(Messages(), c.messages) << c.name;
    EXPECT_EQ(reports.size(), c.reports) << c.name;
  }
}

TEST_F(NumericField, ALetterReturnsTheTextAndTheInsertionPoint) {
  FieldSetup s;
  s.value = 12;
  s.max = 100;
  Arm(s);
  field->setFocus();
  field->setCursorPosition(1);
  QTest::keyClicks(field, "a");  // "1a2", insertion point after the letter
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(field->cursorPosition(), 2);
  EXPECT_EQ(field->Value, 12);
  EXPECT_EQ(reports.size(), 2u);
  field->setCursorPosition(2);
  QTest::keyClicks(field, "a");  // "12a": back to the end of "12"
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(field->cursorPosition(), 2);
}

// Leaving the field, or a dialog's OK, ends what typing left open.
TEST_F(NumericField, LeavingTheFieldEndsTheEntry) {
  struct Case {
    const char* name;
    FieldSetup setup;
    const char* keys;
    const char* text;
    double value;
    std::vector<QString> messages;
  };
  FieldSetup tens;
  tens.value = 50;
  tens.min = 10;
  tens.max = 100;
  FieldSetup tensSilent = tens;
  tensSilent.silent = true;
  FieldSetup open;
  open.min.reset();
  open.max.reset();
  FieldSetup below;  // InitField shows a value below the minimum
  below.value = 1;
  below.min = 10;
  below.max = 100;
  const Case cases[] = {
      {"below the minimum", tens, "2", "50", 50, {kMinEn + "10."}},
      {"below the minimum, silently", tensSilent, "2", "50", 50, {}},
      {"an empty text below the minimum", tens, "\b", "50", 50, {kMinEn + "10."}},
      {"an empty text reads 0", open, "\b", "0", 0, {}},
      {"a lone sign reads 0", open, "-", "0", 0, {}},
      {"a valid value stays as typed", tens, "25.5", "25.5", 25.5, {}},
      {"a start below the minimum goes to the minimum", below, "5", "10", 10, {kMinEn + "10."}},
  };
  for (const Case& c : cases) {
    Arm(c.setup);
    TypeOver(QString::fromUtf8(c.keys));
    EXPECT_TRUE(Messages().empty()) << c.name;
    // Tab moves the focus to the next field.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus()) << c.name;
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(field->Value, c.value) << c.name;
    EXPECT_EQ(field->LastOkStr, field->text()) << c.name;
    EXPECT_EQ(Messages(), c.messages) << c.name;
  }
  // Commit on a finished entry changes and reports nothing.
  Arm(tens);
  TypeOver("30");
  reports.clear();
  EXPECT_TRUE(field->Commit());
  EXPECT_TRUE(reports.empty());
  TypeOver("3");
  EXPECT_FALSE(field->Commit());
  EXPECT_EQ(field->Value, 30);
}

TEST_F(NumericField, GettingTheFocusSelectsTheWholeText) {
  FieldSetup s;
  s.value = 4.25;
  s.mask = "###.00";
  Arm(s);
  other->setFocus(Qt::MouseFocusReason);
  field->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(field->selectedText(), "4.25");
}
