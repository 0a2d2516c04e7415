#pragma once
// What a record writes with: the stream it writes to and the format version
// it writes, so that a record never reaches for the document stream open at
// the time.
#include "platform/BinaryStream.h"

#include <cstdint>
#include <stdexcept>

class RecordWriter {
public:
  RecordWriter(BinaryStream& stream, int32_t version) : stream_(&stream), version_(version) {}

  // For the records that every version lays out alike (points, rectangles,
  // membership lists, drawing-order entries): they never ask the version,
  // and one that came to ask it would fail loudly instead of guessing.
  static RecordWriter SameInEveryVersion(BinaryStream& stream) { return RecordWriter(stream, kNoVersion); }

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
