#pragma once
// The lock dialog of a polygon, a path or a group: one check box, and a line
// that names the element.
#include <QString>

struct LockFields {
  // In: the element's name and number, e.g. "Polygon n°4".
  QString ident;
  // In: whether the element is locked now. Out, after OK: whether it is to
  // be locked.
  bool locked = false;

  bool operator==(const LockFields&) const = default;
};
