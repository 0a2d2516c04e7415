#pragma once
// One sheet of the drawing: a table per element kind, the order in which its
// elements are drawn, its name, visibility and modified flag, its extent, the
// handles of the selection and the clipboard, and the state of the polygon,
// path and construction tools working in it. Elements refer to each other by
// index into these tables, so a slot once given out is never taken away:
// deleting marks it free (CanbeDeleted) and adding takes the lowest free slot
// or grows the table by five.
#include "model/animation/TAnim.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TGroup.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/TRectDbl.h"
#include "model/layers/ChangeJournal.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TDrawingOrder.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ConstructionGraph;
struct PaintContext;
namespace DisplayList {
class LayerRecorder;
}

template <typename T>
using Table = std::vector<std::shared_ptr<T>>;

class RecordReader;
class RecordWriter;

class TLayer {
public:
  TLayer();

  // Tells layers apart for the whole run, also one made where a deleted one
  // stood: what the backdrop shows of a layer is kept under this number.
  // A layer an Undo reads back in place of one takes that one's number
  // (with every slot marked changed), so that only what differs is painted
  // again (DisplayList::KeptAcrossReread).
  uint64_t Serial = NextSerial();

  bool PolyBezierIsOpen = false;
  bool PolygoneIsOpen = false;
  int32_t PointsIndex = -1;
  Table<TPoint> Points;
  bool Modified = false;
  uint64_t Kind = 0;
  int32_t NbrPoints = 0;
  bool Visible = true;
  std::unique_ptr<TObject> SelectedObject;
  std::vector<std::unique_ptr<TObject>> CopiedObject;
  std::unique_ptr<TObject> LastSelectedObject;
  QString Name;
  TRectDbl Extrema;
  int32_t OriginPolynomeIndex = 0;
  int32_t CurrentPolygoneIndex = 0;
  Table<TPolygone> Polygones;
  Table<TSegment> Segments;
  int32_t OrdreDaffichage = 0;
  std::vector<std::unique_ptr<TDrawingOrder>> DrawingOrderList;
  int32_t PolygonesIndex = -1;
  int32_t SegmentsIndex = -1;
  int32_t NbrSegments = 0;
  Table<TCircle> Circles;
  int32_t CirclesIndex = -1;
  int32_t NbrCircles = 0;
  Table<TEllipse> Ellipses;
  int32_t EllipsesIndex = -1;
  int32_t NbrEllipses = 0;
  int32_t OriginPolyBezierIndex = 0;
  int32_t FirstTendeur1PolyBezierIndex = 0;
  int32_t CurrentPolyBezierIndex = 0;
  Table<TPolyBezier> PolyBeziers;
  Table<TBezier> Beziers;
  int32_t BeziersIndex = -1;
  int32_t PolyBeziersIndex = -1;
  Table<TFunction> Functions;
  int32_t FunctionsIndex = -1;
  int32_t LastCreatedFunction = 0;
  int32_t NbrBeziers = 0;
  int32_t NBrFunctions = 0;
  int32_t FunctionArgumentsDefined = 0;
  int32_t NbrCalculatedPoints = 0;
  int32_t NbrPaths = 0;
  int32_t PathsIndex = -1;
  int32_t NbrPolyBeziers = 0;
  int32_t NbrPolygones = 0;
  std::vector<int32_t> ArgumentsFunctionIndex = std::vector<int32_t>(11, 0);
  Table<TGroup> Groups;
  int32_t GroupsIndex = -1;
  int32_t NbrGroups = 0;
  Table<TAnim> AnimatedObject;
  int32_t AnimatedObjectIndex = -1;
  int32_t NbrAnimatedObjects = 0;
  int32_t IndexDuCalque = 0;

  // Where the next free-slot search of each table may start (not stored).
  struct FreeHints {
    SlotTable::FreeHint Points, Segments, Circles, Ellipses, Beziers, Polygones, PolyBeziers, Groups, Functions;
  } Free;

