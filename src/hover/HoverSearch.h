#pragma once
// The hover search: on every mouse move, the element of the current layer
// nearest to the mouse, in squared drawing pixels at the live canvas's
// scale, among the points, segments, circles, ellipses and curves; with the
// modifier keys it may stand for its polygon, path or group.
#include "hover/KeyboardState.h"
#include "geometry/TPt.h"

#include <Qt>
#include <cstdint>
#include <vector>

class DrawingView;

namespace CGraphModule {
class HoverIndex;

// The best element so far: its squared pixel distance, its type (or its
// owner's, once promoted) and its slot.
struct HoverCandidate {
  double best = 1000.0;
  uint64_t kind = 0;
  int32_t index = 0;
};

// What the modifier keys make of a segment or curve found nearest: 'X' (no
// key) its polygon or path, 'S' (Alt) the element itself, 'G' (Shift, which
// wins over Alt) its group.
char HoverMode(Qt::KeyboardModifiers keys);

// The two measuring walks of the search, the one place a faster search may
// take over: every live point, then every live segment, circle, ellipse and
// curve, each replacing the candidate only when strictly nearer. The curve
// walk promotes each new candidate by `mode` at once, so a promoted
// candidate keeps its member's distance. Each measure passes over an element
// whose frame lies no nearer than the best so far (hover/HoverFrames.h):
// the walks find what measuring everything finds.
void MeasurePoints(const TPt& mouse, HoverCandidate& c);
void MeasureCurves(const TPt& mouse, char mode, HoverCandidate& c);

// The walks over the points `points` (slot order) and the elements
// `curves` (the walk's order) alone, as the index's search makes them,
// starting at MoveSelection: what they find is what the whole search finds
// when every element it could find at `mouse` is among them (the element
// found, if any, lies below MoveSelection). The hover marks are left as
// they were.
HoverCandidate MeasureListed(const HoverIndex& index, const std::vector<int32_t>& points,
                             const std::vector<uint64_t>& curves, const TPt& mouse, char mode);

// What the last search through the hover index went through (for tests and
// benchmarks): the elements its cells listed about the mouse, and those it
// looked at, measuring the element itself.
struct NearSearchCounts {
  size_t listed = 0;
  size_t measured = 0;
};
NearSearchCounts LastNearSearch();

// The element nearest to `mouse` (drawing pixels) under selection mode
// `mode`, points weighing a quarter, as the two walks find it; on the way
// every hover mark of the current layer is cleared and the counters of
// `canvas` recounted. With the hover index (hover/HoverIndex.h) only what
// lies near the mouse is measured, and only what changed since the last
// search is cleared and recounted; a `clearing` search (the redraw's, off
// the canvas) leaves an index owed a build to the next search. Without
// `measure` (the search off the canvas, which finds nothing) the marks are
// cleared and the counters recounted, and no element is measured. A large
// layer owing a build is built behind the searches, between the events
// (HoverIndex::BuildBehind), each search measuring every element until it
// is whole.
// `from`: the squared distance the walks start at (a point's, the lines'
// a quarter of it): what lies no nearer is never the candidate.
HoverCandidate FindNearest(DrawingView& canvas, const TPt& mouse, char mode, bool clearing = false,
                           bool measure = true, double from = 1000.0);
// Where the search under the mouse starts its walks: what lies no nearer
// than MoveSelection is never found, a point's squared distance counting a
// quarter (and never beyond the walks' own start).
double SearchStart();
// Runs the slices of the hover index's build behind from the event loop,
// until it is whole or given up.
void BuildIndexBehind();

// The search for the mouse at control pixel (x, y) of `canvas`: nothing
// while DontSearchForTheMoment is set or animations run. Otherwise it finds,
// marks and describes the element under the mouse (a point counts at a
// quarter of its squared distance; the winner must lie below MoveSelection),
// writes the position line, redraws the drawing when the type of the element
// under the mouse has changed since the search last redrew, and lets the
// rubber line of the tool follow the mouse.
//
// The search outside the canvas (x or y below 0: the redraw's, at (-10, -10))
// only takes the marks off: what lies there, just outside the view's corner,
// is not under the mouse, so nothing is marked or described and the position
// line keeps the last place the mouse had on the canvas. Marks an earlier
// search left on another layer come off too: the hover lies on the current
// layer alone. The drawing is shown anew whenever the element marked changed
// (its layer, type or slot), so that the mark on the screen is always the
// element the commands act on.
void SearchSelectedElement(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys = KeysHeld());
// The same search for the mouse at (x, y) of the view `canvas` shows now,
// made while its backdrop is painted behind the picture shown
// (render/PaintingBehind.h) once the current layer is evaluated for that
// view: what lies under the mouse is named and described and the position
// line written at once, but the painting goes on and paints no mark; the
// search made again there once the picture is whole marks it and shows it.
void SearchWhilePaintedBehind(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys);

// Whether the last search over the canvas looked at control pixel (x, y) of
// `canvas` with the view as it is (scroll and zoom), on the current layer as
// the drawing stands, with what `keys` make of a segment: what it found is
// what a search there now would find. A search outside the canvas, a change
// of the drawing or of the view since, make it stale; an element the layer's
// selected object names by other means than the search (a command that chose
// it) counts as current, unless the view no longer shows it.
bool HoverIsCurrentAt(const DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys);
// When the layer's selected object names an element the view no longer
// shows (an edit made its centre not exist, a switch hid the drawing aids),
// it is under the mouse no more: its marks come off, the selected object
// names nothing and its description goes, as a search there would leave
// them. True when it did; the caller shows the tool window anew.
bool DropHiddenHover();

// What the last search found stays what lies under the mouse through a
// change of the drawing that moved it with the mouse (the arrow keys' nudge).
void HoverStaysCurrent();
}  // namespace CGraphModule
