// The view's dialogs on the real widgets, offscreen, as the program's shell
// registers them: the scale, paper-size and transformation dialogs and the
// zoom value, each with what OK and Cancel give back, their linked editing,
// the refusal of a size of 0 or less, and their layout in both languages
// (every control inside the window, none over another, every label as wide
// as its text). With QUILLORA_SCREENSHOTS set, each is grabbed into the
// temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/QtShell.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "session/ModuleReset.h"
#include "geometry/KindWord.h"
#include "platform/ContainerNumEditModule.h"
#include "strings/ParlanBasic.h"
#include "strings/ViewTexts.h"
#include "support/ScriptedShell.h"
#include "view/PaperSizeRequest.h"
#include "view/ScaleFields.h"
#include "view/TransformFields.h"
#include "view/ViewEntryIds.h"
#include "view/ZoomFields.h"
#include "view/ui/DlgAskPaperSize.h"
#include "view/ui/DlgAskScale.h"
#include "view/ui/DlgAskTransForm.h"
#include "view/ui/WZoom.h"

namespace {
// The dialogs are single instances shared by all the tests. A test fills in the fields, Ask runs
// the matching dialog with the test's own clicks, and the fields are checked once it has closed.
class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleState::ResetUserChoices(0);
    Language(0);
  }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    // A test whose clicks did not close its dialog would otherwise leave the shared instance on
    // screen for the next one.
    for (QDialog* d : std::initializer_list<QDialog*>{&DlgAskScale::Instance(), &DlgAskPaperSize::Instance(),
                                                      &DlgAskTransForm::Instance(), &WZoom::Instance()})
      d->hide();
    Language(0);
  }
  static void Language(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  // Asks through the application's shell; `user` acts on the dialog shown.
  template <class Fields, class Dialog>
  static bool Ask(Fields& fields, const std::function<void(Dialog&)>& user) {
    // The function is copied into the runner, which stays set after this call returns. The cast is
    // unchecked: Dialog must be the class the shell opens for Fields.
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user(static_cast<Dialog&>(dialog));
    };
    QtShell qt;
    return qt.Ask(fields);
  }
  // Real key presses, so the entry reacts to each one: typing "80" passes through "8". Selecting
  // everything first makes the first key replace the old text.
  static void Type(ContainerNumEdit* e, const QString& text) {
    e->EF()->setFocus();
    e->EF()->selectAll();
    QTest::keyClicks(e->EF(), text);
  }
  static void TypeText(QLineEdit* f, const QString& text) {
    f->selectAll();
    QTest::keyClicks(f, text);
  }

  // Every control lies inside the window, none covers another, and every
  // label (those of the numeric entries too) is as wide as its text.
  static void ExpectLaidOut(QDialog& d, const char* name) {
    // A child's geometry is relative to its parent, so the window's rectangle starts at 0, 0 and
    // not at its place on the screen.
    const QRect window(QPoint(0, 0), d.size());
    std::vector<QWidget*> controls;
    // Direct children only, because the geometry of deeper widgets is measured from another
    // origin.
    for (QObject* o : d.children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) controls.push_back(w);
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_TRUE(window.contains(controls[i]->geometry()))
          << name << ": " << controls[i]->objectName().toStdString() << " leaves the window";
      // Starting at i + 1 compares each pair once. Controls that merely touch do not intersect.
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << name << ": " << controls[i]->objectName().toStdString() << " covers "
            << controls[j]->objectName().toStdString();
    }
    // Unlike children(), this search goes down into the numeric entries and finds their labels as
    // well.
    for (QLabel* l : d.findChildren<QLabel*>()) {
      // A label that wraps may be narrower than its text, so it is left out.
      if (l->isHidden() || l->text().isEmpty() || l->wordWrap()) continue;
      const QFontMetrics m(l->font());
      int widest = 0;
      // The widest line decides, with one pixel of tolerance. The height must hold every line: a
      // text with one line break needs two font heights, less 2 pixels.
      for (const QString& line : l->text().split('\n')) widest = std::max(widest, m.horizontalAdvance(line));
      EXPECT_GE(l->width() + 1, widest) << name << ": " << l->text().toStdString() << " is cut";
      EXPECT_GE(l->height(), m.height() * int(l->text().count('\n') + 1) - 2)
          << name << ": " << l->text().toStdString();
    }
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
      QApplication::processEvents();
      d.grab().save(QDir::temp().filePath(QString("quillora-%1-%2.png").arg(name).arg(ParlanBasic::Langage)));
    }
  }

  ScriptedShell shell;  // records the messages
};

