// Painting the whole drawing: background, layers in layer order, frames and
// the partner point of a hovered construction argument. Each layer is drawn
// through a paint context of its own; the current layer stays as it is.
#include "model/GraphModuleDefaults.h"
#include "render/HoverState.h"
#include "render/DrawingView.h"
#include "model/ViewSwitches.h"
#include "model/elements/ExtremaFrame.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "render/DisplayList.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "render/BackgroundPicture.h"
#include "platform/Framework.h"
#include "colours/DisplayColours.h"
#include "render/LayersPainting.h"
#include "render/PaintingBehind.h"
#include "model/PaintContext.h"

#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

using namespace CGraphModule;

namespace {
// The point of element i of `table` at the parameter its hover test found.
template <typename T>
TPtDbl AtItsArgument(TLayer& L, const Table<T>& table, int32_t i) {
  T& e = SlotTable::Slot(table, i);
  return e.Evaluate(L, e.TArg);
}

// Fills the whole backdrop with the canvas's background colour.
void EraseBackdrop(DrawingView& canvas) {
  Graphics& g = canvas.BackdropGraphics();
  g.ForeColor = canvas.BackgroundColor;
  const QSizeF size = canvas.Backdrop().deviceIndependentSize();
  g.FillRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
}
}  // namespace

void LayerModule::DrawPartnerPoint() {
  TLayer& L = LayerModule::Current();
  if (!PPArgExist || !L.Visible || !ShowCompagnonPoint) return;
  try {
    switch (ArgKind) {
      case Segment: PPArg = AtItsArgument(L, L.Segments, ArgIndex); break;
      case Circle: PPArg = AtItsArgument(L, L.Circles, ArgIndex); break;
      case Ellipse: PPArg = AtItsArgument(L, L.Ellipses, ArgIndex); break;
      case Bezier: PPArg = AtItsArgument(L, L.Beziers, ArgIndex); break;
      default: return;
    }
    DrawingView& c = LiveDrawingView();
    const TPt p = PPArg.Scale(c.Scale.at(0)) - c.Shift;
    Graphics& g = c.BackdropGraphics();
    g.ForeColor = QColor(0, 0, 255);
    g.FillOval(ToInt32(p.x - MarkerSize / 2.0), ToInt32(p.y - MarkerSize / 2.0), MarkerSize, MarkerSize);
  } catch (const FrameworkException&) {
    // The candidate no longer names an element: no marker this time.
  }
}

void LayerModule::DrawLayers(DrawingView& canvas) {
  BeginDrawLayers(canvas);
  const bool complete = PaintLayers(canvas, canvas.BackdropGraphics());
  EndDrawLayers(complete);
}

void LayerModule::BeginDrawLayers(DrawingView& canvas) {
  if (BackGroundPicture)
    ScalePictureToCanvas(*BackGroundPicture);
  else
    EraseBackdrop(canvas);
  DisplayList::BeginFullRedraw();
}

void LayerModule::EndDrawLayers(bool complete) {
  DrawPartnerPoint();
  DisplayList::EndFullRedraw(complete);
}

void LayerModule::PaintDrawingInto(DrawingView& canvas, QImage& picture) {
  PaintDrawingInto(canvas, picture, -1, [] { return true; });
}

