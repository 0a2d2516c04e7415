#include "listing/LogCommand.h"

#include "hover/PrinterSetup.h"
#include "document/DialogFolders.h"
#include "listing/ListingOutput.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "listing/LogWindowState.h"
#include "model/layers/LayerModule.h"
#include "platform/Graphics.h"
#include "platform/Shell.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"
#include "canvas/ToolState.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <exception>

void CGraphModule::DoVisuLog() {
  DoIdle();
  ListingTexts::SetLangage(ParlanBasic::Langage);
  LogW::View* view = LogW::TheView;
  if (view && view->BeginListing())
    LogW::Get().listing = MakeDrawingListing([view](std::vector<ListingLine>& lines) { view->TakeLines(lines); });
  else
    LogW::Get().listing = MakeDrawingListing();
  LogW::Get().listedChanges = LayerModule::DrawingChanges;
  LogW::Get().listedLangage = ParlanBasic::Langage;
  if (view) view->ShowListing();
}

namespace LogW {
namespace {
namespace G = CGraphModule;

// The listing's font on paper and in a file: the interface's own.
QString ListingFont() { return QFont().family(); }

// The listing's page setup, made when first needed; none when the platform
// can make none.
PrinterSetup* ListingPageSetup() {
  std::shared_ptr<PrinterSetup>& setup = Get().pageSetup;
  if (!setup) {
    try {
      setup = PrinterModule::NewPrinterSetup();
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return setup.get();
}

// A page can be printed on: the platform reads one.
bool PageInForce(const PrinterSetup& setup) {
  try {
    setup.Read(false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// After a print or a save, the window shows the listing as the drawing
// stands, in the screen style: made again only when the drawing or the
// language changed since it was shown (at 100,000 elements, making it again
// holds the window for well over a second).
void ShowTheListingAsItStands() {
  const State& s = Get();
  if (s.listedLangage != ParlanBasic::Langage || s.listedChanges != LayerModule::DrawingChanges) G::DoVisuLog();
}

void Report(const QString& what, const QString& reason) {
  ShellModule::Get().MsgBox(what + reason, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon, QString());
}
}  // namespace

void SaveLog() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  // The dialog starts where the user works: the document's folder first.
  QString path = ShellModule::Get().ChooseSaveFile(
      ListingTexts::StrSaveLogTitle, QDir(DialogFolders::StartFolder()).filePath(ListingTexts::StrDefaultLogName),
      ListingTexts::StrRtfFilter);
  DialogFolders::NoteChosen(path);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rtf");
  QString error;
  const Outcome saved = SaveListingRtf(path, ListingFont(), &error);
  ShowTheListingAsItStands();
  if (saved == Outcome::Failed) Report(ListingTexts::StrCannotSaveLog, error);
}

bool DoPageSetup() {
  PrinterSetup* setup = ListingPageSetup();
  if (!setup) return false;
  try {
    return setup->PageSetupDialog();
  } catch (const std::exception&) {
    return false;
  }
}

void DoPrintText() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  // Without a usable page (no printer, or the listing's page setup
  // dismissed) the user chooses one first: printing to a PDF file needs no
  // printer. The page is the listing's; the drawing's stays as it is.
  PrinterSetup* setup = ListingPageSetup();
  if (!setup) return;
  if (!PageInForce(*setup) && !(DoPageSetup() && PageInForce(*setup))) return;
  const PageMetrics page = setup->Read(false);
  std::unique_ptr<Graphics> g = setup->OpenPrinterDialog();
  if (!g) return;
  QString error;
  const int width = g->Width() > 0 ? g->Width() : page.Width;
  const int height = g->Height() > 0 ? g->Height() : page.Height;
  const Outcome printed = PrintListing(*g, ListingFont(), width, height, &error);
  // The job goes to the printer; a cancelled one is abandoned.
  setup->EndPrint(std::move(g), printed == Outcome::Done);
  ShowTheListingAsItStands();
  if (printed == Outcome::Failed) Report(ListingTexts::StrCannotPrintLog, error);
}

}  // namespace LogW
