#include "render/DisplayList.h"

#include "render/DrawingView.h"
#include "render/ToolProgress.h"
#include "geometry/SlotKind.h"
#include "render/BeforeDrag.h"
#include "render/DisplayKeys.h"
#include "model/style/CurrentStyle.h"
#include "render/DisplayListRepair.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/DragPictures.h"
#include "render/DrawnFrom.h"
#include "render/EntriesApart.h"
#include "render/JournalSupport.h"
#include "render/MarkOverlay.h"

#include <QPainter>
#include "render/ScrollMargin.h"
#include "model/PaintContext.h"
#include "model/elements/TPoint.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <exception>
#include <utility>

using namespace CGraphModule;

namespace DisplayList {

namespace {
uint64_t HandleKey(const TLayer& L) {
  DisplayKeys::Hasher h;
  h.Add(static_cast<int32_t>(QorCanvasMode));
  h.Add(BezierState);
  h.Add(L.Name == BezierLayerName);
  for (int32_t i : {Origine, Tendeur1}) {
    if (!LayerWalks::IsLive(L.Points, i)) continue;
    h.Add(i);
    h.Add(L.PointAt(i).PP.xx);
    h.Add(L.PointAt(i).PP.yy);
  }
  return h.Value();
}
}  // namespace

namespace detail {
State& S() {
  static State s;
  return s;
}

bool DragIsOn() {
  const DrawingView* live = LiveDrawingViewOrNull();
  return live && live->DragIsOn;
}

State::MarkPlace MarkPlaceNow(const State& s, uint64_t layer, uint64_t type, int32_t slot) {
  return State::MarkPlace{s.view, s.backdrop, DragIsOn(), layer, type, slot};
}

Graphics* LiveGraphics() {
  DrawingView* live = LiveDrawingViewOrNull();
  if (!live) return nullptr;
  return &live->BackdropGraphics();
}

DisplayKeys::Split HandleKeys(const TLayer& L) { return {HandleKey(L), 0}; }
}  // namespace detail

using detail::DragIsOn;
using detail::FollowScroll;
using detail::HandleKeys;
using detail::LiveGraphics;
using detail::Repair;
using detail::S;
using detail::State;

namespace {
QRegion& PaintedSince() {
  static QRegion painted;
  return painted;
}

Record* RecordOf(const TLayer& L) {
  State& s = S();
  if (!s.recording) return nullptr;
  for (Record& r : s.layers)
    if (r.serial == L.Serial) return &r;
  return nullptr;
}
}  // namespace

void Invalidate() {
  State& s = S();
  s.valid = false;
  s.trusted = false;
  s.recording = false;
  s.layers.clear();
  s.marks.clear();
  s.keptItems.clear();
  s.shownMark.reset();
  s.stayingOver = false;
  detail::DropPixelsBefore(s);
  DragPictures::Forget();
  DropDragPreparation();
  detail::ForgetBeforeDrag();
  detail::DropMargin();
}

size_t GiveBackSpare() {
  State& s = S();
  size_t bytes = 0;
  for (const detail::Ahead& a : s.ahead)
    bytes += (a.entries.capacity() + a.points.capacity()) * sizeof(DisplayKeys::Split);
  std::vector<detail::Ahead>().swap(s.ahead);
  return bytes;
}

void DropPicturesAside() {
  State& s = S();
  PictureMemory::LetGo(s.aside);
  PictureMemory::LetGo(s.markAhead);
  PictureMemory::LetGo(s.pixelsBefore.picture);
  detail::DropPixelsBefore(s);
}

void BeginFullRedraw() {
  State& s = S();
  // After a scroll alone every element is drawn where it was, moved by the
  // scroll: the ones that then lie outside the backdrop need not be drawn.
  const uint64_t unscrolled = DisplayKeys::OfView(false);
  s.scrolled = s.valid && unscrolled != 0 && unscrolled == s.unscrolled;
  s.before.clear();
  // Otherwise the records' room goes to the new records of the same layers:
  // freed, the items of 100,000 elements came back on as many fresh pages.
  std::vector<Record> room;
  if (s.scrolled) {
    const TPt shift = LiveDrawingView().Shift;
    s.moved = QPoint(s.shift.x - shift.x, s.shift.y - shift.y);
    s.before = std::move(s.layers);
  } else {
    room = std::move(s.layers);
  }
  Invalidate();
  detail::ForgetOwed();
  s.unscrolled = unscrolled;
  if (DrawingView* live = LiveDrawingViewOrNull()) {
    s.shift = live->Shift;
    s.backdrop = live->Backdrop().cacheKey();
  }
  // The backdrop is painted anew from here on.
  if (Graphics* g = LiveGraphics()) g->TakeStray();
  s.view = DisplayKeys::OfView();
  s.outlinesHighlighted = CGraphModule::ArrowTest;
  s.lastDamage = QRegion();
  s.repaired = false;
  if (DrawingView* live = LiveDrawingViewOrNull())
    PaintedSince() += QRect(QPoint(0, 0), live->Backdrop().deviceIndependentSize().toSize());
  if (s.view == 0) return;
  s.recording = true;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    Record r;
    r.serial = L.Serial;
    // A hidden layer draws nothing and so is complete as it is.
    r.complete = !L.Visible;
    for (Record& was : room)
      if (was.serial == L.Serial) {
        r.entries = std::move(was.entries);
        r.entries.clear();
        r.points = std::move(was.points);
        r.points.clear();
        break;
      }
    s.layers.push_back(std::move(r));
  });
}

