/*
 * Writes and reads the record in one order, colour before size; a refused colour still leaves Read
 * at the size line.
 */
#include "colours/TColor.h"

#include "colours/PrefsTextReader.h"
#include "colours/PrefsTextWriter.h"

void TColor::Write(PrefsTextWriter& stream) const {
  stream.Colour(Colour);
  stream.Integer(Size);
}

void TColor::Read(PrefsTextReader& stream) {
  if (const std::optional<QColor> colour = stream.Colour()) Colour = *colour;
  if (const std::optional<int32_t> size = stream.Integer(0, kMaxSize)) Size = *size;
}
