/*
 * Reads dotted text into a list of ints and compares such lists. The count of components is kept
 * as read, so "2.0" and "2.0.0" compare as equal but ToString writes them differently.
 */
#include "update/VersionNumber.h"

#include <QStringList>

std::optional<VersionNumber> VersionNumber::Parse(const QString& text) {
  // Empty fields are kept by split, so "1..2", "1." and an empty text each yield one and are
  // refused below.
  const QStringList fields = text.trimmed().split(QLatin1Char('.'));
  if (fields.isEmpty() || fields.size() > 4) return std::nullopt;
  VersionNumber number;
  for (const QString& field : fields) {
    // Digits only: no sign, no blank inside, and few enough to fit an int.
    if (field.isEmpty() || field.size() > 9) return std::nullopt;
    for (QChar c : field)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    number.components_.append(field.toInt());
  }
  return number;
}

int VersionNumber::Compare(const VersionNumber& other) const {
  const qsizetype count = std::max(components_.size(), other.components_.size());
  for (qsizetype i = 0; i < count; ++i) {
    // For 1.10 against 1.9.5 the 10 and the 9 decide, and the 5 is not reached.
    const int mine = i < components_.size() ? components_[i] : 0;
    const int theirs = i < other.components_.size() ? other.components_[i] : 0;
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  return 0;
}

QString VersionNumber::ToString() const {
  QStringList fields;
  for (int c : components_) fields.append(QString::number(c));
  return fields.join(QLatin1Char('.'));
}
