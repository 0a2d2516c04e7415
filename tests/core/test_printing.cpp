// Printing on a stand-in printer page: the whole paper on
// one page with its proportions, without the drafting aids, and the view
// left at zoom 1, centred.
#include "document/PrintCommands.h"
#include "test_print_fixture.h"
#include "view/ViewCommands.h"

namespace {
class Printing : public OutputFixture {
protected:
  // A printer is there and its page was read at start-up.
  void StartWithPrinter() {
    InstallPrinter();
    App::DefaultPrinter();
    ASSERT_TRUE(App::PrinterExist);
  }
  bool PageIsBlank() {
    for (int y = 0; y < page.paper.height(); y += 5)
      for (int x = 0; x < page.paper.width(); x += 5)
        if (page.paper.pixelColor(x, y) != QColor(Qt::white)) return false;
    return true;
  }
};
}  // namespace

// Mend: one scale for both axes, centred (as written the backdrop was
// stretched over the page, 2.5 across and 1.67 down here).
TEST_F(Printing, DrawingKeepsItsProportionsCentredOnThePage) {
  StartWithPrinter();
  canvas().BackgroundColor = QColor(255, 255, 0);
  DrawPlus();
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.printDialogs, 1);
  const QImage& p = page.paper;
  // The paper, 4:3, fills the page's height: 667 x 500 from x = 167.
  EXPECT_EQ(p.pixelColor(160, 250), QColor(Qt::white));
  EXPECT_EQ(p.pixelColor(175, 250), QColor(255, 255, 0));
  EXPECT_EQ(p.pixelColor(825, 250), QColor(255, 255, 0));
  EXPECT_EQ(p.pixelColor(840, 250), QColor(Qt::white));
  EXPECT_EQ(p.pixelColor(500, 3), QColor(255, 255, 0));
  EXPECT_EQ(p.pixelColor(500, 496), QColor(255, 255, 0));
  // The two arms of the plus, 20 units each, are as long on the page.
  const auto across = DarkRun(p, 250);
  const auto down = DarkColumn(p, 500);
  ASSERT_GE(across.first, 0);
  ASSERT_GE(down.first, 0);
  const int lengthAcross = across.second - across.first, lengthDown = down.second - down.first;
  EXPECT_NEAR(lengthAcross, lengthDown, 3);
  EXPECT_NEAR(lengthAcross, 333, 6);
  // Centred on the page.
  EXPECT_NEAR((across.first + across.second) / 2.0, 500, 3);
  EXPECT_NEAR((down.first + down.second) / 2.0, 250, 3);
}

TEST_F(Printing, DraftingAidsArePrintedHiddenAndShowAgainAfter) {
  StartWithPrinter();
  DrawPlus();
  ASSERT_TRUE(CGraphModule::ShowAll);
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_FALSE(page.showAllAtPrint);
  EXPECT_TRUE(CGraphModule::ShowAll);
  // The lone point at (35, 25) left no marker on the page: backdrop pixel
  // (350, 50) at zoom 2 is (700, 100), on the page 167 + 700 * 0.833.
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx)
      EXPECT_EQ(page.paper.pixelColor(167 + 583 + dx, 83 + dy), QColor(Qt::white)) << dx << "," << dy;
  // The canvas shows it again.
  const TPt marker = PixelOf(35, 25);
  bool inked = false;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      inked |= ColourAt(TPt(marker.x + dx, marker.y + dy)) != QColor(Qt::white);
  EXPECT_TRUE(inked);
}

TEST_F(Printing, HiddenAidsStayHidden) {
  StartWithPrinter();
  CGraphModule::ShowAll = false;
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_FALSE(CGraphModule::ShowAll);
}

TEST_F(Printing, ZoomedAndScrolledViewPrintsTheWholePaperAndEndsAtZoomOne) {
  StartWithPrinter();
  canvas().BackgroundColor = QColor(255, 255, 0);
  DrawPlus();
  for (int i = 0; i < 3; ++i) {
    canvas().MousePosInDrawing = TPt(10, 10);
    canvas().ZoomType = 0;
    canvas().ZoomFactor = 2.0;
    canvas().DoZooming();
  }
  ASSERT_DOUBLE_EQ(canvas().Zoom, 8.0);
  pane->h.SetValue(pane->h.Value() - 300);
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.paper.pixelColor(175, 5), QColor(255, 255, 0));
  EXPECT_EQ(page.paper.pixelColor(825, 495), QColor(255, 255, 0));
  ExpectZoomOneCentred(800, 600);
}

TEST_F(Printing, OrientationTurnsThePageBeforeThePrintDialog) {
  StartWithPrinter();
  App::Orientation = 1;
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_FALSE(page.landscapeAtPrint);
  App::Orientation = 2;
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_TRUE(page.landscapeAtPrint);
}

TEST_F(Printing, CancelledPrintDialogPrintsNothingAndEndsAtZoomOne) {
  StartWithPrinter();
  DrawPlus();
  page.printAnswer = false;
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.printDialogs, 1);
  EXPECT_TRUE(PageIsBlank());
  EXPECT_TRUE(CGraphModule::ShowAll);
  ExpectZoomOneCentred(800, 600);
}

// No page setup yet: the page setup dialog comes first; dismissed, nothing
// is printed, and the page and paper stay as they were.
TEST_F(Printing, WithoutPageSetupThePageSetupComesFirst) {
  InstallPrinter();
  page.setupAnswers = {false};
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.setupDialogs, 1);
  EXPECT_EQ(page.printDialogs, 0);
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(canvas().CSInitRect.Width(), 400);
  ExpectZoomOneCentred(800, 600);
}

// No printer was found at start-up: Print offers the page setup, and a
// confirmed page (a PDF file's) prints.
TEST_F(Printing, WithoutPrinterAtStartThePageSetupLeadsToThePrint) {
  InstallPrinter();
  page.readFails = true;
  App::DefaultPrinter();
  ASSERT_FALSE(App::PrinterExist);
  page.readFails = false;
  page.setupAnswers = {true};
  canvas().BackgroundColor = QColor(255, 255, 0);
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.setupDialogs, 1);
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_EQ(page.printDialogs, 1);
  EXPECT_FALSE(PageIsBlank());
}

// With no printer support at all nothing is printed, no message is shown,
// and the view still ends at zoom 1, centred.
TEST_F(Printing, WithoutAnyPrinterNothingIsPrinted) {
  App::DefaultPrinter();
  canvas().MousePosInDrawing = TPt(10, 10);
  canvas().ZoomType = 0;
  canvas().ZoomFactor = 2.0;
  canvas().DoZooming();
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_TRUE(shell.messages.empty());
  // The page setup that could not be made left the fallback's paper.
  EXPECT_EQ(canvas().CSInitRect.Width(), 1267);
  EXPECT_EQ(canvas().CSInitRect.Height(), 905);
  ExpectZoomOneCentred(800, 600);
}

// A paper much smaller than the pane is printed from a backdrop larger than
// the paper at zoom 1.
TEST_F(Printing, SmallPaperIsPrintedFromTheFittedBackdrop) {
  StartWithPrinter();
  ShowPaper(100, 75, 800, 600);
  canvas().BackgroundColor = QColor(255, 255, 0);
  App::DoPrintImage(CGraphModule::LiveCanvas());
  EXPECT_EQ(page.paper.pixelColor(175, 250), QColor(255, 255, 0));
  EXPECT_EQ(page.paper.pixelColor(160, 250), QColor(Qt::white));
  ExpectZoomOneCentred(800, 600);
}
