/*
 * Moves colours and sizes between the factory table, the live display colours and the working
 * copy. The row number ties them together: row r of the table, of DisplayColourRows and of
 * TempoParameter must mean the same colour, so a change of order in one has to be made in all. Set
 * copies values through the row pointers, so the colour objects stay where they are. Both
 * operations here that write the live colours end by taking MarkerSize from the point colour.
 */
#include "colours/DisplayColours.h"

namespace {
struct Factory {
  unsigned rgb;
  int size;
};
// Row order (see DisplayColourRows). Rows 2 and 12 share a colour, as do
// rows 8 and 9; they remain separate colours all the same.
constexpr Factory kFactory[CGraphModule::kDisplayColourCount] = {
    {0x777777, 3}, {0xAAFBF8, 1}, {0xFF7F00, 1}, {0x0000FF, 1}, {0x7F007F, 1}, {0xC0C0C0, 6}, {0x7EFE5D, 1},
    {0xFF0000, 4}, {0x7F7F7F, 1}, {0x7F7F7F, 1}, {0xFF00FF, 1}, {0xBFBFBF, 1}, {0xFF7F00, 5}};
}  // namespace

std::array<TColor*, CGraphModule::kDisplayColourCount> CGraphModule::DisplayColourRows() {
  return {&gColorAllLayersExtrema, &gColorExtremaElement, &gColorExtremaGroup,    &gColorExtremaLayer,
          &gColorExtremaObject,    &gColorPoint,          &gColorRubber,          &gColorSelectedElement,
          &gColorSelectionRect,    &gColorToolElement,    &gColorCalculated,      &gColorDefinitionTool,
          &gColorMultipleSelectionElement};
}

// Holds the same thirteen pointers as DisplayColourRows in another sequence, so a row number is no
// index here: gColorPoint is row 5 there and entry 8 here.
std::array<TColor*, CGraphModule::kDisplayColourCount> CGraphModule::DisplayColoursInFileOrder() {
  return {&gColorAllLayersExtrema, &gColorCalculated,    &gColorDefinitionTool, &gColorExtremaElement,
          &gColorExtremaGroup,     &gColorExtremaLayer,  &gColorExtremaObject,  &gColorMultipleSelectionElement,
          &gColorPoint,            &gColorRubber,        &gColorSelectedElement, &gColorSelectionRect,
          &gColorToolElement};
}

// The row is not checked: r must lie in 0 to kDisplayColourCount - 1.
TColor CGraphModule::FactoryColour(int r) {
  TColor c;
  c.Colour = QColor::fromRgb(kFactory[r].rgb);
  c.Size = kFactory[r].size;
  return c;
}

void CGraphModule::ResetFactory() {
  const auto rows = DisplayColourRows();
  for (int r = 0; r < kDisplayColourCount; ++r) rows[static_cast<size_t>(r)]->Set(FactoryColour(r));
  // Taken after the loop, once row 5 has given the point colour its factory size, 6.
  MarkerSize = gColorPoint.Size;
}

void CGraphModule::InitNewColors() {
  for (TColor& row : TempoParameter) row.Set(TColor());
}

void CGraphModule::SetTempoParameter() {
  const auto rows = DisplayColourRows();
  for (size_t r = 0; r < rows.size(); ++r) TempoParameter[r].Set(*rows[r]);
}

void CGraphModule::SetParametersFromTempo() {
  const auto rows = DisplayColourRows();
  for (size_t r = 0; r < rows.size(); ++r) rows[r]->Set(TempoParameter[r]);
  MarkerSize = gColorPoint.Size;
}

void CGraphModule::ResetTempoFromFactory() {
  for (int r = 0; r < kDisplayColourCount; ++r) TempoParameter[static_cast<size_t>(r)].Set(FactoryColour(r));
}
