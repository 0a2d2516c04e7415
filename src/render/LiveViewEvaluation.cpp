// The forms of the model's evaluation that are handed a layer but no view:
// the curves' pixel fields and the pixel forms of the point table are those
// of the live view. They are the live view's, so they live with it; the
// forms that are handed a view (the paint context, a scale) are the
// elements' and the layer's own.
#include "render/DrawingView.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

TPtDbl TCircle::Evaluate(TLayer& L, double t) {
  if (!Updated) {
    DrawingView& canvas = LiveView();
    FixeCircle(L, canvas.Scale.at(0), canvas.Shift);
  }
  return At(L, t);
}

TPtDbl TBezier::Evaluate(const TLayer& L, double t) {
  const BezierMath::Cubic c = ControlPoints(L);
  if (!Updated) {
    const DrawingView& canvas = LiveView();
    PlacePixels(c, canvas.Scale.at(0), canvas.Shift);
  }
  return At(c, t);
}

void TEllipse::FixeEllipse(TLayer& L, const TEchelle* E) {
  // Without a live canvas (or one without a scale) there is no view: the
  // derivation gives way, as FixeEllipseIn says.
  const DrawingView* view = LiveViewIfAny();
  const bool live = view && !view->Scale.empty();
  FixeEllipseIn(L, E ? E : live ? &LiveScale() : nullptr);
}

TPtDbl TEllipse::Evaluate(TLayer& L, double t) {
  if (!Updated) FixeEllipse(L, nullptr);
  return At(t);
}

// The tools' form: a pixel of the live view, at its scale. AddPoint's pixel
// forms come through it.
void TLayer::SetPoint(int32_t i, const TPt& p, uint64_t kind) { SetPoint(i, p.InvScale(LiveScale()), kind); }
