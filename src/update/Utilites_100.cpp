/*
 * Takes the characters from the right and prepends them, a blank going before each new group.
 */
#include "update/Utilites_100.h"

QString Utilites_100::FormatInteger(const QString& digits) {
  QString result;
  const qsizetype n = digits.size();
  for (qsizetype k = 1; k <= n; ++k) {
    if (k % 3 == 1 && k > 1) result.prepend(QLatin1Char(' '));
    result.prepend(digits[n - k]);
  }
  return result;
}
