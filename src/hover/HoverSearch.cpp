#include "hover/HoverSearch.h"

#include "render/CanvasHost.h"
#include "model/GraphModuleDefaults.h"
#include "model/ShownElements.h"
#include "hover/HoverIndex.h"
#include "hover/HintTexts.h"
#include "hover/HoverMarking.h"
#include "hover/HoverReach.h"
#include "render/HoverState.h"
#include "hover/PositionLine.h"
#include "hover/SelectionBand.h"
#include "render/DrawingView.h"
#include "hover/RubberLine.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/CleanPoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <type_traits>

using namespace CGraphModule;

namespace {
// The owner a segment or curve just made the candidate stands for under
// `mode`: its first polygon or path with no key (unless one is being built),
// its first group with Shift; 0 for itself.
uint64_t OwnerKindFor(const TLayer& L, uint64_t type, char mode) {
  if (mode == 'G') return Group;
  if (mode != 'X') return 0;
  if (type == Segment && !L.PolygoneIsOpen) return Polygone;
  if (type == Bezier && !L.PolyBezierIsOpen) return PolyBezier;
  return 0;
}

template <typename T>
void Promote(const TLayer& L, T& e, uint64_t type, char mode, HoverCandidate& c) {
  const uint64_t owner = OwnerKindFor(L, type, mode);
  if (owner == 0 || !e.BelongingTo) return;
  const std::vector<int32_t> owners = e.BelongingTo->OwnersOf(owner);
  if (owners.empty()) return;
  c.kind = owner;
  c.index = owners.front();
}

// Measures slot i of one table of the curve walk; false beyond the table's
// highest slot. The layer and the table's highest slot are read anew before
// every slot.
// `walk`: the slots are measured one after the other, and those ahead are
// asked for; the index's candidates ask for their own.
template <typename T>
bool MeasureSlot(Table<T> TLayer::*table, int32_t TLayer::*highest, uint64_t type, int32_t i, const TPt& mouse,
                 char mode, HoverCandidate& c, bool walk = true) {
  TLayer& L = LayerModule::Current();
  if (i > LayerWalks::LastSlot(L.*table, L.*highest)) return false;
  const size_t at = static_cast<size_t>(i);
  if (walk) {
    LayerWalks::AskFor(L.*table, at + LayerWalks::kAskAhead);
    LayerWalks::AskForPoints(L.*table, L.Points, at + LayerWalks::kAskAhead / 2);
  }
  T& e = SlotTable::Slot(L.*table, i);
  if (!IsOfKind(e.Kind, CanbeDeleted)) {
    // The test takes the element's hover mark off.
    if (IsOfKind(e.Kind, Selected)) L.Changes.MarkElement(type, i);
    // What the view does not show is not under the mouse: only its mark
    // comes off.
    if (L.Visible && KindShown(type, e.Kind)) {
      e.ClosestDistanceSquare(L, LiveScale(), mouse, i, c.best, c.kind, c.index);
      if (c.kind == type && c.index == i) Promote(L, e, type, mode, c);
    } else {
      e.Kind = ResetBit(e.Kind, Selected);
    }
  }
  Framework::YieldToFramework();
  return true;
}

template <typename T>
void MeasureTable(Table<T> TLayer::*table, int32_t TLayer::*highest, uint64_t type, const TPt& mouse, char mode,
                  HoverCandidate& c) {
  for (int32_t i = 0; MeasureSlot(table, highest, type, i, mouse, mode, c); ++i) {
  }
}

bool MeasurePoint(int32_t i, const TPt& mouse, HoverCandidate& c) {
  TLayer& L = LayerModule::Current();
  if (i > LayerWalks::LastSlot(L.Points, L.PointsIndex)) return false;
  LayerWalks::AskFor(L.Points, static_cast<size_t>(i) + LayerWalks::kAskAhead);
  TPoint& p = SlotTable::Slot(L.Points, i);
  if (IsOfKind(p.Kind, Selected)) L.Changes.MarkPoint(i);
  if (!IsOfKind(p.Kind, CanbeDeleted)) {
    if (L.Visible && KindShown(Point, p.Kind))
      p.ClosestDistanceSquare(LiveScale(), mouse, i, c.best, c.kind, c.index);
    else
      p.Kind = ResetBit(p.Kind, Selected);
  }
  Framework::YieldToFramework();
  return true;
}

NearSearchCounts lastNear;

// Measures slot i of a table as the walk does, and leaves the slot as it
// found it: the measure takes the element's hover mark off, which goes back
// on (the caller acts on what is found only when it is what was marked).
template <typename T>
void MeasureAlone(Table<T> TLayer::*table, int32_t TLayer::*highest, uint64_t type, int32_t i, const TPt& mouse,
                  char mode, HoverCandidate& c) {
  TLayer& L = LayerModule::Current();
  if (i < 0 || i > LayerWalks::LastSlot(L.*table, L.*highest)) return;
  T& e = SlotTable::Slot(L.*table, i);
  if (IsOfKind(e.Kind, CanbeDeleted) || !L.Visible || !KindShown(type, e.Kind)) return;
  const bool marked = IsOfKind(e.Kind, Selected);
  if constexpr (std::is_same_v<T, TPoint>)
    e.ClosestDistanceSquare(LiveScale(), mouse, i, c.best, c.kind, c.index);
  else
    e.ClosestDistanceSquare(L, LiveScale(), mouse, i, c.best, c.kind, c.index);
  if (marked) e.Kind = SetBit(e.Kind, Selected);
  if constexpr (!std::is_same_v<T, TPoint>)
    if (c.kind == type && c.index == i) Promote(L, e, type, mode, c);
}

// What the screen was last brought to show of the hover: the layer, type and
// slot of the element the last search marked (a type of all bits set:
// nothing).
struct ShownHover {
  uint64_t layer = 0;
  uint64_t type = ~uint64_t{0} - 1;
  int32_t index = -1;
  bool operator==(const ShownHover&) const = default;
};
ShownHover shown;

// Where and on what the last search over the canvas looked (not valid after
// a search off the canvas), and what the last search left as the layer's
// selected object.
struct HoverStamp {
  bool valid = false;
  int32_t x = 0, y = 0;
  TPt shift;
  double zoom = 1.0;
  int32_t width = 0, height = 0;
  uint64_t changes = 0;
  char mode = 'X';
  uint64_t layer = 0;
  uint64_t type = ~uint64_t{0} - 1;
  int32_t index = -1;
};
HoverStamp stamp;

// The marks the search last put on a layer that is no longer the current
// one come off.
void ClearMarksLeftOnAnotherLayer(const TLayer& current) {
  if (shown.layer == 0 || shown.layer == current.Serial) return;
  if (shown.type != ~uint64_t{0} && shown.type != ~uint64_t{0} - 1)
    for (const auto& layer : LayerModule::Layers)
      if (layer && layer->Serial == shown.layer) layer->ResetTag(Selected);
  shown = ShownHover{};
}

// The two walks over what the index lists about the mouse, in the walks'
// order: what lies farther than the best distance at the start of each
// walk could never become the candidate.
void MeasureNear(const HoverIndex& index, const TPt& mouse, char mode, HoverCandidate& c) {
  for (int32_t i : index.NearestPointsNear(mouse, c.best))
    if (!MeasurePoint(i, mouse, c)) break;
  c.best /= 4.0;
  const std::vector<HoverIndex::Near> near = index.CurvesNear(mouse, c.best);
  // The candidates lie apart in memory: the one a few places on is asked
  // for while this one is measured, and the points of the next.
  auto ask = [&](size_t k, bool points) {
    if (k >= near.size() || near[k].least >= c.best) return;
    const TLayer& L = LayerModule::Current();
    const size_t slot = static_cast<size_t>(HoverIndex::SlotOf(near[k].entry));
    auto one = [&](const auto& table) {
      if (points)
        LayerWalks::AskForPoints(table, L.Points, slot);
      else
        LayerWalks::AskFor(table, slot);
    };
    switch (HoverIndex::TableOf(near[k].entry)) {
      case HoverIndex::kSegments:
        one(L.Segments);
        break;
      case HoverIndex::kCircles:
        one(L.Circles);
        break;
      case HoverIndex::kEllipses:
        one(L.Ellipses);
        break;
      case HoverIndex::kBeziers:
        one(L.Beziers);
        break;
      default:
        break;
    }
  };
  constexpr size_t kAhead = 4;
  lastNear = {near.size(), 0};
  for (size_t k = 0; k < near.size(); ++k) {
    ask(k + kAhead, false);
    ask(k + kAhead / 2, true);
    // And the places the index keeps of those a few places on.
    if (k + 2 * kAhead < near.size() && near[k + 2 * kAhead].least < c.best) index.AskFor(near[k + 2 * kAhead].entry);
    const HoverIndex::Entry e = near[k].entry;
    // What lies in parts of the cells no nearer than the best so far, then
    // what its own chords, frame or ring would pass over, is passed over
    // before the element is looked at: most of what lies about the mouse in
    // a dense drawing.
    if (near[k].least >= c.best || index.Rejects(e, mouse, c.best)) continue;
    ++lastNear.measured;
    const int32_t i = HoverIndex::SlotOf(e);
    switch (HoverIndex::TableOf(e)) {
      case HoverIndex::kSegments:
        MeasureSlot(&TLayer::Segments, &TLayer::SegmentsIndex, Segment, i, mouse, mode, c, false);
        break;
      case HoverIndex::kCircles:
        MeasureSlot(&TLayer::Circles, &TLayer::CirclesIndex, Circle, i, mouse, mode, c, false);
        break;
      case HoverIndex::kEllipses:
        MeasureSlot(&TLayer::Ellipses, &TLayer::EllipsesIndex, Ellipse, i, mouse, mode, c, false);
        break;
      case HoverIndex::kBeziers:
        MeasureSlot(&TLayer::Beziers, &TLayer::BeziersIndex, Bezier, i, mouse, mode, c, false);
        break;
      default:
        break;
    }
  }
}

// The layer's selected object names an element the view does not show.
bool NamesAHiddenElement(const TLayer& L) {
  if (!L.SelectedObject) return false;
  const TObject& o = *L.SelectedObject;
  if (o.Type == ~uint64_t{0} || o.Index < 0) return false;
  return ElementHidden(L, o.Type, o.Index);
}

TObject& Handle(const std::unique_ptr<TObject>& h) {
  if (!h) throw NilObjectException("layer without a selected-object handle");
  return *h;
}
}  // namespace

