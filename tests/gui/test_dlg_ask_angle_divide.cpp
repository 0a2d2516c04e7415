// The parts dialog on the real widgets, offscreen, as the program's shell
// registers it: its start value, typing and stepping within its bounds, OK
// and Cancel, its layout and languages; and a construction picked with
// presses on the real canvas.
#include "opened_program.h"

#include "app/QtShell.h"
#include "constructions/ConstructionTool.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/constructions/NbrPartsFields.h"
#include "constructions/ui/DlgAskAngleDivide.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "session/ModuleReset.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/ScriptedShell.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class PartsDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ModuleState::ResetUserChoices(0);
  }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    Dialog().hide();
  }
  static DlgAskAngleDivide& Dialog() { return DlgAskAngleDivide::Instance(); }
  static EditNum* Field() { return Dialog().CEDiv()->EF(); }

  // Asks through the application's shell, as argument picking does; `user`
  // acts on the dialog shown. The answer, or 0 after Cancel.
  int32_t Ask(const QString& title, int32_t maxParts, int32_t start, const std::function<void()>& user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user();
    };
    NbrPartsFields fields{title, maxParts, start};
    QtShell qt;
    const bool ok = qt.Ask(fields);
    EXPECT_EQ(fields.title, title);
    EXPECT_EQ(fields.maxParts, maxParts);
    if (!ok) EXPECT_EQ(fields.parts, start);
    return ok ? fields.parts : 0;
  }
  static void TypeOver(const QString& keys) {
    Field()->setFocus();
    Field()->selectAll();
    QTest::keyClicks(Field(), keys);
  }

  ScriptedShell shell;
};
}  // namespace