// 400 units across 400 pixels make one unit per pixel, and the ratio 4/3 agrees with 400 by 300,
// so the expected values can be worked out by hand.
ScaleFields AScale() {
  ScaleFields f;
  f.Xmin = 0;
  f.Wmax = 400;
  f.Ymin = 0;
  f.Hmax = 300;
  f.UnitsX = f.UnitsY = f.UnitsL = "AU";
  f.UserFormat = "+###.0";
  f.RatioWsurH = 4.0 / 3.0;
  f.PaperWidthInPixels = 400;
  return f;
}
}  // namespace

// ---- Scale ------------------------------------------------------------------

TEST_F(ViewDialogs, TheScaleDialogShowsTheWindowAndGivesBackTheEdits) {
  ScaleFields f = AScale();
  EXPECT_TRUE((Ask<ScaleFields, DlgAskScale>(f, [](DlgAskScale& d) {
    EXPECT_EQ(d.EFFormat()->text(), "+#####.000");  // whatever the caller's mask
    EXPECT_EQ(d.EditUserWMax()->EF()->text().toDouble(), 400);
    EXPECT_EQ(d.STScale()->text(), "1 pixel = 1.0000 AU");
    // Keep-ratio is ticked: the height follows the width typed.
    Type(d.EditUserWMax(), "80");
    // 80 / (4/3) = 60.
    EXPECT_DOUBLE_EQ(d.Hmax, 60);
    EXPECT_DOUBLE_EQ(d.EditUserHMax()->EF()->text().toDouble(), 60);
    TypeText(d.EFUnitX(), "cm");
    TypeText(d.EFUnitY(), "s");
    // The length unit is made from the two axis units once they differ.
    EXPECT_EQ(d.EFUnitLength()->text(), "Sqrt(cm*s)");
    Type(d.EditUserXMin(), "-10");
    // The factor multiplies the size last shown, twice.
    Type(d.EFZoom(), "2");
    d.BBMultiply()->click();
    d.BBMultiply()->click();
    // 80 doubled twice is 320; the height goes from 60 to 240 with it.
    EXPECT_DOUBLE_EQ(d.Wmax, 320);
    d.CBKeepSize()->setChecked(true);
    d.PBOk()->click();
  })));
  EXPECT_DOUBLE_EQ(f.Xmin, -10);
  EXPECT_DOUBLE_EQ(f.Wmax, 320);
  EXPECT_DOUBLE_EQ(f.Hmax, 240);
  EXPECT_EQ(f.UnitsX, "cm");
  EXPECT_EQ(f.UnitsL, "Sqrt(cm*s)");
  // The mask shown by the dialog comes back in place of the "+###.0" passed in.
  EXPECT_EQ(f.UserFormat, "+#####.000");
  EXPECT_TRUE(f.KeepSize);

  // Cancel gives back nothing.
  ScaleFields g = AScale();
  EXPECT_FALSE((Ask<ScaleFields, DlgAskScale>(g, [](DlgAskScale& d) {
    Type(d.EditUserWMax(), "10");
    d.PBCancel()->click();
  })));
  // The 10 typed stayed in the dialog; the caller's fields are written on OK only.
  EXPECT_EQ(g.Wmax, 400);
}

TEST_F(ViewDialogs, TheScaleDialogRefusesAWidthOrHeightOfZeroOrLess) {
  for (const char* typed : {"0", "-20"}) {
    ScaleFields f = AScale();
    bool stayedOpen = false;
    // The recording shell lasts through both rounds, so the first refusal must not be counted in
    // the second.
    shell.messages.clear();
    EXPECT_TRUE((Ask<ScaleFields, DlgAskScale>(f, [&](DlgAskScale& d) {
      // With the ratio kept, the height typed would change the width too. Unticked, the height
      // alone is what gets refused.
      d.CBKeepRatio()->setChecked(false);
      Type(d.EditUserHMax(), typed);
      d.PBOk()->click();
      stayedOpen = d.isVisible();
      // A height above 0 is taken.
      Type(d.EditUserHMax(), "30");
      d.PBOk()->click();
    })));
    EXPECT_TRUE(stayedOpen) << typed;
    // Exactly one message: typing the value gives none, and neither does the second OK.
    ASSERT_EQ(shell.messages.size(), 1u) << typed;
    EXPECT_EQ(shell.messages[0].text, ViewTexts::StrSizeMustBePositive);
    EXPECT_EQ(f.Hmax, 30);
  }
}

