#pragma once
// The background of the drawing: a prepared picture (or tiled pattern) and
// its settings; none means the canvas's plain background colour.
#include "model/pictures/TBkImage.h"

#include <QImage>
#include <memory>

class Graphics;
class DrawingView;

namespace LayerModule {
inline std::shared_ptr<QImage> BackGroundPicture;
inline std::shared_ptr<QImage> MotifPicture;
inline std::shared_ptr<TBkImage> TheBkPict;
}  // namespace LayerModule

namespace CGraphModule {
// Draws `picture` over the drawing rectangle of the live canvas so that it
// covers it: the centred part with the rectangle's proportions, never
// distorted.
void ScalePictureToCanvas(const QImage& picture);
// The same on `g`, in the view of `canvas`.
void ScalePictureToCanvas(Graphics& g, const DrawingView& canvas, const QImage& picture);
}  // namespace CGraphModule
