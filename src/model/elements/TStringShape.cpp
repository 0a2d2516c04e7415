#include "model/elements/TStringShape.h"

#include "platform/DoubleToInt.h"
#include "model/layers/DocumentRecords.h"

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TStringShape::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TStringShape::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TStringShape::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WritePString(Text);
  s.WritePString(TextFont);
  s.WriteInt32(ToInt32(TextSize));
  s.WriteBoolean(Bold);
  s.WriteBoolean(Underline);
  s.WriteBoolean(Italic);
  s.WriteColor(FillColor);
}

void TStringShape::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  Text = s.ReadPString();
  TextFont = s.ReadPString();
  TextSize = static_cast<double>(s.ReadInt32());
  Bold = s.ReadBoolean();
  Underline = s.ReadBoolean();
  Italic = s.ReadBoolean();
  FillColor = s.ReadColor();
}
