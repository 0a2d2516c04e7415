// Page setup and printing.
#include "document/PrintCommands.h"

#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "document/PageSetup.h"
#include "document/PrinterSetup.h"
#include "geometry/DoubleToInt.h"
#include "platform/Graphics.h"
#include "preferences/PreferencesFile.h"
#include "view/ViewCommands.h"

#include <algorithm>
#include <exception>

void App::DefaultPrinter() {
  PrinterExist = false;
  try {
    if (!PtrSp) PtrSp = PrinterModule::NewPrinterSetup();
    ReadDefaultPage();
    PrinterExist = true;
  } catch (const std::exception&) {
    // No usable printer: the standard page, silently.
    ApplyPageFallback(Orientation);
  }
  ComputeVirtualPaper();
}

void App::PrinterSetUp() {
  try {
    if (!PtrSp) PtrSp = PrinterModule::NewPrinterSetup();
    // The dialog opens with the page setup's own state. Dismissing it keeps
    // the page, the orientation and the paper that were in force.
    if (!PtrSp->PageSetupDialog()) return;
    // After the dialog the page is taken as the platform reports it, turned
    // as the user turned it.
    TakePage(PtrSp->Read(false), false);
    PrinterExist = true;
    Orientation = PtrSp->Landscape() ? 2 : 1;
  } catch (const std::exception&) {
    PrinterExist = false;
    Orientation = 2;
    ApplyPageFallback(2);
  }
  WritePreferences();  // it reports its own failure
  ComputeVirtualPaper();
  CGraphModule::ChangePaperSize(VirtualPaperWidthInit_InPixels, VirtualPaperHeightInit_InPixels);
}

void App::FitPaperForOutput(TCanvas& canvas) {
  canvas.ZoomType = 3;
  canvas.ZoomFactor = canvas.GetZoomFitting();
  canvas.DoZooming();
  // DoZooming refuses a step that would make the paper unusable; the
  // backdrop is drawn again either way, now without the drafting aids.
  canvas.UpdateDrawing();
}

void App::ShowPaperAtZoomOne(TCanvas& canvas) {
  canvas.ZoomType = 1;
  canvas.ZoomFactor = 1.0;
  canvas.DoZooming();
  canvas.MoveToCenter();
  canvas.AdjustScale();
  // Redrawn and shown again: the window repaints the canvas from it.
  canvas.UpdateDrawing();
}

void App::DrawPictureFitted(Graphics& g, const QImage& picture) {
  const double gw = g.Width(), gh = g.Height();
  const double pw = picture.width(), ph = picture.height();
  if (!(gw > 0 && gh > 0 && pw > 0 && ph > 0)) return;
  // One scale for both axes, so that circles stay round on any page.
  const double s = std::min(gw / pw, gh / ph);
  const int32_t w = std::max(1, ToInt32(pw * s)), h = std::max(1, ToInt32(ph * s));
  g.DrawPicture(picture, ToInt32((gw - w) / 2.0), ToInt32((gh - h) / 2.0), w, h, 0, 0, picture.width(),
                picture.height());
}

void App::DoPrintImage() {
  const bool showAll = CGraphModule::ShowAll;
  TCanvas& canvas = CGraphModule::LiveCanvas();
  auto restore = [&] {
    CGraphModule::ShowAll = showAll;
    ShowPaperAtZoomOne(canvas);
  };
  try {
    // Without a usable page (none read yet, or no printer at start-up) the
    // user chooses one first; printing to a PDF file needs no printer.
    if (!PtrSp || !PrinterExist) PrinterSetUp();
    if (PrinterExist && PtrSp) {
      PtrSp->SetLandscape(Orientation == 2);
      CGraphModule::ShowAll = false;
      FitPaperForOutput(canvas);
      if (std::unique_ptr<Graphics> g = PtrSp->OpenPrinterDialog()) {
        DrawPictureFitted(*g, canvas.Backdrop());
        g.reset();  // the page goes to the printer
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}
