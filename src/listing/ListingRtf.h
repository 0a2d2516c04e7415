#pragma once
// The listing as an RTF document: one font, a colour table of the text
// colour and the colours of the marked lines, one paragraph a line. Only
// what the listing needs of RTF: "\", "{" and "}" are escaped, characters
// beyond ASCII are written as {\uN?} (UTF-16 units, with "?" for readers
// that do not know \u).
#include "listing/DrawingListing.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstddef>
#include <functional>

namespace ListingRtf {
// With `step`, told the number of lines written so far every few thousand
// lines: when it answers false the making stops and the answer is empty.
QByteArray Make(const DrawingListing& listing, const QString& fontName, int pointSize, const QColor& textColour,
                const std::function<bool(size_t linesDone)>& step = {});

// Writes `bytes` to `path` through a temporary file that replaces the file
// only once it is complete, so that a failure leaves any earlier file of
// that name whole. False and the reason in `error` on failure.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error);
}  // namespace ListingRtf
