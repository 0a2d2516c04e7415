#pragma once
// The texts of the preferences' own dialogs that the shell's table does not
// hold: the general-parameter button of the preferences dialog, and the
// general-parameter dialog's title and reset button. The
// preferences dialog's other texts are ParlanBasic's; the names of the
// display colours are ParlanCanvasContainer::StrParam.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace PreferencesTexts {

inline QString StrParametersButton;   // the preferences dialog's button
inline QString StrParamGeneTitle;     // the general-parameter dialog's title
inline QString StrDefaultParameters;  // its reset button

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace PreferencesTexts
