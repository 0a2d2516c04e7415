#pragma once
// The texts of the animation dialog: the titles of its four groups, the
// labels beside its boxes and fields, and the two prefixes the commands
// build on, the window title's ("Animation: ", the same in both languages,
// which the listing also begins its animation lines with) and the chosen
// trajectory's line. Written for the interface language when the dialog
// follows a language switch, is shown, or has its title built.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace AnimationTexts {

// Group titles.
inline QString STGBTraj;
inline QString STGBZoom;
inline QString STGBRot;
inline QString STGBVisu;
// The labels of the trajectory group.
inline QString STTrajOn;
inline QString STPeriodTraj;
inline QString STRepeatTraj;
inline QString STAlternateTraj;
// The zoom group ("Alterné" here, "Alternée" for the trajectory and the
// rotation, in French).
inline QString STZoomOn;
inline QString STPeriodZoom;
inline QString STZoomMin;
inline QString STAlternateZoom;
inline QString STZoomMax;
// The rotation group.
inline QString STRotOn;
inline QString STPeriodRot;
inline QString STRotMin;
inline QString STRotMax;
inline QString STAlternateRot;
inline QString STSensTrig;
// The visibility group.
inline QString STVisuOn;
inline QString STPeriodVisu;
// The prefixes: "Choosen trajectory: " + the trajectory's name and number,
// "Animation: " + the element's name and number.
inline QString STChoosenTraj;
inline QString STtitle;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

std::span<const Strings::TextSection> TextTable();

}  // namespace AnimationTexts
