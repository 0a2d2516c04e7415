// Picture export: JPEG and PNG of the paper at zoom 1, the
// names proposed, the transparent background of the PNG, the write error.
#include "DrawingGenerator.h"
#include "document/DialogFolders.h"
#include "document/FileCommands.h"
#include "model/GraphModuleDefaults.h"
#include "document/PrintCommands.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/style/StrokeStyleFields.h"
#include "render/DisplayList.h"
#include "support/IncrementalCheck.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_print_fixture.h"
#include "view/ViewCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {
// The scripted shell, also keeping what each save dialog proposed.
class ExportShell : public ScriptedShell {
public:
  QString ChooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override {
    events << "choose";
    aidsShownWhileChoosing = CGraphModule::ShowAll;
    titles << title;
    proposed << suggested;
    filters << filter;
    return ScriptedShell::ChooseSaveFile(title, suggested, filter);
  }
  void BeginBusy() override { events << "busy"; }
  void EndBusy() override {
    events << "idle";
    writtenWhenIdle = QFileInfo::exists(lastFile);
  }
  QStringList titles, proposed, filters, events;
  QString lastFile;
  bool aidsShownWhileChoosing = false, writtenWhenIdle = false;
};

class PictureExport : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  QString In(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QImage Read(const QString& name, QByteArray* format = nullptr) {
    QImageReader reader(In(name));
    if (format) *format = reader.format();
    return reader.read();
  }

  QTemporaryDir dir;
  ExportShell saves;
};
}  // namespace

TEST_F(PictureExport, JpegIsThePaperAtZoomOne) {
  DrawPlus();
  saves.files = {In("plan.jpg")};
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  ASSERT_EQ(saves.proposed.size(), 1);
  EXPECT_EQ(QFileInfo(saves.proposed[0]).fileName(), "Untitled.jpg");
  EXPECT_EQ(saves.titles[0], "Save picture");
  EXPECT_TRUE(saves.filters[0].startsWith("image/jpeg ("));
  EXPECT_TRUE(saves.filters[0].contains("*.jpg"));
  QByteArray format;
  const QImage img = Read("plan.jpg", &format);
  EXPECT_EQ(format, "jpeg");
  ASSERT_EQ(img.size(), QSize(400, 300));
  // The plus at zoom 1 about (200, 150), its arms 200 pixels long; no aid.
  // The picture is the fitted view (zoom 2) reduced by half: its thin
  // lines come out grey.
  auto longest = [&](bool rows) {
    std::pair<int, int> best{-1, -1};
    for (int i = 145; i <= 155; ++i) {
      const auto run = rows ? DarkRun(img, i, 200) : DarkColumn(img, i + 50, 200);
      if (run.second - run.first > best.second - best.first) best = run;
    }
    return best;
  };
  const auto across = longest(true);
  EXPECT_NEAR(across.first, 100, 3);
  EXPECT_NEAR(across.second, 300, 3);
  const auto down = longest(false);
  EXPECT_NEAR(down.first, 50, 3);
  EXPECT_NEAR(down.second, 250, 3);
  EXPECT_GT(img.pixelColor(350, 50).lightness(), 240);  // the lone point has no marker
  EXPECT_GT(img.pixelColor(20, 20).lightness(), 245);
  EXPECT_EQ(CGraphModule::PictureName, "plan");
  EXPECT_TRUE(saves.messages.empty());
  EXPECT_TRUE(CGraphModule::ShowAll);
  ExpectZoomOneCentred(800, 600);
}

TEST_F(PictureExport, TheNextProposalFollowsTheLastPictureSaved) {
  saves.files = {In("plan.jpg"), QString()};
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  ASSERT_EQ(saves.proposed.size(), 2);
  EXPECT_EQ(saves.proposed[1], In("plan.png"));
  EXPECT_TRUE(saves.filters[1].startsWith("image/png ("));
}

// A named document's picture is proposed under the document's name, with
// the picture's extension, in the document's folder; an untitled drawing's
// in the folder the dialogs start in.
TEST_F(PictureExport, TheFirstProposalIsTheDocumentInItsFolder) {
  const QString folder = In("plans");
  ASSERT_TRUE(QDir().mkpath(folder));
  CGraphModule::CurrentMetaFileFolderItem = folder + "/House.qora";
  CGraphModule::CurrentMetaFileName = "House";
  saves.files = {QString(), QString()};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  CGraphModule::CurrentMetaFileFolderItem.clear();
  DialogFolders::LastUsed = dir.path();
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  ASSERT_EQ(saves.proposed.size(), 2);
  EXPECT_EQ(saves.proposed[0], folder + "/House.png");
  EXPECT_EQ(saves.proposed[1], In("Untitled.jpg"));
  DialogFolders::LastUsed.clear();
}

