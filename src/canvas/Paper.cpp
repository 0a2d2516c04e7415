#include "canvas/Paper.h"

#include "canvas/TCanvas.h"
#include "model/layers/ChangeMarks.h"

#include <algorithm>

void CGraphModule::ResetPaperSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;  // a paper without size has no proportions
  // No side past what the document reader takes back: whatever paper the
  // program makes, it can read again.
  ChangeMarks::MarkEveryLayer();
  width = std::min(width, TCanvas::kMaxPaperSide);
  height = std::min(height, TCanvas::kMaxPaperSide);
  // The window keeps its longer side and takes the paper's proportions.
  const double W = UserRect.Width();
  const double H = UserRect.Height();
  const double X = W / H > 1.0 ? W : H;
  // One rounding only (X * height / width rather than X / (width / height)),
  // so that a window that already has the paper's proportions keeps them
  // exactly: a new drawing, an undo and a recovered drawing then all start
  // from the same window, bit for bit.
  const double pw = static_cast<double>(width), ph = static_cast<double>(height);
  const bool wide = pw / ph > 1.0;
  const double w = wide ? X : X * pw / ph;
  const double h = wide ? X * ph / pw : X;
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
