#pragma once
// The thirteen display colours with which the interface marks are drawn, the
// point-marker size that follows the point colour, and the working copy that
// the general-parameter dialog edits.
//
// The colours are objects made with the program and never replaced: every
// change copies values into them, so that whoever holds one keeps a valid
// reference. The drawing reads them; they change only through the
// operations here and through the preferences file.
#include "colours/TColor.h"

#include <QColor>
#include <array>

namespace CGraphModule {
inline constexpr int kDisplayColourCount = 13;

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

// The working copy, row r for the colour of row r of DisplayColourRows. The
// general-parameter dialog edits it; the colours take it only when the
// preferences are confirmed.
inline std::array<TColor, kDisplayColourCount> TempoParameter;

// The thirteen colours in their row order (the order of the general-parameter
// dialog and of the working copy): all layers extrema, element extrema, group
// extrema, layer extrema, object extrema, point, rubber, selected element,
// selection rectangle, tools, calculated element, definition tool, multiple
// selection.
std::array<TColor*, kDisplayColourCount> DisplayColourRows();
// The same colours in the order the preferences file keeps them
// (alphabetical by name).
std::array<TColor*, kDisplayColourCount> DisplayColoursInFileOrder();
// The factory colour and size of row r.
TColor FactoryColour(int r);
// The row that shows its size as a marker (a disc) rather than a pen (a bar).
inline constexpr int kPointRow = 5;

// Gives every display colour its factory colour and size, and MarkerSize the
// point size.
void ResetFactory();
// Empties the working copy (size 0, black in every row); the colours
// themselves exist with the program and keep their values.
void InitNewColors();
// The working copy from the colours.
void SetTempoParameter();
// The colours from the working copy, and MarkerSize from the point colour.
void SetParametersFromTempo();
// The factory values into the working copy; the colours are not touched.
void ResetTempoFromFactory();
}  // namespace CGraphModule
