#pragma once
// The texts of the numeric entries: the bound warnings of a numeric field
// and the words an entry shows until its dialog gives it a title and a unit.
// A field speaks its own language, which its owner chooses, whatever the
// interface language: it writes this module in that language when it is
// armed and copies the three warning texts.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace NumEditTexts {

// Both end with a blank: the bound follows.
inline QString StrEditNumMin;
inline QString StrEditNumMax;
// The warning box's title; the field appends "!".
inline QString Warning;
// The title and unit of an entry that its dialog has not named.
inline QString StrDefaultTitle;
inline QString StrDefaultUnit;

// Writes every text of the module in `langage` (English or French) and
// returns true; any other number changes nothing and returns false.
bool SetLangage(int32_t langage);

// Writes the English texts when no language has been written yet.
void EnsureTexts();

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace NumEditTexts
