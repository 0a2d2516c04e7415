#pragma once
// The background picture laid over the paper by the redraw and the printing.
class Graphics;
class QImage;
class DrawingView;

namespace CGraphModule {
// Draws `picture` over the drawing rectangle of the live canvas so that it
// covers it: the centred part with the rectangle's proportions, never
// distorted.
void ScalePictureToCanvas(const QImage& picture);
// The same on `g`, in the view of `canvas`.
void ScalePictureToCanvas(Graphics& g, const DrawingView& canvas, const QImage& picture);
}  // namespace CGraphModule
