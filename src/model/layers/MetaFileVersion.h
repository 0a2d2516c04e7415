#pragma once
// The format version of the document being read. Writers always write the
// current version; readers test the version their RecordReader carries
// before a field that a later version added. This global is where the
// argument-free Read of a record takes that version from.
#include <cstdint>

namespace LayerModule {
// The version every document is written in.
inline constexpr int32_t kWrittenMetaFileVersion = 14;
inline int32_t MetaFileVersion = kWrittenMetaFileVersion;
}  // namespace LayerModule

namespace CGraphModule {
// The layers of a document are being read: the set-up of each slot read
// leaves the counts, the indicator and the menus to the end of the read.
inline bool ReadingMode = false;
}  // namespace CGraphModule
