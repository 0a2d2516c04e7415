#pragma once
// The still pictures of a drag: while the mouse drags an element, what does
// not move is painted once (lazily, where the moving elements reach) into
// pictures that cover where they go (a box of the backdrop, grown as the
// drag goes on), and each step paints only the moving elements between
// them; the release gives them back.
//
// The drawing order (layers in order; in each, its entries, then its points,
// then the tool handle) is cut by the moving items into runs:
//   lower | moving 1 | still 1 | moving 2 | still 2 | ... | moving n | still n
// `lower` is an opaque picture of the still items below the first moving one
// (background included), each `still k` a transparent one (premultiplied),
// and `whole` the opaque picture of every still item. `whole` is the
// backdrop shown when the pictures begin, but where the moving items were:
// there, and only there, the still items that meet those pixels are painted.
// `lower` is the backdrop wherever neither a moving item nor a still item
// above one may have painted, and painted elsewhere, as each `still k`,
// lazily where the moving items reach. A
// step copies `lower` where the moving items were and are, paints moving
// run 1 over it, lays `still 1` over that, and so on; wherever the moving
// items left a pixel as it was, the pixel of `whole` is taken instead (the
// pixels a redraw of everything gives there). Laying a transparent picture
// over another comes out a level or so off where its edges are soft, so at
// the release the moving items' pixels are repaired once, exactly: all but
// those already exact, where every picture laid over is empty, or where an
// opaque fill of the still items above covers the pixel whole (the picture
// then holds what those items painted directly give, whatever lay below).
//
// The moving set is what the first step painted from the pictures found
// changed; a later step that changes anything else, a change of shape, a
// hover mark, too many runs, and the switches that draw frames over
// everything, give the drag back to the plain repair. Used by the display
// list's repair (DisplayListPaint.cpp) only.
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <vector>

class DrawingView;
class Graphics;

namespace DisplayList {
struct Record;
struct MarkOverlay;

// An item of the drawing order: an entry (kind 0), a point (1) or the tool
// handle (2) of the layer at `order` in layer order.
struct Place {
  int32_t order = 0;
  int kind = 0;
  size_t index = 0;
  auto operator<=>(const Place&) const = default;
};

namespace DragPictures {
// What a repair found for one step.
struct Findings {
  DrawingView& canvas;
  Graphics& backdrop;                  // the backdrop's drawing context
  const std::vector<Record>& records;  // in layer order, brought up to date
  std::vector<QRect>& damage;          // the pixels the changed items left and take
  const std::vector<Place>& changed;   // the items whose drawing changed
  const std::vector<QRect>& left;      // the pixels they may have painted before
  // The repair cannot be shared out: it found what changed without the
  // journals, the shape or a hover mark changed, a partner point shows.
  bool plain = false;
  // A drag began with this step: whatever the last one came to is past.
  bool begun = false;
  // The hover marks shown over the backdrop (the repair is plain with any,
  // but at a drag's first step on prepared pictures, where each must be
  // the mark of a moving item), and whether nothing was painted on the
  // backdrop outside the elements since the last repair.
  const std::vector<MarkOverlay>* marks = nullptr;
  bool strayFree = true;
};

// What a press on an element that a drag may move gives to prepare the
// still pictures before the first move: the items the drag is expected to
// move (the element, the points it is drawn from, every entry drawn from
// those, in any order), and the record as the backdrop shows it.
struct Press {
  DrawingView& canvas;
  Graphics& backdrop;
  const std::vector<Record>& records;
  std::vector<Place> moving;
};

// Begins the pictures for `press`, to be painted by PrepareSome; false when
// this drag is not one they serve (nothing is then prepared).
bool Prepare(const Press& press);
// Paints what is left of the prepared pictures for about `nanoseconds`
// (at least one run of items); true when something is left. `records` is
// the record as it stands (the same as at Prepare: the repairs drop the
// pictures).
bool PrepareSome(DrawingView& canvas, Graphics& backdrop, const std::vector<Record>& records, int64_t nanoseconds);
// Whether pictures are being prepared, or ready, for the next first step.
bool Preparing();
// Whether the prepared pictures are painted whole.
bool PreparedWhole();
// The prepared pictures go (anything changed before the first move).
void DropPrepared();
// How many items have been painted into prepared pictures since the start.
size_t ItemsPreparedAhead();

// During a drag: paints the step from the still pictures and gives the
// region painted; false when the repair must paint it (the pixels the
// pictures left approximate are then added to the damage).
bool PaintStep(const Findings& f, QRegion& painted);

// Once the drag has ended (dragging false): the pixels the moving items
// cover that the steps may have left off, in small squares, to be repaired
// once exactly, and the pictures go. Empty otherwise.
QRegion TakeOwed(bool dragging, const QRect& shown);

// How many pixels of the moving items the last release found exact as the
// steps left them, and did not repair (for tests and benchmarks).
int64_t SettledAtRelease();

// The backdrop is drawn anew: the pictures go.
void Forget();

// Where the steps painted from the pictures may have left the backdrop a
// few levels off a redraw of everything (the moving items' pixels); empty
// when the last step was not painted from them.
QRegion Approximate();
// How many levels a channel may be off there.
constexpr int kCompositingLevels = 8;

// Whether the last step was painted from the still pictures, and how many
// still items have been painted into them since the drag began (for tests
// and benchmarks).
bool LastStepShared();
size_t StillItemsPainted();
// The bytes the still pictures hold now: none once a drag has ended.
size_t HeldBytes();
}  // namespace DragPictures
}  // namespace DisplayList
