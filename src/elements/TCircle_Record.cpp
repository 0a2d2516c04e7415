#include "elements/TCircle.h"

#include "elements/ConicRecord.h"
#include "platform/DocumentStream.h"

// The record: the ten fields shared with the ellipse's, the centre and the
// connection point, then stroke, zoom, animation link and membership list.
void TCircle::Write() {
  Conic::WriteHead(*this);
  BinaryStream& s = CGraphModule::Stream();
  s.WriteInt32(Center);
  s.WriteInt32(PtConnect);
  Conic::WriteTail(*this);
}

void TCircle::Read() {
  Conic::ReadHead(*this);
  BinaryStream& s = CGraphModule::Stream();
  Center = s.ReadInt32();
  PtConnect = s.ReadInt32();
  Conic::ReadTail(*this);
  // The radius and angles are not stored: the next evaluation derives them
  // from the points just read.
  Updated = false;
}
