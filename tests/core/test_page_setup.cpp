// Page setup and printer metrics: the start-up reading with
// and without a printer, the page setup command, and the virtual paper.
#include "document/PrintCommands.h"
#include "test_print_fixture.h"
#include "view/ViewCommands.h"

#include <cmath>
#include <limits>

namespace {
class PageSetup : public OutputFixture {};
}  // namespace

// No printer at all, landscape, reference length 109 mm: the Part's example.
TEST_F(PageSetup, StartWithoutPrinterTakesTheLandscapeFallback) {
  App::DefaultPrinter();
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(App::PtrSp, nullptr);
  EXPECT_EQ(App::HorizontalResolution, 72);
  EXPECT_EQ(App::VerticalResolution, 72);
  EXPECT_EQ(App::PrintableWidthInPixels, 783);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_DOUBLE_EQ(App::HPixelsPerMM, 72 / 25.4);
  EXPECT_DOUBLE_EQ(App::VPixelsPerMM, 72 / 25.4);
  // 783 / 72 * 25.4 / 0.218 = 1267.09 and 559 / 72 * 25.4 / 0.218 = 904.60,
  // rounded to the nearest pixel.
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, 1267);
  EXPECT_EQ(App::VirtualPaperHeightInit_InPixels, 905);
  EXPECT_EQ(App::Orientation, 2);
  EXPECT_EQ(shell.messages.size(), 0u);
}

TEST_F(PageSetup, StartWithoutPrinterInPortraitStandsThePageUp) {
  App::Orientation = 1;
  App::DefaultPrinter();
  EXPECT_EQ(App::PrintableWidthInPixels, 559);
  EXPECT_EQ(App::PrintableHeightInPixels, 783);
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, 905);
  EXPECT_EQ(App::VirtualPaperHeightInit_InPixels, 1267);
  EXPECT_EQ(App::Orientation, 1);
}

// The platform reports the page upright; landscape takes it crosswise once,
// so the paper lies.
TEST_F(PageSetup, StartWithPrinterInLandscapeTakesTheUprightPageCrosswise) {
  InstallPrinter();
  App::DefaultPrinter();
  ASSERT_NE(App::PtrSp, nullptr);
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_TRUE(page.landscape);
  EXPECT_EQ(App::PrintableWidthInPixels, 794);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_EQ(App::PageWidth, 842);
  EXPECT_EQ(App::PageHeight, 595);
  EXPECT_EQ(App::PageTop, -18);
  EXPECT_EQ(App::PageLeft, -24);
  EXPECT_EQ(App::HorizontalResolution, 300);
  EXPECT_DOUBLE_EQ(App::HPixelsPerMM, 300 / 25.4);
  EXPECT_GT(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, static_cast<int>(std::lround(794 / 72.0 * 25.4 / 0.218)));
}

TEST_F(PageSetup, StartWithPrinterInPortraitTakesThePageAsItStands) {
  InstallPrinter();
  App::Orientation = 1;
  App::DefaultPrinter();
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_FALSE(page.landscape);
  EXPECT_EQ(App::PrintableWidthInPixels, 559);
  EXPECT_EQ(App::PrintableHeightInPixels, 794);
  EXPECT_EQ(App::PageWidth, 595);
  EXPECT_EQ(App::PageHeight, 842);
}

// A page that cannot be read falls back, and the page's own metrics keep
// what the last good reading gave them.
TEST_F(PageSetup, UnreadablePageFallsBackAndKeepsThePageMetrics) {
  InstallPrinter();
  App::DefaultPrinter();
  ASSERT_TRUE(App::PrinterExist);
  page.readFails = true;
  App::DefaultPrinter();
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_NE(App::PtrSp, nullptr);  // made once, kept
  EXPECT_EQ(App::PrintableWidthInPixels, 783);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_EQ(App::HorizontalResolution, 72);
  EXPECT_EQ(App::PageWidth, 842);
  EXPECT_EQ(App::PageHeight, 595);
  EXPECT_EQ(App::PageTop, -18);
  EXPECT_EQ(App::PageLeft, -24);
}

