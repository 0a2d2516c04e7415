#pragma once
// What the backdrop shows, element by element: for every drawing-order
// entry, point and tool handle of every layer, the number that says what it
// draws (DisplayKeys, its hover marks apart) and the pixels it painted: its
// frame and, for a long or large shape, the pieces of the frame its pixels
// lie in, as the last redraw left them.
//
// With it a redraw repaints only what changed: the old and new pixels of
// every element whose number changed (a moved point moves the elements drawn
// from it and the constructions' results that follow it), plus whatever was
// painted on the backdrop since (the tools show a new element at once). The
// region is painted anew aside, every element whose pixels meet it drawn
// again in drawing order, unclipped (only its primitives that reach the
// region, in the bands of rows a redraw of everything paints in), and
// copied into the backdrop: the same pixels as a redraw of everything. When only hover marks changed, a mark is
// shown over the backdrop instead (see MarkOverlay) and taken off by putting
// the saved pixels back. A change of view (scale, scroll, size, switches,
// colours, layers) redraws everything, but for a scroll up or down: the
// pixels move with the paper and what comes into view is repaired.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Graphics;
class TDrawingOrder;
class TLayer;
struct PaintContext;

namespace DisplayList {
// Forgets what the backdrop shows: the next redraw paints everything.
void Invalidate();
// Lets go of the room kept from one repair to the next that grows with the
// drawing (the numbers worked out ahead of the walk: some megabytes for a
// large drawing), what the backdrop shows kept as it is; the next repair
// takes that room afresh. For a quiet moment. How many bytes were let go of.
// The pictures of the backdrop's size a repair paints aside stay: taken
// afresh, the first hover mark after every pause paid for mapping them
// (some 3 ms of a 10 ms answer in a window of 1,300 x 900 pixels).
size_t GiveBackSpare();
// Lets go of the pictures of the backdrop's size kept from one repair to
// the next (those a hover mark paints aside and measures on, the pixels
// kept from before a deletion), for a change of scale: a zoom's painting
// behind would hold them beside its own pictures, and what they hold no
// longer serves. The next hover mark takes them again.
void DropPicturesAside();

// From how many entries and points, all visible layers together, the
// numbers that say what changed are worked out on several threads (8192;
// tests lower it).
void WorkOutNumbersSideBySideFrom(size_t count);

// Around a redraw of everything (LayerModule::DrawLayers): records what each
// element paints when the view can be kept.
void BeginFullRedraw();
void EndFullRedraw(bool complete);

// Repaints what changed since the last redraw; false when it cannot (nothing
// recorded, or the view changed), and the caller redraws everything.
bool RedrawChanged();

// A press on element (type, slot) of the current layer, which a drag may
// move: the drag's still pictures (DragPictures.h) are prepared for what it
// is expected to move in the event loop's idle rounds, a slice a round, so
// that the first move draws only the moving elements between them (what is
// left when it comes is painted then, unless the plain repair costs less).
// Nothing is prepared when what moves cannot be told from the drawing order
// (a construction reads it), the view is painted behind, an animation runs
// or anything changed since the last repair. Any repair but the one that
// begins the drag, a redraw of everything, the release and a key drop them
// (DropDragPreparation).
void PrepareDrag(uint64_t type, int32_t slot);
void DropDragPreparation();
// After a drag's release: the drag's steps painted the marks of the element
// let go in their places, where a figure filled after it may hide them. A
// repair a moment later (or the next one, if it comes first) paints such a
// mark's element anew without it and shows the mark over the backdrop, as
// a hover shows it: the release's own repair and the input that follows it
// at once pay nothing for it (the mark, painted anew then, goes at the next
// change of hover as a mark shown over goes, at no cost).
void ShowStayingMarksOverSoon();
// For tests and benchmarks: whether pictures are being prepared (or are
// ready), whether they are painted whole, and how many rounds of the loop
// have painted on them since the start.
bool DragPreparing();
bool DragPreparedWhole();
size_t DragPreparationRounds();

// The region the last redraw repainted (for tests and benchmarks), and
// whether it repaired what changed (false: it redrew everything).
QRegion LastDamage();
bool LastRedrawRepaired();
// Every pixel the redraws painted anew since the last call (a redraw of
// everything: the whole backdrop), for tests: what a command repainted,
// over however many redraws it took.
QRegion TakePaintedSinceLastTaken();
// Whether that repair moved the backdrop's pixels with a scroll first: every
// pixel of the backdrop then moved, while LastDamage holds only what was
// painted anew (what came into view, what changed).
bool LastRepairFollowedAScroll();
// How many elements that repair drew again without evaluating them first:
// after a scroll alone, those evaluated for the view as it was (see
// Entry::evaluated).
size_t LastEvaluationsPassedOver();
// How many hover marks have been drawn over the backdrop since the start
// (each once, aside, and copied in where its pixels lie).
size_t MarksDrawn();
// How many of them showed the pixels their element's mark showed the time
// before, over the same pixels, without drawing it again.
size_t MarksShownAgain();
// How many of them showed the pixels their element was drawn with to
// measure its mark, without drawing it again.
size_t MarksShownAsMeasured();
// How many elements, points and tool handles the repairs have drawn since
// the start to paint the backdrop (those that met the damage, or at a
// drag's step those it drew between its still pictures and those painted
// into them then); not what they drew to measure what changed.
size_t ItemsDrawnByRepairs();
// How many repairs copied back the pixels kept from before the repair
// that added or took elements just before them (the Undo right after a
// deletion), instead of drawing the elements there again.
size_t PixelsPutBack();
// How many elements the repairs have left undrawn since the start because
// opaque fills drawn after them covered every pixel of theirs they were to
// paint again; PassOverHidden(false) draws them all (tests compare).
size_t ItemsHiddenByRepairs();
void PassOverHidden(bool on);
// How many elements the repairs that follow the layers' journals have drawn
// to measure them since the start.
size_t MarkedEntriesMeasured();
// How many elements whose hover mark alone came or went those repairs left
// unevaluated since the start: their evaluation reads nothing of the mark
// and already held for the view.
size_t MarkEvaluationsPassedOver();
// The layers were evaluated for another drawing than the live backdrop's (a
// print, an export): no element's evaluation is taken to hold for the
// backdrop any more.
void ForgetEvaluations();
// Whether that repair found what changed from the layers' journals alone
// (the elements and points marked, and those drawn from marked points), and
// how many numbers it worked out to find it (the check's left out).
bool LastRepairTrustedJournals();
size_t LastNumbersWorkedOut();
// How many repairs, since the program started, found what changed from
// every element's numbers rather than from the journals.
size_t RepairsMeasuringEverything();
// How long that repair took to find what changed (the constructions, the
// animations, the numbers and the measuring of what changed; not the
// painting), in nanoseconds.
int64_t LastFindingNanoseconds();
// Whether a repair may trust the journals at all (on unless switched off:
// the benchmarks hold the repair that works out every number against it).
void TrustJournals(bool on);

// The check of the journals: while it is on (QUILLORA_CHECK_CHANGES=1 in the
// environment, or switched on here, as the tests do), a repair that trusts
// the journals also works out every number and reports each element or
// point that draws anew although neither it nor a point it is drawn from was
// marked: a write that left no mark. The report names the layer and the
// slot; by default it is a fatal error.
void CheckJournals(bool on);
bool ChecksJournals();
void OnUnmarkedChange(std::function<void(const QString&)> report);

// Where hover marks are shown over the backdrop now (see MarkOverlay): only
// there may the backdrop differ from a redraw of everything.
QRegion MarksShownOver();
// Puts back on `picture`, a copy of the backdrop, the pixels the hover marks
// shown over the backdrop cover: the picture as it is without them (a
// zoom's scaled picture shows no mark, the element under the mouse being
// worked out again in the new view).
void PutBackUnderMarksShownOver(QImage& picture);

// The painted margin round the view: tiles of the paper beyond the
// backdrop's edges, painted while the user is idle, that a scroll copies in
// instead of painting what comes into view (on unless
// QUILLORA_SCROLL_MARGIN=0 in the environment, or switched off here).
// Whether a round of its painting waits in the event loop, the bytes its
// tiles hold, and how many pixels the last scroll took from it.
void HoldScrollMargin(bool on);
bool HoldsScrollMargin();
bool ScrollMarginPending();
size_t ScrollMarginBytes();
int64_t LastPixelsFromMargin();
// The margin's tiles painted since the program started.
int64_t MarginTilesPainted();
// How many times which entries of a layer are drawn from which slots was
// worked out anew (DrawnFrom.h), since the program started.
int64_t LinksBuilt();
// The longest round of the margin's painting since the program started,
// nanoseconds: a tile that takes longer is painted over several rounds.
int64_t LongestMarginRound();
// For the tests: a round of the margin's painting draws at most `elements`
// of a tile's elements and ends (0: as many as its time allows).
void LimitMarginRuns(size_t elements);
// For the tests: how long the margin's painting waits after a scroll while
// nothing is owed, nanoseconds (negative: the program's own wait), so that
// a run of notches is a quick one on any machine.
void WaitAfterScrolls(int64_t nanoseconds);
// The rounds of the margin's painting that painted anything, since the
// program started.
int64_t MarginRounds();
// The tile that the last round of the margin's painting painted on,
// control pixels (empty when none).
QRect LastMarginTile();
// How deep the margin reaches beyond the view's edges, pixels, for the
// window's size (0: no margin is held for a view that small).
int ScrollMarginDepth();
// Whether a scroll shows at once what it keeps and what the margin holds,
// and leaves the rest owed, the paper's colour, to be painted first by the
// margin afterwards in the event loop's rounds, on a strip of its own (on
// in the program; off unless asked, for the runs that scroll and look at
// once: the rest is then painted by the scroll's repair).
void FillScrollsAfterwards(bool on);
// What a scroll uncovered that the margin did not hold and is still to be
// painted, by the margin or the repair (control pixels): shown the paper's
// colour until then. ScrollMarginPending() while any is.
QRegion OwedFromMargin();

// From how many drawing-order entries a layer's walk in a redraw of
// everything draws them in stretches side by side on the pool, each on a
// context of its own, taken in in drawing order (2048; tests lower it, and
// QUILLORA_DRAW_APART=0 in the environment draws every entry on the calling
// thread, for comparing; =N from N entries on); 0 sets it back to the
// program's own.
void DrawApartFrom(size_t entries);
// How many stretches of entries have been drawn apart since the start.
int64_t StretchesDrawnApart();

struct EntriesApart;

// Used by TLayer::Draw: while a redraw of everything records, each item's
// frame and number are taken as it is drawn.
class LayerRecorder {
public:
  // Records only what `ctx` paints into the live canvas's backdrop.
  LayerRecorder(const TLayer& layer, const PaintContext& ctx);
  ~LayerRecorder();
  LayerRecorder(const LayerRecorder&) = delete;
  LayerRecorder& operator=(const LayerRecorder&) = delete;

