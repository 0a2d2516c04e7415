#pragma once
// The texts of the element inspector: its title, the titles of its
// coordinate entries for every kind of defining point, the caption of its
// Style button and of its lock box, and the few texts that read the same in
// both languages (the two coordinate forms, the pixel and degree units).
// Written for the interface language each time the inspector is filled.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace InspectorTexts {

inline QString StrInspectorTitle;
// Positions: abscissa and ordinate of an origin, an extremity, a centre,
// each focus and each control point.
inline QString StrAbsOrg;
inline QString StrOrdOrg;
inline QString StrAbsExt;
inline QString StrOrdExt;
inline QString StrAbsCen;
inline QString StrOrdCen;
inline QString StrAbsFO1;
inline QString StrAbsFO2;
inline QString StrOrdFO1;
inline QString StrOrdFO2;
inline QString StrAbsTE1;
inline QString StrAbsTE2;
inline QString StrOrdTE1;
inline QString StrOrdTE2;
// Vectors of the polar form: a length and an angle each.
inline QString StrSegLength;
inline QString StrSegAngle;
inline QString StrRadiusOrg;
inline QString StrAngleOrg;
inline QString StrRadiusExt;
inline QString StrAngleExt;
inline QString StrDistFO;
inline QString StrAngFO;
inline QString StrDistOrgCE;
inline QString StrDistExtCE;
inline QString StrLenTE1;
inline QString StrAngTE1;
inline QString StrLenTE2;
inline QString StrAngTE2;
// The Style button and the caption of the lock box.
inline QString StrElementStyle;
inline QString StrLocked;
// The same in both languages: the rows of the form pop-up, the unit of
// pixels and of angles, the buttons, and what joins a kind to its number.
inline QString StrCartesian;
inline QString StrPolar;
inline QString StrPixels;
inline QString StrDegrees;
inline QString StrOk;
inline QString StrCancel;
inline QString StrNumber;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace InspectorTexts
