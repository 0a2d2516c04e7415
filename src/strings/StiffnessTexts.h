#pragma once
// The texts of the stiffness dialog: its title. Written for the interface
// language each time the dialog is shown.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace StiffnessTexts {

inline QString StrStiffnessTitle;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

std::span<const Strings::TextSection> TextTable();

}  // namespace StiffnessTexts
