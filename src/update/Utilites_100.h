#pragma once
// Small text helpers of the download window.
#include <QString>

namespace Utilites_100 {
// Groups the characters of `digits` by three from the right with a blank
// between groups: "1234567" gives "1 234 567". Every character counts, so
// "-123" gives "- 123". For showing sizes only, never for comparing.
QString FormatInteger(const QString& digits);
}  // namespace Utilites_100
