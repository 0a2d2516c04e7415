// Page setup and printing.
#include "document/PrintCommands.h"

#include "canvas/Paper.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "hover/PageSetup.h"
#include "hover/PrinterSetup.h"
#include "platform/DoubleToInt.h"
#include "model/layers/LayerModule.h"
#include "model/pictures/Background.h"
#include "render/BackgroundPicture.h"
#include "platform/Graphics.h"
#include "document/PreferencesFile.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"
#include "strings/ParlanBasic.h"
#include "view/ViewCommands.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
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

namespace {
// What a page setup may change of the drawing: its paper and the user
// window the paper shows.
struct PaperState {
  TRect paper;
  TRectDbl user;
  static PaperState Now() { return {CGraphModule::LiveCanvas().CSInitRect, CGraphModule::UserRect}; }
  bool operator==(const PaperState& o) const {
    return paper.LeftTop == o.paper.LeftTop && paper.RightBottom == o.paper.RightBottom && user.xMin == o.user.xMin &&
           user.xMax == o.user.xMax && user.yMin == o.user.yMin && user.yMax == o.user.yMax;
  }
};

void RunPageSetup() {
  try {
    if (!App::PtrSp) App::PtrSp = PrinterModule::NewPrinterSetup();
    // The dialog opens with the page setup's own state. Dismissing it keeps
    // the page, the orientation and the paper that were in force.
    if (!App::PtrSp->PageSetupDialog()) return;
    // After the dialog the page is taken as the platform reports it, turned
    // as the user turned it.
    App::TakePage(App::PtrSp->Read(false), false);
    App::PrinterExist = true;
    App::Orientation = App::PtrSp->Landscape() ? 2 : 1;
  } catch (const std::exception&) {
    App::PrinterExist = false;
    App::Orientation = 2;
    App::ApplyPageFallback(2);
  }
  App::WritePreferences();  // it reports its own failure
  App::ComputeVirtualPaper();
  CGraphModule::ChangePaperSize(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
}
}  // namespace

void App::PrinterSetUp() {
  // The paper the page gives the drawing is a change of the drawing like any
  // other: one undo step, the drawing marked changed. A page setup that
  // leaves the paper as it was (dismissed, or the same page) changes nothing.
  const QByteArray before = DocumentFile::ToBytes();
  const bool unsaved = SomeThingHasChanged;
  const PaperState was = PaperState::Now();
  RunPageSetup();
  if (PaperState::Now() == was) return;
  UndoModule::StoreDrawingForUndo(before, unsaved, ParlanBasic::FilePrtOptions);
  CGraphModule::ModifIndicatorMark();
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

void App::DrawDrawingFitted(Graphics& g, TCanvas& canvas) {
  const QImage& backdrop = canvas.Backdrop();
  const double gw = g.Width(), gh = g.Height();
  const double pw = backdrop.width(), ph = backdrop.height();
  const QSizeF size = backdrop.deviceIndependentSize();
  if (!(gw > 0 && gh > 0 && pw > 0 && ph > 0 && size.width() > 0 && size.height() > 0)) return;
  // Where the backdrop's picture would go: one scale for both axes, so that
  // circles stay round on any page, centred.
  const double s = std::min(gw / pw, gh / ph);
  const int32_t w = std::max(1, ToInt32(pw * s)), h = std::max(1, ToInt32(ph * s));

  // The drawing is drawn anew in the backdrop's own pixels, as vectors and
  // text, and laid onto the page at the page's resolution. Its fonts keep
  // their size against the lines whatever the printer's resolution.
  QPicture drawing;
  {
    Graphics pg(&drawing);
    // A picture replays its coordinates grown by the device's resolution
    // against its own from its first transformation on: it starts with one,
    // so that everything in it is replayed alike.
    pg.Painter().setTransform(QTransform());
    if (LayerModule::BackGroundPicture) {
      CGraphModule::ScalePictureToCanvas(pg, canvas, *LayerModule::BackGroundPicture);
    } else {
      pg.ForeColor = canvas.BackgroundColor;
      pg.FillRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
    }
    LayerModule::PaintLayers(canvas, pg);
  }
  QPainter& p = g.Painter();
  QPaintDevice* device = p.device();
  if (!device) return;
  const double rx = double(device->logicalDpiX()) / drawing.logicalDpiX();
  const double ry = double(device->logicalDpiY()) / drawing.logicalDpiY();
  p.save();
  p.translate(ToInt32((gw - w) / 2.0), ToInt32((gh - h) / 2.0));
  // Nothing beyond the backdrop's edges, as on the screen.
  p.setClipRect(QRectF(0, 0, w, h));
  p.scale(w / size.width() / rx, h / size.height() / ry);
  p.drawPicture(0, 0, drawing);
  p.restore();
}

void App::DoPrintImage(TCanvas& canvas) {
  const bool showAll = CGraphModule::ShowAll;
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
        DrawDrawingFitted(*g, canvas);
        PtrSp->EndPrint(std::move(g), true);  // the page goes to the printer
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}
