#pragma once
// The release numbers as the update windows show them. GetUpdateVersion
// packs a text "a.b.c" into the single number a*100 + b*10 + c, which is only
// good for showing and for the components' own version checks: a component of
// 10 or more runs into the next one (1.10.0 and 2.0.0 both give 200), so the
// update check orders releases with VersionNumber instead.
#include <QString>
#include <cstdint>

namespace UpdateGlobals {
// a*100 + b*10 + c for a text of exactly three dot-separated fields, each
// read as a decimal number from its start (0 when it does not begin with
// one). Any other count of fields: a note through the shell ("This version
// string: ... is not correctly formated") and 0.
int64_t GetUpdateVersion(const QString& version);

// Whether the program's release `program` is older than `web`, the release
// read from the version file, comparing their first three fields as numbers
// one after the other. When either text has fewer than three fields, or both
// more, the answer is false, with one message per `alreadyPublished` flag:
// the description file was not found (when `web` says "Not Found") or the
// numbers are badly formatted.
bool IsProgVersionLessThanWebVersion(const QString& program, const QString& web, bool& alreadyPublished);

// A component's check of its own version against the current one: a note
// "Warning !" / "<component> version: (...) is not current version: (...)."
// when the component's number is the lower.
void CheckVersion(const QString& component, const QString& componentVersion, const QString& currentVersion);
}  // namespace UpdateGlobals
