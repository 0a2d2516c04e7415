// Pictures on the real program offscreen: a picture placed on a segment
// through the insertion and adjustment windows shows on the canvas as it was
// adjusted, a background pattern fills the paper, and a PNG export keeps the
// background transparent. The dialogs are also laid out in both languages
// with every control inside the window.
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "controls/ContainerNumEdit.h"
#include "document/FileCommands.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/AskForPictFields.h"
#include "pictures/ui/DlgAdjustPict.h"
#include "pictures/ui/DlgAskForBkImage.h"
#include "pictures/ui/DlgAskForPict.h"
#include "pictures/ui/DlgBkColorChoice.h"
#include "model/pictures/BkColorFields.h"
#include <QFrame>
#include "strings/ParlanBasic.h"
#include "canvas/ToolState.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {
using namespace CGraphModule;

class PicturesOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    ASSERT_TRUE(folder.isValid());
    // Each test starts from a new drawing with no background.
    App::DeleteAllWithoutAsk();
    LayerModule::BackGroundPicture.reset();
    LayerModule::TheBkPict.reset();
    DlgAdjustPict::RegisterDialog(shell);
    DlgAskForPict::RegisterDialog(shell);
    DlgAskForBkImage::RegisterDialog(shell);
    DlgBkColorChoice::RegisterDialog(shell);
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QImage& Backdrop() { return LiveCanvas().Backdrop(); }

  void Segment(QPoint from, QPoint to) {
    DoMenuSegments();
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, to);
    DoIdle();
  }
  // Every window shown modally is handed to `user` once it is up.
  static void Drive(std::function<void(QDialog&)> user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      user(dialog);
      dialog.hide();
    };
  }
  QString SavePicture(const QString& name) {
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) img.setPixelColor(x, y, Qt::red);
    const QString path = QDir(folder.path()).filePath(name);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
  // The leftmost column of a 5 x 5 block of the backdrop in `grey` (within
  // 2), or -1: a block, so that the anti-aliased edges of lines do not count.
  static int LeftmostGrey(int grey) {
    const QImage& b = Backdrop();
    auto isGrey = [&](int x, int y) {
      const QColor c = b.pixelColor(x, y);
      return c.red() == c.green() && c.green() == c.blue() && std::abs(c.red() - grey) <= 2;
    };
    for (int x = 0; x + 5 < b.width(); ++x)
      for (int y = 0; y + 5 < b.height(); ++y) {
        bool all = true;
        for (int i = 0; i < 5 && all; ++i)
          for (int j = 0; j < 5 && all; ++j) all = isGrey(x + i, y + j);
        if (all) return x;
      }
    return -1;
  }

  QTemporaryDir folder;
};
}  // namespace

TEST_F(PicturesOnScreen, APictureInsertedAndAdjustedShowsOnTheCanvas) {
  Segment({200, 300}, {400, 300});
  ASSERT_FALSE(Layer().Segments.empty());
  const QString path = SavePicture("pic.png");
  shell.files = {path};
  EXPECT_EQ(LeftmostGrey(76), -1);
  Drive([](QDialog& d) {
    if (&d == &DlgAskForPict::Instance()) {
      DlgAskForPict& ask = DlgAskForPict::Instance();
      // The tool window asks for the picture, then for its size.
      EXPECT_EQ(Hint::Instance().STHelp()->text(), "Choose a picture");
      ask.PBNewPict()->click();
      EXPECT_EQ(Hint::Instance().STHelp()->text(), "Set picture position and size");  // the file chooser answers with the picture
      ASSERT_FALSE(ask.APicture.isNull());
      EXPECT_EQ(ask.SelectedPictWidth, 40);
      // Twice as large, in its proportions.
      QLineEdit* width = ask.EditWidth()->EF();
      width->setFocus();
      width->selectAll();
      QTest::keyClicks(width, "80");
      EXPECT_EQ(ask.SelectedPictHeight, 40);
      ask.PBOk()->click();
    } else {
      DlgAdjustPict& adjust = DlgAdjustPict::Instance();
      ASSERT_EQ(&d, &adjust);
      EXPECT_FALSE(adjust.EFNbrPattern()->isVisible());
      adjust.BBGray()->click();
      adjust.BBFlipHor()->click();
      adjust.PBOk()->click();
    }
  });
  RightClickAndChoose({300, 300}, "addimage");
  const TPicture& p = *Layer().SegmentAt(0).SegPicture;
  ASSERT_TRUE(p.Pix);
  EXPECT_EQ(p.Pix->Image.size(), QSize(80, 40));
  EXPECT_TRUE(p.BlackAndWhite && p.FlipHor);
  // The canvas shows the grey picture, mirrored: the grey of red (76) on
  // the right of the grey of blue (28).
  const int red = LeftmostGrey(76), blue = LeftmostGrey(28);
  ASSERT_GE(red, 0);
  ASSERT_GE(blue, 0);
  EXPECT_GT(red, blue);
  EXPECT_GT(red - blue, 10);
}

