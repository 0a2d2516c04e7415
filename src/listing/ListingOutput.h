#pragma once
// The listing on paper and in a file, as long work: made from the drawing
// as it stands in the paper style, then printed page after page or written
// as RTF, its progress shown as it goes. Cancel stops it between two steps:
// a print is abandoned, a file is not written (an older file of the name
// stays whole).
#include <QString>

class Graphics;

namespace LogW {
enum class Outcome { Done, Cancelled, Failed };

// Prints the listing on `g` (a printer's first page, see ListingPages) in
// `fontName`; `width` and `height` are the printable area. Failed: the
// device could not begin a page (`error` says why).
Outcome PrintListing(Graphics& g, const QString& fontName, int width, int height, QString* error);
// Writes the listing to `path` in `fontName`; the file takes the old one's
// place only once it is complete. Failed: `error` says why.
Outcome SaveListingRtf(const QString& path, const QString& fontName, QString* error);
}  // namespace LogW
