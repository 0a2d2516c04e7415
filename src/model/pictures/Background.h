#pragma once
// The background of the drawing: a prepared picture (or tiled pattern) and
// its settings; none means the canvas's plain background colour. The redraw
// lays it over the paper (render/BackgroundPicture.h).
#include "model/pictures/TBkImage.h"

#include <QImage>
#include <memory>

namespace LayerModule {
inline std::shared_ptr<QImage> BackGroundPicture;
inline std::shared_ptr<QImage> MotifPicture;
inline std::shared_ptr<TBkImage> TheBkPict;
}  // namespace LayerModule