TEST_F(PicturesOnScreen, ABackgroundPatternFillsThePaper) {
  const QString path = SavePicture("tile.png");
  shell.files = {path};
  Drive([](QDialog&) {
    DlgAdjustPict& adjust = DlgAdjustPict::Instance();
    ASSERT_TRUE(adjust.EFNbrPattern()->isVisible());
    EXPECT_EQ(adjust.EFNbrPattern()->text(), "5");
    adjust.EFNbrPattern()->selectAll();
    QTest::keyClicks(adjust.EFNbrPattern(), "4");
    adjust.PBOk()->click();
  });
  MainMenuBar::Item("MenuBkPattern")->trigger();
  ASSERT_TRUE(LayerModule::TheBkPict);
  EXPECT_EQ(LayerModule::TheBkPict->NbrPatterns, 4);
  // Every pixel of the paper shown is red or blue, and both are there.
  const TCanvas& c = LiveCanvas();
  const QRect paper = QRect(-c.Shift.x, -c.Shift.y, c.CSActualRect.Width(), c.CSActualRect.Height())
                          .intersected(Backdrop().rect())
                          .adjusted(2, 2, -2, -2);
  ASSERT_FALSE(paper.isEmpty());
  int reds = 0, blues = 0;
  for (int x = paper.left(); x < paper.right(); x += 7)
    for (int y = paper.top(); y < paper.bottom(); y += 7) {
      const QColor px = Backdrop().pixelColor(x, y);
      reds += px.red() > 200 && px.blue() < 60;
      blues += px.blue() > 200 && px.red() < 60;
    }
  EXPECT_GT(reds, 0);
  EXPECT_GT(blues, 0);
  // Only the seams between tiles, where red meets blue, are mixed.
  const int samples = ((paper.width() + 6) / 7) * ((paper.height() + 6) / 7);
  EXPECT_GT(reds + blues, samples * 9 / 10);
}

TEST_F(PicturesOnScreen, APngExportKeepsTheBackgroundTransparent) {
  Segment({200, 300}, {400, 300});
  const QString out = QDir(folder.path()).filePath("drawing.png");
  shell.files = {out};
  MainMenuBar::Item("MenuSavePictPNG")->trigger();
  QImage png(out);
  ASSERT_FALSE(png.isNull());
  EXPECT_TRUE(png.hasAlphaChannel());
  // The background, most of the picture, is transparent; the segment is not.
  int clear = 0, opaque = 0;  // opaque: not transparent
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      clear += png.pixelColor(x, y).alpha() == 0;
      opaque += png.pixelColor(x, y).alpha() > 0;
    }
  EXPECT_GT(clear, png.width() * png.height() * 9 / 10);
  EXPECT_GT(opaque, 0);
}

