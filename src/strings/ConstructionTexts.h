#pragma once
// The texts of the constructions' own windows: the entry of the parts
// dialog and the label above it. Written for the interface language when a
// window that shows them follows a language switch.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace ConstructionTexts {

// Title and unit of the number of parts.
inline QString StrPartsNumber;
inline QString StrPartsUnit;
// The label over the entry: for the n-sectors of an angle, for the division
// of an element.
inline QString StrDivideIn;
inline QString StrDivideElementIn;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace ConstructionTexts
