#include "model/elements/TEllipse.h"

#include "model/elements/ConicRecord.h"
#include "model/layers/DocumentRecords.h"

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TEllipse::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TEllipse::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

// The record: the ten fields shared with the circle's, the two foci and the
// connection point, then stroke, zoom, animation link and membership list.
void TEllipse::Write(RecordWriter& w) {
  Conic::WriteHead(*this, w);
  BinaryStream& s = w.Stream();
  s.WriteInt32(Foyer1);
  s.WriteInt32(Foyer2);
  s.WriteInt32(PtConnect);
  Conic::WriteTail(*this, w);
}

void TEllipse::Read(RecordReader& r) {
  Conic::ReadHead(*this, r);
  BinaryStream& s = r.Stream();
  Foyer1 = s.ReadInt32();
  Foyer2 = s.ReadInt32();
  PtConnect = s.ReadInt32();
  Conic::ReadTail(*this, r);
  // The layer made this element on placeholder points; its shape is derived
  // again from the points read before anything uses it, as a circle's is.
  Updated = false;
}
