// Opening a segment or a curve: a short gap is cut near its middle. The
// element keeps its start and now ends before the gap; a new element of the
// same kind runs from after the gap to the former end, and takes the place
// next to the opened one in every polygon (path) that holds it, so that a
// closed outline becomes a chain open at that place; there it is drawn in
// the figure's style.
//
// New points are placed on whole pixels of the live canvas: positions are
// worked out in user units, rounded to pixels, and made by the layer from
// those pixels.
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "geometry/TEchelle.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "canvas/ToolState.h"

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
// The gap, as parameters along the element.
constexpr double kSegmentCutStart = 0.47;
constexpr double kSegmentCutEnd = 0.52;
constexpr double kCurveCutStart = 0.48;
constexpr double kCurveCutEnd = 0.52;
// The new handles lie along the curve's direction at its middle, a
// fifteenth of the paper's width away from the cut, whatever the zoom.
constexpr double kCurveMiddle = 0.5;
constexpr double kHandleShare = 15.0;

// Adds the points of one opening, each at a pixel of the live canvas; when
// one cannot be added, the others are given back so that the opening leaves
// the drawing as it was.
class NewPoints {
public:
  explicit NewPoints(TLayer& L) : L_(L) {}
  int32_t Add(const TPt& pixel, uint64_t kind) {
    const int32_t i = L_.AddPoint(pixel.x, pixel.y, kind);
    if (i < 0) failed_ = true;
    else made_.push_back(i);
    return i;
  }
  bool Failed() const { return failed_; }
  void GiveBack() {
    for (int32_t i : made_) LayerWalks::MarkDeleted(L_.PointAt(i).Kind);
  }

private:
  TLayer& L_;
  std::vector<int32_t> made_;
  bool failed_ = false;
};

// The new piece is drawn the way the opened one is: with a drawing-order
// place of its own when the opened one has one, through its polygon or path
// otherwise (a place of its own would draw it twice).
int32_t OwnPlace(TLayer& L, int32_t openedPlace, uint64_t type, int32_t slot, const char* name) {
  return openedPlace >= 0 ? L.AppendDrawingOrder(type, slot, QString::fromLatin1(name)) : -1;
}

// The live compounds of `ownerType` that list `opened`, each with whether
// the figure runs through `opened` against its direction (a swapped side):
// taken before the cut, which moves its end.
template <typename C, typename M>
std::vector<std::pair<int32_t, bool>> OwnersOf(const TLayer& L, const Table<C>& owners, uint64_t ownerType,
                                               const M& opened) {
  std::vector<std::pair<int32_t, bool>> found;
  if (!opened.BelongingTo) return found;
  const TBelong& b = *opened.BelongingTo;
  const int32_t total = b.BelongsToNbrObjects;
  for (int32_t j = 0; j < total && static_cast<size_t>(j) < b.ObjectsKind.size(); ++j) {
    const int32_t owner = b.ObjectsIndex[static_cast<size_t>(j)];
    if (b.ObjectsKind[static_cast<size_t>(j)] != ownerType || !LayerWalks::IsLive(owners, owner)) continue;
    const C& compound = SlotTable::Slot(owners, owner);
    const std::vector<bool> backwards = compound.ChainReversals(L);
    bool back = false;
    for (size_t k = 0; k < backwards.size(); ++k)
      if (&compound.MemberAt(L, static_cast<int32_t>(k)) == &opened) {
        back = backwards[k];
        break;
      }
    found.emplace_back(owner, back);
  }
  return found;
}

// A piece that joins a figure is drawn as the rest of it: the opened
// member's pen, colours, fill and outline options, not the current style;
// its heads (like its label and picture) stay on the opened member alone.
template <typename M>
void TakeFigureStyle(const M& opened, M& piece) {
  if (!opened.Stroke || !piece.Stroke) return;
  const TStroke& from = *opened.Stroke;
  TStroke& to = *piece.Stroke;
  to.Size = from.Size;
  to.StrokeColor = from.StrokeColor;
  to.FillColor = from.FillColor;
  to.StrokeKind = from.StrokeKind & ~(StrokeHasLeftArrow | StrokeHasRightArrow);
}

// Puts `piece` next to `opened` in every compound `owners` found, on the
// side the figure reaches it from, so that the members stay in order round
// the figure: after it, or before it where the figure runs through it
// backwards; and records those compounds as its owners.
template <typename C, typename M>
void JoinOwners(Table<C>& table, uint64_t ownerType, const std::vector<std::pair<int32_t, bool>>& owners,
                int32_t openedSlot, M& piece, int32_t pieceSlot) {
  if (!piece.BelongingTo) return;
  for (const auto& [owner, back] : owners) {
    C& compound = SlotTable::Slot(table, owner);
    if (back) compound.InsertBefore(openedSlot, pieceSlot);
    else compound.InsertAfter(openedSlot, pieceSlot);
    piece.BelongingTo->SetBelonging(ownerType, owner, piece.Kind);
  }
}
}  // namespace