TEST_F(ViewDialogs, TheScaleDialogIsLaidOutInBothLanguages) {
  for (int lang : {0, 1}) {
    Language(lang);
    ScaleFields f = AScale();
    // A long unit name widens its entries and the window with them.
    f.UnitsX = "kilometres per hour";
    Ask<ScaleFields, DlgAskScale>(f, [&](DlgAskScale& d) {
      EXPECT_EQ(d.windowTitle(), lang == 0 ? "Scale change" : QString::fromUtf8("Changement d'échelle"));
      QApplication::processEvents();
      ExpectLaidOut(d, "scale");
      d.PBCancel()->click();
    });
  }
}

// ---- Paper size ---------------------------------------------------------------

namespace {
// SelectedUnit counts from 1, so 2 is the list's second entry, index 1. PaperUnit is 0 for
// millimetres and 1 for inches. Ratio is width over height.
PaperSizeRequest A4() {
  PaperSizeRequest r;
  r.SelectedUnit = 2;
  r.KeepRatio = true;
  r.WinMM = 210;
  r.HinMM = 297;
  r.Ratio = 210.0 / 297.0;
  r.PaperUnit = 0;
  r.MMPerPixel = 0.218;
  return r;
}
}  // namespace

TEST_F(ViewDialogs, ThePaperDialogShowsTheSizeInEachUnitAndKeepsItInMillimetres) {
  PaperSizeRequest r = A4();
  EXPECT_TRUE((Ask<PaperSizeRequest, DlgAskPaperSize>(r, [](DlgAskPaperSize& d) {
    EXPECT_EQ(d.PPUnits()->count(), 2);
    EXPECT_EQ(d.PPUnits()->currentText(), "Paper");
    EXPECT_EQ(d.CNPaperWidth()->EF()->text(), "+210.00");
    EXPECT_EQ(d.CNPaperWidth()->CTUnit()->text(), "(in mm)");
    EXPECT_EQ(d.CNPaperWidth()->EF()->Pas, 0.5);
    d.PPUnits()->setCurrentIndex(0);
    // 210 / 0.218 = 963.3, shown as whole pixels.
    EXPECT_EQ(d.CNPaperWidth()->EF()->text(), "963");
    EXPECT_EQ(d.CNPaperWidth()->CTUnit()->text(), "Pixel(s)");
    d.PPUnits()->setCurrentIndex(1);
    // Still exactly 210 after the detour through pixels. Worked back from the 963 shown it would
    // be 963 * 0.218 = 209.93, so changing the unit must not read the entry back.
    EXPECT_EQ(d.WinMM, 210);
    // Keep-ratio: the height follows the width typed; then the width the
    // height.
    d.Ratio = 0.5;
    Type(d.CNPaperWidth(), "100");
    // 100 / 0.5 = 200 for the height; below, 50 * 0.5 = 25 for the width.
    EXPECT_DOUBLE_EQ(d.HinMM, 200);
    Type(d.CNPaperHeight(), "50");
    EXPECT_DOUBLE_EQ(d.WinMM, 25);
    d.PBOk()->click();
  })));
  EXPECT_DOUBLE_EQ(r.WinMM, 25);
  EXPECT_DOUBLE_EQ(r.HinMM, 50);

  PaperSizeRequest inches = A4();
  inches.PaperUnit = 1;
  EXPECT_FALSE((Ask<PaperSizeRequest, DlgAskPaperSize>(inches, [](DlgAskPaperSize& d) {
    // 210 / 25.4 = 8.268. The request itself stays in millimetres, and the step is finer than the
    // 0.5 used with them.
    EXPECT_EQ(d.CNPaperWidth()->EF()->text(), "+8.268");
    EXPECT_EQ(d.CNPaperWidth()->EF()->Pas, 0.05);
    Type(d.CNPaperWidth(), "3");
    d.PBCancel()->click();
  })));
  EXPECT_EQ(inches.WinMM, 210);
}

