/*
 * Turns a mouse position into the text of the position line and picks the colour of the
 * information line. ShowStatistics drives it: it takes the inverse magnification, colours the pane
 * by the type of the current layer's selected object, then shifts the mouse point into drawing
 * pixels and has PositionPart format it. The paper conversions are given that same inverse factor,
 * so that zooming does not change a distance.
 */
#include "hover/PositionLine.h"

#include "model/GraphModuleDefaults.h"
#include "render/CanvasHost.h"
#include "hover/HintTexts.h"
#include "render/DrawingView.h"
#include "hover/PageSetup.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/NumericText.h"
#include "colours/WindowColours.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "hover/DisplayUnits.h"

namespace {
// Two reserved type values, all bits set and one less; both count as no element under the mouse.
constexpr uint64_t kNothing = ~uint64_t{0};
constexpr uint64_t kNothingYet = ~uint64_t{0} - 1;

QString PositionPart(const DrawingView& c, const TPt& p, double r) {
  using NumericText::Format;
  namespace G = CGraphModule;
  switch (App::UnitDisplay) {
    case 0: {
      const TPtDbl u = p.InvScale(c.Scale.at(0));
      return " x = " + Format(u.xx, G::UserFormat) + " (" + G::UserUnitX() + "), y = " + Format(u.yy, G::UserFormat) +
             " (" + G::UserUnitY() + ")";
    }
    case 1: {
      const QString unit = ParlanCanvasContainer::VisuScreen;
      return " x = " + QString::number(p.x) + " (" + unit + "), y = " + QString::number(p.y) + " (" + unit + ")";
    }
    case 2: {
      if (App::Unit != 0 && App::Unit != 1) return QString();
      const QString mask = App::Unit == 1 ? "###.00" : "###.0";
      const QString unit = App::Unit == 1 ? ParlanBasic::InInchesUnits : ParlanBasic::InMMUnits;
      return " x = " + Format(G::PaperX(c, p, r, App::Unit), mask) + " " + unit + ", y = " +
             Format(G::PaperY(c, p, r, App::Unit), mask) + " " + unit;
    }
    default: return QString();
  }
}
}  // namespace

// A paper 400 high at zoom 1 and 800 high now gives 0.5, which ShowStatistics turns back into a
// zoom of 2.000.
double CGraphModule::InverseMagnification(const DrawingView& c) {
  const int32_t hi = c.CSInitRect.Height(), ha = c.CSActualRect.Height();
  // A paper of no height has no magnification to speak of: shown as 1.
  return hi == 0 || ha == 0 ? 1.0 : double(hi) / double(ha);
}

double CGraphModule::PaperX(const DrawingView&, const TPt& p, double r, int32_t unit) {
  const double S = App::Scale;
  return unit == 1 ? p.x * S / 25.4 * r : p.x * S * r;
}

double CGraphModule::PaperY(const DrawingView& c, const TPt& p, double r, int32_t unit) {
  const double S = App::Scale;
  const int32_t H = c.Scale.at(0).iRect.Height();
  return unit == 1 ? (H - p.y) * S / 25.4 * r : (H - p.y) * S * r;
}

QString CGraphModule::UserUnitX() { return App::UnitX.isEmpty() ? ParlanBasic::UnitX : App::UnitX; }
QString CGraphModule::UserUnitY() { return App::UnitY.isEmpty() ? ParlanBasic::UnitY : App::UnitY; }

void CGraphModule::ShowStatistics(int32_t x, int32_t y) {
  DrawingView& c = LiveDrawingView();
  const double r = InverseMagnification(c);

  const TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) throw NilObjectException("layer without a selected-object handle");
  const uint64_t type = L.SelectedObject->Type;
  const bool hovered = type != kNothing && type != kNothingYet;
  const QColor colour = !hovered ? StatisticsColor : c.DragIsOn ? kDragInfoColour : kHoverInfoColour;
  if (c.GraphOwner) c.GraphOwner->SetInfoColour(colour);

  // The shift makes a control pixel a drawing pixel: x 30 with a shift of 100 is 130.
  const TPt p(x + c.Shift.x, y + c.Shift.y);
  HintPathText = PositionPart(c, p, r) + ", Zoom = " + NumericText::Format(1.0 / r, "###.000");
}
