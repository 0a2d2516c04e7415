/*
 * Answers what an element is and what to call it, working from its kind word. Two queries take a
 * type and an index, pick the matching table of the layer LayerModule::Current() returns, and read
 * the Kind stored in that slot. The two naming functions touch no layer: they test the type bits
 * of the word they are given, in a fixed order that matters when several are set.
 */
#include "model/ElementNames.h"

#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"

using namespace CGraphModule;
namespace P = ParlanCanvasContainer;

uint64_t CGraphModule::GetElementKind(uint64_t kind, int32_t index) {
  const TLayer& L = LayerModule::Current();
  using SlotTable::Slot;
  // These compare the whole word, so a type with any further bit set matches none of them and
  // falls through to 0, as do Point and Group.
  if (kind == Segment) return Slot(L.Segments, index).Kind;
  if (kind == Circle) return Slot(L.Circles, index).Kind;
  if (kind == Ellipse) return Slot(L.Ellipses, index).Kind;
  if (kind == Bezier) return Slot(L.Beziers, index).Kind;
  if (kind == Polygone) return Slot(L.Polygones, index).Kind;
  if (kind == PolyBezier) return Slot(L.PolyBeziers, index).Kind;
  return 0;
}

bool CGraphModule::IsObjectOfKind(uint64_t kind, int32_t index, uint64_t wanted) {
  const TLayer& L = LayerModule::Current();
  using SlotTable::Slot;
  uint64_t k;
  // Only the part GetKind keeps selects the table, so unlike GetElementKind this accepts a full
  // kind word, and also reads points and groups.
  switch (GetKind(kind)) {
    case Point: k = Slot(L.Points, index).Kind; break;
    case Segment: k = Slot(L.Segments, index).Kind; break;
    case Circle: k = Slot(L.Circles, index).Kind; break;
    case Ellipse: k = Slot(L.Ellipses, index).Kind; break;
    case Bezier: k = Slot(L.Beziers, index).Kind; break;
    case Polygone: k = Slot(L.Polygones, index).Kind; break;
    case PolyBezier: k = Slot(L.PolyBeziers, index).Kind; break;
    case Group: k = Slot(L.Groups, index).Kind; break;
    default: return false;
  }
  return IsOfKind(k, wanted);
}

QString CGraphModule::GetElementName(uint64_t kind) {
  if (IsOfKind(kind, Point)) return P::MenuPoint;
  if (IsOfKind(kind, Segment)) return P::MenuSegment;
  if (IsOfKind(kind, Circle)) return P::MenuCircle;
  if (IsOfKind(kind, Ellipse)) return P::MenuEllipse;
  if (IsOfKind(kind, Bezier)) return P::MenuBezier;
  if (IsOfKind(kind, Polygone)) return P::MenuPolygone;
  if (IsOfKind(kind, PolyBezier)) return P::MenuPathBeziers;
  if (IsOfKind(kind, Group)) return P::StrGroupe;
  return P::StrUnknown;
}

QString CGraphModule::GetElementInfo(uint64_t kind) {
  QString s;
  // No else here: a later match overwrites an earlier one. With both Point and Segment set, this
  // ends on the segment text, while GetElementName returns the point's.
  if (IsOfKind(kind, Point)) s = P::HelpElementPointMaj;
  if (IsOfKind(kind, Segment)) s = P::HelpElementSegmentMaj;
  if (IsOfKind(kind, Circle)) s = P::HelpElementCircleMaj;
  if (IsOfKind(kind, Ellipse)) s = P::HelpElementEllipseMaj;
  if (IsOfKind(kind, Bezier)) s = P::HelpElementBezierMaj;
  if (IsOfKind(kind, Polygone)) s = P::MenuPolygone;
  if (IsOfKind(kind, PolyBezier)) s = P::MenuPathBeziers;
  // Still empty when no test matched, where GetElementName would give StrUnknown.
  return s;
}
