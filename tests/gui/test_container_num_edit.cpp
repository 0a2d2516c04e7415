// The numeric entry as a widget: its controls as created, the forwarding of
// its field's changes to the dispatcher, its arrows at and away from the
// bounds, its layout from the application font, its frame, and a warning
// reached by typing in each language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/ContainerNumEdit.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/NumEntryLayout.h"
#include "support/ScriptedShell.h"

namespace {

// The tests put two numeric entries in a real window and work them with keys and mouse clicks.
// Configure gives the first entry its bounds, step and mask, arms it, and registers a callback
// that notes each change in `forwarded`. The tests then compare the field's text, its stored value
// and the number of reports, while the scripted shell collects the warnings. Layout is checked
// against NumEntryLayout::Compute, fed with the same places and text widths. The window has to be
// active before a test starts, since activation lays the entries out and typing needs the focus.
struct Forwarded {
  int32_t id;
  double value;
};

class NumericEntry : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(420, 260);
    entry = new ContainerNumEdit(window.get());
    second = new ContainerNumEdit(window.get());
    // A new entry starts at (32, 32), so the second is moved down to keep it from covering the
    // first and taking its clicks.
    second->move(32, 150);
    window->show();
    QApplication::setActiveWindow(window.get());
    // Activation arrives through the event loop. Going on without it would let a late layout
    // change the geometry in the middle of a test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // The callbacks capture this fixture, so they must be gone before it is destroyed.
  void TearDown() override { ContainerNumEditModule::UnregisterValueChanges(this); }

  // Configures the entry the way its dialogs do.
  void Configure(double value, double step, int32_t id = 4) {
    EditNum* f = entry->EF();
    f->Value = value;
    f->Pas = step;
    f->HasMinimum = true;
    f->MinValue = 0;
    f->HasMaximum = true;
    f->MaxValue = 10;
    f->formatStr = "###.00";
    f->EditID = id;
    // Called after the bounds, step, mask and identifier are in place. Changes are reported only
    // from here on; before it the field still changes, but silently.
    f->InitField();
    // Tests call Configure repeatedly with the same identifier and still expect one report per
    // change, so a new registration has to take the place of the earlier one.
    ContainerNumEditModule::RegisterValueChange(id, this, [this](int32_t changed) {
      // The value is read at the moment of the report, which shows whether the field stored it
      // before telling the dispatcher.
      forwarded.push_back({changed, entry->EF()->Value});
    });
  }

  // The arrows are 13 by 23 pixels: y = 4 falls on the upper one and y = 19 on the lower one.
  void ClickUp(ContainerNumEdit* e) { QTest::mouseClick(e->UpDownArrows1(), Qt::LeftButton, {}, QPoint(6, 4)); }
  void ClickDown(ContainerNumEdit* e) { QTest::mouseClick(e->UpDownArrows1(), Qt::LeftButton, {}, QPoint(6, 19)); }

  // Declared before the window, so it is destroyed after it and is still there while the widgets
  // go.
  ScriptedShell shell;
  std::unique_ptr<QWidget> window;
  // Both entries belong to the window, their Qt parent, which deletes them.
  ContainerNumEdit* entry = nullptr;
  ContainerNumEdit* second = nullptr;
  std::vector<Forwarded> forwarded;
};

QRect Geometry(const QWidget* w) { return w->geometry(); }

}  // namespace

