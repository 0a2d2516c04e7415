#pragma once
// A whole document file: its header (the format version and whether it holds
// a single layer) followed by the layer part.
#include <cstdint>

class QIODevice;

namespace DocumentFile {
// The version every document is written in, and the oldest one still read.
inline constexpr int32_t kCurrentVersion = 14;
inline constexpr int32_t kOldestVersion = 4;

// Writes the whole drawing as a document to `device`, which must be open for
// writing. A write the device refuses throws IOException.
void Write(QIODevice& device);

// Reads a document from `device`. A plain open (merge false) replaces the
// drawing; a merge adds the layers read to it. Either way a damaged,
// truncated or unknown document throws IOException and leaves the drawing
// exactly as it was.
void Read(QIODevice& device, bool merge);
}  // namespace DocumentFile