TEST_F(PartsDialog, OkReturnsTheNumberWithinItsBounds) {
  const struct {
    const char* what;
    int32_t max, start;
    const char* typed;  // nullptr: nothing typed
    int32_t answer;
  } cases[] = {
      {"the start value", 5, 2, nullptr, 2},
      {"a number above the largest", 5, 2, "7", 5},
      {"a number below 2", 5, 3, "1", 3},
      {"nought", 10, 4, "0", 4},
      {"letters", 10, 4, "ab", 4},
      // After a division into 8 the n-sectors start from their largest.
      {"a start above the largest", 5, 8, nullptr, 5},
      {"a start below 2", 5, 0, nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t answer = Ask("Angle divide", c.max, c.start, [&] {
      EXPECT_FALSE(Dialog().IsOk);
      EXPECT_EQ(Dialog().windowTitle(), "Angle divide");
      EXPECT_EQ(Field()->text().trimmed(), QString::number(std::clamp(c.start, 2, c.max)));
      if (c.typed) TypeOver(c.typed);
      Dialog().PBOk()->click();
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(Dialog().IsOk);
    EXPECT_FALSE(Dialog().isVisible());
  }
  EXPECT_TRUE(shell.messages.empty());  // the field corrects silently
}

TEST_F(PartsDialog, ArrowsStopAtTheBoundsAndCancelKeepsTheStart) {
  const int32_t answer = Ask("Element divide", 10, 9, [] {
    ContainerNumEdit* entry = Dialog().CEDiv();
    entry->UpDownArrows1_Up();
    entry->UpDownArrows1_Up();
    EXPECT_EQ(Field()->Value, 10.0);
    for (int k = 0; k < 12; ++k) entry->UpDownArrows1_Down();
    EXPECT_EQ(Field()->Value, 2.0);
    Dialog().PBCancel()->click();
  });
  EXPECT_EQ(answer, 0);
  EXPECT_FALSE(Dialog().IsOk);
  EXPECT_EQ(Dialog().NbrParts, 9);

  // The next showing starts from its caller's value, not the one typed; the
  // Escape key cancels too.
  const int32_t again = Ask("Element divide", 10, 6, [] {
    EXPECT_EQ(Field()->Value, 6.0);
    TypeOver("8");
    QTest::keyClick(&Dialog(), Qt::Key_Escape);
  });
  EXPECT_EQ(again, 0);
}

// The program's shell, installed as the program installs it, answers the
// model's parts question with this window, run by its real modal loop.
TEST_F(PartsDialog, TheProgramsShellAnswersWithThisWindow) {
  QtShell qt;
  ShellModule::Install(&qt);
  QString shownTitle;
  // The user's part, once the modal loop runs; a later timer ends a loop
  // that the click did not, so that a fault fails instead of hanging. Both
  // go with `scope` when the test ends.
  QObject scope;
  QTimer::singleShot(0, &scope, [&] {
    shownTitle = Dialog().windowTitle();
    TypeOver("4");
    Dialog().PBOk()->click();
  });
  QTimer::singleShot(5000, &scope, [] { Dialog().hide(); });
  NbrPartsFields fields{"Element divide", 10, 7};
  EXPECT_TRUE(ShellModule::Ask(fields));
  EXPECT_EQ(shownTitle, "Element divide");
  EXPECT_EQ(fields.parts, 4);
  EXPECT_FALSE(Dialog().isVisible());

  QTimer::singleShot(0, &scope, [] { QTest::keyClick(&Dialog(), Qt::Key_Escape); });
  fields.parts = 6;
  EXPECT_FALSE(ShellModule::Ask(fields));
  EXPECT_EQ(fields.parts, 6);
  ShellModule::Install(&shell);
}

TEST_F(PartsDialog, LayoutAndLanguages) {
  Ask("Angle divide", 5, 2, [] {
    DlgAskAngleDivide& d = Dialog();
    ContainerNumEdit* entry = d.CEDiv();
    EXPECT_EQ(entry->CTTitle()->text(), "Number of parts");
    EXPECT_EQ(entry->CTUnit()->text(), "part(s)");
    EXPECT_EQ(d.PBOk()->text(), "Ok");
    EXPECT_EQ(d.PBCancel()->text(), "Cancel");
    EXPECT_EQ(d.STDivideIn()->text(), "Divide the angle into");
    // Centred, the buttons 10 pixels below the entry, the window 20 below.
    EXPECT_LE(std::abs(d.width() - 2 * entry->x() - entry->width()), 1);
    EXPECT_LE(std::abs(d.width() - 2 * d.STDivideIn()->x() - d.STDivideIn()->width()), 1);
    EXPECT_EQ(d.PBOk()->y(), entry->y() + entry->height() + 10);
    EXPECT_EQ(d.PBCancel()->y(), d.PBOk()->y());
    EXPECT_EQ(d.PBOk()->x(), 20);
    EXPECT_EQ(d.PBCancel()->x(), 257);
    EXPECT_EQ(d.height(), d.PBOk()->y() + d.PBOk()->height() + 20);
    EXPECT_EQ(d.width(), 377);
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) d.grab().save(QDir::temp().filePath("quillora-parts.png"));
    d.PBOk()->click();
  });

  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  EXPECT_EQ(Dialog().CEDiv()->CTTitle()->text(), "Nombre de parties");
  EXPECT_EQ(Dialog().CEDiv()->CTUnit()->text(), "partie(s)");
  EXPECT_EQ(Dialog().PBCancel()->text(), "Annuler");
  EXPECT_EQ(Dialog().STDivideIn()->text(), "Division de l'angle en");
  ParlanBasic::Langage = 7;  // no such language: the texts stay
  ParlanBasic::SetLangage();
  EXPECT_EQ(Dialog().CEDiv()->CTTitle()->text(), "Nombre de parties");
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
  EXPECT_EQ(Dialog().CEDiv()->CTTitle()->text(), "Number of parts");
}

// The division of an element says so over its entry, in each language; the
// n-sectors of an angle say theirs.
TEST_F(PartsDialog, TheLabelNamesWhatIsDivided) {
  for (int langage : {0, 1}) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
    const struct {
      const QString& title;
      const char* label;
    } cases[] = {
        {ParlanCanvasContainer::StrElemDiv, langage ? "Division de l'élément en" : "Divide the element into"},
        {ParlanCanvasContainer::StrAngleDiv, langage ? "Division de l'angle en" : "Divide the angle into"},
    };
    for (const auto& c : cases) {
      Ask(c.title, 10, 2, [&] {
        EXPECT_EQ(Dialog().windowTitle(), c.title);
        EXPECT_EQ(Dialog().STDivideIn()->text(), QString::fromUtf8(c.label));
        Dialog().PBCancel()->click();
      });
    }
  }
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

namespace {
class PickingOnScreen : public OpenedProgram {};
}  // namespace

// An intersection started on a segment takes the circle the mouse is over
// when the canvas is clicked, and the tool ends.
TEST_F(PickingOnScreen, APressOnTheCanvasPicksTheElementUnderTheMouse) {
  TLayer& L = LayerModule::Current();
  TCanvas& canvas = LiveCanvas();
  auto at = [&](const QPoint& pixel) { return TPt(pixel.x(), pixel.y()) + canvas.Shift; };
  const int32_t a = L.AddPoint(at(QPoint(100, 200)), Point | Standard);
  const int32_t b = L.AddPoint(at(QPoint(400, 200)), Point | Standard);
  const int32_t s = L.AddSegment(a, b, Segment | Standard);
  const int32_t centre = L.AddPoint(at(QPoint(250, 200)), Point | Standard);
  const int32_t org = L.AddPoint(at(QPoint(250, 120)), Point | Standard);
  const int32_t c = L.AddCircle(org, org, centre, Circle | Standard);
  canvas.UpdateDrawing();
  QApplication::processEvents();

  if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
  L.SelectedObject->Set(Segment, s);
  const int32_t f = StartConstruction(3);
  ASSERT_GE(f, 0);
  EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
  // On the circle's rim, away from the segment and the circle's points.
  QTest::mouseMove(Canvas(), QPoint(250, 280));
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 280));
  const TFunction& fn = SlotTable::Slot(L.Functions, f);
  EXPECT_FALSE(fn.Wait);
  EXPECT_EQ(fn.ArgumentElementsIndex, (std::vector<int32_t>{s, c}));
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
}