// The dialog closes before the picture is made: the drawing stays as the
// user sees it while the dialog is up; the picture is then made and
// written, and the view comes back, under the busy cursor. A cancelled
// dialog leaves nothing to wait for.
TEST_F(PictureExport, ThePictureIsMadeOnceTheDialogHasGoneUnderTheBusyCursor) {
  DrawPlus();
  CGraphModule::ShowAll = true;
  saves.files = {In("plan.png")};
  saves.lastFile = In("plan.png");
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  EXPECT_EQ(saves.events, (QStringList{"choose", "busy", "idle"}));
  EXPECT_TRUE(saves.aidsShownWhileChoosing);
  EXPECT_TRUE(saves.writtenWhenIdle);
  EXPECT_TRUE(CGraphModule::ShowAll);
  saves.events.clear();
  saves.files = {QString()};
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  EXPECT_EQ(saves.events, QStringList{"choose"});
}

TEST_F(PictureExport, NamesThatChangeTheProposalAndNamesThatDoNot) {
  const struct {
    const char* saved;
    const char* written;  // the file that is there afterwards
    const char* proposal;
  } cases[] = {
      {"a.jpg.jpg", "a.jpg.jpg", "a"},
      {"Plan.JPG", "Plan.JPG", "Plan"},   // letter case ignored
      {"plan.png", "plan.png", "keep"},   // another extension: kept as typed
      {".jpg", ".jpg", "keep"},           // nothing before the extension
      {"sketch", "sketch.jpg", "sketch"}, // no extension: the export's
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.saved);
    CGraphModule::PictureName = "keep";
    saves.files = {In(k.saved)};
    App::DoSavePictureJPG(CGraphModule::LiveCanvas());
    EXPECT_EQ(CGraphModule::PictureName, k.proposal);
    QByteArray format;
    EXPECT_FALSE(Read(k.written, &format).isNull());
    EXPECT_EQ(format, "jpeg");
  }
}

TEST_F(PictureExport, CancelledDialogWritesNothingAndRestoresTheView) {
  DrawPlus();
  canvas().MousePosInDrawing = TPt(10, 10);
  canvas().ZoomType = 0;
  canvas().ZoomFactor = 2.0;
  canvas().DoZooming();
  saves.files = {QString()};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(CGraphModule::PictureName, "Untitled");
  EXPECT_TRUE(CGraphModule::ShowAll);
  EXPECT_TRUE(saves.messages.empty());
  ExpectZoomOneCentred(800, 600);
}

TEST_F(PictureExport, WriteFailureIsSaidWithTheFileName) {
  saves.files = {In("missing folder/plan.jpg")};
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  ASSERT_EQ(saves.messages.size(), 1u);
  EXPECT_EQ(saves.messages[0].text, "Write error with file plan.jpg.");
  EXPECT_EQ(saves.messages[0].code, MsgBoxCode::OKOnly);
  EXPECT_EQ(CGraphModule::PictureName, "Untitled");
  ExpectZoomOneCentred(800, 600);
}

