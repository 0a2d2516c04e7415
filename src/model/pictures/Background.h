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
// The tile a pattern read now is cut to, when the program knows the one it
// had (an undo step gives back the drawing the pattern was tiled for, not
// the paper it now has); empty, the tile follows the paper being read.
inline QSize KeptPatternTile;
}  // namespace LayerModule
