/*
 * Answers the model's questions about the view from whichever canvas is first in CurCanvas,
 * through one stateless object that FindLiveCanvas hands out.
 */
#include "canvas/CanvasLiveView.h"

#include "canvas/PastePlace.h"
#include "canvas/TCanvas.h"
#include "model/LiveView.h"
#include "model/PaintContext.h"

using namespace CGraphModule;

namespace {
// Reads the live canvas afresh at every question: the canvases come and go.
class CanvasLiveView final : public LiveView::View {
public:
  // Null while the canvas has no scale; otherwise it points into the canvas's own container, so it
  // lasts no longer than that element.
  TEchelle* Scale() override { return canvas().Scale.empty() ? nullptr : &canvas().Scale.front(); }
  TPt Shift() const override { return canvas().Shift; }
  TPt MousePosInDrawing() const override { return canvas().MousePosInDrawing; }
  TPt PasteCorner(const TPt& size) const override { return CGraphModule::PasteCorner(canvas(), size); }
  QSize PaperSize() const override { return QSize(canvas().CSInitRect.Width(), canvas().CSInitRect.Height()); }
  QSize BackdropSize() override { return canvas().Backdrop().size(); }
  Graphics& BackdropGraphics() override { return canvas().BackdropGraphics(); }
  PaintContext Paint(const TLayer* layer) override {
    TCanvas& c = canvas();
    return PaintContext::Make(c, c.BackdropGraphics(), layer);
  }

private:
  // Dereferences unchecked: FindLiveCanvas has made sure of a canvas, so ask it again rather than
  // keep the view after canvases change.
  static TCanvas& canvas() { return *CurCanvas.front(); }
};

LiveView::View* FindLiveCanvas() {
  static CanvasLiveView view;
  if (CurCanvas.empty() || !CurCanvas.front()) return nullptr;
  return &view;
}
}  // namespace

void CGraphModule::InstallCanvasLiveView() { LiveView::Install(&FindLiveCanvas); }