void EndFullRedraw(bool complete) {
  State& s = S();
  s.before.clear();
  s.scrolled = false;
  // Which entries are drawn from which slots is of the drawing, not of the
  // view: a layer's is kept while what its journal lists leaves it holding
  // (after a zoom, the next repair finds it whole: built anew it took some
  // 50 ms at 100,000 elements, at the first notch after the zoom). A hidden
  // layer keeps its journal, and is looked at once shown.
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (L.Visible && static_cast<size_t>(k) < s.links.size()) s.links[static_cast<size_t>(k)].HoldsThrough(L);
  });
  // The backdrop shows every layer as it is now.
  ClearJournals();
  s.dragIsOn = DragIsOn();
  s.freed = SlotFreeing::Epoch;
  if (!s.recording) return;
  s.recording = false;
  bool all = complete;
  for (const Record& r : s.layers) all = all && r.complete;
  Graphics* g = LiveGraphics();
  // What the redraw itself painted outside the elements (the partner point)
  // is whatever is left over.
  s.partner = g ? g->TakeStray() : QRect();
  s.valid = all && g && DisplayKeys::OfView() == s.view;
  s.trusted = s.valid;
  if (!s.valid) s.layers.clear();
  if (s.valid) detail::ScheduleMargin();
}

void ShowStayingMarksOverSoon() {
  S().stayingOver = true;
  // Once the release's picture is shown and what the user did right after
  // it answered.
  constexpr int kAfterRelease = 60;
  QTimer::singleShot(kAfterRelease, [] {
    State& s = S();
    if (!s.stayingOver) return;
    // A drag begun since, a view painted behind or a record that no longer
    // holds (the drawing is then drawn anew whole when next shown) leaves
    // the marks as they are.
    DrawingView* live = LiveDrawingViewOrNull();
    if (live && !live->DragIsOn && !live->PaintsBehind() && s.valid && !s.recording) live->Draw(true);
    s.stayingOver = false;
  });
}

