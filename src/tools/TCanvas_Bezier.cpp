// The curve tool (origin, first control point, extremity, second control
// point) and the path tool, whose later curves take only their extremity and
// second control point: their first control point is made at the joint, in
// line with the previous curve, and held there by a construction.
#include "canvas/TCanvas.h"
#include "model/PaintContext.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "tools/ToolSteps.h"
#include "model/constructions/Dependencies.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

namespace {
// The point a step takes: the hovered point, or a new one; every press
// yields one, unless the table cannot grow.
ToolSteps::Choice TakePoint(int32_t x, int32_t y) { return ToolSteps::ChoosePoint(x, y, {}, false); }

// Every point-role bit: what a point is to the elements drawn from it (its
// type and state bits are not among them).
constexpr uint64_t kRoles = CircleCenter | CircleOrg | CircleExt | CircleConnexion | EllipseF1 | EllipseF2 | EllipseOrg |
                            EllipseExt | EllipseConnexion | BezierOrg | BezierExt | BezierTendeur1 | BezierTendeur2 |
                            PolygoneOrg | PolygoneExt | TextOrg | TextExt | SegOrg | SegExt | PolyBezierOrg |
                            PolyBezierTendeur1 | PolyBezierTendeur2 | PolyBezierExt;

// A curve's point takes its role and only it: every other role it had goes.
// Its state stays whole: a point a construction computes is still computed
// (Calculated), a locked one still locked, a grouped one still in its group,
// an animated one still the one its animation moves (its context menu edits
// that animation).
void SetRole(int32_t point, uint64_t role) {
  TPoint& p = LayerModule::Current().PointAt(point);
  p.Kind = (p.Kind & ~kRoles) | Point | Standard | role;
  LayerModule::Current().Changes.MarkPoint(point);
}

// The construction that keeps point `held` on the line through `a` and `b`
// (the alignment, token 0): three point arguments, one result, the held
// point itself. Its arguments are given here, so it waits for none. None is
// made where the presses fell on the points it would read (a control point
// on the joint), nor where it would make a point depend on itself (a
// control point another path's alignment already holds): each alignment
// would move it from where the other left it, at every redraw.
int32_t AddAlignment(TLayer& L, int32_t held, int32_t a, int32_t b) {
  if (held == a || held == b || a == b) return -1;
  // Held by an alignment already, evaluated yet or not.
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k)
    if (LayerWalks::IsLive(L.Functions, k)) {
      const TFunction& other = SlotTable::Slot(L.Functions, k);
      if (other.FunctionToken == 0 && !other.ArgumentElementsIndex.empty() && other.ArgumentElementsIndex[0] == held)
        return -1;
    }
  TFunction probe;
  probe.FunctionToken = 0;
  probe.ArgumentElementsIndex = {held, a, b};
  if (Dependencies::WouldCloseACycle(L, probe)) return -1;
  const int32_t f = L.AddFunction(0, static_cast<int32_t>(Func));
  if (f < 0) return f;
  TFunction& fn = SlotTable::Slot(L.Functions, f);
  fn.ArgumentElementsIndex = {held, a, b};
  fn.ResultatsIndex = {held};
  fn.Wait = false;
  TPoint& p = L.PointAt(held);
  p.FunctionToken = 0;
  p.FromFunction = f;
  return f;
}
}  // namespace

