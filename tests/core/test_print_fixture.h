#pragma once
// A stand-in for the platform's page setup, and a drawing shown in a pane
// of its own, for the tests of page setup, printing and export.
#include "canvas/TCanvas.h"
#include "hover/PageSetup.h"
#include "hover/PrinterSetup.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "platform/Graphics.h"
#include "support/DrawingFixture.h"
#include "support/FakeCanvasHost.h"
#include "canvas/Paper.h"

#include <deque>
#include <memory>

// What the stand-in page setup is and what the test scripts for its dialogs;
// the test keeps it, the page setup (owned by App::PtrSp) refers to it.
struct FakePage {
  // The page standing upright: A4 in points with margins.
  PageMetrics upright{-18, -24, 595, 842, 559, 794, 300, 300};
  bool landscape = false;
  bool readFails = false;
  std::deque<bool> setupAnswers;  // the page setup dialog: confirmed or not
  // What the user does in the page setup dialog before confirming it.
  std::function<void(FakePage&)> userChoice;
  bool printAnswer = true;
  QImage paper;                   // the printer page; Width x Height of the print
  int setupDialogs = 0, printDialogs = 0;
  bool landscapeAtPrint = false, showAllAtPrint = true;
};

class FakePrinterSetup : public PrinterSetup {
public:
  explicit FakePrinterSetup(FakePage& page) : page_(page) {}
  bool Landscape() const override { return page_.landscape; }
  void SetLandscape(bool landscape) override { page_.landscape = landscape; }
  PageMetrics Read(bool upright) const override {
    if (page_.readFails) throw PrinterError();
    PageMetrics m = page_.upright;
    // Like Qt, the page comes turned when it lies.
    if (!upright && page_.landscape) {
      std::swap(m.PageWidth, m.PageHeight);
      std::swap(m.Width, m.Height);
      std::swap(m.PageLeft, m.PageTop);
    }
    return m;
  }
  bool PageSetupDialog() override {
    ++page_.setupDialogs;
    if (page_.setupAnswers.empty()) {
      ADD_FAILURE() << "unscripted page setup dialog";
      return false;
    }
    const bool ok = page_.setupAnswers.front();
    page_.setupAnswers.pop_front();
    if (ok && page_.userChoice) page_.userChoice(page_);
    return ok;
  }
  std::unique_ptr<Graphics> OpenPrinterDialog() override {
    ++page_.printDialogs;
    page_.landscapeAtPrint = page_.landscape;
    page_.showAllAtPrint = CGraphModule::ShowAll;
    if (!page_.printAnswer) return nullptr;
    return std::make_unique<Graphics>(&page_.paper);
  }

private:
  FakePage& page_;
};

// A drawing of 400 x 300 pixels (user 0..40 x 0..30) in a pane of 800 x 600,
// where the whole paper fits at zoom 2; the page setup starts as none.
class OutputFixture : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    // No printer, as on this machine.
    App::PtrSp.reset();
    App::PrinterExist = false;
    page.paper = QImage(1000, 500, QImage::Format_RGB32);
    page.paper.fill(Qt::white);
    ShowPaper(400, 300, 800, 600);
  }
  void TearDown() override {
    App::PtrSp.reset();
    PrinterModule::Install(nullptr);
    canvas().WindowOwner = nullptr;
    canvas().GraphOwner = nullptr;
    DrawingFixture::TearDown();
  }
  void ShowPaper(int paperW, int paperH, int paneW, int paneH) {
    TCanvas& c = canvas();
    pane = std::make_unique<FakeCanvasPane>(c);
    window = std::make_unique<FakeCanvasWindow>(c, paneW, paneH);
    c.WindowOwner = window.get();
    CGraphModule::UserRect.Set(0, paperW / 10.0, 0, paperH / 10.0);
    c.InitCanvas(paperW, paperH);
    c.SetUpCurCanvas(pane.get());
    c.ResizeCanvas();
  }
  // Page setups made from now on are stand-ins on `page`.
  void InstallPrinter() {
    PrinterModule::Install([this] { return std::make_unique<FakePrinterSetup>(page); });
  }
  // A plus of two segments 20 units long about (20, 15), and a lone point,
  // whose marker is a drafting aid.
  void DrawPlus() {
    using namespace CGraphModule;
    TLayer& L = layer();
    L.AddSegment(L.AddPoint(10.0, 15.0, Point), L.AddPoint(30.0, 15.0, Point), Segment);
    L.AddSegment(L.AddPoint(20.0, 5.0, Point), L.AddPoint(20.0, 25.0, Point), Segment);
    L.AddPoint(35.0, 25.0, Point);
    canvas().UpdateDrawing();
  }
  // Inked: opaque enough and darker than `lightness`.
  static bool Dark(const QColor& c, int lightness = 100) { return c.alpha() > 100 && c.lightness() < lightness; }
  // First and last dark pixel of row y and of column x of `img`.
  static std::pair<int, int> DarkRun(const QImage& img, int y, int lightness = 100) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
      if (Dark(img.pixelColor(x, y), lightness)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  static std::pair<int, int> DarkColumn(const QImage& img, int x, int lightness = 100) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
      if (Dark(img.pixelColor(x, y), lightness)) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }
  // The canvas at zoom 1 with the paper centred in the pane.
  void ExpectZoomOneCentred(int paneW, int paneH) {
    const TCanvas& c = canvas();
    EXPECT_DOUBLE_EQ(c.Zoom, 1.0);
    EXPECT_EQ(c.CSActualRect.Width(), c.CSInitRect.Width());
    EXPECT_EQ(c.CSActualRect.Height(), c.CSInitRect.Height());
    EXPECT_EQ(c.CSActualRect.LeftTop.x, ToInt32((paneW - c.CSInitRect.Width()) / 2.0));
    EXPECT_EQ(c.CSActualRect.LeftTop.y, ToInt32((paneH - c.CSInitRect.Height()) / 2.0));
  }

  FakePage page;
  std::unique_ptr<FakeCanvasPane> pane;
  std::unique_ptr<FakeCanvasWindow> window;
};