TEST_F(NumericEntry, ControlsAsCreated) {
  // Before its window is activated, which lays it out.
  QWidget hidden;
  // This local hides the fixture's entry, which activation has already laid out. Its parent is
  // never shown, so the geometry below is the one set at creation.
  ContainerNumEdit* const entry = new ContainerNumEdit(&hidden);
  EXPECT_EQ(entry->CTTitle()->text(), "Title");
  EXPECT_EQ(entry->CTUnit()->text(), "Units");
  EXPECT_EQ(entry->TextAlignment, 0);
  EXPECT_EQ(entry->TextFieldWidth, 90);
  EXPECT_EQ(entry->Layout_, 0);
  EXPECT_FALSE(entry->PaintRect);
  EXPECT_EQ(Geometry(entry), QRect(32, 32, 280, 55));
  // The controls of this row stand 5 pixels apart: the field ends at 29 + 90 = 119, the arrows run
  // from 124 to 137, and the unit starts at 142.
  EXPECT_EQ(Geometry(entry->EF()), QRect(29, 26, 90, 22));
  EXPECT_EQ(Geometry(entry->UpDownArrows1()), QRect(124, 26, 13, 23));
  EXPECT_EQ(Geometry(entry->CTTitle()), QRect(3, 3, 277, 20));
  EXPECT_EQ(Geometry(entry->CTUnit()), QRect(142, 26, 93, 20));
  EXPECT_EQ(entry->findChild<EditNum*>("EF"), entry->EF());
  EXPECT_EQ(entry->EF()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // The arrows take no focus of their own; a click on them hands it to the field, as the stepping
  // test checks.
  EXPECT_EQ(entry->UpDownArrows1()->focusPolicy(), Qt::NoFocus);
  const EditNum* f = entry->EF();
  EXPECT_FALSE(f->CanChange || f->HasMinimum || f->HasMaximum || f->OnlyInteger || f->SilentMode);
  // Two entries never share controls.
  EXPECT_NE(entry->EF(), second->EF());
  EXPECT_EQ(second->EF()->parentWidget(), second);
}

TEST_F(NumericEntry, ChangesReachTheDispatcherWithTheFieldsIdentifier) {
  // Not armed yet: a typed change is not forwarded.
  ContainerNumEditModule::RegisterValueChange(4, this, [this](int32_t id) { forwarded.push_back({id, 0}); });
  entry->EF()->setFocus();
  QTest::keyClicks(entry->EF(), "7");
  EXPECT_TRUE(forwarded.empty());

  Configure(3, 1);
  entry->EF()->setFocus();
  // Without the selection the 7 would be added to the text already there instead of replacing it.
  entry->EF()->selectAll();
  QTest::keyClicks(entry->EF(), "7");
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].id, 4);
  EXPECT_EQ(forwarded[0].value, 7);  // the field had stored its value first

  // A refused keystroke reaches the dialog twice; Set not at all.
  forwarded.clear();
  QTest::keyClicks(entry->EF(), "x");
  EXPECT_EQ(forwarded.size(), 2u);
  forwarded.clear();
  entry->EF()->Set(2.0);
  EXPECT_TRUE(forwarded.empty());

  // An identifier without a case goes nowhere.
  entry->EF()->EditID = 30;
  QTest::keyClicks(entry->EF(), "1");
  EXPECT_TRUE(forwarded.empty());
}

