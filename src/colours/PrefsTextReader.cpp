/*
 * Splits the whole input into lines once, then hands them out through a single forward position.
 * The typed readers all take their text from Line(), so a value that fails its check has still
 * used up its line and the next call starts in the right place. A refused value sets the damage
 * flag through Checked and comes back empty, while Line, Label and Placing throw with the flag
 * already set.
 */
#include "colours/PrefsTextReader.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Plain decimal integers only: what the writer produces, and nothing that a
// lenient conversion would turn into a surprise (" 12abc", "1e3", "0x10").
std::optional<int64_t> WholeNumber(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral(R"(^[+-]?\d{1,10}$)"));
  const QString t = text.trimmed();
  if (!kWhole.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  // Ten digits at most pass the pattern, so the value fits 64 bits. "9999999999" gets through here
  // and is refused by the range test in Integer, before the cast to 32 bits.
  const int64_t v = t.toLongLong(&ok);
  return ok ? std::optional<int64_t>(v) : std::nullopt;
}
}  // namespace

PrefsTextReader::PrefsTextReader(const QByteArray& bytes) {
  // Empty input splits into one empty piece, which is removed below, so AtEnd() holds from the
  // start.
  lines_ = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  // The last line end leaves an empty piece after it, which is no line.
  if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
  for (QString& line : lines_)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
}

QString PrefsTextReader::Line() {
  if (AtEnd()) {
    damaged_ = true;
    throw OutOfStep{};
  }
  return lines_.at(next_++);
}

std::optional<QString> PrefsTextReader::Text() {
  const QString line = Line();
  if (line.trimmed().isEmpty()) return Checked<QString>(std::nullopt);
  return line;
}

void PrefsTextReader::Label(const char* expected) {
  if (Line().trimmed() != QLatin1String(expected)) {
    damaged_ = true;
    throw OutOfStep{};
  }
}

std::optional<int32_t> PrefsTextReader::Integer(int32_t min, int32_t max) {
  const std::optional<int64_t> v = WholeNumber(Line());
  if (!v || *v < min || *v > max) return Checked<int32_t>(std::nullopt);
  return static_cast<int32_t>(*v);
}

int32_t PrefsTextReader::Placing(int32_t min, int32_t max) {
  const std::optional<int32_t> v = Integer(min, max);
  if (!v) throw OutOfStep{};
  return *v;
}

std::optional<double> PrefsTextReader::Decimal(double min, double max) {
  static const QRegularExpression kDecimal(QStringLiteral(R"(^[+-]?(\d{1,9}([.,]\d*)?|[.,]\d+)$)"));
  QString t = Line().trimmed();
  if (!kDecimal.match(t).hasMatch()) return Checked<double>(std::nullopt);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < min || v > max) return Checked<double>(std::nullopt);
  return v;
}

std::optional<bool> PrefsTextReader::Boolean() {
  const QString t = Line().trimmed();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  return Checked<bool>(std::nullopt);
}

std::optional<QColor> PrefsTextReader::Colour() {
  // All three lines are taken before any is tested: after a red of 300, green and blue are still
  // consumed and the reader stands behind the colour.
  const std::optional<int32_t> red = Integer(0, 255);
  const std::optional<int32_t> green = Integer(0, 255);
  const std::optional<int32_t> blue = Integer(0, 255);
  if (!red || !green || !blue) return std::nullopt;
  return QColor(*red, *green, *blue);
}
