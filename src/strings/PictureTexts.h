#pragma once
// The texts of the picture dialogs: the title and buttons of the picture
// choosers, the size titles, the question asked when a picture file is
// missing and the caption of the background colour swatch. Written for the
// interface language each time one of those dialogs is shown.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace PictureTexts {

inline QString StrAddAPicture;  // the choosers' title
inline QString StrNewPicture;
inline QString StrChoosenWidth;
inline QString StrChoosenHeight;
inline QString StrKeepProportions;
inline QString StrWidthIs;   // before the picture's own width
inline QString StrHeightIs;  // before the picture's own height
inline QString StrTheFile;   // "The file (" name ") was not found."
inline QString StrHasNotBeFound;
inline QString StrAskAnother;
inline QString StrClickToChooseBackground;
inline QString StrBackgroundColourTitle;  // the background colour dialog's title
inline QString StrAdjustPictureTitle;     // the picture adjustment's title
inline QString StrVertPosition;           // the chooser's vertical position entry
inline QString StrPixelUnit;              // its entries' unit
// The tooltips of the picture adjustment's buttons.
inline QString StrFlipHorizontally;
inline QString StrFlipVertically;
inline QString StrGrey;
inline QString StrInvert;
inline QString StrBlur;
inline QString StrSharpen;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

std::span<const Strings::TextSection> TextTable();

}  // namespace PictureTexts
