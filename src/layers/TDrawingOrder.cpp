/*
 * Streams one drawing-order entry; Read must take index, type and name in the order Write puts
 * them.
 */
#include "layers/TDrawingOrder.h"

#include "platform/DocumentStream.h"

void TDrawingOrder::Write() const {
  BinaryStream& s = CGraphModule::Stream();
  s.WriteInt32(Index);
  s.WriteUInt64(Type);
  s.WritePString(Name);
}

void TDrawingOrder::Read() {
  BinaryStream& s = CGraphModule::Stream();
  Index = s.ReadInt32();
  Type = s.ReadUInt64();
  Name = s.ReadPString();
}