void TCanvas::DoMouseBezier(int32_t x, int32_t y) {
  TLayer& L = LayerModule::Current();
  const bool path = QorCanvasMode == ToolMode::Path;
  switch (BezierState) {
    case 1: {
      Origine = -1;
      const ToolSteps::Choice c = TakePoint(x, y);
      if (!c.ok) return;
      Origine = c.index;
      ToolCreated.Origine = c.created;
      ToolCreated.JointFunction = -1;
      BezierLayerName = L.Name;
      if (path) L.OriginPolyBezierIndex = Origine;
      SetRole(Origine, path ? BezierOrg | PolyBezierOrg : BezierOrg);
      StartRubber = ToolSteps::DrawingPixel(Origine);
      BezierState = 2;
      ResetToolsCheck();
      ShowRubber = true;
      MyBeep();
      return;
    }
    case 2: {
      Tendeur1 = -1;
      const ToolSteps::Choice c = TakePoint(x, y);
      if (!c.ok) return;
      Tendeur1 = c.index;
      ToolCreated.Tendeur1 = c.created;
      SetRole(Tendeur1, path ? PolyBezierTendeur1 : BezierTendeur1);
      if (path) L.FirstTendeur1PolyBezierIndex = Tendeur1;
      ToolSteps::DrawPoint(Tendeur1);
      ShowRubber = false;
      BezierState = 3;
      // The line from the origin to this control point, as every redraw
      // shows it while the extremity and the second control point are awaited.
      L.DrawCurveToolHandle(PaintContext::Live(L));
      ResetToolsCheck();
      MyBeep();
      return;
    }
    case 3: {
      Extremite = -1;
      const ToolSteps::Choice c = TakePoint(x, y);
      if (!c.ok) return;
      Extremite = c.index;
      ToolCreated.Extremite = c.created;
      SetRole(Extremite, path ? PolyBezierExt : BezierExt);
      StartRubber = ToolSteps::DrawingPixel(Extremite);
      ShowRubber = true;
      BezierState = 4;
      ResetToolsCheck();
      MyBeep();
      return;
    }
    case 4: break;
    default: return;
  }

  Tendeur2 = -1;
  const ToolSteps::Choice c = TakePoint(x, y);
  if (!c.ok) return;
  Tendeur2 = c.index;
  ToolCreated.Tendeur2 = c.created;
  SetRole(Tendeur2, path ? PolyBezierTendeur2 : BezierTendeur2);
  ToolSteps::DrawPoint(Tendeur2);
  if (!path) {
    L.AddBezier(Origine, Extremite, Tendeur1, Tendeur2, SetBit(Bezier, Standard));
    // Shown by the redraw at the next paint.
    BackdropDrawed = false;
    MyBeep();
    ShowRubber = false;
    BezierState = 1;
    DoIdle();
    return;
  }

  if (!L.PolyBezierIsOpen) L.CurrentPolyBezierIndex = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  const int32_t b = L.AddBezier(Origine, Extremite, Tendeur1, Tendeur2, Bezier | PolyBezier | Standard);
  if (b >= 0 && L.CurrentPolyBezierIndex >= 0) {
    SlotTable::Slot(L.PolyBeziers, L.CurrentPolyBezierIndex).AddBezier(b);
    TBezier& curve = SlotTable::Slot(L.Beziers, b);
    if (curve.BelongingTo) curve.BelongingTo->SetBelonging(PolyBezier, L.CurrentPolyBezierIndex, curve.Kind);
  }
  BackdropDrawed = false;

  if (Extremite == L.OriginPolyBezierIndex) {
    // Closed: the first control point is held in line with the origin and
    // the last curve's second control point.
    TPoint& origin = L.PointAt(Extremite);
    origin.Kind = SetBit(SetBit(origin.Kind, BezierOrg), PolyBezierOrg);
    L.Changes.MarkPoint(Extremite);
    L.PolyBezierIsOpen = false;
    BezierState = 1;
    ShowRubber = false;
    AddAlignment(L, L.FirstTendeur1PolyBezierIndex, Extremite, Tendeur2);
    ResetToolsCheck();
    DoIdle();
    MyBeep();
    return;
  }

  // The joint: the next curve starts at this extremity, with a first
  // control point opposite the second one just placed.
  MyBeep();
  BezierState = 3;
  Origine = Extremite;
  ToolCreated.Origine = false;
  TPoint& joint = L.PointAt(Origine);
  joint.Kind = SetBit(SetBit(joint.Kind, BezierOrg), PolyBezierOrg);
  L.Changes.MarkPoint(Origine);
  const TPtDbl mirror = (L.PointAt(Origine).PP + L.PointAt(Origine).PP) - L.PointAt(Tendeur2).PP;
  Tendeur1 = L.AddPoint(mirror, Point | Standard | PolyBezierTendeur1);
  ToolCreated.Tendeur1 = Tendeur1 >= 0;
  ToolCreated.JointFunction = Tendeur1 >= 0 ? AddAlignment(L, Tendeur1, Tendeur2, Origine) : -1;
  ResetToolsCheck();
}
