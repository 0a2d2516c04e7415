#pragma once
// Numbers as text: the one test of whether a text is a number, the one
// reading of a text as a Double and the number formatting with a mask that
// the whole program uses. The three agree with each other: every text Format
// writes passes IsNumeric and reads back as the number it shows, so a field
// that restores a formatted text always accepts it.
#include <QString>

namespace NumericText {

// A plain decimal number: an optional sign, digits with at most one decimal
// separator ("." or ","), and at least one digit ("12", "-3.5", "+.5", "4.",
// "2,25"). No blanks, exponents or thousands separators.
bool IsNumeric(const QString& text);

// The start of a number that holds no digit yet: the empty text, a lone
// sign, a lone decimal separator, or a sign followed by one. A field accepts
// these while the user types, reading them as 0.
bool IsUnfinished(const QString& text);

// The leading number of a text, after any leading blanks; a text that starts
// with no number gives 0. Either separator is read as the decimal point.
// Magnitudes beyond the range of a Double saturate at the largest finite
// Double, so the result is always finite.
double ToDouble(const QString& text);

// `value` written through a mask of the program's kind:
//   "+" or "-" before the digits: "+" writes a plus sign before positive
//     numbers and zero; a minus sign is always written before a negative
//     number, with or without a sign mark;
//   "#" and "0" before the point: integer digits; each "0" is a digit that is
//     always written (padding with zeros), "#" one that is written only when
//     the number needs it; at least one integer digit is always written, so
//     0 with "###" is "0" and 0.5 with "###.00" is "0.50";
//   "." then "#" and "0": the number is rounded (halves away from zero) to as
//     many decimals as placeholders follow the point; decimals up to the last
//     "0" are always written, those of trailing "#" only when they are not 0;
//     the point is written only when a decimal follows it.
// Any other character of the mask is not written, so the result is always a
// plain number. A value that rounds to zero is written without a minus sign;
// a value that is not finite is written as 0 (not a number) or as the
// largest finite Double of its sign.
QString Format(double value, const QString& mask);

}  // namespace NumericText
