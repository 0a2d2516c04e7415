// The still pictures of a drag prepared at the press, before the first move
// (see DisplayList.h, DragPictures.h): what the drag is expected to move,
// and the painting of the pictures in the event loop's idle rounds, a slice
// a round, so that an input arriving meanwhile waits for one slice.
#include "render/DisplayList.h"

#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "model/constructions/ConstructionGraph.h"
#include "model/editing/TGroup.h"
#include "model/pictures/TPicture.h"
#include "model/elements/TSegment.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "render/DisplayKeys.h"
#include "render/DisplayListState.h"
#include "render/DragPictures.h"
#include "render/DrawingView.h"
#include "render/DrawnFrom.h"
#include "render/JournalSupport.h"
#include "render/ToolProgress.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

using namespace CGraphModule;

namespace DisplayList {
namespace {
// A round of the loop paints for about this long.
constexpr int64_t kAheadSliceNanoseconds = 8'000'000;

// What the press asked for, until the first round works out what moves.
struct Asked {
  bool on = false;
  uint64_t layer = 0;  // the serial of the current layer at the press
  uint64_t type = 0;
  int32_t slot = -1;
  uint64_t view = 0;
  int waits = 0;  // rounds the view could not be painted from
};
// While the view cannot be painted from (what the press changed is not
// repaired yet), it is looked at again in a while, a few times.
constexpr int kMostWaits = 20;
constexpr int kWaitMilliseconds = 5;
Asked& TheAsk() {
  static Asked a;
  return a;
}
size_t aheadRounds = 0;

// Whether the live view may be painted ahead now: its backdrop up to date
// for the view the record was made for, nothing painted behind it, no drag
// on yet, no animation running, the journals trusted. What the journals
// mark since the last repair is found by the first step's: the pictures
// serve it only if that is what the drag moves.
DrawingView* PaintableAhead(const detail::State& s) {
  DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas || !canvas->CanvasCreated || canvas->PaintsBehind() || canvas->DragIsOn || !canvas->BackdropDrawed)
    return nullptr;
  if (!s.valid || s.recording || !s.trusted || s.view == 0 || s.freed != SlotFreeing::Epoch || DrawingSuspended > 0 ||
      !IncrementalRedraw::On() || LayerModule::AnimationIsLaunched || !LayerModule::CurrentLayer)
    return nullptr;
  if (canvas->BackdropGraphics().FrameIsOpen() || DisplayKeys::OfView() != s.view) return nullptr;
  return canvas;
}

// Whether a visible layer shows a picture's stand-in while a drag is on (a
// selected segment with a picture): its drawing changes when the drag
// begins.
bool ShowsAStandIn() {
  bool shows = false;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    if (shows || !L.Visible) return;
    for (int32_t i = 0, last = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); i <= last && !shows; ++i) {
      const TSegment* s = L.Segments[static_cast<size_t>(i)].get();
      shows = s && !IsOfKind(s->Kind, CanbeDeleted) && IsOfKind(s->Kind, Selected) && s->SegPicture &&
              s->SegPicture->Pix;
    }
  });
  return shows;
}

