// The circle tool (centre, origin, extremity) and the ellipse tool (two
// foci, origin, extremity). An extremity on the origin point itself makes
// the whole circle or ellipse, any other an arc.
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "tools/ToolSteps.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

// Each press handles one step, and CircleState says which: 1 takes the centre, 2 the origin, 3 the
// extremity, which adds the circle and goes back to 1. The state moves on only once a point was
// obtained, so a press that yields none leaves the tool on the same step and the next press tries
// it again.
void TCanvas::DoMouseCircle(int32_t x, int32_t y) {
  TLayer& L = LayerModule::Current();
  switch (CircleState) {
    case 1: {
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {}, false);
      if (!c.ok) return;
      Previous.Set(x, y);
      Center = c.index;
      ToolCreated.Center = c.created;
      ToolSteps::GiveRole(Center, CircleCenter);
      // The rubber line is anchored on the centre here; the origin step leaves StartRubber alone,
      // so the line still runs from the centre while the extremity is awaited.
      StartRubber = ToolSteps::DrawingPixel(Center);
      CircleState = 2;
      ResetToolsCheck();
      ShowRubber = true;
      ToolSteps::DrawPoint(Center);
      MyBeep();
      return;
    }
    case 2: {
      Origine = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {Center}, true);
      // Set before the result is tested, so that the line stays shown when the press gives no
      // point and the step is still waiting.
      ShowRubber = true;
      if (!c.ok) return;
      Origine = c.index;
      ToolCreated.Origine = c.created;
      ToolSteps::GiveRole(Origine, CircleOrg);
      MyBeep();
      Previous.Set(x, y);
      CircleState = 3;
      ResetToolsCheck();
      ToolSteps::DrawPoint(Origine);
      return;
    }
    case 3: {
      Extremite = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {Center}, false);
      ShowRubber = true;
      if (!c.ok) return;
      Extremite = c.index;
      ToolCreated.Extremite = c.created;
      ToolSteps::GiveRole(Extremite, CircleExt);
      Previous.Set(x, y);
      const int32_t circle = L.AddCircle(Origine, Extremite, Center, SetBit(Circle, Standard));
      MyBeep();
      CircleState = 1;
      ShowRubber = false;
      ToolSteps::DrawPoint(Extremite);
      // A negative index means no circle was added, and there is then no slot to draw from; the
      // tool has returned to its first step either way.
      if (circle >= 0) ToolSteps::DrawMade(SlotTable::Slot(L.Circles, circle));
      DoIdle();
      return;
    }
    default: return;
  }
}

namespace {
// The middle of the two foci in drawing pixels, where the rubber line
// starts once both are placed.
TPt FociCentre() {
  // Both foci must already hold valid point indices. The mean is taken in the points' own
  // coordinates and scaled once afterwards: foci at (2, 4) and (6, 8) give (4, 6), which at a
  // scale of 2 is pixel (8, 12).
  const TLayer& L = LayerModule::Current();
  const TPtDbl c = (L.PointAt(Foyer1).PP + L.PointAt(Foyer2).PP) / 2.0;
  return c.Scale(LiveScale());
}
}  // namespace

// Works as the circle tool does, with four steps in EllipseState: two foci, origin, extremity. The
// rubber line starts at the first focus, then at the middle of the two once the second is placed.
void TCanvas::DoMouseEllipse(int32_t x, int32_t y) {
  TLayer& L = LayerModule::Current();
  switch (EllipseState) {
    case 1: {
      Foyer1 = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {}, false);
      if (!c.ok) return;
      Foyer1 = c.index;
      ToolCreated.Foyer1 = c.created;
      ToolSteps::GiveRole(Foyer1, EllipseF1);
      StartRubber = ToolSteps::DrawingPixel(Foyer1);
      ShowRubber = true;
      EllipseState = 2;
      ResetToolsCheck();
      ToolSteps::DrawPoint(Foyer1);
      MyBeep();
      return;
    }
    case 2: {
      const int32_t first = Foyer1;
      Foyer2 = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {first}, false);
      ShowRubber = true;
      if (!c.ok) {
        // Foyer2 is -1 at this point, so no middle can be computed; the line starts from the first
        // focus again.
        StartRubber = ToolSteps::DrawingPixel(first);
        return;
      }
      Foyer2 = c.index;
      ToolCreated.Foyer2 = c.created;
      ToolSteps::GiveRole(Foyer2, EllipseF2);
      PKeep = FociCentre();
      StartRubber = PKeep;
      EllipseState = 3;
      ResetToolsCheck();
      ToolSteps::DrawPoint(Foyer2);
      MyBeep();
      return;
    }
    case 3: {
      Origine = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {Foyer1, Foyer2}, false);
      ShowRubber = true;
      if (!c.ok) {
        PKeep = FociCentre();
        StartRubber = PKeep;
        return;
      }
      Origine = c.index;
      ToolCreated.Origine = c.created;
      ToolSteps::DrawPoint(Origine);
      ToolSteps::GiveRole(Origine, EllipseOrg);
      EllipseState = 4;
      ResetToolsCheck();
      MyBeep();
      return;
    }
    case 4: {
      Extremite = -1;
      const ToolSteps::Choice c = ToolSteps::ChoosePoint(x, y, {Foyer1, Foyer2}, false);
      ShowRubber = true;
      if (!c.ok) return;
      Extremite = c.index;
      ToolCreated.Extremite = c.created;
      // For a whole ellipse the extremity is the origin point itself, which is left with the role
      // the previous step gave it.
      if (Extremite != Origine) ToolSteps::GiveRole(Extremite, EllipseExt);
      ShowRubber = false;
      const int32_t e = L.AddEllipse(Foyer1, Foyer2, Origine, Extremite, SetBit(Ellipse, Standard));
      MyBeep();
      EllipseState = 1;
      ToolSteps::DrawPoint(Extremite);
      if (e >= 0) ToolSteps::DrawMade(SlotTable::Slot(L.Ellipses, e));
      DoIdle();
      return;
    }
    default: return;
  }
}