// With QUILLORA_DIALOG_GRABS naming a folder, each picture dialog is saved
// there as a picture in English and French, to be looked at; always, every
// control lies inside its window.
TEST_F(PicturesOnScreen, TheDialogsHoldTheirControlsInBothLanguages) {
  const QString grabs = qEnvironmentVariable("QUILLORA_DIALOG_GRABS");
  QImage pic(600, 300, QImage::Format_ARGB32);
  pic.fill(QColor(40, 120, 200));
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 300; ++y) pic.setPixelColor(x, y, QColor(220, 160, 40));
  const QString path = QDir(folder.path()).filePath("wide.png");
  ASSERT_TRUE(pic.save(path));
  for (int lang : {0, 1}) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
    const QString suffix = lang == 0 ? "en" : "fr";
    auto check = [&](QDialog& d, const QString& name) {
      for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != &d) continue;
        EXPECT_TRUE(d.rect().contains(w->geometry())) << name.toStdString() << " " << w->objectName().toStdString();
      }
      if (!grabs.isEmpty()) d.grab().save(QDir(grabs).filePath(name + "-" + suffix + ".png"));
    };
    for (bool pattern : {false, true}) {
      AdjustPictFields f;
      f.OriginalPic = pic;
      f.Pic = pic;
      f.ForPattern = pattern;
      Drive([&](QDialog& d) {
        DlgAdjustPict::Instance().BBBlur()->click();
        DlgAdjustPict::Instance().BBBlur()->click();
        EXPECT_EQ(d.size(), QSize(710, 319));
        check(d, pattern ? "adjust-pattern" : "adjust");
        DlgAdjustPict::Instance().PBCancel()->click();
      });
      shell.Ask(f);
    }
    shell.files = {path};
    AskForPictFields ask;
    Drive([&](QDialog& d) {
      DlgAskForPict::Instance().PBNewPict()->click();
      check(d, "insert");
      DlgAskForPict::Instance().PBCancel()->click();
    });
    shell.Ask(ask);
    BkColorFields colour{QColor(30, 30, 90)};
    Drive([&](QDialog& d) {
      check(d, "colour");
      DlgBkColorChoice::Instance().PBCancel()->click();
    });
    shell.Ask(colour);
    AskForBkImageFields bk;
    bk.PicturePathName = path;
    Drive([&](QDialog& d) {
      check(d, "background");
      DlgAskForBkImage::Instance().PBCancel()->click();
    });
    shell.Ask(bk);
  }
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

TEST_F(PicturesOnScreen, TheBackgroundColourIsPickedOnTheSquare) {
  LayerModule::BackGroundPicture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  shell.colours = {QColor(), QColor(10, 200, 30)};
  Drive([](QDialog&) {
    DlgBkColorChoice& d = DlgBkColorChoice::Instance();
    EXPECT_EQ(d.Colour(), QColor(Qt::white));  // the canvas's colour
    QTest::mouseClick(d.Rectangle1(), Qt::LeftButton);  // cancelled: stays
    EXPECT_EQ(d.Colour(), QColor(Qt::white));
    QTest::mouseClick(d.Rectangle1(), Qt::LeftButton);
    EXPECT_EQ(d.Colour(), QColor(10, 200, 30));
    d.PBOk()->click();
  });
  MainMenuBar::Item("MenuBkColor")->trigger();
  EXPECT_EQ(LiveCanvas().BackgroundColor, QColor(10, 200, 30));
  EXPECT_FALSE(LayerModule::BackGroundPicture);
  EXPECT_EQ(shell.coloursOffered, (std::vector<QColor>{Qt::white, Qt::white}));
}

TEST_F(PicturesOnScreen, AMissingFileIsNamedAndGivingUpCancels) {
  const QString gone = QDir(folder.path()).filePath("gone.png");
  AskForPictFields f;
  f.PicturePathName = gone;
  f.SelectedPictWidth = 30;
  f.SelectedPictHeight = 10;
  shell.answers = {NoPressed};
  Drive([](QDialog&) {});
  EXPECT_FALSE(shell.Ask(f));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "The file (" + gone + ") was not found.\nDo you want to look for it or another one ?");
  EXPECT_EQ(shell.messages[0].code, MsgBoxCode::YesNo | MsgBoxCode::QuestionIcon);

  // Yes opens the file chooser; the picture chosen there is taken at its
  // own size.
  const QString found = SavePicture("found.png");
  shell.answers = {YesPressed};
  shell.files = {found};
  Drive([](QDialog&) { DlgAskForPict::Instance().PBOk()->click(); });
  ASSERT_TRUE(shell.Ask(f));
  EXPECT_EQ(f.PicturePathName, found);
  EXPECT_EQ(QSize(f.SelectedPictWidth, f.SelectedPictHeight), QSize(40, 20));
  EXPECT_FALSE(f.APicture.isNull());
}

TEST_F(PicturesOnScreen, TheBackgroundChooserAsksTheSameQuestionInFrench) {
  const QString gone = QDir(folder.path()).filePath("parti.png");
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  AskForBkImageFields f;
  f.PicturePathName = gone;
  shell.answers = {NoPressed};
  Drive([](QDialog&) {});
  const bool chosen = shell.Ask(f);
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
  EXPECT_FALSE(chosen);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Le fichier (" + gone + QString::fromUtf8(
                                        ") n'a pas été trouvé.\nVoulez-vous le rechercher ou en choisir un autre ?"));
  EXPECT_EQ(shell.messages[0].code, MsgBoxCode::YesNo | MsgBoxCode::QuestionIcon);
}