bool RedrawChanged() {
  State& s = S();
  // Still pictures prepared at a press serve the repair that begins the
  // drag alone: any other finds the drawing or the view changed since.
  if (!DragIsOn() || s.dragIsOn) DragPictures::DropPrepared();
  if (!s.valid || s.recording || !LayerModule::CurrentLayer || DrawingSuspended > 0) return false;
  DrawingView& canvas = LiveDrawingView();
  if (canvas.BackdropGraphics().FrameIsOpen()) return false;
  QRegion exposed;
  const bool scrolled = DisplayKeys::OfView() != s.view;
  std::vector<MarkOverlay> remark;
  if (scrolled && !FollowScroll(canvas, s, exposed, remark)) return false;
  Repair repair(canvas, s);
  repair.Expose(exposed);
  // What a scroll left owed that the margin could not fill, and all of it
  // once a drag or the animations need the backdrop whole.
  repair.ExposeOwed(detail::TakeOwedForRepair(canvas, DragIsOn() || LayerModule::AnimationIsLaunched));
  if (scrolled) repair.FollowsScroll();
  // After a drag painted from its still pictures, the moving items' pixels.
  const QRect shown(QPoint(0, 0), canvas.Backdrop().deviceIndependentSize().toSize());
  repair.Expose(DragPictures::TakeOwed(DragIsOn(), shown));
  QElapsedTimer finding;
  finding.start();
  try {
    if (!repair.FindChanges()) {
      Invalidate();
      return false;
    }
  } catch (const std::exception&) {
    Invalidate();
    return false;
  }
  s.lastFinding = finding.nsecsElapsed();
  repair.MarkAgain(remark);
  // What the journals said is known now. Painting may still move a point
  // (an arc drawn again places its connection point): that mark is kept
  // for the next redraw.
  ClearJournals();
  s.freed = SlotFreeing::Epoch;
  bool marksOnly = false;
  try {
    marksOnly = repair.ShowMarksOnly();
    if (!marksOnly && !repair.PaintFromStillPictures()) repair.Paint();
  } catch (...) {
    Invalidate();
    throw;
  }
  // The pixels kept from before a change of shape serve the repair right
  // after it alone; hover marks shown over the backdrop and taken off it
  // between the two leave the backdrop beneath them as it was (the mouse,
  // still where the element deleted was, marks what lay beneath it).
  if (!repair.KeptOrPutBackPixels() && (scrolled || (!marksOnly && !s.lastDamage.isEmpty())))
    detail::DropPixelsBefore(s);
  // The margin's tiles that the repair's damage reaches no longer hold the
  // drawing. Marks shown over the backdrop change nothing beneath them,
  // which is what the tiles hold. Those tiles are kept with the pixels kept
  // from before the repair, and the repair that copies those back holds them
  // again.
  detail::DamageMargin(repair.Reach(!marksOnly), s.pixelsBefore.picture.isNull() ? 0 : s.pixelsBefore.number,
                       repair.PixelsPutBackNumber());
  if (!marksOnly) detail::OwedPainted(canvas, s.lastDamage);
  repair.Commit();
  detail::AfterRepair(s, repair.Rebuilt());
  PaintedSince() += s.lastDamage;
  s.trusted = true;
  s.repaired = true;
  // Every pixel moved with a scroll (or went to a new backdrop); the damage
  // is what was painted anew.
  s.followedScroll = scrolled;
  canvas.BackdropGraphics().TakeStray();
  for (const Record& r : s.layers)
    if (!r.complete) s.valid = false;
  if (s.valid) detail::ScheduleMargin();
  return true;
}

bool detail::BuildLinksWhileIdle(State& s) {
  if (!s.valid || s.recording || !s.trusted) return false;
  s.links.resize(s.layers.size());
  bool built = false;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    const auto at = static_cast<size_t>(k);
    if (built || !L.Visible || at >= s.layers.size() || s.layers[at].serial != L.Serial || L.Changes.Everything() ||
        L.Changes.StructureChanged() || L.Changes.EntriesWentOut().on)
      return;
    DrawnFrom& links = s.links[at];
    if (!links.Valid(L)) built = links.Build(L);
  });
  return built;
}

QRegion LastDamage() { return S().lastDamage; }

QRegion TakePaintedSinceLastTaken() { return std::exchange(PaintedSince(), QRegion()); }

bool LastRepairTrustedJournals() { return S().repaired && S().lastTrusted; }

size_t LastNumbersWorkedOut() { return S().lastNumbers; }

size_t LastEvaluationsPassedOver() { return S().repaired ? S().lastPassedOver : 0; }

void ForgetEvaluations() {
  for (Record& r : S().layers)
    for (Entry& e : r.entries) e.evaluated = false;
  for (Record& r : S().before)
    for (Entry& e : r.entries) e.evaluated = false;
}

int64_t LastFindingNanoseconds() { return S().lastFinding; }

void TrustJournals(bool on) { S().mayTrust = on; }

