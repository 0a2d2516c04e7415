// The stroke style dialog on the real widgets, offscreen: it shows the
// caller's style with only the controls that apply, OK without an edit
// hands the style back unchanged, Cancel hands back nothing, the boxes and
// entries edit the style, and the element style command opened from the
// canvas's context menu redraws the element as edited.
#include "canvas/TCanvas.h"
#include "app/MainMenuBar.h"
#include "controls/ContainerNumEdit.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "strings/ParlanBasic.h"
#include "model/style/CurrentStyle.h"
#include "model/style/StrokeStyleFields.h"
#include "style/ui/DlgStrokeStyle.h"
#include "canvas/ToolState.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>

namespace {
using namespace CGraphModule;

class StrokeStyleDialog : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    DlgStrokeStyle::RegisterDialog(shell);
  }
  void TearDown() override {
    Dlg().hide();
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
    OpenedProgram::TearDown();
  }
  static DlgStrokeStyle& Dlg() { return DlgStrokeStyle::Instance(); }

  // Asks `fields` through the shell; `user` acts on the dialog shown.
  bool Ask(StrokeStyleFields& fields, const std::function<void()>& user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user();
    };
    return shell.Ask(fields);
  }
  static void TypeOver(QLineEdit* field, const QString& keys) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
  }
  // A segment's style as the element style command loads it.
  static StrokeStyleFields SegmentStyle() {
    StrokeStyleFields f;
    f.SelectedStrokeSize = 2;
    f.SelectedStrokeColor = QColor(0, 0, 255);
    f.StrokeKind = StrokeVisible | StrokeHasRightArrow | WithOutlineLeft;
    f.SelectedRightArrowPos = 0.5;
    f.SelectedZoomRightValue = 1.5;
    f.SelectedArrowAdjustRight = -35;
    f.SelectedDrawingOrder = 1;
    f.LastDrawingOrder = 3;
    f.Kind = Segment | Standard;
    f.ElementType = Segment;
    f.ElementIndex = 3;
    return f;
  }
  // The pixels of the segment's thickness across column x of the canvas.
  static int Thickness(int x, int yFrom, int yTo) {
    const QImage shown = Canvas()->grab().toImage();
    int dark = 0;
    for (int y = yFrom; y <= yTo; ++y)
      if (qGray(shown.pixel(x, y)) < 128) ++dark;
    return dark;
  }
};
}  // namespace

TEST_F(StrokeStyleDialog, ItShowsTheStyleWithTheControlsThatApply) {
  StrokeStyleFields f = SegmentStyle();
  Ask(f, [] {
    DlgStrokeStyle& d = Dlg();
    EXPECT_EQ(d.windowTitle(), "Element style (Segment #3)");
    EXPECT_TRUE(d.PBResetZoom()->isVisible());
    EXPECT_TRUE(d.DrawingOrderEdit()->isVisible());
    EXPECT_FALSE(d.EditApprox()->isVisible());
    EXPECT_EQ(d.EditThickness()->EF()->text().trimmed(), "2");
    EXPECT_EQ(d.DrawingOrderEdit()->EF()->MaxValue, 3.0);
    // The left head is off: its controls are off and neutral.
    EXPECT_FALSE(d.CBLeftArrow()->isChecked());
    EXPECT_FALSE(d.SliderLeftArrow()->isEnabled());
    EXPECT_FALSE(d.ZoomArrowLeft()->isEnabled());
    EXPECT_EQ(d.SliderLeftArrow()->value(), 0);
    EXPECT_EQ(d.STLeftPercent()->text(), "0 %");
    // The right head is on.
    EXPECT_TRUE(d.CBRightArrow()->isChecked());
    EXPECT_EQ(d.SliderRightArrow()->value(), 50);
    EXPECT_EQ(d.STRightPercent()->text(), "50 %");
    EXPECT_EQ(d.ZoomArrowRight()->EF()->text().trimmed(), "150.00");
    EXPECT_EQ(d.EditAdjRotationRight()->EF()->text().trimmed(), "-35");
    EXPECT_FALSE(d.CBStrokeInvisible()->isChecked());
    EXPECT_TRUE(ArrowTest);
    d.PBCancel()->click();
  });
  EXPECT_FALSE(ArrowTest);

  // In French, the element's number follows the French number sign.
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  Ask(f, [] {
    DlgStrokeStyle& d = Dlg();
    EXPECT_TRUE(d.windowTitle().startsWith(QString::fromUtf8("Style de l'élément (")));
    EXPECT_TRUE(d.windowTitle().endsWith(QString::fromUtf8(" n°3)")));
    EXPECT_EQ(d.EditThickness()->CTTitle()->text(), QString::fromUtf8("Épaisseur du trait"));
    EXPECT_EQ(d.EditThickness()->CTUnit()->text(), "pixel(s)");
    EXPECT_EQ(d.PBResetZoom()->text(), QString::fromUtf8("Réinitialiser le zoom"));
    d.PBCancel()->click();
  });
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();

  // The style of new elements: plain title, no order, no Reset zoom.
  StrokeStyleFields plain;
  Ask(plain, [] {
    EXPECT_EQ(Dlg().windowTitle(), "Element style");
    EXPECT_FALSE(Dlg().PBResetZoom()->isVisible());
    EXPECT_FALSE(Dlg().DrawingOrderEdit()->isVisible());
    Dlg().PBCancel()->click();
  });
}

