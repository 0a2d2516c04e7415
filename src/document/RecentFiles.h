#pragma once
// The list of the documents opened or saved last, shown in the File menu's
// recent submenu. The list is kept in the preferences; until they are read
// and written it starts empty in every run.
#include <QString>
#include <cstdint>
#include <vector>

namespace OpenRecentModule {
inline std::vector<QString> FilePathName;  // oldest first
inline int32_t NbrRecents = 0;
inline int32_t IndexDefaultRecent = -1;

// Empties the list.
void InitRecents();
// Opens the document of entry n (0 to 9); an entry the list does not hold
// does nothing.
void DoMenuRecents(int32_t n);
}  // namespace OpenRecentModule
