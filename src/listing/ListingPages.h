#pragma once
// The listing on paper: each line wrapped to the printable width, as many
// whole lines a page as fit above the foot, and the foot " Page: n" 25
// pixels above the bottom of the printable area.
#include "listing/DrawingListing.h"

#include <QColor>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

class Graphics;

namespace ListingPages {
// The room a page leaves for the listing above its foot.
constexpr int kFootRoom = 50;

// The first line of each page, for lines of these heights on pages whose
// body is `bodyHeight` high. Always one page at least; a line higher than a
// page takes a page of its own.
std::vector<size_t> PageStarts(const std::vector<double>& lineHeights, double bodyHeight);

// The foot of page `page` (from 1).
QString Foot(int page);

// Prints the listing on `g` (a printer's page, whose next pages the device
// gives), in `fontName` at `pointSize`, the plain lines in `textColour`;
// `width` and `height` are the printable area in the device's pixels. The
// number of pages printed; 0 when the device could not start a new page
// (`error` says why). With `nextPage`, each page ended is told the number
// of lines printed so far before the next one begins; when it answers false
// the printing stops there and the answer is -1.
int Print(Graphics& g, const DrawingListing& listing, const QString& fontName, int pointSize,
          const QColor& textColour, int width, int height, QString* error,
          const std::function<bool(size_t linesDone)>& nextPage = {});
}  // namespace ListingPages
