#pragma once
// The drawing canvas, model side: its scale between user units and drawing
// pixels, its scroll offset, its paper rectangles, and the off-screen
// backdrop picture into which every element is painted. A thin widget shows
// the backdrop and forwards the mouse to it.
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TRect.h"
#include "platform/Graphics.h"

#include <QImage>
#include <memory>
#include <vector>

class TCanvas {
public:
  TCanvas();

  // Element 0 is the scale in use.
  std::vector<TEchelle> Scale;
  // Drawing pixel minus Shift is the position in the backdrop.
  TPt Shift;
  // The paper rectangle at the current zoom and at zoom 1.
  TRect CSActualRect;
  TRect CSInitRect;
  bool DragIsOn = false;
  QColor BackgroundColor = QColor(255, 255, 255);
  // The backdrop shows the drawing as it stands; a change clears it so that
  // the next paint redraws everything.
  bool BackdropDrawed = false;

  // The backdrop picture and its drawing context, which keeps its colour,
  // pen and text settings from one use to the next.
  QImage& Backdrop() { return backdrop_; }
  Graphics& BackdropGraphics() { return *graphics_; }
  // Gives the backdrop a new size; the drawing context keeps its settings.
  void SetBackdropSize(int width, int height);

  // Sets the pen width and height of the backdrop's drawing context.
  void PenSize(int n);

  // Sets the scale in use from CSActualRect's size and the user window,
  // with equal scale on both axes.
  void AdjustScale(const TRectDbl& userRect);

  // Redraws the whole drawing into the backdrop now and asks the window to
  // show it.
  void UpdateDrawing();

  // The zoom of the canvas: the ratio of the paper heights at the current
  // zoom and at zoom 1 (1 when the initial paper has no height).
  double ZoomRatio() const;

private:
  QImage backdrop_;
  std::unique_ptr<Graphics> graphics_;
};

namespace CGraphModule {
// The canvases; element 0 is the live canvas.
inline std::vector<std::unique_ptr<TCanvas>> CurCanvas;

// The live canvas; the nil-object error when there is none.
TCanvas& LiveCanvas();
// The scale in use of the live canvas.
TEchelle& LiveScale();
}  // namespace CGraphModule
