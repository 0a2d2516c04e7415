#pragma once
// Writes the listing of the whole drawing: for each drawing layer (layer 0,
// the clipboard, never) a header, then one line per live point, segment,
// circle, ellipse, curve, polygon, path, group, construction and animation,
// in slot order, then one line per entry of its drawing-order list; after
// the last layer the end line. The kind words are the Tools menu's texts of
// the language in force, which the interpretation of a selected line reads
// back. Headers, calculated points and segments, constructions, animations
// and drawing-order lines carry a colour of their own.
#include "listing/DrawingListing.h"


namespace CGraphModule {
// With `handOver`, the lines are handed to it as they are made (see
// DrawingListing::handOver), those of the end left in the listing.
DrawingListing MakeDrawingListing(std::function<void(std::vector<ListingLine>&)> handOver = {});

// The word that starts an animation's line: the animation dialog's title
// without its last two characters, in the language in force.
QString AnimationWord();
}  // namespace CGraphModule
