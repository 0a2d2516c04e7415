#pragma once
// What the preferences dialog is given and gives back. The language popup
// and the general-parameter button act while the dialog is open (see
// PrefsCommand); the rest is taken only after OK.
#include <cstdint>

struct PrefsFields {
  // The reference length in millimetres, the unit it is shown in (0
  // millimetres, 1 inches) and the paper orientation (1 portrait, 2
  // landscape).
  double Longueur = 109.0;
  int32_t Unit = 0;
  int32_t Orientation = 2;
  // The update check at start.
  bool CheckAtStart = false;
  // Out: the general parameters were confirmed while the dialog was open;
  // the working copy of the display colours holds them.
  bool ChangeParameterGene = false;
};
