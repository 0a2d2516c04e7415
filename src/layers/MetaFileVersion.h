#pragma once
// The format version of the document being read. Writers always write the
// current version; readers test it before a field that a later version added.
#include <cstdint>

namespace LayerModule {
inline int32_t MetaFileVersion = 14;
}  // namespace LayerModule