// A paper larger than the export allows (one pixel wider than 16,384 x
// 16,384, or far larger): nothing is written, the older file stays whole,
// and the user hears that the picture is too large rather than of a write
// error.
TEST_F(PictureExport, APaperTooLargeIsSaidSoAndLeavesTheOlderFileWhole) {
  QFile old(In("plan.png"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("older");
  old.close();
  for (const QSize paper : {QSize(16385, 16384), QSize(1000000, 1000000)}) {
    SCOPED_TRACE(paper.width());
    canvas().CSInitRect.Set(0, 0, paper.width(), paper.height());
    saves.files = {In("plan.png")};
    saves.messages.clear();
    App::DoSavePicturePNG(CGraphModule::LiveCanvas());
    ASSERT_EQ(saves.messages.size(), 1u);
    EXPECT_EQ(saves.messages[0].text, ParlanCanvasContainer::StrTooLargeToExport);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older");
    old.close();
  }
}

// A disk that fills while the picture is written (a file-size limit behaves
// as one): the older picture of that name stays whole and the user is told,
// for both formats.
TEST_F(PictureExport, AFullDiskLeavesTheOlderPictureWholeAndIsSaid) {
  for (int k = 0; k < 3; ++k) layer().AddSegment(layer().AddPoint(double(k), 0.0, 0), layer().AddPoint(40.0 - k, 30.0, 0), 0);
  for (const char* name : {"plan.png", "plan.jpg"}) {
    SCOPED_TRACE(name);
    saves.files = {In(name)};
    saves.messages.clear();
    QString(name).endsWith(".png") ? App::DoSavePicturePNG(CGraphModule::LiveCanvas()) : App::DoSavePictureJPG(CGraphModule::LiveCanvas());
    QFile file(In(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray older = file.readAll();
    file.close();
    ASSERT_GT(older.size(), 2048);
    // A drawing whose picture no longer fits in the limit.
    for (int k = 0; k < 3; ++k) layer().AddSegment(layer().AddPoint(0.0, double(k), 0), layer().AddPoint(40.0, 30.0 - k, 0), 0);
    saves.files = {In(name)};
    const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString(name).endsWith(".png") ? App::DoSavePicturePNG(CGraphModule::LiveCanvas()) : App::DoSavePictureJPG(CGraphModule::LiveCanvas());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(saves.messages.size(), 1u);
    EXPECT_EQ(saves.messages[0].text, QString("Write error with file ") + name + ".");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older);
    file.close();
  }
}

// The pane is as large as the paper: the backdrop is the picture pixel for
// pixel, so every pixel can be checked against it. The view shown is the
// fitted one already: the picture is painted on its own, without the hover
// mark of the plus, and the backdrop is not drawn again.
TEST_F(PictureExport, PngIsTransparentExactlyWhereTheBackgroundShows) {
  ShowPaper(400, 300, 400, 300);
  canvas().BackgroundColor = QColor(250, 240, 200);
  DrawPlus();
  // What the canvas shows without the aids.
  CGraphModule::ShowAll = false;
  canvas().UpdateDrawing();
  const QImage shown = canvas().Backdrop().convertToFormat(QImage::Format_ARGB32);
  CGraphModule::ShowAll = true;
  canvas().UpdateDrawing();
  const TPt onThePlus = TPtDbl(15.0, 15.0).Scale(canvas().Scale.at(0)) - canvas().Shift;
  canvas().Event_MouseMove(onThePlus.x, onThePlus.y, Qt::NoModifier);
  ASSERT_NE(layer().SelectedObject->Type, ~uint64_t{0});
  const int64_t redraws = canvas().FullRedraws;
  saves.files = {In("plan.png")};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  EXPECT_EQ(canvas().FullRedraws, redraws);
  EXPECT_TRUE(CGraphModule::ShowAll);
  QByteArray format;
  const QImage png = Read("plan.png", &format).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(format, "png");
  ASSERT_EQ(png.size(), shown.size());
  int transparent = 0, opaque = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QRgb s = shown.pixel(x, y), p = png.pixel(x, y);
      if (qRgb(qRed(s), qGreen(s), qBlue(s)) == qRgb(250, 240, 200)) {
        ASSERT_EQ(qAlpha(p), 0) << x << "," << y;
        ++transparent;
      } else {
        ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
        ASSERT_EQ(p & RGB_MASK, s & RGB_MASK) << x << "," << y;
        ++opaque;
      }
    }
  EXPECT_GT(transparent, 100000);
  EXPECT_GT(opaque, 300);
}

// A white drawing on white: a white pixel inside a shape is transparent too,
// pixels of any other colour are opaque.
TEST_F(PictureExport, MaskTakesEveryPixelOfTheBackgroundColour) {
  QImage b(3, 1, QImage::Format_ARGB32_Premultiplied);
  b.setPixel(0, 0, qRgb(255, 255, 255));
  b.setPixel(1, 0, qRgb(254, 255, 255));
  b.setPixel(2, 0, qRgb(0, 0, 0));
  const QImage m = App::MaskBackground(b, Qt::white);
  EXPECT_EQ(qAlpha(m.pixel(0, 0)), 0);
  EXPECT_EQ(m.pixel(1, 0), qRgba(254, 255, 255, 255));
  EXPECT_EQ(m.pixel(2, 0), qRgba(0, 0, 0, 255));
}

// Scaled down from the fitted backdrop (zoom 2 here), the background stays
// wholly transparent and the strokes opaque.
TEST_F(PictureExport, ScaledPngKeepsItsBackgroundTransparent) {
  DrawPlus();
  saves.files = {In("plan.png")};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  const QImage png = Read("plan.png").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(png.size(), QSize(400, 300));
  EXPECT_EQ(qAlpha(png.pixel(20, 20)), 0);
  EXPECT_EQ(qAlpha(png.pixel(350, 50)), 0);  // no marker of the lone point
  EXPECT_EQ(qAlpha(png.pixel(150, 270)), 0);
  // Across the horizontal arm the line's ink is all there, black, in one
  // or two rows (the fitted view's line reduced by half).
  int ink = 0;
  for (int y = 140; y <= 160; ++y) {
    const QRgb p = png.pixel(150, y);
    ink += qAlpha(p);
    if (qAlpha(p) > 0) EXPECT_LT(qGray(p), 60) << y;
  }
  EXPECT_GE(ink, 200);
}

TEST_F(PictureExport, PictureSizeFollowsThePaper) {
  CGraphModule::ChangePaperSize(600, 200);
  saves.files = {In("wide.jpg")};
  App::DoSavePictureJPG(CGraphModule::LiveCanvas());
  EXPECT_EQ(Read("wide.jpg").size(), QSize(600, 200));
}

TEST_F(PictureExport, DefaultProposalFollowsTheLanguage) {
  SetLanguage(1);
  CGraphModule::InitConstantes();
  saves.files = {QString()};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  ASSERT_EQ(saves.proposed.size(), 1);
  EXPECT_EQ(QFileInfo(saves.proposed[0]).fileName(), "Sans titre.png");
  SetLanguage(0);
}

// The export's painting of its own, on a drawing of every kind of element
// over three layers, with the aids and without: the very pixels a redraw of
// the backdrop gives.
TEST(PictureExportPainting, GivesThePixelsOfARedrawOfTheBackdrop) {
  DrawingGenerator::SetUpCanvas(600, 400);
  DrawingGenerator::Build(400, 3);
  TCanvas& c = CGraphModule::LiveCanvas();
  // A pane as large as the paper, as a canvas of no window has.
  c.LayoutPane();
  c.MoveToCenter();
  ASSERT_TRUE(c.ShowsPaperFitted());
  const bool showAll = CGraphModule::ShowAll;
  for (bool aids : {false, true}) {
    CGraphModule::ShowAll = aids;
    IncrementalCheck::ForgetWhatIsKnown();
    c.Draw(false);
    const QImage shown = c.Backdrop().copy();
    QImage own(shown.size(), shown.format());
    own.setDevicePixelRatio(shown.devicePixelRatio());
    LayerModule::PaintDrawingInto(c, own);
    EXPECT_TRUE(IncrementalCheck::SamePixels(own, shown)) << (aids ? "with" : "without") << " the aids";
  }
  CGraphModule::ShowAll = showAll;
  DisplayList::Invalidate();
}

// The view shown is the fitted one at zoom 1: the picture is painted on its
// own, and the canvas keeps what it knows of the elements evaluated for its
// view. A style change of one element right after repairs that element's
// area, and the canvas shows what a redraw of everything paints.
TEST_F(PictureExport, AStyleChangeRightAfterIsRepairedAndShowsARedraw) {
  using namespace CGraphModule;
  ShowPaper(400, 300, 400, 300);
  DrawPlus();
  TLayer& L = layer();
  // A label and a fill as a user's drawing has them.
  L.SegmentAt(0).SetTexte("AB");
  L.SegmentAt(1).StrokeRef().Size = 3;
  canvas().RedrawBackdrop();
  ASSERT_TRUE(canvas().ShowsPaperFitted());
  const TPt onThePlus = TPtDbl(15.0, 15.0).Scale(canvas().Scale.at(0)) - canvas().Shift;
  for (const bool png : {true, false}) {
    SCOPED_TRACE(png ? "PNG" : "JPEG");
    canvas().Event_MouseMove(onThePlus.x, onThePlus.y, Qt::NoModifier);
    const int64_t redraws = canvas().FullRedraws;
    saves.files = {In(png ? "plan.png" : "plan.jpg")};
    if (png)
      App::DoSavePicturePNG(LiveCanvas());
    else
      App::DoSavePictureJPG(LiveCanvas());
    ASSERT_TRUE(canvas().ShowsPaperFitted());
    // The mouse comes back from the file chooser onto the canvas.
    canvas().Event_MouseEnter();
    canvas().DrawIfStale();
    // The mouse back onto the segment, its style from the context menu.
    canvas().Event_MouseMove(onThePlus.x, onThePlus.y, Qt::NoModifier);
    ASSERT_EQ(L.SelectedObject->Type, Segment);
    const int32_t chosen = L.SelectedObject->Index;
    const int size = L.SegmentAt(chosen).StrokeRef().Size == 5 ? 2 : 5;
    saves.Answer<StrokeStyleFields>([size](StrokeStyleFields& f) {
      f.SelectedStrokeSize = size;
      return true;
    });
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("elementstyle"));
    // And back from the dialog.
    canvas().Event_MouseEnter();
    canvas().DrawIfStale();
    EXPECT_EQ(L.SegmentAt(chosen).StrokeRef().Size, size);
    EXPECT_EQ(canvas().FullRedraws, redraws) << "one element's style redrew everything";
    EXPECT_TRUE(DisplayList::LastRedrawRepaired());
    const QImage shown = canvas().Backdrop().copy();
    canvas().RedrawBackdrop();
    EXPECT_TRUE(shown == canvas().Backdrop());
  }
}
