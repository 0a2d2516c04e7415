// The forms of the model's evaluation that are handed a layer but no view:
// the curves' pixel fields and the pixel forms of the point table are those
// of the live view (model/LiveView.h); the forms that are handed a view (the
// paint context, a scale) are the elements' and the layer's own.
#include "model/LiveView.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/TLayer.h"

TPtDbl TCircle::Evaluate(TLayer& L, double t) {
  if (!Updated) {
    LiveView::View& view = LiveView::Get();
    FixeCircle(L, LiveView::Scale(), view.Shift());
  }
  return At(L, t);
}

TPtDbl TBezier::Evaluate(const TLayer& L, double t) {
  const BezierMath::Cubic c = ControlPoints(L);
  if (!Updated) {
    const LiveView::View& view = LiveView::Get();
    PlacePixels(c, LiveView::Scale(), view.Shift());
  }
  return At(c, t);
}

void TEllipse::FixeEllipse(TLayer& L, const TEchelle* E) {
  // Without a live view (or one without a scale) there is no view: the
  // derivation gives way, as FixeEllipseIn says.
  LiveView::View* live = LiveView::Find();
  FixeEllipseIn(L, E ? E : live ? live->Scale() : nullptr);
}

TPtDbl TEllipse::Evaluate(TLayer& L, double t) {
  if (!Updated) FixeEllipse(L, nullptr);
  return At(t);
}

// The tools' form: a pixel of the live view, at its scale. AddPoint's pixel
// forms come through it.
void TLayer::SetPoint(int32_t i, const TPt& p, uint64_t kind) { SetPoint(i, p.InvScale(LiveView::Scale()), kind); }
