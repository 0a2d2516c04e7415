#include "document/PrintCommands.h"

#include "document/PageSetup.h"

void App::DefaultPrinter() {
  PrinterExist = false;
  if (Orientation == 1) {
    PrintableWidthInPixels = 559;
    PrintableHeightInPixels = 783;
  } else {
    PrintableWidthInPixels = 783;
    PrintableHeightInPixels = 559;
  }
  ComputeVirtualPaper();
}

void App::PrinterSetUp() {}
void App::DoPrintImage() {}
void App::DoSavePictureJPG() {}
void App::DoSavePicturePNG() {}