TEST_F(NumericEntry, ArrowsStepTheValueWithinItsBounds) {
  struct Case {
    const char* name;
    double value, step;
    bool up;
    int clicks;
    const char* text;
    double result;
    size_t reports;
  };
  // Worked cases: 9.5 + 1 = 10.5 is held at 10. From 0.5, the first click down reaches 0 and the
  // second changes nothing, hence one report for two clicks. 1 + 0.125 = 1.125 is written as
  // "1.13", and the stored value follows the text, so it becomes 1.13.
  const Case cases[] = {
      {"up, held at the maximum", 9.5, 1, true, 1, "10.00", 10, 1},
      {"up at the maximum", 10, 1, true, 1, "10.00", 10, 0},
      {"down to the minimum, then no further", 0.5, 1, false, 2, "0.00", 0, 1},
      {"the value the mask shows", 1, 0.125, true, 1, "1.13", 1.13, 1},
      {"several clicks", 2, 1.5, true, 3, "6.50", 6.5, 3},
  };
  for (const Case& c : cases) {
    Configure(c.value, c.step);
    forwarded.clear();
    // The focus is moved away first, so that finding it in the entry afterwards proves the click
    // brought it there.
    second->EF()->setFocus();
    for (int i = 0; i < c.clicks; ++i) c.up ? ClickUp(entry) : ClickDown(entry);
    EXPECT_TRUE(entry->EF()->hasFocus()) << c.name;
    EXPECT_EQ(entry->EF()->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_DOUBLE_EQ(entry->EF()->Value, c.result) << c.name;
    EXPECT_EQ(forwarded.size(), c.reports) << c.name;
    // The arrows stop at a bound silently, whereas typing past it brings a warning.
    EXPECT_TRUE(shell.messages.empty()) << c.name;
  }
}

TEST_F(NumericEntry, ArrowsWithoutBoundsInIntegerModeAndBeforeArming) {
  EditNum* f = entry->EF();
  // Not armed: the value and the text change, nothing is reported.
  f->Pas = 2;
  f->formatStr = "###";
  ContainerNumEditModule::RegisterValueChange(4, this, [this](int32_t id) { forwarded.push_back({id, 0}); });
  f->EditID = 4;
  // One step of 2 from the initial 0, taken before InitField.
  ClickUp(entry);
  EXPECT_EQ(f->Value, 2);
  EXPECT_EQ(f->text(), "2");
  EXPECT_TRUE(forwarded.empty());

  // A maximum that is set but not enforced does not stop the arrows.
  f->MaxValue = 3;
  f->InitField();
  ClickUp(entry);
  ClickUp(entry);
  // Two steps lead from 2 through 4 to 6, past MaxValue, because HasMaximum is still false.
  EXPECT_EQ(f->Value, 6);
  EXPECT_EQ(forwarded.size(), 2u);

  // Integer mode: the field, not the arrows, makes the value whole.
  f->OnlyInteger = true;
  f->Pas = 0.5;
  f->InitField();
  // 6 - 0.5 = 5.5 is written as "6" and read back as 6, so this step ends where it began.
  ClickDown(entry);
  EXPECT_EQ(f->text(), "6");  // 5.5 written through "###"
  EXPECT_EQ(f->Value, 6);
}

TEST_F(NumericEntry, AnArrowHeldDownRepeats) {
  // With a step of 0.5 and a maximum of 10 there is room for 20 steps, so the bound does not cut
  // the repeats short.
  Configure(0, 0.5);
  entry->EF()->formatStr = "###.0";
  forwarded.clear();
  QTest::mousePress(entry->UpDownArrows1(), Qt::LeftButton, {}, QPoint(6, 4));
  // The press itself makes the first step, before any timer runs.
  EXPECT_EQ(forwarded.size(), 1u);
  QTest::qWait(UpDownArrows::kFirstRepeat + 4 * UpDownArrows::kRepeat);
  QTest::mouseRelease(entry->UpDownArrows1(), Qt::LeftButton, {}, QPoint(6, 4));
  const size_t held = forwarded.size();
  // Only a lower limit is checked, because timers may fire late on a busy machine.
  EXPECT_GE(held, 2u);
  QTest::qWait(3 * UpDownArrows::kRepeat);
  // The wait covers three repeat periods, so a timer still running after the release would show up
  // as further reports.
  EXPECT_EQ(forwarded.size(), held);
}

TEST_F(NumericEntry, LayoutTakesTheTextsWidthsInTheApplicationFont) {
  const QFontMetricsF metrics(QApplication::font());
  struct Case {
    int32_t layout, alignment, fieldWidth;
    const char* title;
    const char* unit;
  };
  const Case cases[] = {
      {0, 0, 80, "Width", "pixels"}, {0, 1, 80, "Width of the box", "pixels"},
      {0, 2, 40, "Size", ""},        {1, 0, 50, "Rotation", "degrees"},
      {1, 1, 90, "", "%"},
  };
  for (const Case& c : cases) {
    entry->CTTitle()->setText(QString::fromUtf8(c.title));
    entry->CTUnit()->setText(QString::fromUtf8(c.unit));
    entry->Layout_ = c.layout;
    entry->TextAlignment = c.alignment;
    entry->TextFieldWidth = c.fieldWidth;
    // Compute starts from the current places, so they have to be read before Resize changes them.
    // The cases share one entry, and each starts from the layout the previous one left.
    const NumEntryLayout::Places before{
        {entry->CTTitle()->x(), entry->CTTitle()->y(), entry->CTTitle()->width(), entry->CTTitle()->height()},
        {entry->EF()->x(), entry->EF()->y(), entry->EF()->width(), entry->EF()->height()},
        {entry->UpDownArrows1()->x(), entry->UpDownArrows1()->y(), entry->UpDownArrows1()->width(),
         entry->UpDownArrows1()->height()},
        {entry->CTUnit()->x(), entry->CTUnit()->y(), entry->CTUnit()->width(), entry->CTUnit()->height()},
        entry->width(),
        entry->height()};
    NumEntryLayout::Inputs in;
    in.arrangement = c.layout;
    in.textAlignment = c.alignment;
    in.fieldWidth = c.fieldWidth;
    in.titleTextWidth = metrics.horizontalAdvance(QString::fromUtf8(c.title));
    in.unitTextWidth = metrics.horizontalAdvance(QString::fromUtf8(c.unit));
    // The expected places come from the calculation itself, so this test checks that the widget
    // hands it the right inputs and applies its results.
    const NumEntryLayout::Places want = NumEntryLayout::Compute(before, in);

    entry->Resize();
    EXPECT_EQ(Geometry(entry->CTTitle()), QRect(want.title.left, want.title.top, want.title.width, want.title.height));
    EXPECT_EQ(Geometry(entry->EF()), QRect(want.field.left, want.field.top, want.field.width, want.field.height));
    EXPECT_EQ(Geometry(entry->CTUnit()), QRect(want.unit.left, want.unit.top, want.unit.width, want.unit.height));
    EXPECT_EQ(entry->UpDownArrows1()->x(), want.arrows.left);
    EXPECT_EQ(entry->size(), QSize(want.width, want.height));
    // Fixed heights, independent of Compute, so an error shared by both sides of the comparison
    // would still be noticed.
    EXPECT_EQ(entry->height(), c.layout == 0 ? 52 : 29);
    // Every control lies inside the entry, and the texts fit their labels.
    for (QWidget* w : {static_cast<QWidget*>(entry->CTTitle()), static_cast<QWidget*>(entry->EF()),
                       static_cast<QWidget*>(entry->UpDownArrows1()), static_cast<QWidget*>(entry->CTUnit())})
      EXPECT_TRUE(entry->rect().contains(w->geometry()) || w->width() == 0) << c.title;
    // A label's width is a whole number of pixels while the text's advance may have a fraction, so
    // half a pixel is allowed for rounding. An empty title has to come out with no width, which is
    // why such a label is excused from the containment check above.
    EXPECT_NEAR(entry->CTTitle()->width(), metrics.horizontalAdvance(entry->CTTitle()->text()), 0.5);
    const Qt::Alignment h = entry->CTUnit()->alignment() & Qt::AlignHorizontal_Mask;
    EXPECT_EQ(h, c.alignment == 0 ? Qt::AlignLeft : c.alignment == 1 ? Qt::AlignHCenter : Qt::AlignRight);
  }
}

TEST_F(NumericEntry, ActivatingTheWindowLaysTheEntryOutAgain) {
  entry->Resize();
  const int narrow = entry->width();
  entry->CTTitle()->setText("A much longer title than the row of the entry");
  QWidget elsewhere;
  elsewhere.show();
  // Another window has to become active first; otherwise activating the entry's window again would
  // be no change. The width is checked in between to show that neither the new title nor losing
  // activation lays the entry out.
  QApplication::setActiveWindow(&elsewhere);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(entry->width(), narrow);
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_GT(entry->width(), narrow);
}

TEST_F(NumericEntry, TheGreyFrameFollowsTheBounds) {
  const QColor grey(170, 170, 170);
  auto corners = [](const QImage& img) {
    return std::vector<QColor>{img.pixelColor(0, 0), img.pixelColor(img.width() - 1, 0),
                               img.pixelColor(0, img.height() - 1), img.pixelColor(img.width() - 1, img.height() - 1)};
  };
  // With PaintRect off, no corner may be grey, which shows that the grey found later comes from
  // the frame.
  entry->Resize();
  for (const QColor& c : corners(entry->grab().toImage())) EXPECT_NE(c, grey);
  entry->PaintRect = true;
  entry->CTUnit()->setText("pixels");
  entry->Layout_ = 1;
  // Laid out only after the unit and the arrangement are set, so the frame is tested at bounds
  // that have just changed.
  entry->Resize();
  const QImage framed = entry->grab().toImage();
  EXPECT_EQ(framed.size(), entry->size());
  for (const QColor& c : corners(framed)) EXPECT_EQ(c, grey);
  EXPECT_EQ(framed.pixelColor(framed.width() / 2, 0), grey);
  // Grey in row 0 but not in row 1: the frame is one pixel thick.
  EXPECT_NE(framed.pixelColor(framed.width() / 2, 1), grey);
}

// The warning reached by typing past the maximum, in each language.
TEST_F(NumericEntry, TypingPastTheMaximumWarnsInTheFieldsLanguage) {
  struct Case {
    int32_t langage;
    QString text, title;
  };
  const Case cases[] = {
      {0, "This value should be less than 10.00.", "Warning!"},
      {1, QString::fromUtf8("Cette valeur doit être inférieure à 10.00."), "Attention!"},
  };
  for (const Case& c : cases) {
    shell.messages.clear();
    // The language is set on the field itself, before Configure initialises it.
    entry->EF()->Langage = c.langage;
    Configure(5, 1);
    entry->EF()->setFocus();
    entry->EF()->selectAll();
    // The 1 is within the bounds and passes quietly; the 2 makes 12, above 10, so exactly one
    // warning appears and the field falls back to the maximum.
    QTest::keyClicks(entry->EF(), "12");
    ASSERT_EQ(shell.messages.size(), 1u) << c.langage;
    EXPECT_EQ(shell.messages[0].text, c.text);
    EXPECT_EQ(shell.messages[0].title, c.title);
    EXPECT_EQ(shell.messages[0].code, 48);
    EXPECT_EQ(entry->EF()->text(), "10.00");
    // The reports of both cases pile up here, so the last one is read: it carries the held 10, not
    // the typed 12.
    EXPECT_EQ(forwarded.back().value, 10);
  }
}