namespace CanvasCommands {
void CMOpenSeg(TCanvas& canvas) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  const int32_t i = L.SelectedObject->Index;
  TSegment& s = L.SegmentAt(i);
  const TEchelle& E = LiveScale();
  const TPt a = s.Evaluate(L, kSegmentCutStart).Scale(E);
  const TPt b = s.Evaluate(L, kSegmentCutEnd).Scale(E);
  // Whole copies, state bits included: A ends the first piece as the former
  // end did, B starts the second as the former start did.
  const uint64_t endKind = L.PointAt(s.Ext).Kind;
  const uint64_t startKind = L.PointAt(s.Org).Kind;
  const auto owners = OwnersOf(L, L.Polygones, Polygone, s);
  NewPoints made(L);
  const int32_t pA = made.Add(a, endKind);
  const int32_t pB = made.Failed() ? -1 : made.Add(b, startKind);
  const int32_t n = made.Failed() ? -1 : L.GetNewSegmentsIndex();
  if (n < 0) {
    made.GiveBack();
    canvas.UpdateDrawing();
    return;
  }
  const int32_t e = s.Ext;
  s.Ext = pA;
  // In the current style, with a copy of the opened segment's kind word.
  L.SetSegment(n, pB, e, s.Kind);
  TSegment& piece = L.SegmentAt(n);
  piece.DrawingOrder = OwnPlace(L, s.DrawingOrder, Segment, n, "Segment");
  JoinOwners(L.Polygones, Polygone, owners, i, piece, n);
  if (!owners.empty()) TakeFigureStyle(L.SegmentAt(i), piece);
  canvas.UpdateDrawing();
}

void CMOpenBez(TCanvas& canvas) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  const int32_t i = L.SelectedObject->Index;
  TBezier& c = SlotTable::Slot(L.Beziers, i);
  const int32_t sides = c.NbrApproxSeg;
  const TEchelle& E = LiveScale();
  const TPtDbl A = c.Evaluate(L, kCurveCutStart);
  const TPtDbl B = c.Evaluate(L, kCurveCutEnd);
  c.Evaluate(L, kCurveMiddle);  // leaves the derivative at the middle in Tang
  const TPtDbl T = c.Tang;
  const double len = std::sqrt(T.xx * T.xx + T.yy * T.yy);
  const int32_t h = ToInt32(static_cast<double>(E.iRect.Width()) / kHandleShare);
  // In pixels, y growing downwards. A curve without a direction there (all
  // four points together) gets its handles on the cut points themselves.
  TPt v;
  if (len > 0) v.Set(ToInt32(T.xx / len * h), ToInt32(-T.yy / len * h));
  const TPt a = A.Scale(E);
  const TPt b = B.Scale(E);
  const uint64_t handleKind = L.PointAt(c.Tend1).Kind;
  const uint64_t endKind = L.PointAt(c.Ext).Kind;
  const uint64_t startKind = L.PointAt(c.Org).Kind;
  const auto owners = OwnersOf(L, L.PolyBeziers, PolyBezier, c);
  NewPoints made(L);
  int32_t h1 = -1, h2 = -1, pA = -1, pB = -1;
  for (auto [slot, pixel, kind] : {std::tuple{&h1, TPt(a.x - v.x, a.y - v.y), handleKind},
                                   std::tuple{&h2, TPt(b.x + v.x, b.y + v.y), handleKind},
                                   std::tuple{&pA, a, endKind}, std::tuple{&pB, b, startKind}})
    if (!made.Failed()) *slot = made.Add(pixel, kind);
  const int32_t n = made.Failed() ? -1 : L.GetNewBeziersIndex();
  if (n < 0) {
    made.GiveBack();
    canvas.UpdateDrawing();
    return;
  }
  const int32_t e = c.Ext;
  const int32_t t2 = c.Tend2;
  c.Ext = pA;
  c.Tend2 = h1;
  L.SetBezier(n, pB, e, h2, t2, c.Kind);
  TBezier& piece = SlotTable::Slot(L.Beziers, n);
  piece.NbrApproxSeg = sides;
  piece.DrawingOrder = OwnPlace(L, c.DrawingOrder, Bezier, n, "Bezier");
  // The new handles are the user's to move, even on a constructed curve.
  for (int32_t handle : {h1, h2}) L.PointAt(handle).Kind = ResetBit(L.PointAt(handle).Kind, Calculated);
  JoinOwners(L.PolyBeziers, PolyBezier, owners, i, piece, n);
  if (!owners.empty()) TakeFigureStyle(SlotTable::Slot(L.Beziers, i), piece);
  canvas.UpdateDrawing();
}
}  // namespace CanvasCommands
