#pragma once
// The program's own small pictures, drawn once on first use.
#include <QImage>

namespace EmbeddedPictures {
// The icon of the graph pane's reset-zoom button: a blue square.
const QImage& BlueSquare();
}  // namespace EmbeddedPictures
