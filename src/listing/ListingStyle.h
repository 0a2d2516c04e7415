#pragma once
// The text style of the listing: on screen 12 points, white on the log
// window's dark ground; on paper and in a saved file 10 points, black. The
// coloured lines keep their own colours on screen; on paper and in a file,
// which are read on white, a colour too light for white is darkened to one
// of the same hue that reads there.
// The two properties, VisuTextSize and VisuTextColor, are the graph
// module's; InitConstantes gives them the screen style.
#include "model/GraphModuleDefaults.h"

namespace CGraphModule {
void SetScreenListingStyle();
void SetPaperListingStyle();
// `colour` as the listing writes it on white: itself when it reads on white
// (its contrast with white at least 4.5 to 1), else the same hue darkened
// until it does.
QColor ReadableOnWhite(const QColor& colour);

// The paper style for the life of the scope; the screen style afterwards,
// whatever way the scope is left (an export that fails or throws included).
class PaperListingStyle {
public:
  PaperListingStyle() { SetPaperListingStyle(); }
  ~PaperListingStyle() { SetScreenListingStyle(); }
  PaperListingStyle(const PaperListingStyle&) = delete;
  PaperListingStyle& operator=(const PaperListingStyle&) = delete;
};
}  // namespace CGraphModule
