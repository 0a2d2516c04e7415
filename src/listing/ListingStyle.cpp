#include "listing/ListingStyle.h"

void CGraphModule::SetScreenListingStyle() {
  VisuTextSize = 12;
  VisuTextColor = QColor(255, 255, 255);
}

void CGraphModule::SetPaperListingStyle() {
  VisuTextSize = 10;
  VisuTextColor = QColor(0, 0, 0);
}
