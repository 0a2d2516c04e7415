#pragma once
// Drawing an element or a layer now, as the program does: evaluated for the
// live canvas's view first, then drawn into its backdrop, from the current
// layer (a layer from its own points).
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "render/PaintContext.h"
#include "tools/ToolSteps.h"

template <typename Element>
void DrawNow(Element& e) {
  ToolSteps::DrawMade(e);
}

inline void DrawNow(TLayer& L) {
  if (!L.Visible) return;
  const PaintContext ctx = PaintContext::Live(L);
  L.Evaluate(ctx);
  L.Draw(ctx);
}
