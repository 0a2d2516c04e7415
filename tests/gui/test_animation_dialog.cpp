// The animation dialog on the real widgets, offscreen, as the program's
// shell registers it: its layout and texts in both languages, the
// visibility bar and its arrows, what OK corrects and gives back, and what
// Cancel gives back. With QUILLORA_SCREENSHOTS set, it is grabbed into the
// temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "model/animation/AnimationFields.h"
#include "animation/ui/DlgAnimation.h"
#include "app/QtShell.h"
#include "controls/ModalDialog.h"
#include "controls/UpDownArrows.h"
#include "session/ModuleReset.h"
#include "strings/ParlanBasic.h"

namespace {
// Drives the animation dialog through the shell's own Ask, without blocking on a modal loop. Each
// test fills an AnimationFields and passes a callback to Ask, which installs it as the
// ModalDialog::Run hook; the callback checks the shown dialog, types into it and clicks a button,
// and the test then reads the returned bool and the fields. The hook, the language and the dialog
// instance are shared by the whole process, so TearDown puts back the first two and hides the
// third.
class AnimationDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ModuleState::ResetUserChoices(0);
    Language(0);
  }
  void TearDown() override {
    // Ask leaves its callback installed when it returns, and that callback can hold references to
    // locals of the finished test. Putting exec() back keeps a later dialog from calling it.
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    DlgAnimation::Instance().hide();
    Language(0);
  }
  static void Language(int lang) {
    // SetLangage takes no argument, so the number has to be stored first. 0 is English and 1
    // French.
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  // Asks through the application's shell; `user` acts on the dialog shown.
  static bool Ask(AnimationFields& fields, const std::function<void(DlgAnimation&)>& user) {
    // show() returns at once, where exec() would wait for a user. The callback therefore has to
    // press OK or Cancel itself, and its clicks are handled before Ask returns.
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user(static_cast<DlgAnimation&>(dialog));
    };
    QtShell qt;
    return qt.Ask(fields);
  }
  static void Type(QLineEdit* f, const QString& text) {
    // With the old text selected, the first accepted key replaces it. Real key events also pass
    // through the field's input filtering, which setText() would bypass.
    f->selectAll();
    QTest::keyClicks(f, text);
  }
  static bool IsGroup(const QWidget* w) { return w->objectName().startsWith("RBGB"); }

  // Every control inside the window, inside its group, none over another,
  // and every label as wide as its text.
  static void ExpectLaidOut(DlgAnimation& d) {
    const QRect window(QPoint(0, 0), d.size());
    std::vector<QWidget*> controls;
    // Only direct children are taken: their geometry is in the dialog's own coordinates, so it
    // compares directly with the window rectangle and with each other.
    for (QObject* o : d.children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) controls.push_back(w);
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_TRUE(window.contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // A group frame is a sibling of the controls drawn within it, so overlapping them is
        // expected.
        if (IsGroup(controls[i]) || IsGroup(controls[j])) continue;
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << controls[i]->objectName().toStdString() << " covers " << controls[j]->objectName().toStdString();
      }
    }
    for (QLabel* l : d.findChildren<QLabel*>()) {
      if (l->isHidden() || l->text().isEmpty()) continue;
      // One pixel of shortfall is tolerated.
      EXPECT_GE(l->width() + 1, QFontMetrics(l->font()).horizontalAdvance(l->text()))
          << l->text().toStdString() << " is cut";
    }
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
      QApplication::processEvents();
      // The language number in the name keeps the second language's picture from overwriting the
      // first.
      d.grab().save(QDir::temp().filePath(QString("quillora-DlgAnimation-%1.png").arg(ParlanBasic::Langage)));
    }
  }

  // Fields not set here keep the defaults of AnimationFields, which is where the zoom maximum of
  // 3.00 and the rotation maximum of 360 come from.
  static AnimationFields AnAnimation() {
    AnimationFields f;
    f.Title = QString::fromUtf8("Animation: Segment #3");
    f.TrajectoryLine = QString::fromUtf8("Chosen trajectory: Circle #0");
    f.HasTraj = true;
    f.HasZoom = true;
    f.PeriodDurationZoom = 12;
    f.TVisuMin = 0.2;
    f.TVisuMax = 0.8;
    return f;
  }
};
}  // namespace

