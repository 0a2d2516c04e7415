#pragma once
// The lines of the preferences file as they are written: one value or label
// a line, numbers in plain decimal whatever the user's locale, booleans as
// "true" or "false", a colour as three lines (red, green, blue). The bytes
// are UTF-8 with "\n" after every line.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>

class PrefsTextWriter {
public:
  void Line(const QString& text) { lines_.append(text); }
  void Integer(int64_t value) { lines_.append(QString::number(value)); }
  // Five decimals, with a decimal point.
  void Decimal(double value) { lines_.append(QString::number(value, 'f', 5)); }
  void Boolean(bool value) { lines_.append(value ? QStringLiteral("true") : QStringLiteral("false")); }
  void Colour(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    Integer(qRed(rgb));
    Integer(qGreen(rgb));
    Integer(qBlue(rgb));
  }

  const QStringList& Lines() const { return lines_; }
  QByteArray Bytes() const {
    QByteArray bytes;
    for (const QString& line : lines_) bytes += line.toUtf8() + '\n';
    return bytes;
  }

private:
  QStringList lines_;
};