  // The counts of the last recount and what the layer's tables looked like
  // then (not stored): Statistics counts again only once the journal says
  // the layer's shape changed (an element added or deleted, an undo, an
  // open), a kind word changed a counted bit or a table grew, not at every
  // drag step or mouse move. The animations are counted every time.
  struct Tally {
    bool valid = false;
    uint64_t shapeChanges = 0;
    uint64_t kindChanges = 0;
    std::array<int64_t, 18> tables{};
    std::array<int32_t, 10> counts{};
  };
  Tally Tallied;
  // How many whole recounts Statistics has made, in every layer.
  inline static uint64_t Recounts = 0;

  // The layer's extent in parts (not stored): the union of the counted
  // frames of every kExtentBlock slots of each table the extent unites, so
  // that CollectExtrema works out again only the parts whose frames an
  // evaluation rewrote (MarkFrameChanged), not every element at every drag
  // step. Every part is worked out again when the journal says the layer's
  // shape changed or a kind word changed a bit the extent reads.
  static constexpr int32_t kExtentBlock = 256;
  struct ExtentBlock {
    TRectDbl frame;
    int32_t counted = 0;
    bool dirty = true;
  };
  struct ExtentParts {
    bool valid = false;
    uint64_t shapeChanges = 0;
    uint64_t kindChanges = 0;
    // Segments, circles, ellipses, curves, polygons, paths.
    std::array<std::vector<ExtentBlock>, 6> tables;
    // A frame was written by other means than an evaluation since the
    // extent was last worked out (a record read back in place).
    bool written = false;
  };
  ExtentParts Extents;
  // How many parts CollectExtrema has worked out, in every layer.
  inline static uint64_t ExtentBlocksWorked = 0;
  // The frame of the element of that drawing-order type in that slot may have
  // changed (its members' too, for a polygon or a path).
  void MarkFrameChanged(uint64_t type, int32_t slot);
  // The frame of that element (a group's too) was written without an
  // evaluation: the redraw that follows, which works the extent out again
  // only after elements it evaluates itself, works it out whatever it finds.
  void MarkFrameWritten(uint64_t type, int32_t slot);
  bool FramesWritten() const { return Extents.written; }

  // What changed since the last redraw (not stored): every write to the
  // layer's points, elements and constructions is marked here.
  ChangeJournal Changes;
  // What the constructions read and place, and their order, worked out
  // again from the tables when the journal says they changed (not stored,
  // not part of an undo step): a redraw evaluates what lies downstream of
  // the journal's changes. Made at its first use (ConstructionGraph::Of).
  mutable std::shared_ptr<ConstructionGraph> Graph;

  // Marks the layer modified (unless animations run) and brings the modified
  // indicator and the menus up to date.
  void AddModif();

  // Point table.
  int32_t AddPoint(double x, double y, uint64_t kind);
  int32_t AddPoint(int32_t x, int32_t y, uint64_t kind);
  int32_t AddPoint(const TPt& p, uint64_t kind);
  int32_t AddPoint(const TPtDbl& p, uint64_t kind);
  int32_t GetNewPointsIndex();
  void SetPoint(int32_t i, const TPtDbl& p, uint64_t kind);
  void SetPoint(int32_t i, const TPt& p, uint64_t kind);
  void SetPoint(int32_t i, int32_t x, int32_t y, uint64_t kind);
  void SetPoint(int32_t i, double x, double y, uint64_t kind);
  // Copies point i of this layer, moved by shift, into target once per copy
  // walk; returns the index of the copy there, -1 when it cannot be added.
  int32_t CopyPointToLayer(TLayer& target, int32_t i, const TPtDbl& shift);
  // The handle at `slot` of CopiedObject, which reports a copy into this
  // layer (made, owned by this layer, when the slot holds none); the
  // out-of-bounds error for a slot the list does not have.
  TObject& CopiedAt(int32_t slot);

