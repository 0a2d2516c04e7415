/*
 * Compares version strings of three fields separated by dots. CheckVersion turns each string into
 * one weighted number through GetUpdateVersion, while IsProgVersionLessThanWebVersion goes field
 * by field. Both read a field by its leading digits, and both tell the user in a message box when
 * a string has the wrong shape.
 */
#include "update/UpdateGlobals.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/TextTable.h"
#include "update/SparkleModule.h"

namespace {
// The decimal number a field begins with (blanks and a sign allowed in
// front), 0 when it begins with none.
double LeadingNumber(const QString& field) {
  qsizetype i = 0;
  while (i < field.size() && field[i].isSpace()) ++i;
  qsizetype start = i;
  if (i < field.size() && (field[i] == QLatin1Char('-') || field[i] == QLatin1Char('+'))) ++i;
  qsizetype digits = i;
  while (i < field.size() && field[i] >= QLatin1Char('0') && field[i] <= QLatin1Char('9')) ++i;
  // A sign without digits counts as none, so "-" gives 0, while "5b2" gives 5.
  if (i == digits) return 0.0;
  return field.mid(start, i - start).toDouble();
}

int64_t ToInteger(double value) {
  // A field of many digits must not wrap round.
  constexpr double kMax = 9.0e18;
  if (!std::isfinite(value)) return 0;
  // Converting a double beyond the range of int64_t is undefined; the limit lies just under its
  // maximum of about 9.22e18.
  return static_cast<int64_t>(std::clamp(value, -kMax, kMax));
}
}  // namespace

int64_t UpdateGlobals::GetUpdateVersion(const QString& version) {
  const QStringList fields = version.split(QLatin1Char('.'));
  if (fields.size() != 3) {
    ShellModule::Get().MsgBox("This version string: " + version + " is not correctly formated", MsgBoxCode::NoteIcon,
                              QString());
    return 0;
  }
  // "2.1.3" gives 200 + 10 + 3 = 213.
  const double sum = LeadingNumber(fields[0]) * 100.0 + LeadingNumber(fields[1]) * 10.0 + LeadingNumber(fields[2]);
  return ToInteger(sum);
}

bool UpdateGlobals::IsProgVersionLessThanWebVersion(const QString& program, const QString& web,
                                                    bool& alreadyPublished) {
  const QStringList p = program.split(QLatin1Char('.'));
  const QStringList w = web.split(QLatin1Char('.'));
  // The shorter string must have three fields; a fourth field in the other one is not compared.
  if (std::min(p.size(), w.size()) == 3) {
    // Component by component: the first that differs decides, so a greater
    // program component ends the comparison.
    for (int k = 0; k < 3; ++k) {
      const int64_t pk = ToInteger(LeadingNumber(p[k]));
      const int64_t wk = ToInteger(LeadingNumber(w[k]));
      // Program 2.10.0 against web 2.9.5: the 2s are equal, then 10 against 9 returns false and
      // the 5 is not looked at.
      if (pk != wk) return pk < wk;
    }
    return false;
  }
  if (!alreadyPublished) {
    if (web.contains(QLatin1String("Not Found")))
      ShellModule::Get().MsgBox(
          SparkleModule::StrDescriptionFile + Strings::EndOfLine() + ParlanCanvasContainer::StrWasNotFound,
          MsgBoxCode::OKOnly, QString());
    else
      ShellModule::Get().MsgBox(SparkleModule::StrVersionNumbers + " " + program + SparkleModule::StrOr + "\"" + web +
                                    "\"" + SparkleModule::StrBadFormat,
                                MsgBoxCode::OKOnly, QString());
    // The flag belongs to the caller, so the message appears once for as long as the caller keeps
    // it.
    alreadyPublished = true;
  }
  SparkleModule::AfficheSiUpToDate = false;
  return false;
}

void UpdateGlobals::CheckVersion(const QString& component, const QString& componentVersion,
                                 const QString& currentVersion) {
  // Equal versions stay silent: "2.0.0" on both sides compares 200 with 200. A malformed string
  // counts as 0, after its own message.
  if (GetUpdateVersion(componentVersion) < GetUpdateVersion(currentVersion))
    ShellModule::Get().MsgBox("Warning !" + Strings::EndOfLine() + component + " version: (" + componentVersion +
                                  ") is not current version: (" + currentVersion + ").",
                              MsgBoxCode::NoteIcon, QString());
}
