#pragma once
// The user units as the rest of the program reads them: the names of the
// units of the x axis, the y axis and lengths, and the mask through which
// user-unit values are shown (CGraphModule::UserFormat). The scale command
// sets them; the position line, the element descriptions and the inspector
// read them here.
#include <QString>

namespace CGraphModule {
struct UserUnitNames {
  QString x, y, length;
  bool operator==(const UserUnitNames&) const = default;
};

// The names in force: those the scale dialog gave, else the language's.
UserUnitNames UserUnits();
QString UserUnitL();  // (UserUnitX and UserUnitY: canvas/PositionLine.h)

// Stores the names and the value mask chosen in the scale dialog. A name
// equal to the language's own is not pinned, so that it follows a later
// change of language.
void SetUserUnits(const UserUnitNames& names, const QString& format);

// A value in user units through the mask in force.
QString FormatUserValue(double v);

// The length unit that follows from the two axis units: the x name when
// both are the same, else "Sqrt(x*y)".
QString LengthUnitFor(const QString& x, const QString& y);
}  // namespace CGraphModule