  // After a scroll alone, an element that has not changed and now lies
  // outside the backdrop is recorded where it went and not drawn: true then.
  bool SkipEntry(size_t k, const TDrawingOrder& entry);
  bool SkipPoint(int32_t slot);
  void BeginItem();
  void EndEntry(const TDrawingOrder& entry);
  void EndPoint(int32_t slot);
  void EndToolHandle();
  // Draws the layer's drawing-order entries from `next` on while `more()`
  // allows (asked before each stretch), in stretches drawn side by side,
  // when they may be (EntriesApart.cpp): true then, `next` where the walk
  // stands; false, nothing drawn, when they are to be drawn one by one.
  bool DrawEntriesApart(const PaintContext& ctx, size_t& next, const std::function<bool()>& more);
  // What the walk's thread does while the stretches of a round are drawn
  // on the pool, before it takes a stretch itself: work of its own that
  // reads and writes nothing the stretches read (the next layer's
  // evaluation), going on while `until()` allows.
  void Meanwhile(std::function<void(const std::function<bool()>& until)> work) { meanwhile_ = std::move(work); }

private:
  std::function<void(const std::function<bool()>& until)> meanwhile_;
  std::unique_ptr<EntriesApart> apart_;
  struct Record* record_ = nullptr;
  const struct Record* before_ = nullptr;
  QRect shown_;
  Graphics* graphics_ = nullptr;
  const TLayer& layer_;
};
}  // namespace DisplayList
