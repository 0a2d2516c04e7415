#include "listing/LogCommand.h"

#include "hover/PageSetup.h"
#include "document/PrintCommands.h"
#include "hover/PrinterSetup.h"
#include "listing/ListingPages.h"
#include "listing/ListingRtf.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "listing/LogWindowState.h"
#include "platform/Graphics.h"
#include "platform/Shell.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"
#include "canvas/ToolState.h"

#include <QFileInfo>
#include <QFont>

void CGraphModule::DoVisuLog() {
  DoIdle();
  ListingTexts::SetLangage(ParlanBasic::Langage);
  LogW::View* view = LogW::TheView;
  if (view && view->BeginListing())
    LogW::Get().listing = MakeDrawingListing([view](std::vector<ListingLine>& lines) { view->TakeLines(lines); });
  else
    LogW::Get().listing = MakeDrawingListing();
  if (view) view->ShowListing();
}

namespace LogW {
namespace {
namespace G = CGraphModule;

// The listing's font on paper and in a file: the interface's own.
QString ListingFont() { return QFont().family(); }

void Report(const QString& what, const QString& reason) {
  ShellModule::Get().MsgBox(what + reason, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, QString());
}
}  // namespace

void SaveLog() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  QString path = ShellModule::Get().ChooseSaveFile(ListingTexts::StrSaveLogTitle, ListingTexts::StrDefaultLogName,
                                                   ListingTexts::StrRtfFilter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rtf");
  QString error;
  bool saved = false;
  {
    G::PaperListingStyle paper;
    const DrawingListing listing = G::MakeDrawingListing();
    saved = ListingRtf::WriteWhole(
        path, ListingRtf::Make(listing, ListingFont(), G::VisuTextSize, G::VisuTextColor), &error);
  }
  // The window shows the listing as it stands now, in the screen style.
  G::DoVisuLog();
  if (!saved) Report(ListingTexts::StrCannotSaveLog, error);
}

void DoPrintText() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  // Without a usable page (none read at start-up, when no printer was
  // there, or a page setup dismissed) the user chooses one first, as for
  // the drawing's Print: printing to a PDF file needs no printer.
  if (!App::PtrSp || !App::PrinterExist) App::PrinterSetUp();
  if (!App::PrinterExist || !App::PtrSp) return;
  std::unique_ptr<Graphics> g = App::PtrSp->OpenPrinterDialog();
  if (!g) return;
  QString error;
  int pages = 0;
  {
    G::PaperListingStyle paper;
    const DrawingListing listing = G::MakeDrawingListing();
    const int width = g->Width() > 0 ? g->Width() : App::PrintableWidthInPixels;
    const int height = g->Height() > 0 ? g->Height() : App::PrintableHeightInPixels;
    pages = ListingPages::Print(*g, listing, ListingFont(), G::VisuTextSize, G::VisuTextColor, width, height, &error);
    g.reset();  // the job goes to the printer
  }
  G::DoVisuLog();
  if (pages == 0) Report(ListingTexts::StrCannotPrintLog, error);
}

}  // namespace LogW
