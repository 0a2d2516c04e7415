#pragma once
// The platform's page setup, as page setup and printing use it: the page's
// orientation and metrics, the page setup dialog and the print dialog. The
// model knows only this interface; the program installs the Qt one (a
// QPrinter with its dialogs) at start-up, tests install stand-ins, and
// without either there is no printer at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class Graphics;

// What a page setup reports of its page, in the platform's units: sizes and
// offsets in points of 1/72 inch, resolutions in dots per inch.
struct PageMetrics {
  int32_t PageTop = 0;   // top of the whole page against the printable area (0 or less)
  int32_t PageLeft = 0;  // left of the whole page against the printable area (0 or less)
  int32_t PageWidth = 0, PageHeight = 0;  // the whole page
  int32_t Width = 0, Height = 0;          // the printable area
  int32_t HorizontalResolution = 72, VerticalResolution = 72;
};

// The platform could not make or read a page setup: no printer is usable.
class PrinterError : public std::runtime_error {
public:
  explicit PrinterError(const std::string& what = "no usable printer") : std::runtime_error(what) {}
};

class PrinterSetup {
public:
  virtual ~PrinterSetup() = default;

  virtual bool Landscape() const = 0;
  virtual void SetLandscape(bool landscape) = 0;
  // The page's metrics. `upright`: of the page standing upright, whatever
  // the orientation; otherwise of the page as it is turned. Throws
  // PrinterError when no printer page can be read.
  virtual PageMetrics Read(bool upright) const = 0;
  // The modal page setup dialog; true when the user confirmed it.
  virtual bool PageSetupDialog() = 0;
  // The modal print dialog: a drawing context on the printer page, whose
  // Width and Height are the printable area in the printer's own pixels, or
  // null when the user cancelled. The page is printed when the context is
  // destroyed.
  virtual std::unique_ptr<Graphics> OpenPrinterDialog() = 0;
  // Ends the print that OpenPrinterDialog began on `g`: with `keep` the
  // pages go to the printer (destroying `g` does the same); without it the
  // job is abandoned, and a file printed to is not left behind (an older
  // file of that name stays as it was).
  virtual void EndPrint(std::unique_ptr<Graphics> g, bool keep);
};

namespace PrinterModule {
// Makes a new page setup of the default printer; may throw PrinterError.
using Factory = std::function<std::unique_ptr<PrinterSetup>()>;

// Installs the platform's factory; an empty one puts back the default, which
// has no printer (every creation throws PrinterError).
void Install(Factory factory);
// A new page setup from the installed factory; throws PrinterError when
// none can be made.
std::unique_ptr<PrinterSetup> NewPrinterSetup();
}  // namespace PrinterModule
