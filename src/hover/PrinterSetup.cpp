#include "hover/PrinterSetup.h"

#include "platform/Graphics.h"

namespace {
PrinterModule::Factory& Installed() {
  static PrinterModule::Factory factory;
  return factory;
}
}  // namespace

void PrinterModule::Install(Factory factory) { Installed() = std::move(factory); }

std::unique_ptr<PrinterSetup> PrinterModule::NewPrinterSetup() {
  const Factory& factory = Installed();
  if (!factory) throw PrinterError("no printer support");
  std::unique_ptr<PrinterSetup> setup = factory();
  if (!setup) throw PrinterError("no page setup");
  return setup;
}

void PrinterSetup::EndPrint(std::unique_ptr<Graphics> g, bool keep) {
  // Destroying the context sends its pages; a setup that can abandon a job
  // says so in its own EndPrint.
  (void)keep;
  g.reset();
}