NearSearchCounts CGraphModule::LastNearSearch() { return lastNear; }

HoverCandidate CGraphModule::MeasureListed(const HoverIndex& index, const std::vector<int32_t>& points,
                                           const std::vector<HoverIndex::Entry>& curves, const TPt& mouse, char mode) {
  // What lies no nearer than MoveSelection is never found: the walks start
  // there (a point's squared distance counting a quarter).
  HoverCandidate c;
  c.best = SearchStart();
  for (int32_t i : points) MeasureAlone(&TLayer::Points, &TLayer::PointsIndex, Point, i, mouse, mode, c);
  c.best /= 4.0;
  for (const HoverIndex::Entry e : curves) {
    if (index.Rejects(e, mouse, c.best)) continue;
    const int32_t i = HoverIndex::SlotOf(e);
    switch (HoverIndex::TableOf(e)) {
      case HoverIndex::kSegments:
        MeasureAlone(&TLayer::Segments, &TLayer::SegmentsIndex, Segment, i, mouse, mode, c);
        break;
      case HoverIndex::kCircles:
        MeasureAlone(&TLayer::Circles, &TLayer::CirclesIndex, Circle, i, mouse, mode, c);
        break;
      case HoverIndex::kEllipses:
        MeasureAlone(&TLayer::Ellipses, &TLayer::EllipsesIndex, Ellipse, i, mouse, mode, c);
        break;
      case HoverIndex::kBeziers:
        MeasureAlone(&TLayer::Beziers, &TLayer::BeziersIndex, Bezier, i, mouse, mode, c);
        break;
      default:
        break;
    }
  }
  return c;
}

