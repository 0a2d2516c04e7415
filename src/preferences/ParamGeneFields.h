#pragma once
// What the general-parameter dialog is given and gives back: the thirteen
// display colours with their sizes, in row order (see DisplayColourRows).
#include "preferences/DisplayColours.h"

#include <array>

struct ParamGeneFields {
  std::array<TColor, CGraphModule::kDisplayColourCount> Rows;
};
