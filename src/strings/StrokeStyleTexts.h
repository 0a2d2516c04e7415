#pragma once
// The texts of the stroke style dialog: its title, the labels beside its
// boxes and swatches, the titles of its numeric entries and the caption of
// its Reset zoom button. Written for the interface language each time the
// dialog is shown.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace StrokeStyleTexts {

inline QString StrElementStyle;  // the window's title
inline QString StrStrokeThickness;
inline QString StrWithOutline;
inline QString StrDrawingOrder;
inline QString StrStrokeColor;
inline QString StrOpaqueBackground;
inline QString StrBackgroundColor;
inline QString StrLeftArrow;
inline QString StrRightArrow;
inline QString StrDrawingTool;
// Under the drawing-tool box while it is ticked: the canvas draws the
// element in the display colour of the drawing tools, not its own.
inline QString StrDrawnAsDrawingTool;
inline QString StrInvisible;
inline QString StrApproximation;
inline QString StrZoom;
inline QString StrRotAdj;
inline QString StrResetZoom;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

std::span<const Strings::TextSection> TextTable();

}  // namespace StrokeStyleTexts
