#pragma once
// The element style command: the style of one element of the current layer
// edited in the stroke style dialog. After OK it takes an undo step, writes
// the edited style back into the element (for a polygon or a path into
// every member), moves the element in the drawing order when its order was
// changed, puts its zoom back to 1 when Reset zoom was pressed, makes the
// style the style of new elements and marks the layer modified. Cancel
// changes nothing.
#include <QString>
#include <cstdint>

struct StrokeStyleFields;
class TLayer;

namespace CGraphModule {
// kind is the element's bare type constant (Segment, Polygone, Circle,
// Ellipse, Bezier or PolyBezier, compared as a whole word); index its slot
// in the table of that kind. Any other kind loads and writes back nothing,
// but OK still takes the undo step and sets the style of new elements.
void SetElementStyle(int32_t index, uint64_t kind);

// The undo step of a command that then writes the style of one element
// (and of its members) and nothing else of the drawing, labelled with
// `commandText`. It is taken as a drag's step is (DragStepRecord::
// WriteAside): a second name of the copy for crash recovery when that
// holds the drawing as it stands, else written by a copy of the program
// (a large drawing) or here, and stored at once; from then on the layers'
// journals keep which slots are written, so that Undo reads back those
// records alone, and the copy for recovery is made from the step's file
// and those records. The whole drawing is never written or read on the
// event loop for it. The records of the element (kind, index) of `L`, of
// its members and of their points are held in memory as they stand, so that the Undo right
// after puts them back without waiting for the step's file. Without a file
// aside, the step of any command.
void TakeElementStyleStep(const QString& commandText, TLayer& L, uint64_t kind, int32_t index);

// The element (kind, index) of `L` and its members are marked written, to
// be drawn anew in their style: their records and pictures change, their
// points stay where they are (marked, the Undo that reads back what was
// written would read back every element drawn from them too).
void MarkRestyled(TLayer& L, uint64_t kind, int32_t index);

// The style of new elements becomes the dialog's; the stroke is always
// visible and never a drawing aid.
void TakeAsCurrentStyle(const StrokeStyleFields& f);
}  // namespace CGraphModule
