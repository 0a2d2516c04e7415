#pragma once
// The question both picture choosers ask when the picture file they were
// given cannot be read: look for it, or give up.
#include <QString>

namespace MissingPicture {
// Asks whether to look for `path` (or another picture); true for Yes. An
// empty path is named "xxx", as the choosers always did.
bool AskLookForAnother(const QString& path);
}  // namespace MissingPicture