bool LayerModule::PaintDrawingInto(DrawingView& canvas, QImage& picture, int64_t slice,
                                   const std::function<bool()>& between) {
  Graphics g(&picture);
  // The bands lie on the paper's rows as the backdrop's do, for its pixels.
  g.SetBandOrigin(canvas.Shift.y);
  g.Defer();
  // The user waits for this picture: the walk seldom stops for the pool.
  g.KeepAhead(PaintingBehind::kKeptAheadBytes);
  const auto givenUp = [&g] {
    g.DropKept();
    g.Undefer();
    return false;
  };
  try {
    if (BackGroundPicture) {
      ScalePictureToCanvas(g, canvas, *BackGroundPicture);
    } else {
      g.ForeColor = canvas.BackgroundColor;
      const QSizeF size = picture.deviceIndependentSize();
      g.FillRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
    }
    // As PaintLayers: the live backdrop's painting behind ends first, and
    // its record no longer knows the elements evaluated for its view.
    if (DrawingView* live = LiveDrawingViewOrNull()) live->FinishPaintingBehind();
    DisplayList::ForgetEvaluations();
    // The walk goes in slices of this thread's time, the very steps of a
    // painting in one go; the pool paints what is handed over meanwhile.
    // `between` runs only between two steps, never within an element's
    // painting (the painting keeps buffers of its own thread).
    std::optional<LayersPainting> painting;
    painting.emplace(canvas, g);
    QElapsedTimer clock;
    int steps = 0;
    const auto more = [&] { return slice < 0 || ++steps % 16 != 0 || clock.nsecsElapsed() < slice; };
    for (;;) {
      clock.start();
      steps = 0;
      if (painting->Step(more)) break;
      if (!between()) {
        painting.reset();
        return givenUp();
      }
    }
    painting.reset();
    // What the pool still paints is waited for between the calls too: the
    // part under way, then what was kept after it.
    for (bool rest = false;; rest = true) {
      while (!g.HandedOverPainted(slice < 0)) {
        if (!between()) return givenUp();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (rest) break;
      g.HandOverKept();
    }
  } catch (...) {
    g.Undefer();
    throw;
  }
  g.Undefer();
  return true;
}

bool LayerModule::PaintLayers(DrawingView& canvas, Graphics& g) {
  // Another painting reads what the evaluation leaves: the live backdrop's
  // painting behind the picture shown ends first.
  DrawingView* live = LiveDrawingViewOrNull();
  if (live) live->FinishPaintingBehind();
  // The elements are evaluated for another drawing (a print, an export):
  // the backdrop's record no longer knows them evaluated for its view.
  if (!live || &g != &live->BackdropGraphics()) DisplayList::ForgetEvaluations();
  LayersPainting painting(canvas, g);
  while (!painting.Step([] { return true; })) {
  }
  return painting.Complete();
}

LayerModule::LayersPainting::LayersPainting(DrawingView& canvas, Graphics& g) : canvas_(canvas), g_(g) {
  Extrema.Set(0, 0, 0, 0);
}

LayerModule::LayersPainting::~LayersPainting() = default;

TLayer* LayerModule::LayersPainting::LayerAt(int32_t k) const {
  if (k > LayersIndex || static_cast<size_t>(k) >= LayerOrder.size()) return nullptr;
  return At(Layers, LayerOrder[static_cast<size_t>(k)]).get();
}

bool LayerModule::LayersPainting::Step(const std::function<bool()>& more) {
  bool started = false;
  // The first step of a call is always taken: every call goes forward.
  const auto go = [&] {
    if (!started) return started = true;
    return more();
  };
  while (stage_ < 2) {
    TLayer* L = LayerAt(place_);
    if (!L) {
      stage_ = 2;
      break;
    }
    if (stage_ == 0) {
      if (!evaluating_) {
        if (!go()) return false;
        // One context per layer, each drawing the layer from its own points.
        ctx_.emplace(PaintContext::Of(canvas_, g_, *L));
        ctx_->Vertices = &vertices_;
        failed_ = false;
        if (aheadPlace_ == place_) {
          // Evaluated (or begun) while the layer before was drawn.
          std::swap(vertices_, aheadVertices_);
          aheadVertices_.Clear();
          evaluation_ = ahead_;
          failed_ = aheadFailed_;
          const bool whole = aheadWhole_;
          aheadPlace_ = 0;
          aheadCtx_.reset();
          evaluating_ = true;
          if (whole) evaluation_.pass = 4;
        } else {
          vertices_.Clear();
          L->Extrema.Set(0, 0, 0, 0);
          if (!L->Visible) {
            EndLayer();
            continue;
          }
          evaluating_ = true;
          evaluation_ = TLayer::EvaluateCursor{};
        }
      }
      // Everything the drawing reads is worked out first, in slices of its
      // own at 100,000 elements. A layer whose evaluation fails is still
      // drawn as far as its drawing goes: most faults (a missing point or
      // head) stop both at the same element.
      bool evaluated = evaluation_.pass >= 4;
      // The pool paints what the layers before kept while this one is
      // worked out: nothing is handed over meanwhile otherwise.
      int steps = 0;
      const auto evaluating = [&] {
        if (++steps % 64 == 0) g_.HandOverWhileIdle();
        return go();
      };
      try {
        if (!evaluated) evaluated = L->EvaluateOn(*ctx_, evaluation_, evaluating);
      } catch (const std::exception&) {
        failed_ = true;
        evaluated = true;
      }
      if (!evaluated) return false;
      evaluating_ = false;
      evaluation_ = TLayer::EvaluateCursor{};
      record_ = std::make_unique<DisplayList::LayerRecorder>(*L, *ctx_);
      record_->Meanwhile([this](const std::function<bool()>& until) { EvaluateAhead(until); });
      at_ = TLayer::DrawCursor{};
      stage_ = 1;
      continue;
    }
    bool drawn = true;
    try {
      drawn = L->DrawOn(*ctx_, *record_, at_, go);
    } catch (const std::exception&) {
      failed_ = true;
    }
    // The vertices of the entries drawn go (nothing is drawn apart between
    // two calls); those of the entries still to come stay.
    if (at_.pass == 0) vertices_.Passed(at_.next);
    if (!drawn) return false;
    record_.reset();
    EndLayer();
  }
  if (stage_ == 2) {
    if (!go()) return false;
    if (ShowExtrema && ShowAll) {
      const PaintContext ctx = PaintContext::Of(canvas_, g_, last_ ? *last_ : Current());
      ExtremaFrame::Draw(ctx, Extrema, ctx.ColourAllLayersExtrema);
    }
    stage_ = 3;
  }
  return true;
}

void LayerModule::LayersPainting::EvaluateAhead(const std::function<bool()>& until) {
  if (aheadPlace_ == 0) {
    int32_t k = place_ + 1;
    TLayer* next = LayerAt(k);
    while (next && !next->Visible) next = LayerAt(++k);
    if (!next) return;
    aheadPlace_ = k;
    aheadCtx_.emplace(PaintContext::Of(canvas_, g_, *next));
    aheadVertices_.Clear();
    aheadCtx_->Vertices = &aheadVertices_;
    next->Extrema.Set(0, 0, 0, 0);
    ahead_ = TLayer::EvaluateCursor{};
    aheadWhole_ = false;
    aheadFailed_ = false;
  }
  if (aheadWhole_) return;
  TLayer& L = *LayerAt(aheadPlace_);
  int steps = 0;
  const auto more = [&] {
    if (++steps % 64 == 0) g_.HandOverWhileIdle();
    return until();
  };
  try {
    aheadWhole_ = L.EvaluateOn(*aheadCtx_, ahead_, more);
  } catch (const std::exception&) {
    aheadFailed_ = true;
    aheadWhole_ = true;
  }
}

bool LayerModule::LayersPainting::Evaluated(const TLayer& L) const {
  if (stage_ >= 2) return true;
  for (int32_t k = 1; k < place_; ++k)
    if (LayerAt(k) == &L) return true;
  return stage_ == 1 && LayerAt(place_) == &L;
}

void LayerModule::LayersPainting::EndLayer() {
  TLayer& L = *LayerAt(place_);
  if (L.Visible) {
    if (failed_) {
      ErrorCatched();
      complete_ = false;
    }
    UniteExtrema(L, first_);
    if (ctx_->ShowExtrema && ctx_->ShowAll) L.DrawExtrema(*ctx_);
  }
  last_ = &L;
  ctx_.reset();
  vertices_.Clear();
  ++place_;
  stage_ = 0;
  Framework::YieldToFramework();
}

void LayerModule::UniteExtrema(TLayer& L, bool& first) {
  L.CollectExtrema();
  if (first)
    Extrema.Set(L.Extrema);
  else
    Extrema = Extrema.UnionRect(L.Extrema);
  first = false;
}

void LayerModule::DrawExtrema() {
  if (ShowExtrema) ExtremaFrame::Draw(Extrema, gColorAllLayersExtrema);
}
