// The dialogs with fields, shown again and again as a user shows them: each
// showing starts with its first field holding the keyboard focus and its
// text selected, whatever had the focus when it was last closed, and the
// parts dialog starts from the last number of its own construction.
#include "opened_program.h"

#include "document/FileCommands.h"

#include "animation/ui/DlgAnimation.h"
#include "commands/TextFields.h"
#include "commands/ui/DlgAskForText.h"
#include "constructions/ui/DlgAskAngleDivide.h"
#include "controls/ContainerNumEdit.h"
#include "model/GraphModuleDefaults.h"
#include "model/animation/AnimationFields.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/style/StrokeStyleFields.h"
#include "canvas/ToolState.h"
#include "preferences/ParamGeneFields.h"
#include "preferences/ui/DlgParamGene.h"
#include "style/ui/DlgStrokeStyle.h"
#include "view/ScaleFields.h"
#include "view/TransformFields.h"
#include "view/ZoomFields.h"
#include "view/ui/DlgAskScale.h"
#include "view/ui/DlgAskTransForm.h"
#include "view/ui/WZoom.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
using namespace CGraphModule;

// What the keyboard focus was on when a dialog had just opened.
struct FieldFocusSeen {
  QString focusClass;
  bool isText = false;
  QString text, selected;
};

FieldFocusSeen SeeFieldFocus(QDialog& dialog) {
  FieldFocusSeen seen;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != &dialog) return seen;
  seen.focusClass = QString::fromLatin1(focus->metaObject()->className());
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    seen.isText = true;
    seen.text = line->text();
    seen.selected = line->selectedText();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
    seen.isText = true;
    seen.text = spin->text();
    seen.selected = spin->findChild<QLineEdit*>() ? spin->findChild<QLineEdit*>()->selectedText() : QString();
  } else if (auto* edit = qobject_cast<QTextEdit*>(focus)) {
    seen.isText = true;
    seen.text = edit->toPlainText();
    seen.selected = edit->textCursor().selectedText();
  }
  return seen;
}

// The dialog shown and brought to the front, as the window system does.
void ShowInFront(QDialog& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// The first push button of `dialog` that takes a click's focus (its OK).
QPushButton* FirstButton(QDialog& dialog) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::ClickFocus)) return b;
  return nullptr;
}

class DialogFields : public OpenedProgram {
protected:
  void TearDown() override {
    DoIdle();
    // The next test of the run finds no drawing of this one's.
    App::DeleteAllWithoutAsk();
    UndoModule::DeleteAllTempo();
    OpenedProgram::TearDown();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  void Segment(QPoint from, QPoint to) {
    DoMenuSegments();
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, to);
    DoIdle();
  }
  // The parts dialog as the user meets it: brought to the front, what it
  // shows read, then `typed` typed where the keyboard focus is, and ended
  // with a mouse click on OK or with the Return key.
  void UserTypesParts(const QString& typed, bool clickOk) {
    ModalDialog::Run() = [this, typed, clickOk](QDialog& dialog) {
      ShowInFront(dialog);
      shown.push_back(SeeFieldFocus(dialog));
      QWidget* focus = QApplication::focusWidget();
      if (focus && focus->window() == &dialog) QTest::keyClicks(focus, typed);
      auto& parts = static_cast<DlgAskAngleDivide&>(dialog);
      if (clickOk) {
        QTest::mouseClick(parts.PBOk(), Qt::LeftButton);
      } else if (focus && focus->window() == &dialog) {
        QTest::keyClick(focus, Qt::Key_Return);
      }
      if (dialog.isVisible()) parts.PBCancel()->click();
    };
  }
  int32_t LastResults() const { return SlotTable::Slot(Layer().Functions, Layer().LastCreatedFunction).IntArguments.at(0); }

  std::vector<FieldFocusSeen> shown;
};
}  // namespace

