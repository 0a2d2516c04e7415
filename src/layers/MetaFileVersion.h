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
