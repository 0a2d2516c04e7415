// The segment tool (two presses: origin, extremity) and the polygon tool
// (a first vertex, then one side per press, closed on the first vertex).
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "tools/ToolSteps.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

void TCanvas::DoMouseSegment(int32_t x, int32_t y) {
  TLayer& L = LayerModule::Current();
  const bool polygon = QorCanvasMode == ToolMode::Polygon;
  if (SegmentState == 1) {
    Origine = -1;
    Previous.Set(x, y);
    const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {}, false);
    if (!c.ok) return;
    Origine = c.index;
    ToolCreated.Origine = c.created;
    if (c.created) ToolSteps::DrawPoint(Origine);
    StartRubber = ToolSteps::DrawingPixel(Origine);
    if (polygon) {
      ToolSteps::GiveRole(Origine, PolygoneOrg);
      ToolSteps::GiveRole(Origine, SegOrg);
      L.OriginPolynomeIndex = Origine;
    } else {
      ToolSteps::GiveRole(Origine, SegOrg);
    }
    SegmentState = 2;
    ShowRubber = true;
    ResetToolsCheck();
    MyBeep();
    return;
  }
  if (SegmentState != 2) return;

  Extremite = -1;
  const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {Origine}, true);
  if (!c.ok) return;  // on the origin, or exactly where the last press was
  Extremite = c.index;
  ToolCreated.Extremite = c.created;
  if (c.created) ToolSteps::DrawPoint(Extremite);
  Previous.Set(x, y);

  if (!polygon) {
    ToolSteps::GiveRole(Extremite, SegExt);
    const int32_t s = L.AddSegment(Origine, Extremite, SetBit(Segment, Standard));
    MyBeep();
    SegmentState = 1;
    if (s >= 0) ToolSteps::DrawMade(L.SegmentAt(s));
    ShowRubber = false;
    DoIdle();
    return;
  }

  ToolSteps::GiveRole(Extremite, PolygoneExt);
  ToolSteps::GiveRole(Extremite, SegExt);
  SegmentState = 2;
  ResetToolsCheck();
  if (!L.PolygoneIsOpen) L.CurrentPolygoneIndex = L.AddPolygone();
  // Set before the side is added: a side has no drawing-order entry of its
  // own and is drawn with its polygon.
  L.PolygoneIsOpen = true;
  const int32_t s = L.AddSegment(Origine, Extremite, Segment | Standard | Polygone);
  if (s >= 0 && L.CurrentPolygoneIndex >= 0) {
    SlotTable::Slot(L.Polygones, L.CurrentPolygoneIndex).AddSegment(s);
    TSegment& side = L.SegmentAt(s);
    if (side.BelongingTo) side.BelongingTo->SetBelonging(Polygone, L.CurrentPolygoneIndex, side.Kind);
    ToolSteps::DrawMade(side);
  }
  if (Extremite == L.OriginPolynomeIndex) {
    DoIdle();
    L.PolygoneIsOpen = false;
    MyBeep();
    ShowRubber = false;
    return;
  }
  Origine = Extremite;
  ToolCreated.Origine = ToolCreated.Extremite;
  StartRubber = ToolSteps::DrawingPixel(Origine);
  MyBeep();
  ShowRubber = true;
}
