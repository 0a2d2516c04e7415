/*
 * Saves and restores a text label at the shared document stream; Read must take the fields in the
 * very order Write puts them.
 */
#include "elements/TStringShape.h"

#include "geometry/DoubleToInt.h"
#include "platform/DocumentStream.h"

void TStringShape::Write() const {
  BinaryStream& s = CGraphModule::Stream();
  s.WritePString(Text);
  s.WritePString(TextFont);
  // Stored as an integer, so a fractional size does not survive saving.
  s.WriteInt32(ToInt32(TextSize));
  s.WriteBoolean(Bold);
  s.WriteBoolean(Underline);
  s.WriteBoolean(Italic);
  s.WriteColor(FillColor);
}

void TStringShape::Read() {
  BinaryStream& s = CGraphModule::Stream();
  Text = s.ReadPString();
  TextFont = s.ReadPString();
  TextSize = static_cast<double>(s.ReadInt32());
  Bold = s.ReadBoolean();
  Underline = s.ReadBoolean();
  Italic = s.ReadBoolean();
  FillColor = s.ReadColor();
}
