#pragma once
// The one binary stream that every record writer and reader uses while a
// document or an undo snapshot is written or read.
#include "platform/BinaryStream.h"
#include "platform/FrameworkErrors.h"

namespace CGraphModule {
inline BinaryStream* stream = nullptr;

// The open document stream; using it with none open is the nil-object error.
inline BinaryStream& Stream() {
  if (!stream) throw NilObjectException("no document stream open");
  return *stream;
}
}  // namespace CGraphModule

// Opens `s` as the document stream for the lifetime of this object and puts
// back whatever was open before, also when a reader throws.
class DocumentStreamScope {
public:
  explicit DocumentStreamScope(BinaryStream& s) : previous_(CGraphModule::stream) { CGraphModule::stream = &s; }
  ~DocumentStreamScope() { CGraphModule::stream = previous_; }
  DocumentStreamScope(const DocumentStreamScope&) = delete;
  DocumentStreamScope& operator=(const DocumentStreamScope&) = delete;

private:
  BinaryStream* previous_;
};
