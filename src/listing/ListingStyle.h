#pragma once
// The text style of the listing: on screen 12 points, white on the log
// window's dark ground; on paper and in a saved file 10 points, black. The
// coloured lines keep their own colours in both.
// The two properties, VisuTextSize and VisuTextColor, are the graph
// module's; InitConstantes gives them the screen style.
#include "model/GraphModuleDefaults.h"

namespace CGraphModule {
void SetScreenListingStyle();
void SetPaperListingStyle();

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