char CGraphModule::HoverMode(Qt::KeyboardModifiers keys) {
  char mode = 'X';
  if (keys & Qt::AltModifier) mode = 'S';
  if (keys & Qt::ShiftModifier) mode = 'G';
  return mode;
}

void CGraphModule::MeasurePoints(const TPt& mouse, HoverCandidate& c) {
  for (int32_t i = 0; MeasurePoint(i, mouse, c); ++i) {
  }
}

void CGraphModule::MeasureCurves(const TPt& mouse, char mode, HoverCandidate& c) {
  MeasureTable(&TLayer::Segments, &TLayer::SegmentsIndex, Segment, mouse, mode, c);
  MeasureTable(&TLayer::Circles, &TLayer::CirclesIndex, Circle, mouse, mode, c);
  MeasureTable(&TLayer::Ellipses, &TLayer::EllipsesIndex, Ellipse, mouse, mode, c);
  MeasureTable(&TLayer::Beziers, &TLayer::BeziersIndex, Bezier, mouse, mode, c);
}

namespace {
// The slices of the hover index's build behind the moves, from a timer of
// the application's (one slice a round of the loop); none while a zoom is
// painted behind its picture, which leaves the elements half evaluated.
constexpr int64_t kIndexSliceNanoseconds = 6'000'000;

void BuildIndexSlice();

QTimer* IndexBuildTimer() {
  static QTimer* timer = nullptr;
  if (!timer && QCoreApplication::instance()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] { BuildIndexSlice(); });
    QObject::connect(timer, &QObject::destroyed, [] { timer = nullptr; });
  }
  return timer;
}

