#pragma once
// The documents opened or saved last, at most ten, oldest first, shown in the
// File menu's recent submenu newest first. Re-adding a listed path swaps it
// with the newest entry rather than moving it, so the order is the order of
// first addition changed only by swaps and removals. The list is stored with
// the preferences.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace OpenRecentModule {
inline constexpr int32_t kMaxRecents = 10;

inline std::vector<QString> FilePathName;  // absolute native paths, oldest first
inline std::vector<QString> FileSurName;   // their display names, same order
inline int32_t NbrRecents = 0;
inline int32_t IndexDefaultRecent = 0;
// What the last AddRecent did: true when the path was listed and swapped.
inline bool IsSwapped = false;

// The submenu's entry items SubMenu0 ... SubMenu9 as UpdateMenu leaves them:
// item k shows entry NbrRecents - 1 - k (its Tag), hidden past the list.
struct EntryItem {
  bool visible = false;
  QString text;
  int32_t tag = 0;
  bool checked = false;
};
inline std::array<EntryItem, kMaxRecents> Items;

// Empties the list (IndexDefaultRecent -1) and rebuilds the submenu.
void InitRecents();
// Adds `path` as the newest entry, or swaps it with the newest when listed;
// a full list drops its oldest entry.
void AddRecent(const QString& path);
// Removes `path` when listed, keeping the order of the rest.
void DeleteRecent(const QString& path);
// Opens the entry shown by item i (0 to 9).
void DoMenuRecents(int32_t i);
// The display name of a path: the name of its folder, the separator and the
// file's name ("Plans/House.qora").
QString SurName(const QString& path);
// Rebuilds the entry items from the list; the menus follow.
void UpdateMenu();
// Clears the check mark of every entry item.
void UnCheckRecentsMenus();
}  // namespace OpenRecentModule
