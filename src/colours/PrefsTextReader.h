#pragma once
// The lines of the preferences file as they are read back, strictly by
// position, each value checked as it is taken.
//
// Two kinds of trouble, told apart because the file has no other structure
// than its order of lines:
// - a value that is not what its line must hold (a colour component of 300,
//   a reference length of 0, "maybe" for a boolean) comes back empty: the
//   caller keeps what it had for that value and the reading goes on, since
//   the lines after it are still in their places;
// - a label that is not the expected one, a count or version that cannot be
//   read, or the end of the file where a line is still due throws
//   OutOfStep: the lines after it cannot be placed, and the caller keeps
//   what it had for everything not yet read.
// Either way Damaged() says so afterwards.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class PrefsTextReader {
public:
  struct OutOfStep {};

  explicit PrefsTextReader(const QByteArray& bytes);

  // The next line as it stands (a "\r" before the line end dropped).
  QString Line();
  // A line that holds some text (a path); empty for an empty line.
  std::optional<QString> Text();
  // The next line, which must be the label `expected`.
  void Label(const char* expected);
  // A whole number in [min, max]; empty when the line holds anything else.
  std::optional<int32_t> Integer(int32_t min, int32_t max);
  // The same for a line that decides where the following lines are (a
  // version, a count): out of range is out of step.
  int32_t Placing(int32_t min, int32_t max);
  // A decimal number in [min, max], with a decimal point or a decimal comma.
  std::optional<double> Decimal(double min, double max);
  // "true" or "false".
  std::optional<bool> Boolean();
  // Three lines, red, green and blue, each 0 to 255; empty unless all three
  // are.
  std::optional<QColor> Colour();

  bool Damaged() const { return damaged_; }
  bool AtEnd() const { return next_ >= lines_.size(); }
  int LinesRead() const { return static_cast<int>(next_); }

private:
  template <class T>
  std::optional<T> Checked(std::optional<T> value) {
    if (!value) damaged_ = true;
    return value;
  }

  QStringList lines_;
  qsizetype next_ = 0;
  bool damaged_ = false;
};