void BuildIndexSlice() {
  TLayer* L = LayerModule::CurrentLayer;
  HoverIndex& index = HoverIndex::Live();
  // Given up, or for another layer or view: the next search begins anew.
  if (!L || !index.BuildsBehind(*L, LiveScale())) return;
  // Nor inside a dialog's loop (a command may stand half done under it) or
  // while a button is held (a drag moves what it would place).
  const DrawingView* view = LiveDrawingViewOrNull();
  if ((view && view->PaintsBehind()) || !Framework::AtACleanPoint()) {
    if (QTimer* t = IndexBuildTimer()) t->start(40);
    return;
  }
  QElapsedTimer clock;
  clock.start();
  int steps = 0;
  const bool whole =
      index.BuildBehind(*L, [&] { return ++steps % 64 != 0 || clock.nsecsElapsed() < kIndexSliceNanoseconds; });
  if (!whole)
    if (QTimer* t = IndexBuildTimer()) t->start(0);
}
}  // namespace

void CGraphModule::BuildIndexBehind() {
  if (QTimer* t = IndexBuildTimer())
    if (!t->isActive()) t->start(0);
}

double CGraphModule::SearchStart() { return std::min(HoverCandidate{}.best, 4.0 * double(MoveSelection)); }

HoverCandidate CGraphModule::FindNearest(DrawingView& canvas, const TPt& mouse, char mode, bool clearing,
                                         bool measure, double from) {
  HoverCandidate c;
  c.best = from;
  if (HoverIndexOn) {
    HoverIndex& index = HoverIndex::Live();
    TLayer& L = LayerModule::Current();
    // The clearing search of a redraw, where the index owes a build (after
    // a zoom, say), goes without it: the build waits for the next look at a
    // place, so that a zoom shows its redraw sooner and zooms in a row build
    // the index once.
    if (!clearing || index.Fits(L, LiveScale())) {
      if (clearing || !index.BuildsBehindFor(L, LiveScale())) {
        // Brings the index up to date, clears the hover marks and recounts
        // the elements, from what changed since the last move alone.
        index.Follow(L, LiveScale(), canvas);
        MeasureNear(index, mouse, mode, c);
        return c;
      }
      // A large layer's build: made behind the moves, this one measuring
      // every element meanwhile.
      if (!index.BuildsBehind(L, LiveScale())) index.BeginBuildBehind(L, LiveScale());
      BuildIndexBehind();
    } else {
      index.Forget();
    }
  }
  // The search off the canvas finds nothing under the mouse whatever it
  // measures: it takes the marks off and recounts, no element measured (at
  // 100,000 elements a zoom showed its first frame some 20 ms later for the
  // walk).
  if (!measure) {
    LayerModule::Current().ResetTag(Selected);
    canvas.CurLayerStatistics();
    return c;
  }
  MeasurePoints(mouse, c);
  // A point weighs four times less than a line: a line takes over from it
  // only when its squared distance is below a quarter of the point's.
  c.best /= 4.0;
  LayerModule::Current().ResetTag(Selected);
  canvas.CurLayerStatistics();
  MeasureCurves(mouse, mode, c);
  return c;
}

