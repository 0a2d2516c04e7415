#include "hover/PrinterSetup.h"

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
