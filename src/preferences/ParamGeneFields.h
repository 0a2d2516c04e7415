#pragma once
// What the general-parameter dialog is given and gives back: the thirteen
// display colours with their sizes, in row order (see DisplayColourRows).
#include "colours/DisplayColours.h"

#include <array>

struct ParamGeneFields {
  std::array<TColor, CGraphModule::kDisplayColourCount> Rows;
};
