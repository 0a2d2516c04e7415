#include "elements/TEllipse.h"

#include "elements/ConicRecord.h"
#include "platform/DocumentStream.h"

// The record: the ten fields shared with the circle's, the two foci and the
// connection point, then stroke, zoom, animation link and membership list.
void TEllipse::Write() {
  Conic::WriteHead(*this);
  BinaryStream& s = CGraphModule::Stream();
  s.WriteInt32(Foyer1);
  s.WriteInt32(Foyer2);
  s.WriteInt32(PtConnect);
  Conic::WriteTail(*this);
}

void TEllipse::Read() {
  Conic::ReadHead(*this);
  BinaryStream& s = CGraphModule::Stream();
  Foyer1 = s.ReadInt32();
  Foyer2 = s.ReadInt32();
  PtConnect = s.ReadInt32();
  Conic::ReadTail(*this);
  // The layer made this element on placeholder points; its shape is derived
  // again from the points read before anything uses it, as a circle's is.
  Updated = false;
}
