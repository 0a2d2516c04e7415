// The paint context of the live canvas: its view and switches, drawn into
// its backdrop. What the tools paint at once, and the steps that draw on the
// live canvas by nature, start here; the redraw and printing make theirs
// from the canvas they are handed (PaintContext::Of).
#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "model/PaintContext.h"

using namespace CGraphModule;

PaintContext PaintContext::Live(const TLayer& layer) {
  DrawingView& canvas = LiveView();
  return Of(canvas, canvas.BackdropGraphics(), layer);
}

PaintContext PaintContext::Live() {
  DrawingView& canvas = LiveView();
  // The steps that draw no element (arrow heads, tool lines) may run with no
  // layer at all: the layer is asked for only when an element needs it.
  return Make(canvas, canvas.BackdropGraphics(), LayerModule::CurrentLayer);
}
