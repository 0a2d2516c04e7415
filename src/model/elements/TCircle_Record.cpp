#include "model/elements/TCircle.h"

#include "model/elements/ConicRecord.h"
#include "model/layers/DocumentRecords.h"

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TCircle::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TCircle::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

// The record: the ten fields shared with the ellipse's, the centre and the
// connection point, then stroke, zoom, animation link and membership list.
void TCircle::Write(RecordWriter& w) {
  Conic::WriteHead(*this, w);
  BinaryStream& s = w.Stream();
  s.WriteInt32(Center);
  s.WriteInt32(PtConnect);
  Conic::WriteTail(*this, w);
}

void TCircle::Read(RecordReader& r) {
  Conic::ReadHead(*this, r);
  BinaryStream& s = r.Stream();
  Center = s.ReadInt32();
  PtConnect = s.ReadInt32();
  Conic::ReadTail(*this, r);
  // The radius and angles are not stored: the next evaluation derives them
  // from the points just read.
  Updated = false;
}