  // Segment table. The slot for a new segment: the lowest free one, else
  // five new slots sharing one free placeholder; -1 (after telling the
  // user) when the table cannot grow.
  int32_t GetNewSegmentsIndex();
  // Puts a new segment from org to ext into slot i, set up in the current
  // style, with no drawing-order place yet.
  void SetSegment(int32_t i, int32_t org, int32_t ext, uint64_t kind);
  // Adds a segment and, outside reading mode and outside a polygon being
  // built, gives it the next place in the drawing order; its slot or -1.
  // The polygon being built is the current layer's, or `building`'s (a
  // construction evaluated in its own layer asks that layer's, as when it
  // was current).
  int32_t AddSegment(int32_t org, int32_t ext, uint64_t kind);
  int32_t AddSegment(int32_t org, int32_t ext, uint64_t kind, const TLayer* building);
  // Checked access to one segment; the out-of-bounds error for a bad index.
  TSegment& SegmentAt(int32_t i) const;

  // Curve, polygon and path tables. Each finder gives the lowest free slot,
  // else grows its table by five slots sharing one free placeholder; -1
  // (after telling the user) when the table cannot grow. Each Set puts a new
  // element into slot i; each Add takes a slot, sets it up and, outside
  // reading mode, gives it the next place in the drawing order (a curve
  // added while a path is being built gets none); its slot or -1.
  int32_t GetNewBeziersIndex();
  void SetBezier(int32_t i, int32_t org, int32_t ext, int32_t tend1, int32_t tend2, uint64_t kind);
  int32_t AddBezier(int32_t org, int32_t ext, int32_t tend1, int32_t tend2, uint64_t kind);
  int32_t GetNewPolygonesIndex();
  void SetPolygone(int32_t i);
  int32_t AddPolygone();
  int32_t GetNewPolyBezierIndex();
  void SetPolyBezier(int32_t i);
  int32_t AddPolyBezier();

  // Circle and ellipse tables. Each finder gives the lowest free slot, else
  // grows its table by five slots sharing one free placeholder; -1 (after
  // telling the user) when the table cannot grow. Each Set puts a new element
  // into slot i (an arc with a new connection point), in the current style;
  // the sense is counter-clockwise while CGraphModule::TrigoOrientation
  // holds. Each Add takes a slot, sets it up and, outside reading mode, gives
  // it the next place in the drawing order; its slot or -1.
  int32_t GetNewCirclesIndex();
  void SetCircle(int32_t i, int32_t org, int32_t ext, int32_t center, uint64_t kind);
  int32_t AddCircle(int32_t org, int32_t ext, int32_t center, uint64_t kind);
  int32_t GetNewEllipsesIndex();
  // An ellipse is derived from the points of the current layer, which must be
  // this one. When the derivation fails (the ellipse gives way to a circle)
  // nothing is stored, the connection point made for it is deleted, and the
  // result is false.
  bool SetEllipse(int32_t i, int32_t foyer1, int32_t foyer2, int32_t org, int32_t ext, uint64_t kind);
  // -1 also when the ellipse could not be set up; no drawing-order place then.
  int32_t AddEllipse(int32_t foyer1, int32_t foyer2, int32_t org, int32_t ext, uint64_t kind);

  // Clears the bits of mask on every point and element (constructions and
  // animations keep theirs) and forgets every point's copy.
  void ResetTag(uint64_t mask);

  // Calls f with the element of type (a segment, circle, ellipse, curve,
  // polygon or path) in slot index; false, without calling f, for any other
  // type. The out-of-bounds error for a slot outside its table.
  template <typename F>
  bool WithDrawable(uint64_t type, int32_t index, F&& f) const;

  // Reports the drawing-order entries whose live element does not carry the
  // entry's place, in the log window; repairs nothing.
  void CheckDrawingOrderList() const;
  // Drops the entries of deleted elements and all but the last entry of an
  // element listed more than once, gives every remaining element the place
  // of its entry and recounts OrdreDaffichage; the layer is marked reshaped.
  void UpdateDrawingOrder();
  // The same, marking nothing: whether the list or a place changed.
  bool RenumberDrawingOrder();
  // The line from the origin to the first control point of the curve that
  // the curve or path tool is building in this layer.
  void DrawCurveToolHandle(const PaintContext& ctx) const;
  // The entry names a slot that its table does not have.
  bool NamesAMissingSlot(const TDrawingOrder& entry) const;

