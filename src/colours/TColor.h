#pragma once
// One display colour: the colour of an interface mark (point markers, frames,
// selection) and its size (pen size, or marker diameter for points).
//
// In the preferences file it is four lines, red, green, blue and size, with
// no label of its own; the file decides where the record stands.
#include <QColor>
#include <cstdint>

class PrefsTextReader;
class PrefsTextWriter;

class TColor {
public:
  // The largest size: the one digit the general-parameter dialog takes. A
  // record holding more comes from a damaged file.
  static constexpr int32_t kMaxSize = 9;

  int32_t Size = 0;
  QColor Colour = QColor(0, 0, 0);

  // The four lines of the record.
  void Write(PrefsTextWriter& stream) const;
  // Reads the four lines; the colour and the size are each taken only when
  // their lines hold one, else the object keeps its own.
  void Read(PrefsTextReader& stream);
  // Copies the source's colour and size; this object stays the same object.
  void Set(const TColor& source) {
    Colour = source.Colour;
    Size = source.Size;
  }
};
