#pragma once
// The page of the printer and the commands that print or export the
// drawing. Until printing and export are in place the program reads no
// printer: it works on the standard page of the orientation, and the print,
// page-setup and export commands do nothing.
namespace App {
// The page of the default printer: without one, 72 dots per inch and a
// printable area of 783 x 559 points in landscape (559 x 783 in portrait);
// then the paper in screen pixels from it and the scale.
void DefaultPrinter();
// The page-setup command.
void PrinterSetUp();
// The Print command.
void DoPrintImage();
// Export of the drawing as a JPEG or a PNG picture.
void DoSavePictureJPG();
void DoSavePicturePNG();
}  // namespace App
