#include "model/layers/TLayer.h"

#include "model/layers/MetaFileVersion.h"
#include "model/ModifiedIndicator.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "platform/Shell.h"

using namespace CGraphModule;

TLayer::TLayer() = default;

void TLayer::AddModif() {
  // The animation steps move elements many times a pass; each pass brings
  // the menus up to date once.
  if (LayerModule::AnimationIsLaunched) return;
  Modified = true;
  ++LayerModule::DrawingChanges;
  // While a document is read, every slot read would recount the whole
  // drawing; the reader refreshes the indicator and the menus once at the end.
  if (ReadingMode) return;
  App::SomeThingHasChanged = ModifIndicatorRefresh();
  ShellModule::Get().AdjustMenus();
}

int32_t TLayer::AppendDrawingOrder(uint64_t type, int32_t index, const QString& name) {
  if (OrdreDaffichage < 0) throw OutOfBoundsException("drawing order position " + std::to_string(OrdreDaffichage));
  auto entry = std::make_unique<TDrawingOrder>();
  entry->Type = type;
  entry->Index = index;
  entry->Name = name;
  DrawingOrderList.resize(static_cast<size_t>(OrdreDaffichage) + 1);
  DrawingOrderList[static_cast<size_t>(OrdreDaffichage)] = std::move(entry);
  Changes.MarkElement(type, index);
  Changes.MarkStructure();
  return OrdreDaffichage++;
}

TPoint& TLayer::PointAt(int32_t i) const { return SlotTable::Slot(Points, i); }

int32_t TLayer::GetNewPointsIndex() {
  return SlotTable::GetNewSlot(
      Points, PointsIndex, Free.Points, [](const TPoint& p) { return IsOfKind(p.Kind, CanbeDeleted); },
      [] {
        auto p = std::make_shared<TPoint>();
        p->Kind = CanbeDeleted;
        return p;
      });
}

void TLayer::SetPoint(int32_t i, double x, double y, uint64_t kind) {
  auto p = std::make_shared<TPoint>();
  p->PP.Set(x, y);
  p->FromFunction = -1;
  p->FunctionToken = -1;
  p->Kind = kind;
  p->AnimatedBy = -1;
  At(Points, i) = std::move(p);
  // A point set anew may be one no element was drawn from before.
  Changes.MarkPoint(i);
  Changes.MarkStructure();
  AddModif();
}

void TLayer::SetPoint(int32_t i, const TPtDbl& p, uint64_t kind) { SetPoint(i, p.xx, p.yy, kind); }

void TLayer::SetPoint(int32_t i, int32_t x, int32_t y, uint64_t kind) { SetPoint(i, TPt(x, y), kind); }

namespace {
template <typename... Args>
int32_t AddPointWith(TLayer& L, Args... args) {
  const int32_t i = L.GetNewPointsIndex();
  if (i >= 0) L.SetPoint(i, args...);
  return i;
}
}  // namespace

int32_t TLayer::AddPoint(double x, double y, uint64_t kind) { return AddPointWith(*this, x, y, kind); }
int32_t TLayer::AddPoint(int32_t x, int32_t y, uint64_t kind) { return AddPointWith(*this, x, y, kind); }
int32_t TLayer::AddPoint(const TPt& p, uint64_t kind) { return AddPointWith(*this, p, kind); }
int32_t TLayer::AddPoint(const TPtDbl& p, uint64_t kind) { return AddPointWith(*this, p, kind); }

int32_t TLayer::CopyPointToLayer(TLayer& target, int32_t i, const TPtDbl& shift) {
  TPoint& P = PointAt(i);
  if (IsOfKind(P.Kind, AlreadyCopied)) return P.CopiedAsPoint;
  P.Kind = SetBit(P.Kind, AlreadyCopied);
  Changes.MarkPoint(i);
  const uint64_t kind = ResetBit(P.Kind, Calculated);
  const int32_t copy = target.AddPoint(P.PP.xx + shift.xx, P.PP.yy + shift.yy, kind);
  // The target may be this layer, whose table the addition can have grown.
  PointAt(i).CopiedAsPoint = copy;
  return copy;
}

TObject& TLayer::CopiedAt(int32_t slot) {
  std::unique_ptr<TObject>& h = At(CopiedObject, slot);
  if (!h) {
    h = std::make_unique<TObject>();
    h->OwnedBy = this;
    h->Set(~uint64_t{0}, -1);
  }
  return *h;
}

namespace {
// Only the words that lose a bit are marked changed (most had none).
template <typename T>
void ClearTag(Table<T>& table, int32_t highest, uint64_t mask, ChangeJournal& changes, uint64_t type) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(table, highest); i <= last; ++i) {
    LayerWalks::AskFor(table, static_cast<size_t>(i) + LayerWalks::kAskAhead);
    T& e = *table[static_cast<size_t>(i)];
    // Read, not written, where there is nothing to clear: a page the
    // program shares with a copy of itself writing the drawing stays shared.
    if ((uint64_t{e.Kind} & mask) != 0) {
      e.Kind = ResetBit(e.Kind, mask);
      changes.MarkElement(type, i);
    }
    Framework::YieldToFramework();
  }
}
}  // namespace

void TLayer::ResetTag(uint64_t mask) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(Points, PointsIndex); i <= last; ++i) {
    LayerWalks::AskFor(Points, static_cast<size_t>(i) + LayerWalks::kAskAhead);
    TPoint& p = *Points[static_cast<size_t>(i)];
    if (p.CopiedAsPoint != -1) p.CopiedAsPoint = -1;
    const uint64_t was = p.Kind;
    if ((was & mask) != 0) {
      p.Kind = ResetBit(p.Kind, mask);
      Changes.MarkPoint(i);
    }
    Framework::YieldToFramework();
  }
  ClearTag(Segments, SegmentsIndex, mask, Changes, Segment);
  ClearTag(Circles, CirclesIndex, mask, Changes, Circle);
  ClearTag(Ellipses, EllipsesIndex, mask, Changes, Ellipse);
  ClearTag(Beziers, BeziersIndex, mask, Changes, Bezier);
  ClearTag(Polygones, PolygonesIndex, mask, Changes, Polygone);
  ClearTag(PolyBeziers, PolyBeziersIndex, mask, Changes, PolyBezier);
  ClearTag(Groups, GroupsIndex, mask, Changes, Group);
}

int32_t TLayer::ArcConnection(uint64_t type, int32_t slot) const {
  const auto of = [&](const auto& table) {
    if (!LayerWalks::IsLive(table, slot)) return -1;
    const auto& curve = *table[static_cast<size_t>(slot)];
    return curve.IsArc() && LayerWalks::IsLive(Points, curve.PtConnect) ? curve.PtConnect : -1;
  };
  if (type == CGraphModule::Circle) return of(Circles);
  if (type == CGraphModule::Ellipse) return of(Ellipses);
  return -1;
}