TEST_F(PageSetup, ConfirmedPortraitPageBecomesThePaper) {
  InstallPrinter();
  App::DefaultPrinter();
  page.setupAnswers = {true};
  page.userChoice = [](FakePage& p) { p.landscape = false; };
  App::PrinterSetUp();
  EXPECT_EQ(page.setupDialogs, 1);
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_EQ(App::Orientation, 1);
  // Taken as reported, never crosswise.
  EXPECT_EQ(App::PrintableWidthInPixels, 559);
  EXPECT_EQ(App::PrintableHeightInPixels, 794);
  EXPECT_EQ(App::PageWidth, 595);
  EXPECT_EQ(App::PageHeight, 842);
  // The paper takes the new size.
  EXPECT_EQ(canvas().CSInitRect.Width(), App::VirtualPaperWidthInit_InPixels);
  EXPECT_EQ(canvas().CSInitRect.Height(), App::VirtualPaperHeightInit_InPixels);
  EXPECT_LT(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
}

TEST_F(PageSetup, ConfirmedLandscapePageIsTakenAsTheDialogTurnedIt) {
  InstallPrinter();
  App::Orientation = 1;
  App::DefaultPrinter();
  page.setupAnswers = {true};
  page.userChoice = [](FakePage& p) { p.landscape = true; };
  App::PrinterSetUp();
  EXPECT_EQ(App::Orientation, 2);
  EXPECT_EQ(App::PrintableWidthInPixels, 794);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_EQ(canvas().CSInitRect.Width(), App::VirtualPaperWidthInit_InPixels);
  EXPECT_GT(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
}

// Mend: dismissing the dialog keeps the orientation, the printer state and
// the paper (as written it reset them to the fallback).
TEST_F(PageSetup, DismissedDialogChangesNothing) {
  InstallPrinter();
  App::Orientation = 1;
  App::DefaultPrinter();
  canvas().SetBackdropSize(1, 1);
  CGraphModule::ChangePaperSize(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  const TRect paper = canvas().CSInitRect;
  const int32_t w = App::PrintableWidthInPixels, h = App::PrintableHeightInPixels;
  page.setupAnswers = {false};
  App::PrinterSetUp();
  EXPECT_EQ(page.setupDialogs, 1);
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_EQ(App::Orientation, 1);
  EXPECT_EQ(App::PrintableWidthInPixels, w);
  EXPECT_EQ(App::PrintableHeightInPixels, h);
  EXPECT_EQ(App::HorizontalResolution, 300);
  EXPECT_TRUE(canvas().CSInitRect.IsEgalTo(paper));
}

// Without a page setup the platform can make, the command falls back to the
// landscape page and still resizes the paper.
TEST_F(PageSetup, PageSetupWithoutPrinterSupportFallsBack) {
  App::Orientation = 1;
  App::PrinterSetUp();
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(App::Orientation, 2);
  EXPECT_EQ(App::PrintableWidthInPixels, 783);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_EQ(canvas().CSInitRect.Width(), 1267);
  EXPECT_EQ(canvas().CSInitRect.Height(), 905);
}

TEST_F(PageSetup, DoublingTheReferenceLengthHalvesThePaper) {
  App::PrintableWidthInPixels = 800;
  App::PrintableHeightInPixels = 600;
  App::Scale = 0.2;
  App::ComputeVirtualPaper();
  const int32_t w = App::VirtualPaperWidthInit_InPixels, h = App::VirtualPaperHeightInit_InPixels;
  App::Scale = 0.4;
  App::ComputeVirtualPaper();
  EXPECT_NEAR(App::VirtualPaperWidthInit_InPixels, w / 2.0, 0.5);
  EXPECT_NEAR(App::VirtualPaperHeightInit_InPixels, h / 2.0, 0.5);
}

// Mend: a reference length or scale of 0 or less is never divided by.
TEST_F(PageSetup, ScaleOfNothingIsNeverDividedBy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double scale, longueur;
    int32_t width;
  } cases[] = {
      {"scale 0, length usable", 0.0, 218.0, 634},
      {"negative scale, length usable", -1.0, 218.0, 634},
      {"scale not a number", nan, 218.0, 634},
      {"both 0: the factory length", 0.0, 0.0, 1267},
      {"both negative: the factory length", -3.0, -109.0, 1267},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    App::Scale = k.scale;
    App::Longueur = k.longueur;
    App::Orientation = 2;
    App::DefaultPrinter();
    EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, k.width);
    EXPECT_GT(App::VirtualPaperHeightInit_InPixels, 0);
    EXPECT_GT(App::UsableScale(), 0.0);
  }
}

TEST_F(PageSetup, PageWithoutPrintableAreaIsNoPrinter) {
  InstallPrinter();
  page.upright.Width = 0;
  App::DefaultPrinter();
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(App::PrintableWidthInPixels, 783);
}