// The teacher divides a segment twice, clicking OK the first time and
// pressing Return the second: the number typed is the number of parts.
TEST_F(DialogFields, TheDivisionTakesTheNumberTypedEveryTime) {
  DlgAskAngleDivide::RegisterDialog(shell);
  Segment(QPoint(100, 100), QPoint(400, 100));
  Segment(QPoint(100, 300), QPoint(400, 300));

  UserTypesParts("3", true);
  ASSERT_TRUE(RightClickAndChoose(QPoint(250, 100), "divide"));
  EXPECT_EQ(LastResults(), 3);
  UserTypesParts("5", false);
  ASSERT_TRUE(RightClickAndChoose(QPoint(250, 300), "divide"));
  EXPECT_EQ(LastResults(), 5);
  ASSERT_EQ(shown.size(), 2u);
  for (const FieldFocusSeen& s : shown) {
    EXPECT_EQ(s.focusClass, "EditNum");
    EXPECT_FALSE(s.text.trimmed().isEmpty());
    EXPECT_EQ(s.selected, s.text);
  }
  EXPECT_EQ(shown[1].text.trimmed(), "3");
}

// A division and the n-sectors of an angle, one after the other: each
// dialog starts from the number last chosen in its own construction.
TEST_F(DialogFields, EachPartsDialogStartsFromItsOwnLastNumber) {
  DlgAskAngleDivide::RegisterDialog(shell);
  Segment(QPoint(100, 100), QPoint(400, 100));
  Segment(QPoint(100, 100), QPoint(300, 300));
  Segment(QPoint(100, 400), QPoint(400, 400));
  // As when the program starts: neither construction has been made yet.
  gNbrParts = 2;
  gNbrSectors = 2;
  auto nSectors = [&](const QString& typed) {
    UserTypesParts(typed, false);
    ASSERT_TRUE(RightClickAndChoose(QPoint(263, 100), "nsectrices"));
    ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
    Click(QPoint(213, 213));
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
  };
  auto divide = [&](const QString& typed) {
    UserTypesParts(typed, false);
    ASSERT_TRUE(RightClickAndChoose(QPoint(263, 400), "divide"));
  };
  divide("8");
  EXPECT_EQ(LastResults(), 8);
  nSectors("3");
  EXPECT_EQ(LastResults(), 3);
  divide("");
  nSectors("");
  std::vector<QString> starts;
  for (const FieldFocusSeen& s : shown) starts.push_back(s.text.trimmed());
  EXPECT_EQ(starts, (std::vector<QString>{"2", "2", "8", "3"}));
}

// Every dialog with fields, opened twice through the program's shell, the
// first time left with its OK button holding the focus (as a click leaves
// it): both times its first field has the focus, its whole text selected.
TEST_F(DialogFields, EveryDialogOpensWithItsFirstFieldFocusedAndSelected) {
  DlgAskAngleDivide::RegisterDialog(shell);
  WZoom::RegisterDialog(shell);
  DlgAskScale::RegisterDialog(shell);
  DlgAskTransForm::RegisterDialog(shell);
  DlgStrokeStyle::RegisterDialog(shell);
  DlgAskForText::RegisterDialog(shell);
  DlgAnimation::RegisterDialog(shell);
  DlgParamGene::RegisterDialog(shell);
  ModalDialog::Run() = [this](QDialog& dialog) {
    ShowInFront(dialog);
    shown.push_back(SeeFieldFocus(dialog));
    // The user clicks a button, which takes the focus, and the dialog goes.
    if (QPushButton* b = FirstButton(dialog)) b->setFocus(Qt::MouseFocusReason);
    dialog.hide();
  };
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {"parts", [] { NbrPartsFields f{"Element divide", 10, 4}; ShellModule::Ask(f); }},
      {"zoom", [] { ZoomFields f; ShellModule::Ask(f); }},
      {"scale", [] { ScaleFields f; ShellModule::Ask(f); }},
      {"transform", [] { TransformFields f; ShellModule::Ask(f); }},
      {"stroke style", [] { StrokeStyleFields f; ShellModule::Ask(f); }},
      {"text", [] { TextFields f; f.text = "Hello"; ShellModule::Ask(f); }},
      {"animation", [] { AnimationFields f; ShellModule::Ask(f); }},
      {"general settings", [] { ParamGeneFields f; ShellModule::Ask(f); }},
  };
  // The text dialog opens on its text, whatever comes first in its tab order.
  shown.clear();
  cases[5].ask();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Hello");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    c.ask();
    c.ask();
    ASSERT_EQ(shown.size(), 2u);
    for (const FieldFocusSeen& s : shown) {
      EXPECT_TRUE(s.isText) << s.focusClass.toStdString();
      EXPECT_EQ(s.selected, s.text);
    }
  }
}
