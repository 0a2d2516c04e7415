#pragma once
// What a record reads with: the stream it reads from and the format version
// of the document it comes from. Every record tests this version, not the
// version of whatever document was opened last, before a field that a later
// version added: an undo snapshot, a pasted layer and an old file can then be
// read side by side, each by its own layout.
#include "platform/BinaryStream.h"

#include <cstdint>
#include <stdexcept>

class RecordReader {
public:
  RecordReader(BinaryStream& stream, int32_t version) : stream_(&stream), version_(version) {}

  // For the records that every version lays out alike (points, rectangles,
  // membership lists, drawing-order entries): they never ask the version,
  // and one that came to ask it would fail loudly instead of guessing.
  static RecordReader SameInEveryVersion(BinaryStream& stream) { return RecordReader(stream, kNoVersion); }

  BinaryStream& Stream() const { return *stream_; }

  int32_t Version() const {
    if (version_ == kNoVersion) throw std::logic_error("a record that every version lays out alike asked the version");
    return version_;
  }

private:
  static constexpr int32_t kNoVersion = INT32_MIN;
  BinaryStream* stream_;
  int32_t version_;
};
