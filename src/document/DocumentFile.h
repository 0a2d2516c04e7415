#pragma once
// A whole document file: its header (the format version and whether it holds
// a single layer) followed by the layer part.
#include "model/layers/MetaFileVersion.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QFile;
class QIODevice;

namespace DocumentFile {
// The version every document is written in, and the oldest one still read.
inline constexpr int32_t kCurrentVersion = LayerModule::kWrittenMetaFileVersion;
inline constexpr int32_t kOldestVersion = 4;
// The largest document file that is read: far beyond any drawing this
// program holds (a record takes a few dozen bytes), and a file past it is
// refused before a byte of it is read rather than kept waiting on.
inline constexpr int64_t kMaxFileBytes = int64_t{1} << 30;
// The header's own bytes: the version and the one-layer flag.
inline constexpr int64_t kHeaderBytes = 5;

// Writes the whole drawing as a document to `device`, which must be open for
// writing; with `oneLayer`, a one-layer document of the drawing layer
// `layerIndex` alone. A write the device refuses throws IOException. The
// drawing written is the one the view shows once settled (SettleTheView).
void Write(QIODevice& device, bool oneLayer = false, int32_t layerIndex = 0);
// Ends the painting behind the live view's picture, if one is under way: the
// constructions that follow the view stand as they are evaluated for the
// view shown, not half of them for the view before a zoom. The event loop's
// thread alone; nothing elsewhere.
void SettleTheView();
// The same document as bytes in memory.
QByteArray ToBytes(bool oneLayer = false, int32_t layerIndex = 0);

// Puts `bytes` into the file at `path` through a temporary file that takes
// the file's place only once every byte is on the disk: when anything fails
// (no room, no right, a folder that is not there) the file stays as it was
// and the answer is false. `chosen`, when set, is told the temporary file's
// path before it is made; `error`, when given, is told the system's error
// of a failure (errno, 0 when none was given).
bool SaveBytes(const QString& path, const QByteArray& bytes, const WholeFile::Chosen& chosen = {},
               int* error = nullptr);
// The same, letting go of `bytes` (emptied) once the system holds them,
// before the wait for the disk: what a thread writes from memory is held no
// longer than that.
bool SaveBytes(const QString& path, QByteArray&& bytes, const WholeFile::Chosen& chosen = {}, int* error = nullptr);
// The bytes of the regular file at `path`. A folder, a device, a pipe, a
// file larger than kMaxFileBytes or one that cannot be read throws
// IOException (a pipe would make the read wait for ever).
QByteArray LoadBytes(const QString& path);

// The header of the document file at `path`, read alone: its size, its version
// (0 when the file is too short to hold one) and its one-layer flag. A path that is
// not a regular file that can be read throws IOException.
struct Header {
  int64_t size = 0;  // of the whole file
  int32_t version = 0;
  bool oneLayer = false;
};
Header ReadHeader(const QString& path);
// The same, of a file open for reading (read from its start).
Header ReadHeader(QFile& file);
// Reads the document file at `path` as Read does, straight from the file:
// nothing is held but what the records build. A file shorter than a header
// or larger than kMaxFileBytes is refused before it is read.
void ReadFile(const QString& path, bool merge);

// The memory that the pictures of the drawing take, as the picture budget
// counts them (PictureBudget): what a read of this drawing must be allowed.
int64_t PictureBytesHeld();

// Reads a document from `device`. A plain open (merge false) replaces the
// drawing; a merge adds the layers read to it. Either way a damaged,
// truncated or unknown document throws IOException and leaves the drawing
// exactly as it was; so does a document that asks for more memory than
// there is. Pictures over the budget throw PictureBudget::TooLarge (an
// IOException).
void Read(QIODevice& device, bool merge);
}  // namespace DocumentFile
