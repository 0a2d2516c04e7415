#pragma once
// A handle on one object of a layer: its type, its index in the table of that
// type, the layer that owns it and its extent.
#include "geometry/TRectDbl.h"

#include <cstdint>

class TLayer;

class TObject {
public:
  int32_t Index = -1;
  uint64_t Type = 0;
  TLayer* OwnedBy = nullptr;  // not owned
  TRectDbl Extrema;

  // Deletes the object from OwnedBy. With `ask`, and for anything but a
  // point, the user is asked first whether its points go too: Yes deletes
  // them with it, No keeps them, Cancel deletes nothing. Without `ask` the
  // points go and nothing is asked. A point goes only when the points do;
  // a group takes its members with it and its slot is freed. No undo
  // snapshot, no modified mark, no redraw: the caller does them. False when
  // the user cancelled.
  bool Erase(bool ask);

  void Set(uint64_t type, int32_t index) {
    Type = type;
    Index = index;
    Extrema.Set(0, 0, 0, 0);
  }
};
