/*
 * Keeps the unit names as overrides of the language's names: an empty override means the
 * language's name, which is what reading falls back to and what storing an unchanged name writes.
 */
#include "view/UserUnits.h"

#include "model/GraphModuleDefaults.h"
#include "hover/PositionLine.h"
#include "platform/NumericText.h"
#include "strings/ParlanBasic.h"
#include "hover/DisplayUnits.h"

namespace CGraphModule {

UserUnitNames UserUnits() { return {UserUnitX(), UserUnitY(), UserUnitL()}; }

QString UserUnitL() { return App::UnitL.isEmpty() ? ParlanBasic::UnitL : App::UnitL; }

void SetUserUnits(const UserUnitNames& names, const QString& format) {
  auto pinned = [](const QString& name, const QString& languageDefault) {
    return name == languageDefault ? QString() : name;
  };
  // The comparison is with the language in force now, so this must run before any change of
  // language to recognise its names.
  App::UnitX = pinned(names.x, ParlanBasic::UnitX);
  App::UnitY = pinned(names.y, ParlanBasic::UnitY);
  App::UnitL = pinned(names.length, ParlanBasic::UnitL);
  UserFormat = format;
}

QString FormatUserValue(double v) { return NumericText::Format(v, UserFormat); }

// Axis units "m" and "s" give "Sqrt(m*s)".
QString LengthUnitFor(const QString& x, const QString& y) { return x == y ? x : "Sqrt(" + x + "*" + y + ")"; }

}  // namespace CGraphModule
