#pragma once
// The texts of the view's own dialogs: the scale dialog, the paper-size
// dialog and the transformation dialog. Written for the interface language
// when those dialogs follow a language switch or are shown.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace ViewTexts {

// The scale dialog: title, entry titles, placeholder unit, help tags, the
// labels of the unit and format fields, the two choices (several lines)
// and the factor's title.
inline QString StrScaleTitle;
inline QString StrXMinimum;
inline QString StrMaxWidth;
inline QString StrYMinimum;
inline QString StrMaxHeight;
inline QString StrArbitraryUnits;
inline QString HelpXMinimum;
inline QString HelpYMinimum;
inline QString HelpMaxWidth;
inline QString HelpMaxHeight;
inline QString HelpScaleFactor;
inline QString HelpMultiply;
inline QString HelpKeepSize;
inline QString StrUnitX;
inline QString StrUnitY;
inline QString StrUnitLength;
inline QString StrFormat;
inline QString StrKeepRatio;
inline QString StrKeepSize;
inline QString StrScaleFactor;
// The refusal of a width or height of 0 or less, in the scale and paper
// dialogs.
inline QString StrSizeMustBePositive;

// The paper-size dialog.
inline QString StrPaperTitle;
inline QString StrPaperUnitRows;  // the popup's rows, separated by ","
inline QString StrUnitsChoice;
inline QString StrRatio;
inline QString StrWidth;
inline QString StrHeight;

// The transformation dialog.
inline QString StrTransformTitle;
inline QString StrTopLeftX;
inline QString StrTopLeftY;
inline QString StrScalePercent;
inline QString StrRotation;
inline QString StrPixels;
inline QString HelpFlipHor;
inline QString HelpFlipVer;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace ViewTexts
