#include "view/Paper.h"

#include "canvas/TCanvas.h"

void CGraphModule::ResetPaperSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;  // a paper without size has no proportions
  // The window keeps its longer side and takes the paper's proportions.
  const double W = UserRect.Width();
  const double H = UserRect.Height();
  const double X = W / H > 1.0 ? W : H;
  const double r = static_cast<double>(width) / static_cast<double>(height);
  const double w = r > 1.0 ? X : X * r;
  const double h = r > 1.0 ? X / r : X;
  UserRect.Set(UserRect.xMin, UserRect.xMin + w, UserRect.yMin, UserRect.yMin + h);
  // The canvas starts again at zoom 1 on the new paper. Its set-up makes the
  // background white; the colour in force (a document being read may just
  // have set it) is kept.
  TCanvas& c = LiveCanvas();
  struct Suspend {
    Suspend() { ++DrawingSuspended; }
    ~Suspend() { --DrawingSuspended; }
  } suspend;
  const QColor background = c.BackgroundColor;
  c.InitCanvas(width, height);
  c.SetUpCurCanvas(c.GraphOwner);
  c.BackgroundColor = background;
  c.InitBackDrop();
  c.SetCanvasPosAndScrollBars();
  c.ResizeCanvas();
}