TEST_F(AnimationDialog, ItShowsTheAnimationWithItsBarAndGroupsStackedInBothLanguages) {
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    Language(lang);
    AnimationFields f = AnAnimation();
    EXPECT_FALSE(Ask(f, [&](DlgAnimation& d) {
      EXPECT_EQ(d.windowTitle(), f.Title);
      EXPECT_EQ(d.STChoosenTrajetory()->text(), f.TrajectoryLine);
      EXPECT_TRUE(d.CBHasTraj()->isChecked());
      EXPECT_TRUE(d.CBHasZoom()->isChecked());
      EXPECT_EQ(d.EFPeriodZoom()->text(), "12");
      EXPECT_EQ(d.EFZoomMax()->text(), "3.00");
      EXPECT_EQ(d.EFRotMax()->text(), "360");
      // The bar of 0.2 and 0.8: 46 pixels before, 138 shown, 46 after.
      EXPECT_EQ(d.RectBefore()->geometry(), QRect(163, 50, 46, 20));
      // The bar is 230 pixels wide from x = 163: 0.2 * 230 = 46, so the visible part starts at
      // 209, and 0.8 * 230 = 184 puts its end at 347.
      EXPECT_EQ(d.RectVisu()->geometry(), QRect(209, 50, 138, 20));
      EXPECT_EQ(d.RectAfter()->geometry(), QRect(347, 50, 46, 20));
      EXPECT_EQ(d.STVisuVal()->text(), "20 %-60 %-20 %");
      // The groups stacked from the top, the buttons under them.
      EXPECT_EQ(d.findChild<QWidget*>("RBGBTraj")->y(), 134);
      EXPECT_EQ(d.CBHasTraj()->y(), 139);
      EXPECT_EQ(d.EFPeriodTraj()->y(), 164);
      EXPECT_EQ(d.EFZoomMin()->y(), 266);
      EXPECT_EQ(d.CBSensTrig()->y(), 393);
      EXPECT_EQ(d.PBOk()->y(), 434);
      EXPECT_EQ(d.height(), 474);
      EXPECT_EQ(d.PBCancel()->text(), ParlanBasic::StrCancel);
      ExpectLaidOut(d);
      d.PBCancel()->click();
    }));
  }
  Language(1);
  // The dialog instance outlives Ask, so its labels can still be read. Zoom is masculine and
  // rotation feminine in French, so the two labels need different texts.
  EXPECT_EQ(DlgAnimation::Instance().findChild<QLabel*>("STAlternateZoom")->text(), QString::fromUtf8("Alterné"));
  EXPECT_EQ(DlgAnimation::Instance().findChild<QLabel*>("STAlternateRot")->text(), QString::fromUtf8("Alternée"));
}

TEST_F(AnimationDialog, TheArrowsMoveTheVisibleWindowAndOkGivesItBack) {
  AnimationFields f = AnAnimation();
  EXPECT_TRUE(Ask(f, [](DlgAnimation& d) {
    // Each call shortens its hidden end by one 5 % step, from 46 pixels to 35 (34.5 rounded),
    // leaving 230 - 70 = 160 visible.
    d.UDBefore_Down();
    d.UDAfter_Up();
    EXPECT_EQ(d.RectBefore()->width(), 35);
    EXPECT_EQ(d.RectVisu()->geometry(), QRect(198, 50, 160, 20));
    EXPECT_EQ(d.RectAfter()->geometry(), QRect(358, 50, 35, 20));
    EXPECT_EQ(d.STVisuVal()->text(), "15 %-70 %-15 %");
    d.PBOk()->click();
  }));
  // The limits come back from whole pixels, so the result is 35 / 230, about 0.152, and not
  // exactly 0.15.
  EXPECT_DOUBLE_EQ(f.TVisuMin, 35 / 230.0);
  EXPECT_DOUBLE_EQ(f.TVisuMax, 1 - 35 / 230.0);
}

