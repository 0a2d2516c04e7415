#include "platform/NumericText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumericText {
namespace {

bool IsSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }
bool IsSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// How much of a text has the shape of a number: an optional sign, digits,
// at most one separator, digits. `end` is where that shape stops.
struct Shape {
  qsizetype end = 0;
  int digits = 0;
};

// A second separator or a later sign ends the shape, so "1.2.3" stops at index 3 with 2 digits
// counted.
Shape ShapeOf(const QString& text, qsizetype start) {
  Shape shape;
  qsizetype i = start;
  if (i < text.size() && IsSign(text[i])) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, ++shape.digits;
  if (i < text.size() && IsSeparator(text[i])) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++shape.digits;
  }
  shape.end = i;
  return shape;
}

constexpr double kLargest = std::numeric_limits<double>::max();
// More decimals than a Double holds only add noise; a mask asking for more
// is written with this many.
constexpr int kMostDecimals = 20;

}  // namespace

bool IsNumeric(const QString& text) {
  const Shape shape = ShapeOf(text, 0);
  return shape.end == text.size() && shape.digits > 0;
}

bool IsUnfinished(const QString& text) {
  const Shape shape = ShapeOf(text, 0);
  return shape.end == text.size() && shape.digits == 0;
}

double ToDouble(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start].isSpace()) ++start;
  const Shape shape = ShapeOf(text, start);
  // Also keeps a lone sign or separator away from from_chars.
  if (shape.digits == 0) return 0.0;

  bool negative = false;
  // from_chars takes no leading plus and knows only the point, whatever the locale. The sign is
  // therefore kept apart and a comma turned into a point: "-2,5" becomes "2.5" with negative set.
  std::string ascii;
  for (qsizetype i = start; i < shape.end; ++i) {
    const QChar c = text[i];
    if (IsSign(c))
      negative = c == QLatin1Char('-');
    else
      ascii += IsSeparator(c) ? '.' : static_cast<char>(c.unicode());
  }
  double value = 0.0;
  const auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  (void)ptr;
  // On this error from_chars leaves value untouched at 0, so a number too large has to be told
  // from one too small by its digits.
  if (error == std::errc::result_out_of_range) {
    // A number whose first significant digit lies after the point is too
    // small for a Double and reads as 0; any other is too large and
    // saturates.
    const std::size_t firstSignificant = ascii.find_first_of("123456789");
    const std::size_t point = ascii.find('.');
    const bool tiny = firstSignificant == std::string::npos || (point != std::string::npos && firstSignificant > point);
    value = tiny ? 0.0 : kLargest;
  }
  if (!std::isfinite(value)) value = kLargest;
  return negative ? -value : value;
}

QString Format(double value, const QString& mask) {
  bool plus = false;
  bool afterPoint = false;
  int integerZeros = 0;
  int decimals = 0;
  int requiredDecimals = 0;
  for (const QChar c : mask) {
    if (c == QLatin1Char('+')) {
      plus = true;
    } else if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
      if (!afterPoint) {
        if (c == QLatin1Char('0')) ++integerZeros;
      } else {
        ++decimals;
        // A "0" also makes the "#" places before it required. Through "#.#0#" there are 3
        // decimals, 2 of them required, so 1.5 is first written "1.500" and then trimmed to
        // "1.50".
        if (c == QLatin1Char('0')) requiredDecimals = decimals;
      }
    }
  }
  decimals = std::min(decimals, kMostDecimals);
  // Follows the cap above, so that the required count never exceeds the decimals really written.
  requiredDecimals = std::min(requiredDecimals, decimals);

  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = value > 0 ? kLargest : -kLargest;

  // Only the magnitude is turned into digits, so the zero padding below cannot land in front of a
  // sign: -5 through "000" is padded to "005" and ends as "-005".
  const QString digits = QString::number(std::fabs(value), 'f', decimals);
  const qsizetype point = digits.indexOf(QLatin1Char('.'));
  QString integer = point < 0 ? digits : digits.left(point);
  QString fraction = point < 0 ? QString() : digits.mid(point + 1);
  while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  if (integer.isEmpty()) integer = QStringLiteral("0");
  if (integer.size() < integerZeros) integer = QString(integerZeros - integer.size(), QLatin1Char('0')) + integer;

  // The rounded digits decide, not the value: -0.004 through "0.00" has the digits "0.00" and gets
  // no minus sign, and through "+0.00" it is written "+0.00".
  bool zero = true;
  for (const QChar c : digits) zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));

  QString text;
  if (value < 0 && !zero)
    text += QLatin1Char('-');
  else if (plus)
    text += QLatin1Char('+');
  text += integer;
  if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
  return text;
}

}  // namespace NumericText