// The items of the layer at `order` (`L`, whose record is `rec` and whose
// entries `links` says are drawn from which slots) that a drag of element
// (type, slot) changes: the element (a group's members), the points it is
// drawn from, the entries drawn from any of these, the points that those
// of them which are arcs place at their ends (and what is drawn from
// those), those points themselves, and the tool handle when it is drawn
// from one of them. False when that cannot be told from the drawing order
// alone: a construction reads or places any of it.
bool ExpectedToMove(TLayer& L, int32_t order, const Record& rec, const DrawnFrom& links, uint64_t type,
                    int32_t slot, std::vector<Place>& out) {
  std::vector<int32_t> points;
  std::vector<std::pair<uint64_t, int32_t>> elements;
  const auto element = [&](uint64_t t, int32_t i) {
    elements.emplace_back(GetKind(t), i);
    ChangeMarks::ForEachPart(
        L, t, i, [&](int32_t p) { points.push_back(p); },
        [&](uint64_t mt, int32_t ms) { elements.emplace_back(GetKind(mt), ms); });
  };
  if (type == Point) {
    points.push_back(slot);
  } else if (type == Group) {
    if (!LayerWalks::IsLive(L.Groups, slot)) return false;
    const TGroup& g = SlotTable::Slot(L.Groups, slot);
    for (int32_t k = 0; k < g.NbrElementsInGroup && static_cast<size_t>(k) < g.ElementIndex.size() &&
                        static_cast<size_t>(k) < g.ElementKind.size();
         ++k) {
      const uint64_t t = g.ElementKind[static_cast<size_t>(k)];
      const int32_t i = g.ElementIndex[static_cast<size_t>(k)];
      if (t == Point)
        points.push_back(i);
      else if (t != Group)
        element(t, i);
    }
  } else {
    element(type, slot);
  }
  const size_t pointCount = rec.points.size();
  std::vector<char> pointSeen(pointCount, 0), entrySeen(rec.entries.size(), 0);
  std::vector<size_t> entries;
  const auto entry = [&](size_t place) {
    if (place < entrySeen.size() && !entrySeen[place]) {
      entrySeen[place] = 1;
      entries.push_back(place);
    }
  };
  for (const auto& [t, i] : elements) links.UsersOf(t, i, entry);
  std::vector<int32_t> todo = points;
  points.clear();
  size_t walked = 0;
  while (!todo.empty() || walked < entries.size()) {
    for (const int32_t p : todo) {
      if (p < 0 || static_cast<size_t>(p) >= pointCount || pointSeen[static_cast<size_t>(p)]) continue;
      pointSeen[static_cast<size_t>(p)] = 1;
      points.push_back(p);
      links.UsersOfPoint(p, entry);
    }
    todo.clear();
    // An arc drawn anew places its connection point at its end.
    for (; walked < entries.size(); ++walked) {
      const size_t place = entries[walked];
      if (place >= L.DrawingOrderList.size() || !L.DrawingOrderList[place]) return false;
      const int32_t connection = DrawnFrom::ConnectionOf(L, *L.DrawingOrderList[place]);
      if (connection >= 0) todo.push_back(connection);
    }
  }
  if (L.NBrFunctions > 0 || !L.Functions.empty()) {
    const ConstructionGraph& graph = ConstructionGraph::Of(L);
    if (graph.Stale(L)) return false;
    for (const int32_t p : points)
      if (!graph.ReadersOfPoint(p).empty() || graph.ProducerOfPoint(p) >= 0) return false;
    for (const size_t place : entries) {
      const TDrawingOrder& d = *L.DrawingOrderList[place];
      if (!graph.ReadersOfElement(GetKind(d.Type), d.Index).empty()) return false;
      if (GetKind(d.Type) == Segment && graph.ProducerOfSegment(d.Index) >= 0) return false;
    }
  }
  for (const size_t place : entries) out.push_back(Place{order, 0, place});
  bool handle = false;
  for (const int32_t p : points) {
    out.push_back(Place{order, 1, static_cast<size_t>(p)});
    handle = handle || p == Origine || p == Tendeur1;
  }
  if (handle) out.push_back(Place{order, 2, 0});
  return !out.empty();
}

