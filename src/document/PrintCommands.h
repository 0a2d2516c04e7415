#pragma once
// Page setup, printing and picture export. The page comes from the
// platform's page setup (document/PrinterSetup.h); printing and export both
// render what the main canvas shows with the whole paper fitted into the
// graph pane, without the drafting aids, and leave the view at zoom 1,
// centred.
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

class Graphics;
class TCanvas;

namespace App {
// The page of the default printer, read once at start-up without a dialog;
// without a usable printer the page metrics fallback. Then the paper in
// screen pixels from it and the scale.
void DefaultPrinter();
// The page-setup command: the page setup dialog; on OK the page chosen, the
// preferences written and the paper resized to it. Dismissing the dialog
// changes nothing.
void PrinterSetUp();
// The Print command: the whole drawing on one page, proportions kept,
// centred on the printable area. Without a usable page it opens the page
// setup first. The menu hands over the live canvas, whose view is printed.
void DoPrintImage(TCanvas& canvas);
// Export of the drawing shown by `canvas` (the menu's: the live one) as a
// JPEG or a PNG picture of the paper's size at zoom 1; the PNG is
// transparent where the canvas shows its background colour.
void DoSavePictureJPG(TCanvas& canvas);
void DoSavePicturePNG(TCanvas& canvas);
// How long the export's drawing paints between two steps of its progress,
// in nanoseconds (about 8 ms; tests that must see it cancelled half way
// set 0: the fewest steps a slice takes; negative: in one go).
void SetPictureDrawingSlice(int64_t nanoseconds);

// ---- Pieces shared by printing and export, and tested on their own ------
// Zooms the canvas so that the whole paper shows in the pane and redraws
// its backdrop with the display switches in force.
void FitPaperForOutput(TCanvas& canvas);
// Zoom 1, the paper centred, the scale adjusted and the drawing redrawn.
void ShowPaperAtZoomOne(TCanvas& canvas);
// Draws the drawing anew into `g` where the canvas's backdrop would go as
// large as it fits, with one scale for both axes, centred: every layer in the canvas's view and under the display
// switches in force, on its background, as lines and text rather than as a
// picture. The display list takes nothing of it.
void DrawDrawingFitted(Graphics& g, TCanvas& canvas);
// `backdrop` with its background made transparent: every pixel that equals
// `background` exactly becomes transparent, every other pixel keeps its
// colour and is opaque.
QImage MaskBackground(const QImage& backdrop, const QColor& background);
// The name proposed for the next export after a picture was written to
// `path`: the part of the file's name before the first `extension` (letter
// case ignored); `current` when there is none before it.
QString NextPictureName(const QString& path, const QString& extension, const QString& current);
}  // namespace App
