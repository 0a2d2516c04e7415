#include "model/layers/TDrawingOrder.h"

#include "model/layers/DocumentRecords.h"

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TDrawingOrder::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TDrawingOrder::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TDrawingOrder::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteInt32(Index);
  s.WriteUInt64(Type);
  s.WritePString(Name);
}

void TDrawingOrder::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  Index = s.ReadInt32();
  Type = s.ReadUInt64();
  Name = s.ReadPString();
}