bool CGraphModule::HoverIsCurrentAt(const DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys) {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L || !L->SelectedObject) return true;
  // An element named by other means than the search (a command that chose
  // it) is left as it is.
  const TObject& o = *L->SelectedObject;
  // What is no longer shown is no longer under the mouse.
  if (NamesAHiddenElement(*L)) return false;
  if (stamp.layer != L->Serial || stamp.type != o.Type || stamp.index != o.Index) return true;
  return stamp.valid && stamp.x == x && stamp.y == y && stamp.shift == canvas.Shift && stamp.zoom == canvas.Zoom &&
         stamp.width == canvas.CSActualRect.Width() && stamp.height == canvas.CSActualRect.Height() &&
         stamp.changes == LayerModule::DrawingChanges && stamp.mode == HoverMode(keys);
}

bool CGraphModule::DropHiddenHover() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L || !NamesAHiddenElement(*L)) return false;
  const TObject& o = *L->SelectedObject;
  UnmarkElement(o.Type, o.Index);
  MarkSelectedAndShowData(o.Type, o.Index, false);
  HoverFoundUnderMouse = false;
  stamp.valid = false;
  ForgetReach();
  // The screen showed no mark of it: it shows none now either.
  shown = ShownHover{L->Serial, ~uint64_t{0}, -1};
  return true;
}

void CGraphModule::HoverStaysCurrent() { stamp.changes = LayerModule::DrawingChanges; }

