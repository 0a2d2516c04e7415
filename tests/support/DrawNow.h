#pragma once
// Drawing an element or a layer now: evaluated for the live canvas's view
// first, then drawn straight into its backdrop, from the current layer (a
// layer from its own points). (A tool shows what it made through a repair of
// the backdrop instead, ToolSteps::DrawMade.)
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/PaintContext.h"

template <typename Element>
void DrawNow(Element& e) {
  TLayer& L = LayerModule::Current();
  const PaintContext ctx = PaintContext::Live(L);
  e.Evaluate(ctx, L);
  e.Draw(ctx);
}

inline void DrawNow(TLayer& L) {
  if (!L.Visible) return;
  const PaintContext ctx = PaintContext::Live(L);
  L.Evaluate(ctx);
  L.Draw(ctx);
}
