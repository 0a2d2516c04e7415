#include "listing/LogCommand.h"

#include "hover/PageSetup.h"
#include "document/PrintCommands.h"
#include "hover/PrinterSetup.h"
#include "listing/ListingOutput.h"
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
  const Outcome saved = SaveListingRtf(path, ListingFont(), &error);
  // The window shows the listing as it stands now, in the screen style.
  G::DoVisuLog();
  if (saved == Outcome::Failed) Report(ListingTexts::StrCannotSaveLog, error);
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
  const int width = g->Width() > 0 ? g->Width() : App::PrintableWidthInPixels;
  const int height = g->Height() > 0 ? g->Height() : App::PrintableHeightInPixels;
  const Outcome printed = PrintListing(*g, ListingFont(), width, height, &error);
  // The job goes to the printer; a cancelled one is abandoned.
  App::PtrSp->EndPrint(std::move(g), printed == Outcome::Done);
  G::DoVisuLog();
  if (printed == Outcome::Failed) Report(ListingTexts::StrCannotPrintLog, error);
}

}  // namespace LogW