TEST_F(ViewDialogs, ThePaperDialogRefusesASizeOfLessThanAPixel) {
  PaperSizeRequest r = A4();
  bool stayedOpen = false;
  EXPECT_TRUE((Ask<PaperSizeRequest, DlgAskPaperSize>(r, [&](DlgAskPaperSize& d) {
    d.CBKeepRatio()->setChecked(false);
    // Above zero, yet 0.01 / 0.218 is about 0.05 of a pixel, so the limit is tighter than a plain
    // test of the sign.
    Type(d.CNPaperWidth(), "0.01");
    d.PBOk()->click();
    stayedOpen = d.isVisible();
    Type(d.CNPaperWidth(), "297");
    d.PBOk()->click();
  })));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ViewTexts::StrSizeMustBePositive);
  EXPECT_EQ(r.WinMM, 297);
  // The height never moved, as the ratio was released before the width was typed.
  EXPECT_EQ(r.HinMM, 297);
}

TEST_F(ViewDialogs, ThePaperDialogIsLaidOutInBothLanguages) {
  for (int lang : {0, 1}) {
    Language(lang);
    PaperSizeRequest r = A4();
    Ask<PaperSizeRequest, DlgAskPaperSize>(r, [&](DlgAskPaperSize& d) {
      EXPECT_EQ(d.windowTitle(), lang == 0 ? "Paper size" : "Taille du papier");
      EXPECT_EQ(d.CNPaperWidth()->CTUnit()->text(), lang == 0 ? "(in mm)" : "(en mm)");
      ExpectLaidOut(d, "paper");
      // Another unit, chosen while the dialog is open, is laid out too.
      d.PaperUnit = 1;
      // Index 1 is already the current one, and a combo box signals only a change. Going through 0
      // and back makes the entries take up the new paper unit.
      d.PPUnits()->setCurrentIndex(0);
      d.PPUnits()->setCurrentIndex(1);
      EXPECT_EQ(d.CNPaperWidth()->CTUnit()->text(), lang == 0 ? "(in inches)" : "(en pouces)");
      ExpectLaidOut(d, "paper-inches");
      d.PBCancel()->click();
    });
  }
}

// ---- Transformation -----------------------------------------------------------

namespace {
// A box of 200 by 100 with its centre at 200, 150, well inside the 400 by 300 area.
TransformFields ABox() {
  TransformFields f;
  f.ElementType = CGraphModule::Segment;
  f.LeftMax = 400;
  f.TopMax = 300;
  f.TopLeftX = 100;
  f.TopLeftY = 100;
  f.Largeur = 200;
  f.Hauteur = 100;
  return f;
}
}  // namespace

TEST_F(ViewDialogs, TheTransformationDialogKeepsTheBoxInStepAndFlips) {
  TransformFields f = ABox();
  EXPECT_TRUE((Ask<TransformFields, DlgAskTransForm>(f, [](DlgAskTransForm& d) {
    EXPECT_TRUE(d.windowTitle().startsWith("Transformation (")) << d.windowTitle().toStdString();
    // Typed at once: each keystroke would be a size of its own.
    d.EditSize()->EF()->ShowText("150");
    // 150 percent of 200 by 100 is 300 by 150. The centre stays at 200, 150, so the corner moves
    // to 200 - 150 = 50 and 150 - 75 = 75.
    EXPECT_EQ(d.Largeur, 300);
    EXPECT_EQ(d.Hauteur, 150);
    EXPECT_EQ(d.TopLeftX, 50);
    EXPECT_EQ(d.TopLeftY, 75);
    EXPECT_EQ(d.EditWIdth()->EF()->text().toInt(), 300);
    Type(d.EditWIdth(), "400");
    // A width typed by hand becomes the new 100 percent.
    EXPECT_EQ(d.EditSize()->EF()->text().toInt(), 100);
    d.EditSize()->EF()->ShowText("50");
    EXPECT_EQ(d.Largeur, 200);
    // Half of the first height, 100, and not of the 150 reached in between; the width is half of
    // the 400 typed.
    EXPECT_EQ(d.Hauteur, 50);
    Type(d.EditRotation(), "200");  // brought back to 180
    d.BBFlipHor()->click();
    d.BBFlipVer()->click();
    d.BBFlipHor()->click();
    d.PBOk()->click();
  })));
  EXPECT_EQ(f.Largeur, 200);
  EXPECT_EQ(f.Hauteur, 50);
  EXPECT_EQ(f.Rotation, 180);
  // The two horizontal flips cancel out, which leaves the vertical one, 2.
  EXPECT_EQ(f.Flip, 2);

  TransformFields g = ABox();
  EXPECT_FALSE((Ask<TransformFields, DlgAskTransForm>(g, [](DlgAskTransForm& d) {
    // Each showing starts without a flip.
    EXPECT_EQ(d.Flip, 0);
    Type(d.EditLeftTopX(), "5");
    d.PBCancel()->click();
  })));
  // The 5 typed before Cancel does not reach the caller.
  EXPECT_EQ(g.TopLeftX, 100);
}