bool LastRedrawRepaired() { return S().repaired; }

bool LastRepairFollowedAScroll() { return S().repaired && S().followedScroll; }

QRegion MarksShownOver() {
  QRegion area;
  for (const MarkOverlay& overlay : S().marks) area += overlay.area;
  return area;
}

void PutBackUnderMarksShownOver(QImage& picture) {
  const std::vector<MarkOverlay>& marks = S().marks;
  if (marks.empty() || picture.isNull()) return;
  QPainter p(&picture);
  RestoreAll(marks, p);
}

namespace {
// Empties `v` and gives it room for `n` items, letting go of room well
// beyond that.
template <typename V>
void ReserveExactly(V& v, size_t n) {
  v.clear();
  if (v.capacity() > n + n / 4) V().swap(v);
  v.reserve(n);
}
}  // namespace

LayerRecorder::LayerRecorder(const TLayer& layer, const PaintContext& ctx) : layer_(layer) {
  // Only a drawing into the live backdrop describes it.
  if (!ctx.Records || &ctx.G != LiveGraphics()) return;
  record_ = RecordOf(layer);
  if (!record_) return;
  graphics_ = &ctx.G;
  GraphicsPieces::Keep(*graphics_, true);
  // Room for one item a drawing-order entry and a point slot, and no more:
  // grown by doubling, the records of a large drawing held megabytes they
  // never used.
  ReserveExactly(record_->entries, layer.DrawingOrderList.size());
  ReserveExactly(record_->points, static_cast<size_t>(LayerWalks::LastSlot(layer.Points, layer.PointsIndex) + 1));
  State& s = S();
  if (!s.scrolled) return;
  for (const Record& r : s.before)
    if (r.serial == layer.Serial && r.complete) before_ = &r;
  const QSizeF size = LiveDrawingView().Backdrop().deviceIndependentSize();
  shown_ = QRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
}

bool LayerRecorder::SkipEntry(size_t k, const TDrawingOrder& entry) {
  if (!before_ || k >= before_->entries.size()) return false;
  const Entry& was = before_->entries[k];
  if (was.type != entry.Type || was.index != entry.Index) return false;
  // What will be drawn anyway needs no key here: EndEntry takes it.
  const QRect frame = was.item.frame.translated(S().moved);
  if (frame.intersects(shown_)) return false;
  const DisplayKeys::Split keys = DisplayKeys::OfElementSplit(layer_, entry.Type, entry.Index);
  if (!was.item.SameDrawing(keys)) return false;
  record_->entries.push_back(Entry{entry.Type, entry.Index, true, {keys.key, keys.marks, frame, {}, {}}});
  return true;
}

bool LayerRecorder::SkipPoint(int32_t slot) {
  if (!before_ || static_cast<size_t>(slot) >= before_->points.size()) return false;
  const Item& was = before_->points[static_cast<size_t>(slot)];
  const QRect frame = was.frame.translated(S().moved);
  if (frame.intersects(shown_)) return false;
  const DisplayKeys::Split keys = DisplayKeys::OfPointSplit(*layer_.Points[static_cast<size_t>(slot)]);
  if (!was.SameDrawing(keys)) return false;
  record_->points.push_back(Item{keys.key, keys.marks, frame, {}, {}});
  return true;
}

void LayerRecorder::BeginItem() {
  if (record_) graphics_->OpenFrame(false);
}

void LayerRecorder::EndEntry(const TDrawingOrder& entry) {
  if (!record_) return;
  record_->entries.push_back(
      Entry{entry.Type, entry.Index, true,
            Closed(*graphics_, DisplayKeys::OfElementSplit(layer_, entry.Type, entry.Index))});
}

void LayerRecorder::EndPoint(int32_t slot) {
  if (!record_) return;
  record_->points.push_back(
      Closed(*graphics_, DisplayKeys::OfPointSplit(*layer_.Points[static_cast<size_t>(slot)])));
}

void LayerRecorder::EndToolHandle() {
  if (!record_) return;
  record_->handle = Closed(*graphics_, HandleKeys(layer_));
  record_->complete = true;
}
}  // namespace DisplayList
