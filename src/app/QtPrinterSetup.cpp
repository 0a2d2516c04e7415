#include "app/QtPrinterSetup.h"

#include "app/WindowInUse.h"

#include "platform/Graphics.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <utility>

namespace {
// The dialogs open over the window the command came from (the drawing's, or
// the log window for its listing): closed, they give it back the focus, and
// the progress of the print opens over it too.
QWidget* DialogParent() { return WindowInUse::Now(nullptr); }
}  // namespace

QtPrinterSetup::QtPrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinterSetup::~QtPrinterSetup() { SettleFile(true); }

void QtPrinterSetup::InstallAsPlatform() {
  PrinterModule::Install([] { return std::make_unique<QtPrinterSetup>(); });
}

QtPrinterSetup::Runner& QtPrinterSetup::RunPageSetup() {
  static Runner runner = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  return runner;
}

QtPrinterSetup::Runner& QtPrinterSetup::RunPrint() {
  static Runner runner = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  return runner;
}

std::function<bool()>& QtPrinterSetup::PrinterInstalled() {
  static std::function<bool()> installed = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
  return installed;
}

bool QtPrinterSetup::Landscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

void QtPrinterSetup::SetLandscape(bool landscape) {
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PageMetrics QtPrinterSetup::Read(bool upright) const {
  // Without a printer there is no default page to read; a page the user
  // confirmed (for a PDF file, say) is one.
  if (!confirmed_ && !PrinterInstalled()()) throw PrinterError("no printer is installed");
  QPageLayout layout = printer_->pageLayout();
  if (!layout.isValid()) throw PrinterError("the printer has no valid page");
  // Qt gives a landscape page already turned; the upright page is the same
  // page standing.
  if (upright) layout.setOrientation(QPageLayout::Portrait);
  const QRect full = layout.fullRectPoints();
  const QRect paint = layout.paintRectPoints();
  PageMetrics m;
  m.PageLeft = full.left() - paint.left();
  m.PageTop = full.top() - paint.top();
  m.PageWidth = full.width();
  m.PageHeight = full.height();
  m.Width = paint.width();
  m.Height = paint.height();
  m.HorizontalResolution = m.VerticalResolution = printer_->resolution();
  return m;
}

bool QtPrinterSetup::PageSetupDialog() {
  QPageSetupDialog dialog(printer_.get(), DialogParent());
  const bool ok = RunPageSetup()(dialog);
  if (ok) confirmed_ = true;
  return ok;
}

std::unique_ptr<Graphics> QtPrinterSetup::OpenPrinterDialog() {
  // A print that was not ended through EndPrint went out when its context
  // went.
  SettleFile(true);
  QPrintDialog dialog(printer_.get(), DialogParent());
  // One page: the drawing.
  dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintPageRange);
  if (!RunPrint()(dialog)) return nullptr;
  const QString file = printer_->outputFileName();
  if (!file.isEmpty()) {
    // The pages go to a file of their own in the same folder first: a print
    // cancelled or failed half way leaves no cut file, and an older file of
    // the name stays whole until the new one is complete.
    const QFileInfo named(file);
    QTemporaryFile reserved(named.absoluteDir().filePath(QStringLiteral(".") + named.fileName() + ".XXXXXX"));
    reserved.setAutoRemove(false);
    if (reserved.open()) {
      target_ = file;
      temporary_ = reserved.fileName();
      reserved.close();
      printer_->setOutputFileName(temporary_);
    }
  }
  auto g = std::make_unique<Graphics>(printer_.get());
  if (!g->Painter().isActive()) {
    // The page could not be begun, as for a PDF file in a folder that is
    // not writable: said, and nothing printed.
    g.reset();
    SettleFile(false);
    const QString target = file.isEmpty() ? printer_->printerName() : QFileInfo(file).fileName();
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrWriteError + target + ".", MsgBoxCode::OKOnly, QString());
    return nullptr;
  }
  return g;
}

void QtPrinterSetup::EndPrint(std::unique_ptr<Graphics> g, bool keep) {
  if (!keep) printer_->abort();
  g.reset();
  SettleFile(keep);
}

void QtPrinterSetup::SettleFile(bool keep) {
  if (temporary_.isEmpty()) return;
  const QString temporary = std::exchange(temporary_, QString());
  const QString target = std::exchange(target_, QString());
  // The next print dialog offers the name the user gave.
  printer_->setOutputFileName(target);
  if (keep && QFileInfo(temporary).size() > 0 &&
      std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
    return;
  QFile::remove(temporary);
}
