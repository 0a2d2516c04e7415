#include "render/DisplayKeys.h"

#include "model/GraphModuleDefaults.h"
#include "render/HoverState.h"
#include "render/DrawingView.h"
#include "model/ViewSwitches.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStringShape.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/pictures/TPicture.h"
#include "platform/FrameworkErrors.h"
#include "colours/DisplayColours.h"
#include "model/style/CurrentStyle.h"

#include <QHash>
#include <array>
#include <atomic>
#include <cstring>

using namespace CGraphModule;

namespace DisplayKeys {

void Hasher::Add(uint64_t v) {
  // Each step (an exclusive or, a product by an odd number, then the high
  // half folded into the low one) can be undone: with the other values the
  // same, two values of one field never give the same key. Keys are computed
  // for every element at every redraw, so one product a value is all they
  // cost. Without the fold a difference in the top bit alone (a double's
  // sign) stayed in the top bit through every step, and two such
  // differences cancelled: a point named twice by a curve or a path, moved
  // from x to -x, left the element's key as it was.
  h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ULL;
  h_ ^= h_ >> 32;
}

void Hasher::AddKind(uint64_t kind) {
  const bool mark = (kind & Selected) != 0;
  Add(kind & ~Selected);
  m_ = (m_ ^ uint64_t{mark}) * 0x9E3779B97F4A7C15ULL;
  marked_ = marked_ || mark;
}

void Hasher::Add(double v) {
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  Add(bits);
}

namespace {
void AddColour(Hasher& h, const QColor& c) { h.Add(uint64_t{c.rgba64()}); }

void AddText(Hasher& h, const QString& s) { h.Add(uint64_t{qHash(s)} ^ (uint64_t(s.size()) << 32)); }

void AddPoint(Hasher& h, const TLayer& L, int32_t i) {
  const TPoint& p = L.PointAt(i);
  h.Add(p.PP.xx);
  h.Add(p.PP.yy);
  // What an element draws reads its own hover mark, never its points': a
  // point hovered leaves the elements drawn from it as they are (they are
  // not shown again over the picture, over what covers them); the point's
  // own number carries its mark.
  h.Add(ResetBit(uint64_t{p.Kind}, Selected));
}

void AddStroke(Hasher& h, const TStroke* s) {
  if (!s) {
    h.Add(uint64_t{0});
    return;
  }
  h.Add(s->Size);
  AddColour(h, s->StrokeColor);
  h.Add(s->StrokeKind);
  AddColour(h, s->FillColor);
  // A head counts only when the stroke shows it (its bit is in StrokeKind).
  const uint64_t shown[2] = {StrokeHasLeftArrow, StrokeHasRightArrow};
  // The style dialog highlights a head's outline while it is up.
  const uint64_t outlined[2] = {WithOutlineLeft, WithOutlineRight};
  for (size_t i = 0; i < s->AnArrow.size(); ++i) {
    const auto& head = s->AnArrow[i];
    if (!IsOfKind(s->StrokeKind, shown[i])) continue;
    h.Add(head != nullptr);
    if (!head) continue;
    h.Add(head->ArrowPos);
    h.Add(head->ZoomValue);
    if (IsOfKind(s->StrokeKind, outlined[i])) h.Add(ArrowTest);
  }
}

// What every drawable element shares.
template <typename T>
void AddCommon(Hasher& h, const T& e) {
  h.AddKind(uint64_t{e.Kind});
  h.Add(e.Zoom_);
  h.Add(e.AdjustRotLeft);
  h.Add(e.AdjustRotRight);
  AddStroke(h, e.Stroke.get());
}

// The points each kind of element is drawn from, in the order they count.
std::array<int32_t, 2> PointsOf(const TSegment& s) { return {s.Org, s.Ext}; }
std::array<int32_t, 3> PointsOf(const TCircle& c) { return {c.Center, c.Org, c.Ext}; }
std::array<int32_t, 4> PointsOf(const TEllipse& e) { return {e.Foyer1, e.Foyer2, e.Org, e.Ext}; }
std::array<int32_t, 4> PointsOf(const TBezier& b) { return {b.Org, b.Tend1, b.Tend2, b.Ext}; }

// The element at slot `index` of `table`; nullptr when there is none.
template <typename T>
T* SlotOrNull(const Table<T>& table, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
  return table[static_cast<size_t>(index)].get();
}

void AddSegment(Hasher& h, const TLayer& L, const TSegment& s) {
  AddCommon(h, s);
  for (int32_t i : PointsOf(s)) AddPoint(h, L, i);
  h.Add(s.VerticalTextShift);
  if (const TStringShape* t = s.theString.get()) {
    AddText(h, t->Text);
    AddText(h, t->TextFont);
    h.Add(t->TextSize);
    h.Add(t->Bold);
    h.Add(t->Italic);
    h.Add(t->Underline);
    AddColour(h, t->FillColor);
    h.Add(t->Fill);
  } else {
    h.Add(uint64_t{0});
  }
  if (const TPicture* pict = s.SegPicture.get()) {
    h.Add(reinterpret_cast<uintptr_t>(pict->Pix.get()));
    h.Add(pict->Pix ? uint64_t(pict->Pix->Image.cacheKey()) : 0);
    h.Add(reinterpret_cast<uintptr_t>(pict->PixShadow.get()));
    h.Add(pict->PixShadow ? uint64_t(pict->PixShadow->Image.cacheKey()) : 0);
    h.Add(pict->VerticalPictShift);
    // While a drag is on, a selected segment shows its picture's stand-in.
    if (pict->Pix) h.Add(LiveDrawingView().DragIsOn);
  } else {
    h.Add(uint64_t{1});
  }
}

void AddCircle(Hasher& h, const TLayer& L, const TCircle& c) {
  AddCommon(h, c);
  h.Add(c.NbrApproxSeg);
  for (int32_t i : PointsOf(c)) AddPoint(h, L, i);
}

void AddEllipse(Hasher& h, const TLayer& L, const TEllipse& e) {
  AddCommon(h, e);
  h.Add(e.NbrApproxSeg);
  for (int32_t i : PointsOf(e)) AddPoint(h, L, i);
}

void AddBezier(Hasher& h, const TLayer& L, const TBezier& b) {
  AddCommon(h, b);
  h.Add(b.NbrApproxSeg);
  h.Add(b.FillThisBezier);
  for (int32_t i : PointsOf(b)) AddPoint(h, L, i);
}

// The members come from the compound's own layer, which need not be the
// current one.
template <typename Compound, typename AddMember>
void AddCompound(Hasher& h, const TLayer& L, const Compound& c, AddMember add) {
  h.AddKind(uint64_t{c.Kind});
  const int32_t total = c.MemberTotal();
  h.Add(total);
  for (int32_t k = 0; k < total; ++k) add(c.MemberAt(L, k));
}
}  // namespace

Split OfElementSplit(const TLayer& L, uint64_t type, int32_t index) {
  Hasher h;
  h.Add(type);
  h.Add(index);
  bool drawn = true;
  try {
    L.WithDrawable(type, index, [&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if (IsOfKind(e.Kind, CanbeDeleted)) {
        drawn = false;
        return;
      }
      if constexpr (std::is_same_v<T, TSegment>) AddSegment(h, L, e);
      if constexpr (std::is_same_v<T, TCircle>) AddCircle(h, L, e);
      if constexpr (std::is_same_v<T, TEllipse>) AddEllipse(h, L, e);
      if constexpr (std::is_same_v<T, TBezier>) AddBezier(h, L, e);
      if constexpr (std::is_same_v<T, TPolygone>)
        AddCompound(h, L, e, [&](const TSegment& s) { AddSegment(h, L, s); });
      if constexpr (std::is_same_v<T, TPolyBezier>)
        AddCompound(h, L, e, [&](const TBezier& b) { AddBezier(h, L, b); });
    });
  } catch (const FrameworkException&) {
    // An element that names a missing point: its drawing fails as well, and
    // a fresh number each time keeps it from ever counting as unchanged.
    static std::atomic<uint64_t> broken{0};
    h.Add(++broken);
  }
  return drawn ? Split{h.Value(), h.Marks()} : Split{};
}

namespace {
// Calls `f` on the segment, circle, ellipse or curve at slot `index` of `L`
// of drawing-order type `type`, when there is one.
template <typename F>
void WithSimple(const TLayer& L, uint64_t type, int32_t index, F f) {
  switch (GetKind(type)) {
    case Segment: return f(SlotOrNull(L.Segments, index));
    case Circle: return f(SlotOrNull(L.Circles, index));
    case Ellipse: return f(SlotOrNull(L.Ellipses, index));
    case Bezier: return f(SlotOrNull(L.Beziers, index));
    default: return;
  }
}
}  // namespace

void Prefetch(const TLayer& L, uint64_t type, int32_t index, int stage) {
  WithSimple(L, type, index, [&](const auto* e) {
    if (stage == 0) {
      __builtin_prefetch(e);
    } else if (e) {
      __builtin_prefetch(e->Stroke.get());
      for (int32_t i : PointsOf(*e)) __builtin_prefetch(SlotOrNull(L.Points, i));
    }
  });
}

Split OfPointSplit(const TPoint& p) {
  if (IsOfKind(p.Kind, CanbeDeleted)) return {};
  Hasher h;
  h.Add(p.PP.xx);
  h.Add(p.PP.yy);
  h.AddKind(uint64_t{p.Kind});
  return Split{h.Value(), h.Marks()};
}

namespace {
// The kind words of an element drawn from points: its own, then its points'.
template <typename T>
void SimpleWords(TLayer& L, T& e, const std::function<void(SlotKind&)>& f) {
  f(e.Kind);
  for (int32_t i : PointsOf(e))
    if (TPoint* p = SlotOrNull(L.Points, i)) f(p->Kind);
}

template <typename Compound>
void CompoundWords(TLayer& L, Compound* c, const std::function<void(SlotKind&)>& f) {
  if (!c) return;
  f(c->Kind);
  for (int32_t k = 0; k < c->MemberTotal(); ++k) SimpleWords(L, c->MemberAt(L, k), f);
}
}  // namespace

void ForEachMarkWord(TLayer& L, uint64_t type, int32_t index, const std::function<void(SlotKind&)>& f) {
  switch (GetKind(type)) {
    case Polygone: return CompoundWords(L, SlotOrNull(L.Polygones, index), f);
    case PolyBezier: return CompoundWords(L, SlotOrNull(L.PolyBeziers, index), f);
    default:
      WithSimple(L, type, index, [&](auto* e) {
        if (e) SimpleWords(L, *e, f);
      });
  }
}

namespace {
// One number of the two: equal when both halves are.
uint64_t Joined(const Split& s) {
  if (s.key == 0) return 0;
  Hasher h;
  h.Add(s.key);
  h.Add(s.marks);
  return h.Value();
}
}  // namespace

uint64_t OfElement(const TLayer& L, uint64_t type, int32_t index) { return Joined(OfElementSplit(L, type, index)); }

uint64_t OfPoint(const TPoint& p) { return Joined(OfPointSplit(p)); }

namespace {
template <typename T>
bool AnyOutlinedHeadIn(const Table<T>& table) {
  for (const auto& e : table)
    if (e && !IsOfKind(e->Kind, CanbeDeleted) && ShowsAnOutlinedHead(e->Stroke.get())) return true;
  return false;
}
}  // namespace

bool ShowsAnOutlinedHead(const TStroke* s) {
  if (!s) return false;
  const uint64_t k = s->StrokeKind;
  return (IsOfKind(k, StrokeHasLeftArrow) && IsOfKind(k, WithOutlineLeft)) ||
         (IsOfKind(k, StrokeHasRightArrow) && IsOfKind(k, WithOutlineRight));
}

bool AnyOutlinedHead() {
  for (const auto& L : LayerModule::Layers)
    if (L && (AnyOutlinedHeadIn(L->Segments) || AnyOutlinedHeadIn(L->Circles) || AnyOutlinedHeadIn(L->Ellipses) ||
              AnyOutlinedHeadIn(L->Beziers)))
      return true;
  return false;
}

uint64_t OfView(bool withScroll) {
  const DrawingView* live = LiveDrawingViewOrNull();
  if (!live) return 0;
  if (LayerModule::BackGroundPicture || (ShowAll && ShowExtrema)) return 0;
  const DrawingView& c = *live;
  if (c.Scale.empty()) return 0;
  Hasher h;
  h.Add(reinterpret_cast<uintptr_t>(&c));
  const QImage& backdrop = const_cast<DrawingView&>(c).Backdrop();
  // A scroll may resize the visible part of the paper, and so the backdrop.
  if (withScroll) {
    h.Add(int64_t{backdrop.width()});
    h.Add(int64_t{backdrop.height()});
    h.Add(int64_t{backdrop.cacheKey()});
  }
  h.Add(backdrop.devicePixelRatio());
  const TEchelle& E = c.Scale.front();
  h.Add(E.alpha.xx);
  h.Add(E.alpha.yy);
  h.Add(E.beta.xx);
  h.Add(E.beta.yy);
  if (withScroll) {
    h.Add(c.Shift.x);
    h.Add(c.Shift.y);
  }
  h.Add(c.CSInitRect.Width());
  h.Add(c.CSInitRect.Height());
  h.Add(c.CSActualRect.Width());
  h.Add(c.CSActualRect.Height());
  AddColour(h, c.BackgroundColor);
  // The highlight of the heads' outlines is in the numbers of the elements
  // that show one (AddStroke), not in the view's.
  for (bool b : {ShowAll, ShowPoints, ShowDefTools, ShowDrawingTools, ShowExtrema, ShowCompagnonPoint,
                 LayerModule::AnimationIsLaunched})
    h.Add(b);
  h.Add(TailleDePlume);
  h.Add(MarkerSize);
  AddColour(h, PointColor);
  for (const TColor* t : {&gColorAllLayersExtrema, &gColorExtremaElement, &gColorExtremaGroup, &gColorExtremaLayer,
                          &gColorExtremaObject, &gColorPoint, &gColorRubber, &gColorSelectedElement,
                          &gColorSelectionRect, &gColorToolElement, &gColorCalculated, &gColorDefinitionTool,
                          &gColorMultipleSelectionElement}) {
    h.Add(t->Size);
    AddColour(h, t->Colour);
  }
  h.Add(LayerModule::LayersIndex);
  for (int32_t k = 1; k <= LayerModule::LayersIndex && static_cast<size_t>(k) < LayerModule::LayerOrder.size(); ++k) {
    const int32_t i = LayerModule::LayerOrder[static_cast<size_t>(k)];
    h.Add(i);
    if (i < 0 || static_cast<size_t>(i) >= LayerModule::Layers.size() || !LayerModule::Layers[static_cast<size_t>(i)])
      return 0;
    const TLayer& L = *LayerModule::Layers[static_cast<size_t>(i)];
    h.Add(L.Serial);
    h.Add(L.Visible);
    h.Add(L.PolygoneIsOpen);
    h.Add(L.PolyBezierIsOpen);
  }
  return h.Value();
}
}  // namespace DisplayKeys
