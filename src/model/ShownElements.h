#pragma once
// What the live view shows of a layer, as its drawing decides: the one
// answer that the hover search and its index, the band, the context menu,
// the keys, the commands, the inspector and the listing share, so that what
// the user cannot see is neither found, marked, described nor acted on.
//
// The drawing leaves out a free slot; an element marked Virtual (a point a
// construction could not place, such as the crossing of two lines that no
// longer meet, and every element drawn from such a point, which the
// evaluation hides with it); a drawing aid (a construction line, or an
// element the style dialog made one) while the View menu hides the drawing
// aids (Show drawing tools, which Show all sets with it); and everything of
// a hidden layer. A point that Show points hides is not left out: it shows
// when the mouse is over it (its hover mark is drawn whatever the switches),
// which is how the vertices of a figure shown without its points are moved.
#include <cstdint>

class TLayer;

namespace CGraphModule {
// Whether an element of type `type` (Point, Segment, Circle, Ellipse,
// Bezier) with kind word `kind` is drawn under the switches as they are,
// its layer shown.
bool KindShown(uint64_t type, uint64_t kind);

// Whether the drawing of `L` draws the element (type, index), whether the
// layer is shown or not: a live slot whose kind is shown; a polygon, path or
// group when one of its members is. False for a type of no element and for
// a slot not there.
bool ElementDrawn(const TLayer& L, uint64_t type, int32_t index);
// The same on a layer shown: what the view shows.
bool ElementShown(const TLayer& L, uint64_t type, int32_t index);
// The slot of `L` holds a live element of that type, which the view does
// not show (what names a slot not there is left to its own tests).
bool ElementHidden(const TLayer& L, uint64_t type, int32_t index);
}  // namespace CGraphModule
