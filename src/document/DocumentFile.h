#pragma once
// A whole document file: its header (the format version and whether it holds
// a single layer) followed by the layer part.
#include "layers/MetaFileVersion.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

namespace DocumentFile {
// The version every document is written in, and the oldest one still read.
inline constexpr int32_t kCurrentVersion = LayerModule::kWrittenMetaFileVersion;
inline constexpr int32_t kOldestVersion = 4;

// Writes the whole drawing as a document to `device`, which must be open for
// writing; with `oneLayer`, a one-layer document of the drawing layer
// `layerIndex` alone. A write the device refuses throws IOException.
void Write(QIODevice& device, bool oneLayer = false, int32_t layerIndex = 0);
// The same document as bytes in memory.
QByteArray ToBytes(bool oneLayer = false, int32_t layerIndex = 0);

// Puts `bytes` into the file at `path` through a temporary file that takes
// the file's place only once every byte is on the disk: when anything fails
// (no room, no right, a folder that is not there) the file stays as it was
// and the answer is false.
bool SaveBytes(const QString& path, const QByteArray& bytes);
// The bytes of the regular file at `path`. A folder, a device, a pipe or a
// file that cannot be read throws IOException (a pipe would make the read
// wait for ever).
QByteArray LoadBytes(const QString& path);

// Reads a document from `device`. A plain open (merge false) replaces the
// drawing; a merge adds the layers read to it. Either way a damaged,
// truncated or unknown document throws IOException and leaves the drawing
// exactly as it was.
void Read(QIODevice& device, bool merge);
}  // namespace DocumentFile