// Quick clicks on an arrow come as a press, then a double click for the
// second one: each click steps the bar, however fast they follow.
TEST_F(AnimationDialog, EveryQuickClickOfAnArrowCounts) {
  AnimationFields f = AnAnimation();
  f.TVisuMin = 0.0;
  f.TVisuMax = 1.0;
  EXPECT_TRUE(Ask(f, [](DlgAnimation& d) {
    UpDownArrows* arrows = d.UDBefore();
    // A quarter of the way down falls on the upper arrow, which lengthens the hidden start.
    const QPointF upper(arrows->width() / 2.0, arrows->height() * 0.25);
    auto send = [&](QEvent::Type type) {
      QMouseEvent e(type, upper, arrows->mapToGlobal(upper), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(arrows, &e);
    };
    // Each round holds two clicks, so three rounds make six steps of 5 %, the 30 % expected below.
    // Dropping the double clicks would give only three steps.
    for (int k = 0; k < 3; ++k) {
      send(QEvent::MouseButtonPress);
      send(QEvent::MouseButtonRelease);
      send(QEvent::MouseButtonDblClick);
      send(QEvent::MouseButtonRelease);
    }
    EXPECT_EQ(d.RectBefore()->width(), VisibilityBar::Mark(6));
    EXPECT_EQ(d.STVisuVal()->text(), "30 %-70 %-0 %");
    d.PBOk()->click();
  }));
}

TEST_F(AnimationDialog, OkCorrectsTheLimitsTypedAndShowsThemCorrected) {
  AnimationFields f = AnAnimation();
  DlgAnimation* shown = nullptr;
  EXPECT_TRUE(Ask(f, [&](DlgAnimation& d) {
    shown = &d;
    Type(d.EFRotMin(), "400");
    Type(d.EFRotMax(), "500");
    Type(d.EFZoomMin(), "0.5");
    Type(d.EFZoomMax(), "0.1");
    Type(d.EFPeriodTraj(), "0");
    // Only digits go into a period.
    Type(d.EFPeriodRot(), "-7");
    EXPECT_EQ(d.EFPeriodRot()->text(), "7");
    d.CBSensTrig()->setChecked(true);
    d.CBHasRot()->setChecked(true);
    // Return in a field accepts the dialog just as OK does.
    QTest::keyClick(d.EFZoomMax(), Qt::Key_Return);
  }));
  // Both limits were typed too high, 400 and 500; they come back as 350 and 360, still 10 apart.
  // The zoom limits, typed in reverse order, come back 0.05 apart.
  EXPECT_EQ(f.RotMin, 350);
  EXPECT_EQ(f.RotMax, 360);
  EXPECT_DOUBLE_EQ(f.ZoomMin, 0.15);
  EXPECT_DOUBLE_EQ(f.ZoomMax, 0.2);
  EXPECT_EQ(f.PeriodDurationTraj, 1);
  EXPECT_EQ(f.PeriodDurationRotation, 7);
  EXPECT_TRUE(f.SensTrig);
  EXPECT_TRUE(f.HasRotation);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->EFRotMin()->text(), "350");
  EXPECT_EQ(shown->EFZoomMin()->text(), "0.15");
  EXPECT_EQ(shown->EFZoomMax()->text(), "0.20");
  EXPECT_EQ(shown->EFPeriodTraj()->text(), "1");
}

TEST_F(AnimationDialog, WithoutTrajectoryItsBoxCannotBeTicked) {
  AnimationFields f = AnAnimation();
  f.TrajectoryLine.clear();
  // HasTraj is still true from AnAnimation, so the false read after OK shows that an unavailable
  // trajectory overrides the flag passed in.
  f.TrajectoryAvailable = false;
  EXPECT_TRUE(Ask(f, [](DlgAnimation& d) {
    EXPECT_FALSE(d.CBHasTraj()->isEnabled());
    EXPECT_FALSE(d.CBHasTraj()->isChecked());
    EXPECT_TRUE(d.STChoosenTrajetory()->text().isEmpty());
    d.PBOk()->click();
  }));
  EXPECT_FALSE(f.HasTraj);
  EXPECT_TRUE(f.HasZoom);

  // Cancel gives back nothing of what was typed.
  AnimationFields g = AnAnimation();
  EXPECT_FALSE(Ask(g, [](DlgAnimation& d) {
    Type(d.EFPeriodZoom(), "3");
    d.CBHasZoom()->setChecked(false);
    d.PBCancel()->click();
  }));
  EXPECT_EQ(g.PeriodDurationZoom, 12);
  EXPECT_TRUE(g.HasZoom);
}