TEST_F(StrokeStyleDialog, OkWithoutAnEditHandsTheStyleBackAndCancelNothing) {
  StrokeStyleFields f = SegmentStyle();
  ASSERT_TRUE(Ask(f, [] { Dlg().PBOk()->click(); }));
  EXPECT_EQ(f, SegmentStyle());

  f.SelectedApprox = 36;
  f.ElementType = Circle;
  const StrokeStyleFields circle = f;
  ASSERT_TRUE(Ask(f, [] { Dlg().PBOk()->click(); }));
  EXPECT_EQ(f, circle);

  EXPECT_FALSE(Ask(f, [] {
    TypeOver(Dlg().EditThickness()->EF(), "9");
    Dlg().CBOpacity()->click();
    Dlg().PBResetZoom()->click();
    Dlg().PBCancel()->click();
  }));
  EXPECT_EQ(f, circle);
}

TEST_F(StrokeStyleDialog, TheControlsEditTheStyle) {
  const struct {
    const char* what;
    std::function<void()> edit;
    std::function<void(StrokeStyleFields&)> expect;  // applied to SegmentStyle()
  } cases[] = {
      {"thickness", [] { TypeOver(Dlg().EditThickness()->EF(), "7"); },
       [](StrokeStyleFields& f) { f.SelectedStrokeSize = 7; }},
      {"thickness beyond 200", [] { TypeOver(Dlg().EditThickness()->EF(), "999"); },
       [](StrokeStyleFields& f) { f.SelectedStrokeSize = 200; }},
      {"right head size", [] { TypeOver(Dlg().ZoomArrowRight()->EF(), "250"); },
       [](StrokeStyleFields& f) { f.SelectedZoomRightValue = 2.5; }},
      {"order beyond the last place", [] { TypeOver(Dlg().DrawingOrderEdit()->EF(), "9"); },
       [](StrokeStyleFields& f) { f.SelectedDrawingOrder = 3; }},
      {"opaque background", [] { Dlg().CBOpacity()->click(); },
       [](StrokeStyleFields& f) { f.StrokeKind |= StrokeFillOpacity; }},
      // The left head comes back with the outline it had.
      {"left head on", [] { Dlg().CBLeftArrow()->click(); },
       [](StrokeStyleFields& f) { f.StrokeKind |= StrokeHasLeftArrow; }},
      {"right head off", [] { Dlg().CBRightArrow()->click(); },
       [](StrokeStyleFields& f) {
         f.StrokeKind = ResetBit(f.StrokeKind, StrokeHasRightArrow);
         f.SelectedRightArrowPos = 0.5;
       }},
      {"right head placed", [] { Dlg().SliderRightArrow()->setValue(37); },
       [](StrokeStyleFields& f) { f.SelectedRightArrowPos = 0.37; }},
      {"invisible and a drawing aid",
       [] {
         Dlg().CBStrokeInvisible()->click();
         Dlg().CBDrawingTool()->click();
       },
       [](StrokeStyleFields& f) {
         f.StrokeKind = ResetBit(f.StrokeKind, StrokeVisible);
         f.Kind |= UserDrawingTool;
       }},
      {"reset zoom", [] { Dlg().PBResetZoom()->click(); }, [](StrokeStyleFields& f) { f.ResetZoom = true; }},
      // The colour chooser answers from the shell's queue: a colour for the
      // stroke, then a cancelled choice for the fill.
      {"colours",
       [this] {
         shell.colours = {QColor(255, 128, 0), QColor()};
         QTest::mouseClick(Dlg().ColorRect(), Qt::LeftButton);
         QTest::mouseClick(Dlg().ColorRectFill(), Qt::LeftButton);
         EXPECT_EQ(Dlg().ColorRect()->palette().color(QPalette::Window), QColor(255, 128, 0));
       },
       [](StrokeStyleFields& f) { f.SelectedStrokeColor = QColor(255, 128, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StrokeStyleFields f = SegmentStyle();
    ASSERT_TRUE(Ask(f, [&] {
      c.edit();
      Dlg().PBOk()->click();
    }));
    StrokeStyleFields expected = SegmentStyle();
    c.expect(expected);
    EXPECT_EQ(f, expected);
  }
}

// The preview follows the edits: the fill behind the stroke only with the
// opaque background, the stroke in its colour and width.
TEST_F(StrokeStyleDialog, ThePreviewShowsTheEditedStyle) {
  StrokeStyleFields f = SegmentStyle();
  f.StrokeKind = StrokeVisible;
  f.SelectedFillColor = QColor(0, 200, 0);
  Ask(f, [] {
    QWidget* preview = Dlg().StrokeCanvas();
    auto shown = [preview] { return preview->grab().toImage(); };
    const int W = preview->width(), H = preview->height();
    EXPECT_EQ(QColor(shown().pixel(15, 15)), QColor(Qt::white));
    Dlg().CBOpacity()->click();
    EXPECT_EQ(QColor(shown().pixel(15, 15)), QColor(0, 200, 0));
    // Width 2: the line's pen hangs down from H/2 - 1, rounded.
    const int top = qRound(H / 2.0 - 1);
    EXPECT_EQ(QColor(shown().pixel(W / 2, top)), QColor(0, 0, 255));
    EXPECT_NE(QColor(shown().pixel(W / 2, top + 4)), QColor(0, 0, 255));
    TypeOver(Dlg().EditThickness()->EF(), "12");
    EXPECT_EQ(QColor(shown().pixel(W / 2, top + 4)), QColor(0, 0, 255));
    Dlg().PBCancel()->click();
  });
}

// The whole road: a right click on a segment, "Element style", the pen
// size set to 5 and OK; the canvas shows the segment thicker.
TEST_F(StrokeStyleDialog, TheContextMenuOpensItAndTheSegmentIsRedrawnThicker) {
  DoMenuSegments();
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  DoIdle();
  QApplication::processEvents();
  const int before = Thickness(200, 170, 230);
  ASSERT_GT(before, 0);

  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    EXPECT_TRUE(Dlg().windowTitle().startsWith("Element style (Segment"));
    TypeOver(Dlg().EditThickness()->EF(), "5");
    Dlg().PBOk()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "elementstyle"));
  QApplication::processEvents();

  EXPECT_EQ(LayerModule::Current().SegmentAt(0).Stroke->Size, 5);
  const int after = Thickness(200, 170, 230);
  EXPECT_GE(after, before + 3) << "before " << before << ", after " << after;
}

// The Style item of the Tools menu edits the style of new elements.
TEST_F(StrokeStyleDialog, TheStyleMenuItemEditsTheStyleOfNewElements) {
  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    EXPECT_EQ(Dlg().windowTitle(), "Element style");
    TypeOver(Dlg().EditThickness()->EF(), "3");
    Dlg().PBOk()->click();
  };
  MainMenuBar::Item("MenuStyle")->trigger();
  EXPECT_EQ(CurrentStrokeSize, 3);
}

// Not a check: pictures of the dialog in both languages with every control
// shown, for a person to look at (kept out of the repository).
TEST_F(StrokeStyleDialog, GrabsInBothLanguages) {
  const QString folder = qEnvironmentVariable("QUILLORA_GRAB_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QUILLORA_GRAB_DIR not set";
  for (int lang : {0, 1}) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
    StrokeStyleFields f = SegmentStyle();
    f.StrokeKind |= StrokeHasLeftArrow | StrokeFillOpacity | WithOutlineRight;
    f.SelectedStrokeSize = 4;
    f.SelectedApprox = 36;
    f.ElementType = Circle;
    Ask(f, [lang, folder] {
      QApplication::processEvents();
      Dlg().grab().save(folder + QStringLiteral("/stroke_style_%1.png").arg(lang ? "fr" : "en"));
      Dlg().PBCancel()->click();
    });
    // The style of new elements: no order, no approximation, no Reset zoom.
    StrokeStyleFields plain;
    Ask(plain, [lang, folder] {
      QApplication::processEvents();
      Dlg().grab().save(folder + QStringLiteral("/stroke_style_new_%1.png").arg(lang ? "fr" : "en"));
      Dlg().PBCancel()->click();
    });
  }
}