namespace {
// A move at control pixel (x, y) that stays where the last search over the
// canvas looked finds what that search found, as the screen shows it
// marked: what a search leaves that follows the mouse (where it looked,
// the position line, the rubber line) is brought up to date, and the
// search, the marking and the repair it would make are passed over. False,
// with nothing done, when a search is to be made.
bool StaysOnTheSame(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys) {
  TLayer& L = LayerModule::Current();
  if (SelectionRectIsOn || stamp.layer != L.Serial || !L.SelectedObject || !L.LastSelectedObject)
    return false;
  const TObject& now = *L.SelectedObject;
  if (stamp.type != now.Type || stamp.index != now.Index || !(ShownHover{L.Serial, now.Type, now.Index} == shown) ||
      now.Type != L.LastSelectedObject->Type)
    return false;
  const TPt shift = LiveDrawingView().Shift;
  const TPt mouse(x + shift.x, y + shift.y);
  if (!FindsTheSame(canvas, mouse, HoverMode(keys))) return false;
  // Described again as found: its description reads the element as it is.
  if (HoverFoundUnderMouse) DescribeSelectedAgain();
  LastMouseDownPosInWindow = mouse;
  LastMouseDownPosInDrawing = mouse;
  canvas.DragIsOn = false;
  ShowStatistics(x, y);
  ShowRubberLine(true);
  HoverSearchedX = x;
  HoverSearchedY = y;
  HoverSearchedChanges = LayerModule::DrawingChanges;
  stamp.x = x;
  stamp.y = y;
  return true;
}

// The search of SearchSelectedElement; `meanwhile`: made while the backdrop
// is painted behind the picture shown (SearchWhilePaintedBehind).
void SearchUnderMouse(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys, bool meanwhile) {
  if (DontSearchForTheMoment || LayerModule::AnimationIsLaunched) return;
  const bool clearing = x < 0 || y < 0;
  const bool looked = stamp.valid;
  stamp.valid = false;
  // The search reads the evaluation of the view, which the painting behind
  // the picture shown may not have done yet (the search made meanwhile is
  // made once it has).
  if (!meanwhile) canvas.FinishPaintingBehind();
  // A move that stays by what the last look found finds it again.
  if (!clearing && !meanwhile && looked && StaysOnTheSame(canvas, x, y, keys)) {
    stamp.valid = true;
    return;
  }
  ForgetReach();
  PPArgExist = false;
  const TPt shift = LiveDrawingView().Shift;
  LastMouseDownPosInWindow = TPt(x + shift.x, y + shift.y);
  LastMouseDownPosInDrawing = TPt(x + shift.x, y + shift.y);
  const TPt mouse = LastMouseDownPosInDrawing;

  ClearMarksLeftOnAnotherLayer(LayerModule::Current());
  // The clearing search (outside the canvas) is no look at a place; nor,
  // for the index, the search made meanwhile: it measures every element
  // rather than build the index for the new view on the event loop, and the
  // search made again once the picture is whole builds it.
  // It looks no farther than what it may find: in a crowded drawing most of
  // what lies about the mouse is passed over without a look.
  const HoverCandidate c = FindNearest(canvas, mouse, HoverMode(keys), clearing || meanwhile, !clearing, SearchStart());

  // What lies just outside the view's corner is not under the mouse.
  const bool found = !clearing && c.best < static_cast<double>(MoveSelection);
  MarkSelectedAndShowData(c.kind, c.index, found);
  HoverFoundUnderMouse = found;
  canvas.DragIsOn = false;
  {
    // Off the canvas the position line keeps the mouse's last place on it.
    const QString position = HintPathText;
    ShowStatistics(x, y);
    if (clearing) HintPathText = position;
  }

  if (meanwhile) {
    // The painting under way paints the drawing as it stood when it began,
    // no element marked: the marks come off again, to be put back and
    // shown by the search made once the picture is whole. What the search
    // found stays named, described and in the position line.
    TLayer& L = LayerModule::Current();
    L.ResetTag(Selected);
    PPArgExist = false;
    ShowRubberLine(true);
    // Not yet a search the commands may take as current.
    stamp.layer = L.Serial;
    stamp.type = Handle(L.SelectedObject).Type;
    stamp.index = Handle(L.SelectedObject).Index;
    return;
  }

  // The drawing is shown anew when the element marked changed, within one
  // type too: the screen shows the mark of the element the commands act on.
  TLayer& L = LayerModule::Current();
  const TObject& now = Handle(L.SelectedObject);
  const ShownHover marked{L.Serial, now.Type, now.Index};
  if (!(marked == shown) || now.Type != Handle(L.LastSelectedObject).Type) {
    EraseSelectionBand();
    canvas.BackdropDrawed = false;
    canvas.Draw(true);
    TLayer& after = LayerModule::Current();
    Handle(after.LastSelectedObject).Type = Handle(after.SelectedObject).Type;
    shown = ShownHover{after.Serial, Handle(after.SelectedObject).Type, Handle(after.SelectedObject).Index};
  }

  ShowRubberLine(true);
  // The clearing search (outside the canvas) is no look at a place.
  if (!clearing) {
    HoverSearchedX = x;
    HoverSearchedY = y;
    HoverSearchedChanges = LayerModule::DrawingChanges;
    stamp.valid = true;
    stamp.x = x;
    stamp.y = y;
    stamp.shift = canvas.Shift;
    stamp.zoom = canvas.Zoom;
    stamp.width = canvas.CSActualRect.Width();
    stamp.height = canvas.CSActualRect.Height();
    stamp.changes = LayerModule::DrawingChanges;
    stamp.mode = HoverMode(keys);
  }
  const TLayer& at = LayerModule::Current();
  stamp.layer = at.Serial;
  stamp.type = Handle(at.SelectedObject).Type;
  stamp.index = Handle(at.SelectedObject).Index;
  // What the next moves about here would find.
  if (!clearing) KeepReach(canvas, mouse, HoverMode(keys));
}
}  // namespace

void CGraphModule::SearchSelectedElement(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys) {
  SearchUnderMouse(canvas, x, y, keys, false);
}

void CGraphModule::SearchWhilePaintedBehind(DrawingView& canvas, int32_t x, int32_t y, Qt::KeyboardModifiers keys) {
  SearchUnderMouse(canvas, x, y, keys, true);
}
