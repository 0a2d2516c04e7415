#include "preferences/DisplayColours.h"

namespace {
struct Factory {
  unsigned rgb;
  int size;
};
// Row order: all layers extrema, element extrema, group extrema, layer
// extrema, object extrema, point, rubber, selected element, selection
// rectangle, tools, calculated element, definition tool, multiple selection.
constexpr Factory kFactory[13] = {{0x777777, 3}, {0xAAFBF8, 1}, {0xFF7F00, 1}, {0x0000FF, 1}, {0x7F007F, 1},
                                  {0xC0C0C0, 6}, {0x7EFE5D, 1}, {0xFF0000, 4}, {0x7F7F7F, 1}, {0x7F7F7F, 1},
                                  {0xFF00FF, 1}, {0xBFBFBF, 1}, {0xFF7F00, 5}};
}  // namespace

std::array<TColor*, 13> CGraphModule::DisplayColourRows() {
  return {&gColorAllLayersExtrema, &gColorExtremaElement, &gColorExtremaGroup,    &gColorExtremaLayer,
          &gColorExtremaObject,    &gColorPoint,          &gColorRubber,          &gColorSelectedElement,
          &gColorSelectionRect,    &gColorToolElement,    &gColorCalculated,      &gColorDefinitionTool,
          &gColorMultipleSelectionElement};
}

void CGraphModule::ResetFactory() {
  const auto rows = DisplayColourRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    rows[r]->Colour = QColor::fromRgb(kFactory[r].rgb);
    rows[r]->Size = kFactory[r].size;
  }
  MarkerSize = gColorPoint.Size;
}