// Works out what the drag asked for moves and begins its pictures; false
// when they cannot be prepared.
bool BeginAhead(DrawingView& canvas) {
  detail::State& s = detail::S();
  Asked& ask = TheAsk();
  ask.on = false;
  if (ask.view != s.view || ShowsAStandIn()) return false;
  TLayer* layer = nullptr;
  int32_t order = -1;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (L.Serial == ask.layer) {
      layer = &L;
      order = k;
    }
  });
  if (!layer || !layer->Visible || layer != LayerModule::CurrentLayer || order < 0 ||
      static_cast<size_t>(order) >= s.layers.size())
    return false;
  TLayer& L = *layer;
  const Record& rec = s.layers[static_cast<size_t>(order)];
  if (rec.serial != L.Serial || rec.entries.size() != L.DrawingOrderList.size() ||
      rec.points.size() != static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1))
    return false;
  s.links.resize(s.layers.size());
  DrawnFrom& links = s.links[static_cast<size_t>(order)];
  if (!links.Valid(L) && !links.Build(L)) return false;
  std::vector<Place> moving;
  try {
    if (!ExpectedToMove(L, order, rec, links, ask.type, ask.slot, moving)) return false;
  } catch (const std::exception&) {
    return false;
  }
  return DragPictures::Prepare({canvas, canvas.BackdropGraphics(), s.layers, std::move(moving)});
}

// One round: the moving items worked out (the first round), then the
// pictures painted for about a slice. True when something is left.
enum class Round { Done, Again, Wait };
Round AheadRound() {
  detail::State& s = detail::S();
  DrawingView* canvas = PaintableAhead(s);
  // What the press changed (the hover's mark) is repaired first: the
  // pictures begin from the backdrop that shows it.
  Asked& ask = TheAsk();
  if (!canvas && ask.on) {
    const DrawingView* live = LiveDrawingViewOrNull();
    if (live && !live->DragIsOn && ++ask.waits <= kMostWaits) return Round::Wait;
    ask.on = false;
    return Round::Done;
  }
  if (!canvas) {
    DragPictures::DropPrepared();
    return Round::Done;
  }
  ++aheadRounds;
  if (ask.on) {
    const bool begun = BeginAhead(*canvas);
      if (!begun) {
      DragPictures::DropPrepared();
      return Round::Done;
    }
  }
  return DragPictures::PrepareSome(*canvas, canvas->BackdropGraphics(), s.layers, kAheadSliceNanoseconds)
             ? Round::Again
             : Round::Done;
}

// Runs the rounds from a timer of no delay, while anything is left.
class AheadPainter : public QObject {
public:
  AheadPainter() : QObject(QCoreApplication::instance()) {}
  void Schedule(int milliseconds = 0) {
    if (timer_ == 0) timer_ = startTimer(milliseconds, milliseconds == 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
  }
  void Stop() {
    if (timer_ != 0) killTimer(timer_);
    timer_ = 0;
  }

protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_) return QObject::timerEvent(event);
    killTimer(timer_);
    timer_ = 0;
    switch (AheadRound()) {
      case Round::Again: Schedule(); break;
      case Round::Wait: Schedule(kWaitMilliseconds); break;
      case Round::Done: break;
    }
  }

private:
  int timer_ = 0;
};

AheadPainter* TheAheadPainter() {
  static QPointer<AheadPainter> painter;
  if (!painter && QCoreApplication::instance()) painter = new AheadPainter;
  return painter;
}
}  // namespace

void PrepareDrag(uint64_t type, int32_t slot) {
  DropDragPreparation();
  // QUILLORA_DRAG_AHEAD=0 prepares nothing: each drag's pictures begin at
  // its second step, as a drag that moves at once finds them.
  static const bool ahead = qEnvironmentVariable("QUILLORA_DRAG_AHEAD") != QLatin1String("0");
  if (!ahead) return;
  const detail::State& s = detail::S();
  if (!LayerModule::CurrentLayer) return;
  TheAsk() = Asked{true, LayerModule::CurrentLayer->Serial, type, slot, s.view};
  if (AheadPainter* painter = TheAheadPainter()) painter->Schedule();
}

void DropDragPreparation() {
  TheAsk().on = false;
  DragPictures::DropPrepared();
  if (AheadPainter* painter = TheAheadPainter()) painter->Stop();
}

bool DragPreparing() { return TheAsk().on || DragPictures::Preparing(); }

bool DragPreparedWhole() { return DragPictures::PreparedWhole(); }

size_t DragPreparationRounds() { return aheadRounds; }
}  // namespace DisplayList