  // Works out, for the view of `ctx` (whose layer is this one), everything
  // its drawing reads (layers/TLayer_Evaluate.cpp): the constructions, then
  // every drawing-order entry's element in drawing order (frames,
  // directions, label and picture layout, arcs' connection points, the
  // circle an ellipse gives way to, arrow heads), then the groups' frames.
  // Paints nothing; a hidden layer is left alone.
  void Evaluate(const PaintContext& ctx);
  // Where an evaluation made in slices stands: the pass (the constructions,
  // the entries in drawing order, the entries drawn from the arcs' ends
  // that moved, the groups' frames), its next item, and the ends moved.
  struct EvaluateCursor {
    int pass = 0;
    size_t next = 0;
    int round = 0;
    // The last entry that moved an arc's end in the pass before, and in the
    // round under way.
    size_t reach = 0;
    size_t reachNext = 0;
    std::vector<int32_t> moved;
    std::vector<int32_t> again;
  };
  // Evaluate, from `at` on, item by item while `more()` allows (asked
  // before each); true once the whole layer is evaluated. Made in one go or
  // in any number of slices, it works out the same, in the same order.
  bool EvaluateOn(const PaintContext& ctx, EvaluateCursor& at, const std::function<bool()>& more);
  // One entry's element, as Evaluate does it (deleted ones are passed over).
  void EvaluateEntry(const PaintContext& ctx, const TDrawingOrder& entry);
  // The groups' frames from their members' frames.
  void EvaluateGroupFrames();
  // The connection point of the live arc (type Circle or Ellipse, slot); -1
  // for anything else, or when that point is gone.
  int32_t ArcConnection(uint64_t type, int32_t slot) const;
  // Paints the layer through `ctx` (whose layer is this one) from what the
  // evaluation left: its elements in drawing order, the group frames, then
  // the points on top. Hidden layers draw nothing; nothing is changed.
  void Draw(const PaintContext& ctx) const;
  // Where a drawing of the layer painted in slices stands: the pass (the
  // entries, the group frames, the points, the tool handle) and its next
  // item.
  struct DrawCursor {
    int pass = 0;
    size_t next = 0;
  };
  // Draw from `at` on, item by item while `more()` allows (asked before
  // each), recorded by `record`; true once the whole layer is drawn.
  bool DrawOn(const PaintContext& ctx, DisplayList::LayerRecorder& record, DrawCursor& at,
              const std::function<bool()>& more) const;

  // The layer record: visibility, table sizes, drawing order and one record
  // per slot of every table, free slots included. Write renumbers the drawing
  // order first; Read expects a fresh current layer and leaves the reading
  // mode and the open-shape flags off whatever happens.
  void Write();
  void Read();
  void Write(RecordWriter& w);
  // While set, writing a layer whose drawing order stands as it was leaves
  // its journal as it is (the drag's undo step written aside at its first
  // move: nothing changes that the redraw follows). Otherwise a write marks
  // the layer reshaped, so that the redraw after it compares every element
  // (what the commands that take their undo step and then change elements
  // are redrawn by).
  static inline bool QuietWrites = false;
  void Read(RecordReader& r);
  // Slots the reader fills from records: new, live, blank elements.
  int32_t AddBlankEllipse();
  int32_t AddBlankGroup();

