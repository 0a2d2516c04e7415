/*
 * Saves, restores and copies a stroke's style together with its two arrow heads. In the stream
 * both heads come first, then the four style fields, and Read follows the same order, filling
 * heads that must already exist.
 */
#include "elements/TStroke.h"

#include "elements/TArrow.h"
#include "platform/DocumentStream.h"
#include "platform/FrameworkErrors.h"

TArrow& TStroke::ArrowAt(size_t i) const {
  const std::shared_ptr<TArrow>& head = At(AnArrow, static_cast<long long>(i));
  if (!head) throw NilObjectException("stroke without its arrow head " + std::to_string(i));
  return *head;
}

void TStroke::Write() const {
  // Both heads are checked first so that a stroke without them writes
  // nothing at all.
  const TArrow& left = ArrowAt(0);
  const TArrow& right = ArrowAt(1);
  left.Write();
  right.Write();
  BinaryStream& s = CGraphModule::Stream();
  s.WriteColor(FillColor);
  s.WriteInt32(Size);
  s.WriteColor(StrokeColor);
  s.WriteUInt64(StrokeKind);
}

void TStroke::Read() {
  // Fetching both heads before reading means a missing one throws while the stream is still
  // untouched.
  TArrow& left = ArrowAt(0);
  TArrow& right = ArrowAt(1);
  left.Read();
  right.Read();
  BinaryStream& s = CGraphModule::Stream();
  FillColor = s.ReadColor();
  Size = s.ReadInt32();
  StrokeColor = s.ReadColor();
  StrokeKind = s.ReadUInt64();
}

void TStroke::Set(const TStroke& other) {
  // The pointers are copied, not the arrows, so both strokes share the same heads afterwards.
  AnArrow[0] = other.AnArrow[0];
  AnArrow[1] = other.AnArrow[1];
  Size = other.Size;
  FillColor = other.FillColor;
  StrokeColor = other.StrokeColor;
  StrokeKind = other.StrokeKind;
}