TEST_F(ViewDialogs, TheTransformationDialogIsLaidOutInBothLanguages) {
  for (int lang : {0, 1}) {
    Language(lang);
    TransformFields f = ABox();
    // A turned box, so that the layout and the preview are checked with a rotation in place.
    f.Rotation = 30;
    Ask<TransformFields, DlgAskTransForm>(f, [&](DlgAskTransForm& d) {
      EXPECT_EQ(d.EditLeftTopX()->CTTitle()->text(),
                lang == 0 ? "Top left corner X" : QString::fromUtf8("Coin en haut à gauche X"));
      ExpectLaidOut(d, "transformation");
      // The preview shows the cream paper and the cyan box.
      const QImage preview = d.Cnvs()->grab().toImage();
      bool paper = false, box = false;
      // Every second pixel each way is enough to meet areas of colour. The comparison is exact, so
      // a blended edge pixel does not count.
      for (int y = 0; y < preview.height(); y += 2)
        for (int x = 0; x < preview.width(); x += 2) {
          const QColor c = preview.pixelColor(x, y);
          paper |= c == QColor(255, 253, 242);
          box |= c == QColor(0, 255, 255);
        }
      EXPECT_TRUE(paper);
      EXPECT_TRUE(box);
      d.PBCancel()->click();
    });
  }
}

// ---- Zoom value ---------------------------------------------------------------

TEST_F(ViewDialogs, TheZoomEntryReportsUnderAnIdentifierOfItsOwn) {
  WZoom& w = WZoom::Instance();
  const int32_t id = w.CZoomArb()->EF()->EditID;
  // Not the identifier every unset entry has, nor one that starts another
  // dialog's case (2 is the text dialog's size), nor the scale factor's.
  EXPECT_NE(id, 0);
  EXPECT_FALSE(ContainerNumEditModule::HasCase(id));
  EXPECT_NE(id, DlgAskScale::Instance().EFZoom()->EF()->EditID);
  int reached = 0;
  // Counts the value changes reported under 2, to show that typing a zoom does not end up with
  // that identifier's owner.
  ContainerNumEditModule::RegisterValueChange(2, this, [&](int32_t) { ++reached; });
  ZoomFields f;
  f.zoom = 2;
  EXPECT_TRUE((Ask<ZoomFields, WZoom>(f, [](WZoom& d) {
    Type(d.CZoomArb(), "1.5");
    d.PBOk()->click();
  })));
  EXPECT_EQ(reached, 0);
  EXPECT_DOUBLE_EQ(f.zoom, 1.5);
  // The handler refers to the local counter, so it has to go before the test returns.
  ContainerNumEditModule::UnregisterValueChanges(this);
}

TEST_F(ViewDialogs, TheZoomDialogOffersTheFactorWithinATenthAndTen) {
  for (int lang : {0, 1}) {
    Language(lang);
    ZoomFields f;
    f.zoom = 2;
    Ask<ZoomFields, WZoom>(f, [&](WZoom& d) {
      EXPECT_EQ(d.CZoomArb()->EF()->text(), "2.000");
      EXPECT_EQ(d.CZoomArb()->x(), 20);
      EXPECT_EQ(d.PBOk()->x(), 20);
      // The same margin of 20 pixels on the right as on the left.
      EXPECT_EQ(d.PBCancel()->x() + d.PBCancel()->width(), d.width() - 20);
      ExpectLaidOut(d, "zoom");
      Type(d.CZoomArb(), "20");
      // The 20 typed is brought down to the upper limit in the entry itself, before OK, and that
      // value is what the caller gets.
      EXPECT_EQ(d.CZoomArb()->EF()->text(), "10.000");
      d.PBOk()->click();
    });
    EXPECT_DOUBLE_EQ(f.zoom, 10.0);
  }
}