  // Construction table. AddFunction (defined with the construction
  // commands) takes an undo snapshot labelled with the token's name (not for
  // tokens 0, 1 and 26), then adds the construction as NewFunction does.
  // kindLow is the caller's low half of Func and plays no part.
  int32_t AddFunction(int32_t token, int32_t kindLow);
  // Sets a new construction of the token up, waiting for its arguments, in
  // the lowest free slot or in a table grown by five; its slot, or -1 (after
  // telling the user) when the table cannot grow. snapshotStored, whether
  // the caller stored an undo snapshot for it, becomes
  // CGraphModule::LastFunctionSnapshotStored.
  int32_t NewFunction(int32_t token, bool snapshotStored);
  int32_t GetNewFunctionsIndex();
  // Stores a new construction of `token` shaped for it, with `kind` as its
  // kind word, Wait and Creation set, in slot i, and names it the last
  // created one.
  void SetFunction(int32_t i, int32_t token, uint64_t kind);
  // The points, segments, circles and curves that construction `oldSlot` of
  // that token made name construction `newSlot` instead.
  void ReplaceFunctionBy(int32_t token, int32_t oldSlot, int32_t newSlot);
  // Every complete, live construction that lost an argument or a result is
  // retired: it is deleted with the results it made, and with what stands
  // on them, down every chain of constructions built on them, rather than
  // stay frozen or follow whatever element next takes the freed slot. A
  // result that is also an argument (the point an alignment holds) stays,
  // freed. Then the animations of what went go (LayerRetirement.h).
  void MarkFunctionsWithLostArguments();
  // Whether element (type, index) is there: its slot exists and is not
  // deleted. A type without a table of its own (none given, or the missing
  // trajectory of an animation) names no element and is never gone.
  bool IsLiveElement(uint64_t type, int64_t index) const;

  // Appends the drawing-order entry (type, index, name) at the end of the
  // list and returns its position, which the element keeps as DrawingOrder.
  int32_t AppendDrawingOrder(uint64_t type, int32_t index, const QString& name);

  // Recounts every table into the count fields (NbrCalculatedPoints counts
  // deleted calculated points too; NbrAnimatedObjects the animations not
  // erased); the counts of the last recount when the shape of the layer has
  // not changed since (see Tallied).
  void Statistics();
  // Recounts and tells whether the layer holds nothing live in any table.
  bool IsLayerEmpty();
  // The same answer as !IsLayerEmpty() without the recount: stops at the first
  // live slot, so that it can run on every change.
  bool HasLiveContent() const;
  // The lowest live segment from org to ext (that way round) goes to index;
  // false, index untouched, when there is none.
  bool theSegmentExistWith(int32_t org, int32_t ext, int32_t& index);

  // Extent of the layer: the union of the frames its counted elements were
  // last drawn with (polygons and paths only while none is being built);
  // left as it was when nothing counts. DrawExtrema frames it on the live
  // canvas while extents are shown.
  void CollectExtrema();
  void DrawExtrema();
  void DrawExtrema(const PaintContext& ctx);

  // Deleting marks slots free; nothing is asked, marked modified or drawn.
  // A point takes with it its construction (when calculated) and every
  // segment, circle, ellipse and curve defined on it. An element takes an
  // arc's connection point in every case and its other points when asked;
  // a polygon or path takes its members. Whatever is deleted leaves the
  // lists of the live polygons, paths and groups (one emptied so goes too),
  // and an element that had a drawing-order place renews the order.
  // The out-of-bounds error for a slot outside its table.
  void DeletePoint(int32_t i);
  void DeleteSegment(int32_t i, bool withPoints);
  void DeleteBezier(int32_t i, bool withPoints);
  void DeleteCircle(int32_t i, bool withPoints);
  void DeleteEllipse(int32_t i, bool withPoints);
  void DeletePolygone(int32_t i, bool withPoints);
  void DeletePolyBezier(int32_t i, bool withPoints);
  // Empties every table but the animations, and the drawing order; clears
  // the multiple selection first.
  void DeleteAll();
  // Marks the construction in that slot deleted (nothing for a slot the
  // table does not have).
  void DeleteFunction(int32_t slot, int32_t token);

