#include "model/PaintContext.h"

#include "model/LiveView.h"
#include "model/layers/LayerModule.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"

PaintContext PaintContext::Live(const TLayer& layer) { return LiveView::Get().Paint(&layer); }

PaintContext PaintContext::Live() {
  // The steps that draw no element (arrow heads, tool lines) may run with no
  // layer at all: the layer is asked for only when an element needs it.
  return LiveView::Get().Paint(LayerModule::CurrentLayer);
}

const TLayer& PaintContext::L() const {
  if (!Layer) throw NilObjectException("no current layer");
  return *Layer;
}

void PaintContext::PenSize(int n) const {
  G.PenWidth = n;
  G.PenHeight = n;
}
