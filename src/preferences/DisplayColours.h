#pragma once
// The thirteen display colours with which the interface marks are drawn, and
// the point-marker size that follows the point colour.
#include "preferences/TColor.h"

#include <array>

namespace CGraphModule {
inline TColor gColorAllLayersExtrema;
inline TColor gColorExtremaElement;
inline TColor gColorExtremaGroup;
inline TColor gColorExtremaLayer;
inline TColor gColorExtremaObject;
inline TColor gColorPoint;
inline TColor gColorRubber;
inline TColor gColorSelectedElement;
inline TColor gColorSelectionRect;
inline TColor gColorToolElement;
inline TColor gColorCalculated;
inline TColor gColorDefinitionTool;
inline TColor gColorMultipleSelectionElement;

// Diameter in pixels of the point markers.
inline int32_t MarkerSize = 0;

// The thirteen colours in their row order (the order of the preferences
// dialog and of the working copy).
std::array<TColor*, 13> DisplayColourRows();

// Gives every display colour its factory colour and size, and MarkerSize the
// point size.
void ResetFactory();
}  // namespace CGraphModule
