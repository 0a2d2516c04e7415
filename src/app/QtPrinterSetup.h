#pragma once
// The page setup of the program: a QPrinter with Qt's page setup and print
// dialogs. A QPrinter always constructs; whether a printer is there,
// QPrinterInfo tells: without one the page cannot be read before the user
// confirmed a page in the page setup dialog (printing to a PDF file needs
// no printer). Print support stays inside this file's implementation.
#include "hover/PrinterSetup.h"

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;

class QtPrinterSetup : public PrinterSetup {
public:
  QtPrinterSetup();
  ~QtPrinterSetup() override;

  bool Landscape() const override;
  void SetLandscape(bool landscape) override;
  PageMetrics Read(bool upright) const override;
  bool PageSetupDialog() override;
  std::unique_ptr<Graphics> OpenPrinterDialog() override;
  void EndPrint(std::unique_ptr<Graphics> g, bool keep) override;

  // Makes the program's page setups Qt ones.
  static void InstallAsPlatform();

  // How the page setup and print dialogs are shown; true when the user
  // confirmed. Tests put the user's part in place of the modal loop.
  using Runner = std::function<bool(QDialog&)>;
  static Runner& RunPageSetup();
  static Runner& RunPrint();
  // Whether a printer is installed; QPrinterInfo by default.
  static std::function<bool()>& PrinterInstalled();

private:
  std::unique_ptr<QPrinter> printer_;
  bool confirmed_ = false;  // a page was confirmed in the page setup dialog
  // A print to a file goes to a temporary file beside it, which takes the
  // file's place once every page is in it: the file the user named, and
  // the temporary one while printing.
  QString target_;
  QString temporary_;
  // The temporary file of a print that ended takes the named file's place
  // (`keep`) or goes.
  void SettleFile(bool keep);
};
