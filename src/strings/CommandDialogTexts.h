#pragma once
// The texts of the canvas commands' own windows, the text dialog and the
// lock dialog, that no other module holds. Written for the interface
// language when those windows follow a language switch.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace CommandDialogTexts {

// The text dialog: its title, the labels over the font menu and the colour
// sample, and the titles of its two numeric entries (the vertical
// position's is the same in every language).
inline QString StrTextInput;
inline QString StrFont;
inline QString StrTextColor;
inline QString StrSize;
inline QString StrVertPos;
// The lock dialog: its title and the label of its check box.
inline QString StrLockUnlock;
inline QString StrLocked;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace CommandDialogTexts