  // Redirecting references within the layer. ReplacePointBy rewrites the
  // points named by the live segments, circles, ellipses and curves and by
  // the constructions; the others rewrite what the constructions name. No
  // slot, list or handle changes.
  void ReplacePointBy(int32_t oldIndex, int32_t newIndex);
  void ReplaceSegmentBy(int32_t oldIndex, int32_t newIndex);
  void ReplaceCircleBy(int32_t oldIndex, int32_t newIndex);
  void ReplaceEllipseBy(int32_t oldIndex, int32_t newIndex);
  void ReplaceBezierBy(int32_t oldIndex, int32_t newIndex);
  // type is the constructions' element type (points 1, segments 2, circles
  // 4, ellipses 16, curves 32). Arguments of live constructions; results of
  // every construction.
  void ReplaceInFunctionOldArgWithNewArg(int32_t type, int32_t oldIndex, int32_t newIndex);
  void ReplaceInFunctionOldResultWithNewResult(int32_t type, int32_t oldIndex, int32_t newIndex);
  // Packs the point, segment, circle, ellipse, curve and construction
  // tables: live elements move down, whole, in their order, deleted slots
  // gather above, and every reference to a moved slot follows it. Sizes,
  // highest slots and counts stay; the layer is not marked modified.
  void CollectAll();

  // Checked access to one point; the out-of-bounds error for a bad index.
  TPoint& PointAt(int32_t i) const;

  // The animation table (animation/AnimationTable.cpp). A slot is free when
  // its animation's CanBeErased is set; slots are never removed, since
  // elements name their animation by slot (AnimatedBy). AddAnimatedObject
  // takes the lowest free slot, or grows the table by one slot, and resets
  // it (SetAnimatedObject): the slot stays marked free until its caller has
  // filled it and cleared CanBeErased. -1 (after telling the user) when the
  // table cannot grow. GetNewAnimatedObject picks the slot without the reset.
  int32_t AddAnimatedObject();
  int32_t GetNewAnimatedObject();
  void SetAnimatedObject(int32_t n);
  // Puts the element of animation n back as far as its visibility and zoom
  // go: shown again (with a polygon's sides, a path's curves, a group's
  // members) and given the animation's ZoomInitial (a group itself 1.0). A
  // point is not touched. An element deleted while it was shown stays
  // deleted.
  void ResetInitialZoom(int32_t n);
  // While the animations run, one step of each live animation of this layer
  // (animation/AnimationRun.cpp), with this layer made current meanwhile; an
  // animation whose step fails is passed over until the next one. Each pass
  // of the step loop calls it once, before its redraw; no redraw does.
  void RunAnimations();

  // The steps of Evaluate and Draw, for the redraw of what changed: the
  // constructions downstream of the journal's changes (all of them when
  // everything is marked), each after those it reads, with nothing painted;
  // one drawing-order entry; the groups' frames; one point; the curve tool's
  // handle.
  void RunConstructions();
  void DrawEntry(const PaintContext& ctx, const TDrawingOrder& entry) const;
  void DrawGroupFrames(const PaintContext& ctx) const;
  void DrawPointAt(const PaintContext& ctx, int32_t i) const;

private:
  // A retirement of constructions is under way (its deletions call back).
  bool RetiringFunctions = false;
  static uint64_t NextSerial() {
    static uint64_t last = 0;
    return ++last;
  }
};

template <typename F>
bool TLayer::WithDrawable(uint64_t type, int32_t index, F&& f) const {
  using namespace CGraphModule;
  switch (GetKind(type)) {
    case Segment: f(SlotTable::Slot(Segments, index)); return true;
    case Circle: f(SlotTable::Slot(Circles, index)); return true;
    case Ellipse: f(SlotTable::Slot(Ellipses, index)); return true;
    case Bezier: f(SlotTable::Slot(Beziers, index)); return true;
    case Polygone: f(SlotTable::Slot(Polygones, index)); return true;
    case PolyBezier: f(SlotTable::Slot(PolyBeziers, index)); return true;
    default: return false;
  }
}

// The frame of a drawable element (a segment keeps its frame behind a
// checked accessor).
inline const TRectDbl& ExtremaOf(const TSegment& s) { return s.ExtremaRef(); }
template <typename T>
const TRectDbl& ExtremaOf(const T& e) {
  return e.Extrema;
}
